#pragma once
// The legacy home screen: at creation it writes "v" and the version into its version label and
// marks itself initialised; nothing more.
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class HomeScreenController : public engine::Component {
  public:
    static inline bool initDone = false;
    std::string MainMenuScene;
    engine::Ref<engine::GameObject> FUEView;
    engine::Ref<engine::Text> AppVersion;

    void awake() override;
};

}  // namespace qm
