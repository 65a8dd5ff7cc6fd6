#pragma once
// Reuse of screen objects across screens and battles.
//   - SharedCache: hidden objects kept by kind and key (battle effects that outlive a battle),
//     one handler object per kind under the cache; the last one put under a key comes out first,
//     still hidden and under its handler.
//   - SharedObjectCachePool: object pools picked by component type.
// Main thread only; the static instances are set when created and cleared when destroyed.
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "ui/object_cache.h"

namespace qm {

enum class SharedCacheType { BATTLE_VFX = 0, BATTLE_TEMPLATE = 1 };

const char* sharedCacheTypeName(SharedCacheType type);

// Marks an object the shared cache keeps: its kind and key (the template's path).
class SharedCacheItem : public engine::Component {
  public:
    SharedCacheType type = SharedCacheType::BATTLE_VFX;
    std::string key;
};

// The objects of one kind, by key; its object is named after the kind.
class SharedCacheHandler : public engine::Component {
  public:
    std::map<std::string, std::vector<engine::Ref<SharedCacheItem>>> items;
};

class SharedCache : public engine::Component {
  public:
    // A registered template of a handler object; empty: a plain object with the handler.
    std::string sharedCacheHandlerTemplate;

    void awake() override;
    void onDestroy() override;
    static SharedCache* instance();

    void putInCache(SharedCacheItem* item);
    // Null when no handler, list or object is there.
    engine::GameObject* pullOne(SharedCacheType type, const std::string& key);
    SharedCacheHandler* getHandler(SharedCacheType type, bool createIfNotFound);

  private:
    std::map<SharedCacheType, engine::Ref<SharedCacheHandler>> cacheHandlers_;
    static inline engine::Ref<SharedCache> instance_;
};

class SharedObjectCachePool : public engine::Component {
  public:
    // The pools set up with the screens; the tooltip and chat owners register them under their
    // component types (addObjectCache) when those exist.
    ObjectCache tooltipCoreUICache, chatBubbleUICache, tooltipCoreTutorialUICache;

    void awake() override;
    void onDestroy() override;
    static SharedObjectCachePool* instance();

    // Registers the pool for T (kept by reference: the pool lives in its owner's settings) and
    // loads its template when it has only a reference.
    template <class T>
    void addObjectCache(ObjectCache& cache) {
        caches_[std::type_index(typeid(T))] = &cache;
        cache.checkLoadReference();
    }
    // The T-pool's copy under `parent`; none without a pool for T.
    template <class T>
    T* pull(engine::GameObject* parent) {
        ObjectCache* pool = find(typeid(T));
        return pool ? pool->pull<T>(parent) : nullptr;
    }
    // Gives the component's object back to the T-pool; nothing without one.
    template <class T>
    void cache(T* component) {
        if (ObjectCache* pool = find(typeid(T)); pool && component)
            pool->cache(&component->gameObject());
    }

  private:
    ObjectCache* find(const std::type_info& type) const;

    std::map<std::type_index, ObjectCache*> caches_;
    static inline engine::Ref<SharedObjectCachePool> instance_;
};

}  // namespace qm
