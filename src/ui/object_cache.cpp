#include "ui/object_cache.h"

#include <algorithm>

#include "engine/engine.h"

namespace qm {

namespace {

void dropDead(std::vector<engine::Ref<engine::GameObject>>& list) {
    std::erase_if(list, [](const auto& r) { return !r || r->isDestroyed(); });
}

}  // namespace

engine::GameObject* ObjectCache::get(engine::GameObject* parent) {
    dropDead(hidden_);
    engine::GameObject* object = nullptr;
    if (!hidden_.empty()) {
        object = hidden_.back().get();
        hidden_.pop_back();
        if (object->parent() != parent)
            object->setParent(parent, false);
    } else {
        auto& engine = engine::Engine::current();
        if (templateName.empty() || !engine.hasTemplate(templateName))
            return nullptr;
        object = engine.instantiate(templateName, parent);
        if (!object)
            return nullptr;
        ++created_;
    }
    object->setActive(true);
    visible_.emplace_back(object);
    return object;
}

void ObjectCache::cache(engine::GameObject* object) {
    if (!object || object->isDestroyed())
        return;
    std::erase_if(visible_, [object](const auto& r) { return r.get() == object || !r; });
    object->setActive(false);
    if (engine::GameObject* parkAt = cacheParent.get(); parkAt && object->parent() != parkAt)
        object->setParent(parkAt, false);
    if (std::none_of(hidden_.begin(), hidden_.end(),
                     [object](const auto& r) { return r.get() == object; }))
        hidden_.emplace_back(object);
}

std::size_t ObjectCache::visibleCount() const {
    return std::count_if(visible_.begin(), visible_.end(), [](const auto& r) { return bool(r); });
}

std::size_t ObjectCache::hiddenCount() const {
    return std::count_if(hidden_.begin(), hidden_.end(), [](const auto& r) { return bool(r); });
}

}  // namespace qm
