#pragma once
// Self-starting opacity animations of a canvas group: AnimFadeInUI fades 0 -> 1 when its object
// is created (if asked) and every time it is enabled; AnimFadeOutUI fades 1 -> 0 when asked or on
// enable, then deactivates and/or destroys its object. Both stop their object's tweens when
// disabled. Linear easing; the canvas group is the own object's when none is wired.
#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class CanvasGroup;
}

namespace qm {

class AnimFadeInUI : public engine::Component, public engine::anim::MessageReceiver {
  public:
    AnimFadeInUI() = default;
    AnimFadeInUI(const AnimFadeInUI&) = default;

    float time = 0.f;
    bool _startOnCreate = true;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void startFadeIn();
    void stopFadeOut();
    engine::CanvasGroup* getCanvasGroup();

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  private:
    bool awoken_ = false;
};

class AnimFadeOutUI : public engine::Component, public engine::anim::MessageReceiver {
  public:
    AnimFadeOutUI() = default;
    AnimFadeOutUI(const AnimFadeOutUI&) = default;

    float time = 0.f;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _playOnCreate = false;
    bool _disableOnFinish = false;
    bool _destroyOnFinish = false;

    void onEnable() override;
    void onDisable() override;
    void startFadeOut();
    void stopFadeOut();

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;
};

}  // namespace qm
