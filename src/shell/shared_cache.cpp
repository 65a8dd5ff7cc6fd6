/*
 * Parks hidden objects for reuse and finds object pools by component type. An item put in the
 * cache goes under the handler object of its kind, which is made on first use, and into that
 * handler's list for its key; pulling takes from the end of the same list. Both components publish
 * themselves through a static reference in awake.
 */
#include "shell/shared_cache.h"

#include "engine/engine.h"
#include "engine/transform.h"

namespace qm {

const char* sharedCacheTypeName(SharedCacheType type) {
    return type == SharedCacheType::BATTLE_VFX ? "BATTLE_VFX" : "BATTLE_TEMPLATE";
}

void SharedCache::awake() {
    instance_ = this;
}

void SharedCache::onDestroy() {
    // Another instance may have taken the static reference since; only the current holder clears
    // it.
    if (instance_.get() == this)
        instance_ = nullptr;
}

SharedCache* SharedCache::instance() {
    return instance_.get();
}

SharedCacheHandler* SharedCache::getHandler(SharedCacheType type, bool createIfNotFound) {
    // An entry whose handler is gone counts as missing, and a new handler then replaces it in the
    // map.
    if (auto it = cacheHandlers_.find(type); it != cacheHandlers_.end() && it->second)
        return it->second.get();
    if (!createIfNotFound)
        return nullptr;
    auto& engine = engine::Engine::current();
    engine::GameObject* object =
        !sharedCacheHandlerTemplate.empty() && engine.hasTemplate(sharedCacheHandlerTemplate)
            ? engine.instantiate(sharedCacheHandlerTemplate, &gameObject())
            : engine::GameObject::create("", &gameObject());
    object->transform().setLocalPosition({0.f, 0.f, 0.f});
    object->transform().setLocalScale({1.f, 1.f, 1.f});
    object->setName(sharedCacheTypeName(type));
    // The template may or may not carry the handler component; a plain object never does, so it is
    // added here.
    SharedCacheHandler* handler = object->getOrAddComponent<SharedCacheHandler>();
    cacheHandlers_[type] = handler;
    return handler;
}

void SharedCache::putInCache(SharedCacheItem* item) {
    if (!item)
        return;
    SharedCacheHandler* handler = getHandler(item->type, true);
    engine::GameObject& object = item->gameObject();
    object.setParent(&handler->gameObject(), false);
    if (object.activeSelf())
        object.setActive(false);
    handler->items[item->key].emplace_back(item);
}

engine::GameObject* SharedCache::pullOne(SharedCacheType type, const std::string& key) {
    // Pulling passes false so that asking for a kind never cached creates no handler object.
    SharedCacheHandler* handler = getHandler(type, false);
    if (!handler)
        return nullptr;
    auto it = handler->items.find(key);
    if (it == handler->items.end())
        return nullptr;
    auto& list = it->second;
    // Objects destroyed with their screen meanwhile are skipped.
    while (!list.empty()) {
        SharedCacheItem* item = list.back().get();
        // The entry leaves the list before it is checked, so dead entries are dropped as they are
        // met and a returned object cannot be handed out twice.
        list.pop_back();
        if (item && !item->gameObject().isDestroyed())
            return &item->gameObject();
    }
    return nullptr;
}

void SharedObjectCachePool::awake() {
    instance_ = this;
}

void SharedObjectCachePool::onDestroy() {
    if (instance_.get() == this)
        instance_ = nullptr;
}

SharedObjectCachePool* SharedObjectCachePool::instance() {
    return instance_.get();
}

ObjectCache* SharedObjectCachePool::find(const std::type_info& type) const {
    // Types match exactly: a pool registered for a base class is not found for a class derived
    // from it.
    auto it = caches_.find(std::type_index(type));
    return it == caches_.end() ? nullptr : it->second;
}

}  // namespace qm
