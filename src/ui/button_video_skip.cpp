/*
 * Restarts the button's life from any point: it cancels what is running, restores visibility, then
 * starts one new countdown.
 */
#include "ui/button_video_skip.h"

#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui/anim_fade_ui.h"

namespace qm {

void ButtonVideoSkip::resetTimeOut() {
    _anim = gameObject().getComponent<AnimFadeOutUI>();
    // An older countdown left running would hide the button too early.
    stopAllTasks();
    if (AnimFadeOutUI* anim = _anim.get())
        anim->stopFadeOut();
    if (engine::Button* b = button.get())
        b->gameObject().setActive(true);
    gameObject().setActive(true);
    if (auto* group = gameObject().getComponent<engine::CanvasGroup>())
        group->alpha = 1.f;
    startTask([this]() -> engine::Task {
        // The fade is given its own duration before the object goes; without a fade component it
        // goes right after the wait.
        co_await engine::seconds(_timeWaitFadeOut);
        AnimFadeOutUI* anim = _anim.get();
        if (anim)
            anim->startFadeOut();
        co_await engine::seconds(anim ? anim->time : 0.f);
        gameObject().setActive(false);
    });
}

}  // namespace qm
