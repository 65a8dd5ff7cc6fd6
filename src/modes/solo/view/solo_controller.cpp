/*
 * Sets up the arena screen and then plays back what the last match changed, as a chain of
 * coroutines. start() picks the ladder variant, hands it to the rewards part and fills the tiles
 * before it starts the playback, because the playback works on those tiles. The playback asks
 * SoloManager which position was won or lost, turns that tile over, waits out each animation and
 * clears the just-played mark last. The block layer is shared by the steps: one may raise it and a
 * later one lower it.
 */
#include "modes/solo/view/solo_controller.h"

#include "core/user/reward.h"
#include "engine/game_object.h"
#include "modes/solo/solo_manager.h"
#include "modes/solo/view/solo_opponent_anim_ui.h"
#include "modes/solo/view/solo_opponent_ui.h"
#include "modes/solo/view/solo_rewards_ui.h"
#include "modes/solo/view/solo_user_ui.h"
#include "shell/audio_manager.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menus/header_controller.h"
#include "shell/ratio_selectors.h"
#include "progression/view/view_template_parts.h"

namespace qm {

namespace {

using view_parts::setShown;

}  // namespace

// True only while the run still holds its reward. checkShowAnimFinishSeassion() clears that
// reward, so the answer turns false once the final sequence has been started.
bool SoloController::hasWonSeassion() {
    const auto run = SoloManager::getSoloProgression();
    return run && run->reward;
}

void SoloController::start() {
    if (ScreenModeSelector* select = _opponenetsSelect.get())
        if (engine::GameObject* variant = select->getUI()) {
            variant->setActive(true);
            if (auto* mode = variant->getComponent<SoloScreenMode>())
                _opponents = mode->opponenets.get();
            // Reached when the variant has no SoloScreenMode and no ladder was set, or when its
            // SoloScreenMode names none. The ladder is then searched for among the variant's
            // children.
            if (!_opponents)
                _opponents = variant->getComponentInChildren<SoloOpponentsUI>(true);
        }
    // Has to follow the variant choice above, or the rewards part would be given a ladder that is
    // not the one on screen.
    if (SoloRewardsUI* rewards = _rewards.get())
        rewards->_soloOpponentsUi = _opponents.get();
    if (SoloUserUI* user = _userUI.get())
        user->init();
    if (SoloOpponentsUI* ladder = _opponents.get())
        ladder->init();
    if (auto* menu = getComponent<MenuController>())
        menu->overrideBackButtonCallback([this] { onClickBack(); });
    // Comes after the ladder's init(), which loads a just-won tile as NOT_PLAYED. The playback
    // then turns it to WON.
    if (SoloManager::hasJustPlayedMatch())
        _endMatch = startTask(checkDoEndMatchAnims());
    MenuManager::removeFromHistory(ViewType::ARENA_SOLO_ACTIVATE);
    // With a reward held the count is left unset, since the final sequence flies the crowns in and
    // the counter counts them as they land.
    if (!hasWonSeassion())
        if (SoloUserUI* user = _userUI.get())
            user->setCountWins();
    _music = startTask(startMusic());
}

engine::Task SoloController::startMusic() {
    co_await engine::seconds(0.1);
    if (AudioManager* audio = AudioManager::instance()) {
        audio->startPlayLoopSFXSlowly(AMBIENCE, 3.f);
        audio->CrossfadeCurrentMusic(MUSIC, true);
    }
}

// Stops the ambience loop only; the crossfaded music is left playing.
void SoloController::onDestroy() {
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(AMBIENCE, 0.5f);
}

void SoloController::onClickBack() {
    if (MenuManager* menus = MenuManager::Instance()) {
        // Cleared before MAIN opens, so no arena view is left in the history to go back to.
        menus->clearViewsHistory();
        menus->goToDialog(ViewType::MAIN);
    }
}

engine::Task SoloController::checkDoEndMatchAnims() {
    // Waits at least one frame even when no loading screen is showing, then frame by frame until
    // it has gone.
    do
        co_await engine::endOfFrame();
    while (FactoryPopups::showingLoadingGame());
    if (HeaderController* header = HeadersInstanceUI::getHeader()) {
        const auto run = SoloManager::getSoloProgression();
        header->removeRewardValues(run ? run->reward.get() : nullptr);
    }
    co_await engine::seconds(0.5);
    // Needed for a loss: checkShowAnimLose() does not raise the layer itself. With no win,
    // checkShowAnimWin() returns early and leaves it raised, and the loss step lowers it on both
    // of its paths.
    setShown(_blockLayer.get(), true);
    co_await checkShowAnimWin();
    co_await checkShowAnimLose();
    checkShowAnimFinishSeassion();
    SoloManager::resetJustPlayedMatch();
}

engine::Task SoloController::checkShowAnimWin() {
    const int pos = SoloManager::getJustWinToOpponentPos();
    if (pos == -1)
        co_return;
    setShown(_blockLayer.get(), true);
    playAnimWin(pos);
    co_await engine::seconds(1.0);
    // Null when the ladder's last tile is not a boss; the chain step is then skipped.
    SoloBossUI* boss = _opponents ? _opponents->getBossOpponent() : nullptr;
    if (boss && boss->isWaitingFOrPlayUnlockAnim()) {
        boss->checkPlayUnlockAnim();
        co_await engine::seconds(1.0);
    }
    setShown(_blockLayer.get(), false);
}

engine::Task SoloController::checkShowAnimLose() {
    const int pos = SoloManager::getJustLostToOpponentPos();
    if (pos == -1) {
        setShown(_blockLayer.get(), false);
        co_return;
    }
    playAnimLose(pos);
    co_await engine::seconds(1.0);
    setShown(_blockLayer.get(), false);
}

void SoloController::playAnimWin(int pos) {
    const auto tiles = _opponents ? _opponents->getSoloOpponents() : std::vector<SoloOpponentUI*>{};
    // -1 and positions past the last tile are ignored: with 7 tiles only 0 to 6 pass.
    if (pos < 0 || static_cast<std::size_t>(pos) >= tiles.size())
        return;
    SoloOpponentUI* tile = tiles[static_cast<std::size_t>(pos)];
    tile->setState(SoloOpponentUI::State::WON);
    if (auto* anim = tile->getComponent<SoloOpponenetAnimUI>())
        anim->playAnimWin();
}

void SoloController::playAnimLose(int pos) {
    const auto tiles = _opponents ? _opponents->getSoloOpponents() : std::vector<SoloOpponentUI*>{};
    if (pos < 0 || static_cast<std::size_t>(pos) >= tiles.size())
        return;
    SoloOpponentUI* tile = tiles[static_cast<std::size_t>(pos)];
    tile->setState(SoloOpponentUI::State::LOST);
    // The controller's own skull row comes first; the row in the user panel is the fallback.
    SolorSkullsUI* skulls = _skulls ? _skulls.get() : nullptr;
    if (!skulls && _userUI)
        skulls = _userUI->_skulls.get();
    // No loss recorded: no skull to fly to.
    SoloSkullCheckUI* target = skulls ? skulls->getLastUncheckSkull() : nullptr;
    if (!target)
        return;
    // Unmarked for the length of the flight, so the mark appears only when the skull lands and
    // onCompleteFlySkull() plays the check.
    target->setCheck(false);
    if (auto* anim = tile->getComponent<SoloOpponenetAnimUI>())
        anim->playFlySkullAnim(target, static_cast<float>(kSkullFlySeconds));
}

void SoloController::checkShowAnimFinishSeassion() {
    const auto run = SoloManager::getSoloProgression();
    if (!run || !run->reward)
        return;
    if (SoloRewardsUI* rewards = _rewards.get()) {
        // Handed over before the run's reward is cleared below. The clearing also happens without
        // a rewards part, and it makes a second call return at the check above.
        rewards->_reward = run->reward;
        rewards->playFlyCrowns();
    }
    run->reward = nullptr;
}

}  // namespace qm
