/*
 * Swaps the music while the dialog is open and restores it when the component is destroyed, so
 * every way of closing ends in the same clean-up. The buttons differ only in where they lead after
 * exitDialog. Without an audio manager the sounds are skipped and the buttons still work.
 */
#include "progression/view/quest_arena_unlocked_controller.h"

#include "engine/game_object.h"
#include "progression/view/dialog_exit.h"
#include "shell/audio_manager.h"
#include "shell/menu_manager.h"
#include "shell/menus/intro_popups.h"
#include "shell/menus/main_menu_controller.h"
#include "shell/view_type.h"
#include "ui/ui_hooks.h"

namespace qm {

void QuestArenaUnlockedController::start() {
    AudioManager* audio = AudioManager::instance();
    if (!audio)
        return;
    // Read before the dialog's own music starts, so that the name is that of the earlier track.
    _nameMusicPlaying = audio->getNameMusicPlaying();
    audio->PlaySFXClip(MUSIC);
    audio->startPlayLoopSFXSlowly(SHIMMER_LOOP, kShimmerFadeInSeconds);
}

void QuestArenaUnlockedController::onDestroy() {
    AudioManager* audio = AudioManager::instance();
    if (!audio)
        return;
    audio->stopLoopSFX(SHIMMER_LOOP, kShimmerFadeOutSeconds);
    // The name is empty if start found no audio manager or no music name; then there is nothing to
    // bring back.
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
    IntroPopups::setCurrentDialogCheckOnFocus(false);
    if (auto& open = UiHooks::current().goToDialog)
        open(static_cast<int>(ViewType::GLORY_PATH));
}

void QuestArenaUnlockedController::goToMainMenu() {
    MenuManager* manager = MenuManager::Instance();
    // Does nothing unless the current view carries a MainMenuController.
    engine::GameObject* view = manager ? manager->getCurrentView() : nullptr;
    if (auto* menu = view ? view->getComponent<MainMenuController>() : nullptr)
        menu->onClickBack();
}

}  // namespace qm
