/*
 * Lends out copies of one template and takes them back, tracking them in two lists of references.
 * get() takes the front of hidden_ or makes a new copy, then records it in visible_; cache() and
 * cacheAll() append to hidden_, so copies are reused in the order they were parked. A copy can be
 * destroyed elsewhere while it is listed, so dead entries are swept before a list is used.
 */
#include "ui/object_cache.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/transform.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// A reference can still resolve to an object already marked destroyed, so both states are tested.
void dropDead(std::vector<engine::Ref<engine::GameObject>>& list) {
    std::erase_if(list, [](const auto& r) { return !r || r->isDestroyed(); });
}

// After the parent's other active children, as a new copy would be drawn.
void placeAfterActiveSiblings(engine::GameObject& object) {
    engine::GameObject* parent = object.parent();
    if (!parent)
        return;
    // The object counts itself, so it must be active and under its parent by now: with three
    // active siblings the count is 4 and the index 3.
    int active = 0;
    for (engine::GameObject* child : parent->children())
        active += child->activeSelf() ? 1 : 0;
    object.setSiblingIndex(std::max(0, active - 1));
}

}  // namespace

engine::GameObject* ObjectCache::get(engine::GameObject* parent) {
    dropDead(hidden_);
    // A finished load writes only to referenced_; its name is adopted here, at the next get().
    if (templateName.empty() && referenced_)
        templateName = *referenced_;
    engine::GameObject* object = nullptr;
    if (!hidden_.empty()) {
        object = hidden_.front().get();
        // Leaves the list before it is activated, so a get() made during activation cannot hand
        // out the same copy.
        hidden_.erase(hidden_.begin());
        object->setActive(true);
        if (object->parent() != parent)
            object->setParent(parent, false);
        placeAfterActiveSiblings(*object);
    } else {
        auto& engine = engine::Engine::current();
        if (templateName.empty() || !engine.hasTemplate(templateName)) {
            Logger::error("ObjectCache", "No template to copy: '{0}'", templateName);
            return nullptr;
        }
        object = engine.instantiate(templateName, parent);
        if (!object)
            return nullptr;
        // Only a new copy is reset, which overrides what the template set; a reused one gets no
        // reset here.
        object->transform().setLocalPosition({0.f, 0.f, 0.f});
        object->transform().setLocalScale({1.f, 1.f, 1.f});
        object->setActive(true);
        ++created_;
    }
    visible_.emplace_back(object);
    return object;
}

void ObjectCache::cache(engine::GameObject* object) {
    if (!object)
        return;
    // A copy lent to a tree whose destroy callbacks run now is taken out of it, and stays.
    if (engine::GameObject* parkAt = cacheParent.get(); object->isDestroyed() && parkAt)
        object->setParent(parkAt, false);
    // Still marked destroyed after the move, or nowhere to move it: the copy is not parked.
    if (object->isDestroyed())
        return;
    std::erase_if(visible_, [object](const auto& r) { return r.get() == object || !r; });
    object->setActive(false);
    if (engine::GameObject* parkAt = cacheParent.get(); parkAt && object->parent() != parkAt)
        object->setParent(parkAt, false);
    // A copy given back twice is listed once; two entries would lend one object to two users.
    if (std::none_of(hidden_.begin(), hidden_.end(),
                     [object](const auto& r) { return r.get() == object; }))
        hidden_.emplace_back(object);
}

void ObjectCache::cacheAll() {
    // Needed first, because the loop uses each reference unchecked.
    dropDead(visible_);
    for (auto& r : visible_) {
        r->setActive(false);
        hidden_.push_back(r);
    }
    visible_.clear();
}

void ObjectCache::checkLoadReference() {
    if (!templateName.empty() || assetReference.empty() || referenced_)
        return;
    const auto& load = UiHooks::current().loadTemplate;
    // Returns before referenced_ is set, so a later call can try again once a hook exists.
    if (!load)
        return;
    // Also marks the load as requested, which turns later calls away. It is set before the call so
    // that a loader answering at once finds the slot.
    referenced_ = std::make_shared<std::string>();
    std::weak_ptr<std::string> slot = referenced_;
    // No memory tag; a failed load answers an empty name and leaves the pool without one.
    load(assetReference, std::string(), [slot](const std::string& loaded) {
        if (auto s = slot.lock(); s && !loaded.empty())
            *s = loaded;
    });
}

// Drops a copy without parking it; pull() does this before destroying one that lacks the
// component.
void ObjectCache::forget(engine::GameObject* object) {
    std::erase_if(visible_, [object](const auto& r) { return r.get() == object || !r; });
    std::erase_if(hidden_, [object](const auto& r) { return r.get() == object || !r; });
}

std::size_t ObjectCache::visibleCount() const {
    return std::count_if(visible_.begin(), visible_.end(), [](const auto& r) { return bool(r); });
}

std::size_t ObjectCache::hiddenCount() const {
    return std::count_if(hidden_.begin(), hidden_.end(), [](const auto& r) { return bool(r); });
}

}  // namespace qm
