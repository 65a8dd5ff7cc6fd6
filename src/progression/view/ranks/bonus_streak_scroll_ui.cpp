/*
 * Starts the banner's enter and leave states, each with its sound, through one shared helper.
 */
#include "progression/view/ranks/bonus_streak_scroll_ui.h"

#include "core/text/text_manager.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "battle/flow/view/battle_effects_view.h"
#include "shell/audio_manager.h"

namespace qm {

namespace {

// Animator and audio are looked up independently, so a banner missing one still gets the other.
void playState(engine::Component& self, const char* state, const char* sound) {
    if (auto* animator = self.getComponent<engine::anim::Animator>())
        animator->play(state);
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(sound, SFXCategory::UI_GAME);
}

}  // namespace

void BonusStreakScrollUI::playAnimIn(int points) {
    // The text is set before the state starts, so the banner enters with the new amount.
    if (engine::Text* text = _text.get())
        text->setText(TextManager::getText("rank_bonus_amount", FormatArgs{FormatArg(points)}));
    playState(*this, "ScrollAnimIn", SOUND_SHOW);
}

void BonusStreakScrollUI::playAnimOut() {
    playState(*this, "ScrollAnimOut", SOUND_HIDE);
}

}  // namespace qm
