/*
 * Runs a single timer that show rewinds and update advances by the frame time and turns into an
 * alpha.
 */
#include "battle/view/info/battle_error_text.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "shell/toast_text.h"

namespace qm {

void BattleErrorText::show(std::string_view message) {
    gameObject().setActive(true);
    setAlpha(1.f);
    if (engine::Text* line = text.get())
        line->setText(message);
    timer = 0.f;
}

void BattleErrorText::setAlpha(float value) {
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = value;
}

void BattleErrorText::update() {
    timer += static_cast<float>(engine::Time::deltaTime());
    // At 2.25 s the alpha is 1 - 0.25 / 0.5 = 0.5; past 2.5 s there is no value and the object
    // goes off.
    if (const auto alpha = ToastText::fadingAlpha(timer, FADE_DELAY, FADE_DURATION))
        setAlpha(*alpha);
    else
        gameObject().setActive(false);
}

}  // namespace qm
