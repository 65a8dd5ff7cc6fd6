/*
 * Drives a canvas group's opacity with a linear tween on the component's own object. The tween
 * engine reports back by name through receiveMessage: "updateValue" carries the opacity, and
 * "onComplete", requested by the fade-out alone, ends it. Since tweens are stopped per object,
 * stopping either fade also stops other tweens running on that object.
 */
#include "ui/anim_fade_ui.h"

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"

namespace qm {

using engine::anim::EaseType;
using engine::anim::TweenRequest;
using engine::anim::Tweens;

engine::CanvasGroup* AnimFadeInUI::getCanvasGroup() {
    if (!_canvasGroup)
        _canvasGroup = gameObject().getComponent<engine::CanvasGroup>();
    return _canvasGroup.get();
}

// Runs before the first onEnable, which returns early while awoken_ is false. The flag is
// therefore set last, and with _startOnCreate off the first enabling shows no fade.
void AnimFadeInUI::awake() {
    getCanvasGroup();
    if (_startOnCreate)
        startFadeIn();
    awoken_ = true;
}

void AnimFadeInUI::onEnable() {
    // The first enabling follows awake, which already decided on the start.
    if (!awoken_)
        return;
    getCanvasGroup();
    startFadeIn();
}

void AnimFadeInUI::onDisable() { Tweens::stop(gameObject()); }

// Sets the opacity to 0 itself, so the group is transparent from this call on, whatever a former
// fade left.
void AnimFadeInUI::startFadeIn() {
    if (engine::CanvasGroup* group = getCanvasGroup())
        group->alpha = 0.f;
    Tweens::start(gameObject(), TweenRequest{.time = time, .easeType = EaseType::linear,
                                             .from = 0.f, .to = 1.f, .onUpdate = "updateValue"});
}

void AnimFadeInUI::stopFadeOut() { Tweens::stop(gameObject()); }

bool AnimFadeInUI::receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) {
    if (name != "updateValue")
        return false;
    if (engine::CanvasGroup* group = getCanvasGroup())
        group->alpha = engine::anim::messageFloat(arg);
    return true;
}

// Looks the group up at each enabling, replacing a reference assigned before, and does so ahead of
// the start so that the first value finds its group.
void AnimFadeOutUI::onEnable() {
    _canvasGroup = gameObject().getComponent<engine::CanvasGroup>();
    if (_playOnCreate)
        startFadeOut();
}

void AnimFadeOutUI::onDisable() { stopFadeOut(); }

void AnimFadeOutUI::startFadeOut() {
    Tweens::stop(gameObject());
    // The first tween value sets the opacity to 1.
    Tweens::start(gameObject(), TweenRequest{.time = time, .easeType = EaseType::linear,
                                             .from = 1.f, .to = 0.f, .onUpdate = "updateValue",
                                             .onComplete = "onComplete"});
}

void AnimFadeOutUI::stopFadeOut() { Tweens::stop(gameObject()); }

bool AnimFadeOutUI::receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) {
    if (name == "updateValue") {
        if (engine::CanvasGroup* group = _canvasGroup.get())
            group->alpha = engine::anim::messageFloat(arg);
        return true;
    }
    // With both flags set the object is first deactivated, which runs onDisable, and then
    // destroyed. With neither it stays active at opacity 0.
    if (name == "onComplete") {
        if (_disableOnFinish)
            gameObject().setActive(false);
        if (_destroyOnFinish)
            engine::Object::destroy(&gameObject());
        return true;
    }
    return false;
}

}  // namespace qm
