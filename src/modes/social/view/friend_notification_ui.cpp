/*
 * Runs a banner from its start to its own destruction. init and onEnable both lead to begin, whose
 * flag lets the animation and the removal timer start only once.
 */
#include "modes/social/view/friend_notification_ui.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace qm {

engine::Text* FriendNotificationUI::nameText() const {
    return getComponentInChildren<engine::Text>(true);
}

void FriendNotificationUI::init(const std::string& text) {
    // Activation may already reach begin through onEnable; the call below then returns at once.
    gameObject().setActive(true);
    if (engine::Text* label = nameText())
        label->setText(text);
    begin();
}

void FriendNotificationUI::onEnable() {
    begin();
}

void FriendNotificationUI::begin() {
    if (started_)
        return;
    started_ = true;
    if (auto* animator = getComponent<engine::anim::Animator>())
        animator->play(kAnimIn);
    startTask(removeAfter());
}

engine::Task FriendNotificationUI::removeAfter() {
    co_await engine::seconds(TIME_SHOW);
    if (auto* animator = getComponent<engine::anim::Animator>())
        animator->play(kAnimOut);
    // Leaves the closing animation time to play, so the object goes about 3 + 1 = 4 seconds after
    // begin.
    co_await engine::seconds(OUT_SECONDS);
    engine::Engine::current().destroy(&gameObject());
}

}  // namespace qm
