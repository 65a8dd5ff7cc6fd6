#pragma once
// A pool of ready copies of one object template: taking one re-activates a parked copy (or makes
// a new one) under the parent; giving one back deactivates it and parks it under `cacheParent`.
// Effects that come and go often live in pools and are never destroyed by their users. The
// shell's caches complete this class.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}

class ObjectCache {
  public:
    ObjectCache() = default;
    explicit ObjectCache(std::string templateName) : templateName(std::move(templateName)) {}

    // The object template copies are made from (a registered template name).
    std::string templateName;
    engine::Ref<engine::GameObject> cacheParent;

    // A copy under `parent`, active; none when the template is missing.
    engine::GameObject* get(engine::GameObject* parent);
    // Parks a copy; a missing one is ignored.
    void cache(engine::GameObject* object);

    std::size_t visibleCount() const;
    std::size_t hiddenCount() const;
    // Copies made from the template so far.
    std::size_t createdCount() const { return created_; }

  private:
    std::vector<engine::Ref<engine::GameObject>> visible_;
    std::vector<engine::Ref<engine::GameObject>> hidden_;
    std::size_t created_ = 0;
};

}  // namespace qm
