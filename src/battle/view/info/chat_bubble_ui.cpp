/*
 * Shows a bubble, hangs it on the side of its anchor that faces the middle of the screen and gives
 * it up after a delay. These are separate calls: show starts the in animation, placeBeside picks
 * body and side, setupAutoFadeOut starts the timer. onAnimatorFinishFadeOut ends the cycle and,
 * when there is no pool, just turns the bubble off.
 */
#include "battle/view/info/chat_bubble_ui.h"

#include "battle/flow/game_timer.h"
#include "core/services/transform_utils.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "shell/shared_cache.h"

namespace qm {

void ChatBubbleUI::show(const std::string& text, const std::string& id) {
    TooltipCoreUI::show(text, id);
    if (engine::anim::Animator* a = animator.get(); a && a->hasState(0, ANIMATION_IN))
        a->play(ANIMATION_IN);
}

void ChatBubbleUI::setInverted(bool inverted) {
    if (engine::Image* normal = _background.get())
        normal->gameObject().setActive(!inverted);
    if (engine::Image* upward = _backgroundInverted.get())
        upward->gameObject().setActive(inverted);
}

namespace {

// The screen's middle in the anchor's world: its root canvas's centre (an overlay canvas counts
// in pixels from the bottom, a camera canvas sits on its camera), else the world's origin.
float screenMiddle(const engine::GameObject& anchor) {
    auto* canvas = anchor.getComponentInParent<engine::Canvas>(true);
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    return root ? root->transform().position().y : 0.f;
}

}  // namespace

void ChatBubbleUI::placeBeside(engine::GameObject& anchor) {
    const engine::RectTransform* source = anchor.rectTransform();
    engine::RectTransform* own = gameObject().rectTransform();
    // With the middle at 540, an anchor at 800 gets the inverted body and the bubble below it. An
    // anchor exactly on the middle counts as the lower half.
    const bool upperHalf = anchor.transform().position().y > screenMiddle(anchor);
    setInverted(upperHalf);
    // The body is already chosen here; without both rects only the position stays as it was.
    if (!source || !own)
        return;
    if (upperHalf)
        TransformUtils::placeBelowLeft(*source, *own, 0.f);
    else
        TransformUtils::placeAboveLeft(*source, *own, 0.f);
}

void ChatBubbleUI::setupAutoFadeOut() {
    // The timer's callback holds a reference instead of `this`, so it does nothing if the bubble
    // is gone by then.
    engine::Ref<ChatBubbleUI> self(this);
    GameTimer::start(
        &gameObject(), FADE_DELAY,
        [self](GameTimer& timer) {
            if (ChatBubbleUI* bubble = self.get())
                bubble->onFadeDelayTimerFinished(timer);
        },
        true);
}

void ChatBubbleUI::onFadeDelayTimerFinished(GameTimer&) {
    engine::anim::Animator* a = animator.get();
    if (a && a->hasState(0, ANIMATION_OUT))
        a->play(ANIMATION_OUT);
    else
        onAnimatorFinishFadeOut();
}

void ChatBubbleUI::onAnimatorFinishFadeOut() {
    if (SharedObjectCachePool* pool = SharedObjectCachePool::instance())
        pool->cache(this);
    else
        gameObject().setActive(false);
}

}  // namespace qm
