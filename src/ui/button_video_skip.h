#pragma once
// The video's skip button: shown at full opacity for `_timeWaitFadeOut` seconds, then fading
// out with its AnimFadeOutUI, then deactivated. Each resetTimeOut starts the count again, also
// during the fade.
#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class Button;
}

namespace qm {

class AnimFadeOutUI;

class ButtonVideoSkip : public engine::Component {
  public:
    ButtonVideoSkip() = default;
    ButtonVideoSkip(const ButtonVideoSkip&) = default;

    engine::Ref<AnimFadeOutUI> _anim;
    engine::Ref<engine::Button> button;
    float _timeWaitFadeOut = 0.f;

    void resetTimeOut();
};

}  // namespace qm
