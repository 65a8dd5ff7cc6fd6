#pragma once
// A pool of ready copies of one object template: taking one re-activates the copy parked first
// (or makes a new one at local position zero and scale one) under the parent, placed right
// after the parent's active children; giving one back deactivates it and parks it under
// `cacheParent`. Effects that come and go often live in pools and are never destroyed by their
// users. A pool set up with only a catalogue reference loads its template through the asset
// manager (UiHooks::loadTemplate) when it is registered (checkLoadReference). Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/services/logger.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace qm {

class ObjectCache {
  public:
    ObjectCache() = default;
    explicit ObjectCache(std::string templateName) : templateName(std::move(templateName)) {}

    // The object template copies are made from (a registered template name); may stay empty
    // when `assetReference` names the template in the catalogue.
    std::string templateName;
    std::string assetReference;
    engine::Ref<engine::GameObject> cacheParent;

    // A copy under `parent`, active; none when the template is missing.
    engine::GameObject* get(engine::GameObject* parent);
    // The copy's component T; a copy without one logs, is destroyed and gives none.
    template <class T>
    T* pull(engine::GameObject* parent) {
        engine::GameObject* object = get(parent);
        if (!object)
            return nullptr;
        if (T* component = object->getComponent<T>())
            return component;
        Logger::error("ObjectCache", "The copy of {0} has no {1}", templateName,
                      simpleTypeName(typeid(T)));
        forget(object);
        engine::Object::destroy(object);
        return nullptr;
    }
    // Parks a copy; a missing one is ignored.
    void cache(engine::GameObject* object);
    // Parks every copy handed out, where each is.
    void cacheAll();
    // Loads the template named by `assetReference` when there is none yet.
    void checkLoadReference();

    std::size_t visibleCount() const;
    std::size_t hiddenCount() const;
    // Copies made from the template so far.
    std::size_t createdCount() const { return created_; }

  private:
    void forget(engine::GameObject* object);

    std::vector<engine::Ref<engine::GameObject>> visible_;
    std::vector<engine::Ref<engine::GameObject>> hidden_;
    std::size_t created_ = 0;
    // Where a reference load leaves the template's name; the load holds it weakly, so a pool
    // gone meanwhile is never touched.
    std::shared_ptr<std::string> referenced_;
};

}  // namespace qm
