#pragma once
// Templates made under a parent the first time one of their objects is asked for: one object
// (SceneObjectLoader), or a container of named objects (SceneObjectsLoader with the
// SceneObjectsContainer on the template's root). A name the container lacks, or a container
// missing, is an error line and none. Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}

class SceneObjectsContainer : public engine::Component {
  public:
    // The objects to index, set in the template.
    std::vector<engine::Ref<engine::GameObject>> objects;

    engine::GameObject* getObject(std::string_view name);

  private:
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> index_;
    bool indexed_ = false;
};

struct SceneObjectLoader {
    std::string templ{};  // a registered template
    engine::Ref<engine::GameObject> container{};
    engine::Ref<engine::GameObject> created{};
    bool initialised = false;

    void init();
    engine::GameObject* getObject();
};

struct SceneObjectsLoader {
    std::string templ{};  // a registered template whose root carries a SceneObjectsContainer
    engine::Ref<engine::GameObject> container{};
    engine::Ref<SceneObjectsContainer> created{};
    bool initialised = false;

    void init();
    engine::GameObject* getObject(std::string_view name);
};

}  // namespace qm
