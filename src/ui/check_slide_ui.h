#pragma once
// An on/off switch drawn as a slider: a click on the object's button flips it, slides the
// slider to 1 or 0 over `timeAnim` (the tween package's default easing), swaps the two
// backgrounds at once and reports the new state.
#include <functional>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class Slider;
}

namespace qm {

class CheckSlideUI : public engine::Component, public engine::anim::MessageReceiver {
  public:
    CheckSlideUI() = default;
    CheckSlideUI(const CheckSlideUI&) = default;

    bool isOn = false;
    engine::Ref<engine::Slider> _slider;
    float timeAnim = 0.6f;
    engine::Ref<engine::GameObject> _backgroundOn;
    engine::Ref<engine::GameObject> _backgroundOff;
    std::function<void(bool)> onActionClick;

    void start() override;
    void onClick();
    int getValueCheck() const { return isOn ? 1 : 0; }

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  private:
    void showBackgrounds();
};

}  // namespace qm
