/*
 * Shows and hides a card detail panel through a canvas fader, with a timer that can close it
 * again. showDetails and showFixed both end in show, which replaces any running timer, so at most
 * one automatic hide is pending. Hiding forgets the details object and lowers the flag raised by
 * stopReactivatingCardDetails.
 */
#include "battle/view/effects/battle_card_fader.h"

#include "battle/flow/battle_settings.h"
#include "battle/flow/game_timer.h"
#include "core/services/general_utility.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "ui/value_lerp.h"

namespace qm {

void BattleCardFader::awake() {
    if (!_canvasFader)
        _canvasFader = gameObject().getComponent<CanvasGroupFader>();
    if (CanvasGroupFader* f = _canvasFader.get())
        f->hide();
}

void BattleCardFader::showDetails(engine::GameObject* detailsTransform, float duration,
                                  bool animated) {
    _detailsTransform = detailsTransform;
    show(duration, animated);
}

void BattleCardFader::showFixed(bool animated) {
    _detailsTransform.reset();
    show(hideDelay, animated);
}

// The old timer is stopped before the isShowingDetails check, so an early return cannot leave it
// running to close the newly shown view.
void BattleCardFader::show(float delay, bool animated) {
    if (CanvasGroupFader* f = _canvasFader.get()) {
        if (animated)
            f->fadeIn(fadeDuration);
        else
            f->show();
    }
    preventReactivatingCardDetails = false;
    stopHideTimer();
    if (!isShowingDetails())
        return;
    hideTimer = GameTimer::start(&gameObject(), BattleSettings::ScaleTimeBySpeedSetting(delay),
                                 [this](GameTimer&) { hide(true); }, true);
}

// An animated hide clears the state only in the fade's callback, so isPointerInDetails still tests
// the details object until then. Without a fader, an animated call takes the immediate path and
// the state is reset all the same.
void BattleCardFader::hide(bool animated) {
    CanvasGroupFader* f = _canvasFader.get();
    if (animated && f) {
        f->fadeOut(fadeDuration, [this] {
            preventReactivatingCardDetails = false;
            _detailsTransform.reset();
        });
        return;
    }
    if (f)
        f->hide();
    preventReactivatingCardDetails = false;
    _detailsTransform.reset();
}

// No new timer is started here, so the panel stays up until hide is called or show arms one.
void BattleCardFader::startControllingWithGesture() {
    if (CanvasGroupFader* f = _canvasFader.get())
        f->fadeIn(GESTURE_FADE);
    stopHideTimer();
}

bool BattleCardFader::stopReactivatingCardDetails() {
    preventReactivatingCardDetails = true;
    return true;
}

// False when no details object is remembered or it has no rect transform.
bool BattleCardFader::isPointerInDetails(engine::Vector2 pointerPosition) const {
    const engine::GameObject* details = _detailsTransform.get();
    const auto* rect = details ? details->rectTransform() : nullptr;
    return rect && GeneralUtility::isPointerInside(*rect, pointerPosition);
}

void BattleCardFader::overrideAlpha(float alpha) {
    if (CanvasGroupFader* f = _canvasFader.get())
        f->setFadeValue(alpha);
}

void BattleCardFader::stopHideTimer() {
    if (GameTimer* t = hideTimer.get())
        t->stop();
    hideTimer.reset();
}

}  // namespace qm
