#include "battle/flow/battle_view.h"

#include <algorithm>
#include <utility>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_user.h"
#include "engine/task.h"

namespace qm {

bool HeadlessBattleScreen::hasCardView(const std::string& id) const {
    return std::find(missingCardViews.begin(), missingCardViews.end(), id) ==
           missingCardViews.end();
}

void HeadlessBattleScreen::completeCall(std::string call, std::function<void()> onComplete) {
    calls.push_back(std::move(call));
    if (!onComplete)
        return;
    if (callbackDelayFrames <= 0 || !host_) {
        onComplete();
        return;
    }
    host_->startTask(
        [frames = callbackDelayFrames, done = std::move(onComplete)]() -> engine::Task {
            for (int i = 0; i < frames; ++i)
                co_await engine::nextFrame();
            done();
        });
}

void HeadlessBattleScreen::showToast(const std::string& message) {
    toasts.push_back(message);
    calls.push_back("showToast(" + message + ")");
}

void HeadlessBattleScreen::refreshBloodAbilities(const GameUser& gameUser) {
    calls.push_back("refreshBloodAbilities(" + std::to_string(gameUser.userId()) + ")");
}

void HeadlessBattleScreen::showDefeatAnimation(const std::string& kind,
                                               std::function<void()> onFinished,
                                               std::function<void()> onDestroyChampion) {
    // The champion vanishes during the animation, before its end.
    completeCall("showDefeatAnimation(" + kind + ")",
                 [destroy = std::move(onDestroyChampion), done = std::move(onFinished)] {
                     if (destroy)
                         destroy();
                     if (done)
                         done();
                 });
}

void HeadlessBattleScreen::openResultView(const std::string& viewType,
                                          std::function<void()> onContinue) {
    calls.push_back("openResultView(" + viewType + ")");
    resultViewContinue = std::move(onContinue);
}

void HeadlessBattleScreen::refreshCardStatus(const CardInstance& card) {
    refreshedCards.push_back(card.id);
}

namespace {

std::string sideText(bool playerSide) { return playerSide ? "player" : "opponent"; }
std::string zoneText(SlotType slotType, int slotIndex) {
    return std::string(enumName(slotType)) + ":" + std::to_string(slotIndex);
}
std::string flag(bool b) { return b ? "true" : "false"; }

}  // namespace

bool HeadlessBattleScreen::isVoidActivated(bool playerSide) const {
    const auto it = voidActivated.find(playerSide);
    return it != voidActivated.end() && it->second;
}

bool HeadlessBattleScreen::isVoidOpened(bool playerSide) const {
    const auto it = voidOpened.find(playerSide);
    return it != voidOpened.end() && it->second;
}

void HeadlessBattleScreen::closeCardHolderAndOpenVoid(bool playerSide) {
    calls.push_back("closeCardHolderAndOpenVoid(" + sideText(playerSide) + ")");
    voidActivated[playerSide] = true;
    if (voidOpensOnRequest)
        voidOpened[playerSide] = true;
}

void HeadlessBattleScreen::StartDrawCardAnimation(bool playerSide, const CardObject& card,
                                                  SlotType slotType, int slotIndex,
                                                  std::function<void()> onComplete,
                                                  bool scaleByTime, bool pause,
                                                  DrawAnimationType animationType) {
    completeCall("StartDrawCardAnimation(" + sideText(playerSide) + "," + card.describe() + "," +
                     zoneText(slotType, slotIndex) + "," + flag(scaleByTime) + "," + flag(pause) +
                     "," + std::string(enumName(animationType)) + ")",
                 std::move(onComplete));
}

void HeadlessBattleScreen::dropInHandSlot(const CardObject& cardView, SlotType slotType,
                                          int slotIndex) {
    calls.push_back("dropInHandSlot(" + cardView.describe() + "," + zoneText(slotType, slotIndex) +
                    ")");
}

void HeadlessBattleScreen::settleInHandSlot(const CardObject& object, SlotType slotType,
                                            int slotIndex) {
    calls.push_back("settleInHandSlot(" + object.describe() + "," + zoneText(slotType, slotIndex) +
                    ")");
}

void HeadlessBattleScreen::setCardBackTurned(const CardObject& cardBack) {
    calls.push_back("setCardBackTurned(" + cardBack.describe() + ")");
}

void HeadlessBattleScreen::showStartingCardsSelector(const GameUser& side) {
    calls.push_back("showStartingCardsSelector(" + sideText(side.isPlayer()) + ")");
}

void HeadlessBattleScreen::onVoidOpened(bool isPlayer) {
    calls.push_back("onVoidOpened(" + flag(isPlayer) + ")");
}

}  // namespace qm
