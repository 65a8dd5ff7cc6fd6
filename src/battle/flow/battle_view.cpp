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

std::string sideName(const GameUser& side) { return side.isPlayer() ? "player" : "opponent"; }
std::string zoneText(SlotType slotType, int slotIndex) {
    return std::string(enumName(slotType)) + ":" + std::to_string(slotIndex);
}
std::string flag(bool b) { return b ? "true" : "false"; }

}  // namespace

void HeadlessCardBack::setCard(const std::string& cardInstanceId) {
    card = cardInstanceId;
    ops_->push_back("cardBack" + std::to_string(number) + ".setCard(" + cardInstanceId + ")");
}

void HeadlessCardBack::draw() { ops_->push_back("cardBack" + std::to_string(number) + ".draw"); }

void HeadlessCardBack::setParent(SlotType slotType, int slotIndex, bool settle) {
    ops_->push_back("cardBack" + std::to_string(number) + ".setParent(" +
                    zoneText(slotType, slotIndex) + "," + flag(settle) + ")");
}

void HeadlessCardBack::destroy() {
    ops_->push_back("cardBack" + std::to_string(number) + ".destroy");
}

void HeadlessCardPile::closeCardHolderAndOpenVoid() {
    ops_->push_back(name_ + "Pile.closeCardHolderAndOpenVoid");
    voidActivated = true;
    if (voidOpensOnRequest)
        voidOpened = true;
}

std::shared_ptr<BattleCardBack> HeadlessCardPile::drawOne() {
    if (visibleCount > 0)
        --visibleCount;
    auto back = std::make_shared<HeadlessCardBack>(*ops_, ++*cardBacksMade_);
    ops_->push_back(name_ + "Pile.drawOne->cardBack" + std::to_string(back->number));
    return back;
}

void HeadlessCardPile::refresh(const GameUser& side) {
    visibleCount = static_cast<int>(side.pileCards.size());
    ops_->push_back(name_ + "Pile.refresh(" + std::to_string(visibleCount) + ")");
}

CardPile* HeadlessBattleScreen::getCardPile(const GameUser& side) {
    return side.isPlayer() ? &playerPile : &opponentPile;
}

void HeadlessBattleScreen::refreshCardPile(const GameUser& side) {
    if (CardPile* pile = getCardPile(side))
        pile->refresh(side);
}

std::shared_ptr<BattleCardBack> HeadlessBattleScreen::takeCardBackFromDragPanel() {
    return std::exchange(dragPanelCardBack, nullptr);
}

bool HeadlessBattleScreen::GetNewCard(const CardInstance& card, SlotType slotType, int slotIndex,
                                      bool fullCard, bool doDrop) {
    std::erase(missingCardViews, card.id);
    drawOps.push_back("GetNewCard(" + card.id + "," + zoneText(slotType, slotIndex) + "," +
                      flag(fullCard) + "," + flag(doDrop) + ")");
    return true;
}

void HeadlessBattleScreen::putCardInCardBackAndReplace(const std::string& cardInstanceId,
                                                       BattleCardBack& cardBack) {
    drawOps.push_back("putCardInCardBackAndReplace(" + cardInstanceId + ")");
    cardBack.setCard(cardInstanceId);
}

void HeadlessBattleScreen::ClearCardViewByInstanceId(const std::string& cardInstanceId,
                                                     bool destroyCard) {
    if (hasCardView(cardInstanceId))
        missingCardViews.push_back(cardInstanceId);
    drawOps.push_back("ClearCardViewByInstanceId(" + cardInstanceId + "," + flag(destroyCard) +
                      ")");
}

void HeadlessBattleScreen::setCardZoomEnabled(const std::string& cardInstanceId, bool enabled) {
    drawOps.push_back("setCardZoomEnabled(" + cardInstanceId + "," + flag(enabled) + ")");
}

void HeadlessBattleScreen::StartDrawCardAnimation(const GameUser& side,
                                                  const std::string& cardInstanceId,
                                                  BattleCardBack* cardBack, SlotType slotType,
                                                  int slotIndex, std::function<void()> onComplete,
                                                  bool scaleByTime, bool pause,
                                                  DrawAnimationType animationType) {
    std::string moved = cardInstanceId;
    if (auto* back = dynamic_cast<HeadlessCardBack*>(cardBack))
        moved = "cardBack" + std::to_string(back->number);
    std::string call = "StartDrawCardAnimation(" + sideName(side) + "," + moved + "," +
                       zoneText(slotType, slotIndex) + "," + flag(scaleByTime) + "," +
                       flag(pause) + "," + std::string(enumName(animationType)) + ")";
    drawOps.push_back(call);
    completeCall(std::move(call), std::move(onComplete));
}

void HeadlessBattleScreen::dropCardViewInZone(const std::string& cardInstanceId,
                                              SlotType slotType, int slotIndex) {
    drawOps.push_back("dropCardViewInZone(" + cardInstanceId + "," +
                      zoneText(slotType, slotIndex) + ")");
}

void HeadlessBattleScreen::settleCardViewInHand(const std::string& cardInstanceId,
                                                SlotType slotType, int slotIndex) {
    drawOps.push_back("settleCardViewInHand(" + cardInstanceId + "," +
                      zoneText(slotType, slotIndex) + ")");
}

void HeadlessBattleScreen::showStartingCardsSelector(const GameUser& side) {
    drawOps.push_back("showStartingCardsSelector(" + sideName(side) + ")");
}

void HeadlessBattleScreen::playSound(const std::string& soundName, const std::string& category) {
    soundsPlayed.push_back(soundName);
    drawOps.push_back("playSound(" + soundName + "," + category + ")");
}

void HeadlessBattleScreen::onVoidOpened(bool isPlayer) {
    drawOps.push_back("onVoidOpened(" + flag(isPlayer) + ")");
}


}  // namespace qm
