#pragma once
// The dimming layers. BlackLayerPopups lies behind popups: with an animation and a change of
// state it plays "BlackOverlayIn" or "BlackOverlayOut" (whose end calls finisAnimOut, which
// deactivates it) and remembers the state; otherwise it only shows or hides its object and
// keeps the remembered state. BlackLayerUI fades in behind reward screens. Main thread only.
#include <string_view>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/game_object.h"

namespace qm {

class BlackLayerPopups : public engine::Component, public engine::anim::MessageReceiver {
  public:
    void show(bool show, bool anim);
    bool isShowing() const { return gameObject().activeSelf(); }
    // The state last shown with an animation.
    bool showing() const { return showing_; }
    void finisAnimOut() { gameObject().setActive(false); }

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  private:
    bool showing_ = false;
};

class BlackLayerUI : public engine::Component {
  public:
    void showFadeIn();
};

}  // namespace qm
