/*
 * Shows the run's wins and losses and turns a pointer release into the start of the reward
 * sequence's second half. SoloUserUI pulls the numbers from SoloManager and pushes them into the
 * counter and the skull row, which keep the raw count and derive what they show. Once
 * setModeToClickWin has armed the counter, its per-frame checkClick leads to onClick, which calls
 * the stored SoloRewardsUI.
 */
#include "modes/solo/view/solo_user_ui.h"

#include <algorithm>
#include <string>

#include "core/content/json_cards_manager.h"
#include "core/user/user_champion.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/recorder.h"
#include "engine/ui/text.h"
#include "market/champions/champion_book_ui.h"
#include "modes/solo/solo_manager.h"
#include "modes/solo/view/solo_rewards_ui.h"
#include "progression/view/view_template_parts.h"

namespace qm {

namespace {

using view_parts::setShown;

}  // namespace

void SoloSkullCheckUI::setCheck(bool check) {
    setShown(_checkImage.get(), check);
}

void SoloSkullCheckUI::playAnimCheck() {
    setCheck(true);
    setShown(_checkFX.get(), true);
    engine::Recorder::current().record("solo skull", gameObject().name());
}

bool SoloSkullCheckUI::isCheck() const {
    return _checkImage && _checkImage->activeSelf();
}

void SolorSkullsUI::setCount(int count) {
    _count = count;
    for (std::size_t i = 0; i < _checks.size(); ++i)
        if (SoloSkullCheckUI* skull = _checks[i].get())
            skull->setCheck(static_cast<int>(i) < count);
}

SoloSkullCheckUI* SolorSkullsUI::getLastUncheckSkull() const {
    // Counts below 1 leave here, before the cast to an unsigned type and the subtraction could
    // wrap. With three skulls a count of 2 gives index 1 and a count of 5 gives index 2.
    if (_count < 1 || _checks.empty())
        return nullptr;
    const std::size_t at = std::min(static_cast<std::size_t>(_count), _checks.size()) - 1;
    return _checks[at].get();
}

void SoloCounterWinsUI::setCount(int count) {
    _count = count;
    if (_text)
        _text->setText(std::to_string(count));
}

void SoloCounterWinsUI::playFXLoop() {
    // Hiding the effect first makes the activation a fresh one even if it was still showing.
    setShown(_fxClick.get(), false);
    setShown(_fxLoop.get(), false);
    setShown(_fxLoop.get(), true);
}

void SoloCounterWinsUI::stopFXLoop() {
    setShown(_fxLoop.get(), false);
}

void SoloCounterWinsUI::playFXClick() {
    setShown(_fxClick.get(), false);
    setShown(_fxClick.get(), true);
    setCount(_count + 1);
}

void SoloCounterWinsUI::setModeToClickWin(SoloRewardsUI* aRewardUI) {
    playFXLoop();
    _rewardUI = aRewardUI;
    _toClickWin = true;
}

void SoloCounterWinsUI::onClick() {
    if (!_toClickWin)
        return;
    // Cleared before the call, so a second release cannot start the second half again.
    _toClickWin = false;
    if (SoloRewardsUI* rewards = _rewardUI.get())
        rewards->clickOnCounter();
    stopFXLoop();
}

void SoloCounterWinsUI::checkClick() {
    if (engine::Input::getMouseButtonUp(0))
        onClick();
}

void SoloUserUI::init() {
    if (ChampionOnBookUI* card = _champion.get()) {
        const auto champion = SoloManager::getUserSelectedChampion();
        if (auto definition = champion ? JsonCardsManager::getChampion(champion->id()) : nullptr)
            card->init(definition, true, {}, nullptr);
    }
    if (SolorSkullsUI* skulls = _skulls.get())
        skulls->setCount(SoloManager::getCountLoses());
    // The wins stay at 0 until setCountWins is called, so the final sequence can count its crowns
    // up from nothing.
    if (SoloCounterWinsUI* counter = _counterWins.get())
        counter->setCount(0);
}

void SoloUserUI::setCountWins() {
    if (SoloCounterWinsUI* counter = _counterWins.get())
        counter->setCount(SoloManager::getCountWins());
}

}  // namespace qm
