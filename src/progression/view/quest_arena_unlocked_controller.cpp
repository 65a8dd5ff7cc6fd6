#include "progression/view/quest_arena_unlocked_controller.h"

#include "progression/progression_hooks.h"
#include "progression/view/dialog_exit.h"
#include "shell/audio_manager.h"
#include "shell/view_type.h"
#include "ui/ui_hooks.h"

namespace qm {

void QuestArenaUnlockedController::start() {
    AudioManager* audio = AudioManager::instance();
    if (!audio)
        return;
    _nameMusicPlaying = audio->getNameMusicPlaying();
    audio->PlaySFXClip(MUSIC);
    audio->startPlayLoopSFXSlowly(SHIMMER_LOOP, kShimmerFadeInSeconds);
}

void QuestArenaUnlockedController::onDestroy() {
    AudioManager* audio = AudioManager::instance();
    if (!audio)
        return;
    audio->stopLoopSFX(SHIMMER_LOOP, kShimmerFadeOutSeconds);
    if (!_nameMusicPlaying.empty())
        audio->CrossfadeCurrentMusic(_nameMusicPlaying, true);
}

void QuestArenaUnlockedController::onClickCampaign() {
    exitDialog(*this);
}

void QuestArenaUnlockedController::onClickGo() {
    exitDialog(*this);
    goToMainMenu();
}

void QuestArenaUnlockedController::onClickGoToGloryPath() {
    exitDialog(*this);
    goToPathOfGlory();
}

void QuestArenaUnlockedController::goToPathOfGlory() {
    if (auto& stop = ProgressionHooks::current().stopIntroChecksOnFocus)
        stop();
    if (auto& open = UiHooks::current().goToDialog)
        open(static_cast<int>(ViewType::GLORY_PATH));
}

void QuestArenaUnlockedController::goToMainMenu() {
    if (auto& back = ProgressionHooks::current().goToMainMenu)
        back();
}

}  // namespace qm
