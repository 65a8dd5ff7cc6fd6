#pragma once
// The one sign a campaign map shows over its selected mission: number and title (or the locked
// title), the enemy champion's portrait and the state's picture. It keeps its size while the
// map zooms (a FixedScale controlled by the map's scaled container) and starts loading the
// mission brief's portrait, so the brief opens without waiting. Main thread only.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "modes/campaign/view/mission_button.h"

namespace qm {

namespace engine {
class Image;
class Text;
}  // namespace engine

class MissionButtonSign : public engine::Component {
  public:
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::GameObject> _stateContainer;

    void init();
    void show(std::shared_ptr<Mission> aMission, int pos, MissionButton::State aStat,
              engine::GameObject* mapContainerScaled);
    void setState(MissionButton::State state);
    void setIcon();
    // An endless ping-pong of the portrait along y; no caller of ours, the template may start it.
    void startAnimShake();
    const std::shared_ptr<Mission>& mission() const { return _mission; }

  private:
    std::shared_ptr<Mission> _mission;
    MissionStatePictures _states;
    bool _init = false;
};

}  // namespace qm
