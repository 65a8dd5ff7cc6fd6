#pragma once
// The arrow keys of the card book. Each frame, while keys are enabled: "left" held turns back a
// page when the time since the last turn exceeds the wait, and the wait shrinks by 0.1 x the
// frame time ("right" is not looked at then); otherwise "right" does the same forwards; with
// neither held the wait returns to 0.2 s. So a held key turns at once, then after about 0.2 s,
// faster the longer it is held. Swipes turn no pages.
#include "engine/object.h"
#include "ui/scroll/gestures.h"

namespace qm {

class CardsBookUI;

class NavigationBook : public SwipeDetector {
  public:
    static constexpr float _startAcceleration = 0.2f;
    static constexpr float _acceleration = 0.1f;
    static constexpr const char* KEY_LEFT = "left";
    static constexpr const char* KEY_RIGHT = "right";

    static inline engine::Ref<NavigationBook> instance;
    engine::Ref<CardsBookUI> cardBookUI;
    double lastTimeClickNext = -1.0e9;  // the first press turns at once
    float timeWaitNavigate = _startAcceleration;
    bool enableClickNext = true;

    NavigationBook() { _enableSwipe = false; }
    void setEnableInput(bool on) { enableClickNext = on; }
    void setEnableSwipe(bool) {}
    bool isEnableSwipe() const { return false; }
    bool canButtonNext() const;

    void awake() override;
    void onDestroy() override;

  protected:
    void onUpdate() override;
};

}  // namespace qm
