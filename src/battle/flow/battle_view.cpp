#include "battle/flow/battle_view.h"

#include <algorithm>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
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

// Card play.

namespace {
std::string slotText(const CardSlot& slot) { return slot.id.value_or(std::to_string(slot.slot)); }
std::string flag(bool b) { return b ? "true" : "false"; }
}  // namespace

bool HeadlessBattleScreen::isCardViewOnScreen(const std::string& id) const {
    return hasCardView(id) && std::find(offScreenCardViews.begin(), offScreenCardViews.end(),
                                        id) == offScreenCardViews.end();
}

bool HeadlessBattleScreen::showPlayCardBack(const CardInstance& card, SlotType handArea,
                                            int handSlotIndex) {
    calls.push_back("showPlayCardBack(" + card.id + ", " + std::string(enumName(handArea)) +
                    ", " + std::to_string(handSlotIndex) + ")");
    return true;
}

void HeadlessBattleScreen::PutCardInDragPanel(const CardInstance& card) {
    calls.push_back("PutCardInDragPanel(" + card.id + ")");
}

void HeadlessBattleScreen::SetupBattleZoom(const CardInstance& card, bool cardBack, float,
                                           std::function<void()> onComplete) {
    completeCall("SetupBattleZoom(" + card.id + ", " + flag(cardBack) + ")",
                 std::move(onComplete));
}

void HeadlessBattleScreen::releaseCardFromBack(const CardInstance& card) {
    calls.push_back("releaseCardFromBack(" + card.id + ")");
}

void HeadlessBattleScreen::showCardDetails(const CardInstance& card, float) {
    detailsShown = true;
    calls.push_back("showCardDetails(" + card.id + ")");
}

void HeadlessBattleScreen::hideCardDetails() {
    detailsShown = false;
    calls.push_back("hideCardDetails()");
}

void HeadlessBattleScreen::ApplyZoomIn(const CardInstance& card, const CardSlot& target,
                                       bool cardBack, float, std::function<void()> onComplete) {
    completeCall("ApplyZoomIn(" + card.id + ", " + slotText(target) + ", " + flag(cardBack) + ")",
                 std::move(onComplete));
}

void HeadlessBattleScreen::clearPlayAnimation(const CardInstance& card) {
    calls.push_back("clearPlayAnimation(" + card.id + ")");
}

void HeadlessBattleScreen::markCardViewInPlay(const CardInstance& card, const CardSlot& slot) {
    calls.push_back("markCardViewInPlay(" + card.id + ", " + slotText(slot) + ")");
}

void HeadlessBattleScreen::PlayDropMinionAnimation(const CardInstance& card, const CardSlot& slot,
                                                   SlotType slotType, bool createdNewCard,
                                                   bool doDrop) {
    calls.push_back("PlayDropMinionAnimation(" + card.id + ", " + slotText(slot) + ", " +
                    std::string(enumName(slotType)) + ", " + flag(createdNewCard) + ", " +
                    flag(doDrop) + ")");
}

void HeadlessBattleScreen::DissolveCard(const CardInstance& card) {
    calls.push_back("DissolveCard(" + card.id + ")");
}

void HeadlessBattleScreen::destroyCardView(const std::string& id) {
    missingCardViews.push_back(id);
    calls.push_back("destroyCardView(" + id + ")");
}

void HeadlessBattleScreen::playCardSound(const CardInstance& card, const std::string& category) {
    calls.push_back("playCardSound(" + card.id + ", " + category + ")");
}

void HeadlessBattleScreen::updateLocationReference(BattleEffectLocation location,
                                                   const CardViewPlace& place) {
    effectLocations[location] = place;
    calls.push_back("updateLocationReference(" + std::string(enumName(location)) + ")");
}

void HeadlessBattleScreen::tutorialCardPlayed(const CardInstance& card, const CardSlot& slot) {
    calls.push_back("tutorialCardPlayed(" + card.id + ", " + slotText(slot) + ")");
}

void HeadlessBattleScreen::refreshCardStatus(const CardInstance& card) {
    refreshedCards.push_back(card.id);
}

}  // namespace qm
