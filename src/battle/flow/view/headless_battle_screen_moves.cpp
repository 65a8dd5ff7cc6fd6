// The headless screen's side of the move controller: it records what it is asked and forwards
// the screen-level move operations to the attached move controller.
#include <initializer_list>
#include <string>
#include <string_view>

#include "battle/flow/battle_controller.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

namespace {

// Writes the owner's user id and the slot number, so slot 2 of user 7 becomes "7:2". It does not
// use the optional slot id, so a slot without one can still be told apart.
std::string slotText(const CardSlot& slot) {
    return std::to_string(slot.userId) + ":" + std::to_string(slot.slot);
}

}  // namespace

void HeadlessBattleScreen::attachMoveController(BattleMovesController* moves) {
    // The screen keeps a plain pointer and does not own the controller; the weak token beside it
    // tells whether the pointer may still be used. Both must be set together. Attaching null
    // leaves an empty token, which counts as expired and so detaches the screen.
    moves_ = moves;
    movesAlive_ = moves ? moves->aliveToken() : std::weak_ptr<bool>();
}

BattleMovesController* HeadlessBattleScreen::moveController() const {
    // Other methods must come through here instead of reading moves_, which can dangle once the
    // controller is gone. A null answer means that none is attached or that its token has expired,
    // and callers have to check for it.
    return movesAlive_.expired() ? nullptr : moves_;
}

bool HeadlessBattleScreen::hasPendingOrWaitingMoves() const {
    const BattleMovesController* moves = moveController();
    // The pendingMoves flag alone is enough for a yes, even with no controller attached.
    return pendingMoves || (moves && moves->hasPendingOrWaitingMoves());
}

void HeadlessBattleScreen::executeGameMessage(std::shared_ptr<GameMessage> message) {
    // The list takes its own reference first, because the message is moved away below. It is kept
    // even when no controller is attached to execute it.
    executedMessages.push_back(message);
    if (BattleMovesController* moves = moveController())
        moves->ExecuteGameMessage(std::move(message), nullptr);
}

void HeadlessBattleScreen::RefreshAvailableActions() {
    // Counted before the controller is looked up, so requests count even when there is nobody to
    // forward them to.
    ++availableActionsRefreshes;
    if (BattleMovesController* moves = moveController())
        moves->RefreshAvailableActions();
}

std::string HeadlessBattleScreen::callText(std::string_view operation,
                                           std::initializer_list<std::string_view> arguments) {
    constexpr std::string_view separator = ", ";
    // Reserves the whole text at once. The separator is counted for every argument although the
    // first is written without it, so the size is an upper bound: operation "f" with "a" and "bc"
    // reserves 3 + 3 + 4 = 10 characters for the 8 of "f(a, bc)". Without arguments it is exact.
    std::size_t size = operation.size() + 2;
    for (std::string_view argument : arguments)
        size += argument.size() + separator.size();
    std::string text;
    text.reserve(size);
    text += operation;
    text += '(';
    bool first = true;
    for (std::string_view argument : arguments) {
        if (!first)
            text += separator;
        text += argument;
        first = false;
    }
    text += ')';
    return text;
}

void HeadlessBattleScreen::refreshAttackButton(const BattlePendingState& state) {
    // callText copies its views into a string of its own, so what state.text() yields has to last
    // only until the end of the return expression.
    moveCalls.push_back(
        recorded([&] { return callText("refreshAttackButton", {state.text().view()}); }));
}

int HeadlessBattleScreen::EnableHandCardDragging(bool enable, const BattlePendingState& state) {
    moveCalls.push_back(recorded([&] {
        return callText("EnableHandCardDragging", {enable ? "true" : "false", state.text().view()});
    }));
    // The count is whatever playableHandCards was set to; no hand is inspected. With 4 set,
    // enabling answers 4 and disabling answers 0.
    return enable ? playableHandCards : 0;
}

int HeadlessBattleScreen::EnableEquipmentDragging(bool enable, const BattlePendingState& state) {
    moveCalls.push_back(recorded([&] {
        return callText("EnableEquipmentDragging",
                        {enable ? "true" : "false", state.text().view()});
    }));
    // Same rule as for the hand cards, with usableBloodAbilities as the prepared count.
    return enable ? usableBloodAbilities : 0;
}

void HeadlessBattleScreen::highlightValidSlots(const std::string& cardInstanceId) {
    moveCalls.push_back(recorded([&] { return "highlightValidSlots(" + cardInstanceId + ")"; }));
}

void HeadlessBattleScreen::setCardDragAllowed(const std::string& cardInstanceId, bool allowed) {
    moveCalls.push_back(recorded([&] {
        return "setCardDragAllowed(" + cardInstanceId + ", " + (allowed ? "true" : "false") + ")";
    }));
}

void HeadlessBattleScreen::hideCardHighlight(const std::string& cardInstanceId) {
    moveCalls.push_back(recorded([&] { return "hideCardHighlight(" + cardInstanceId + ")"; }));
}

void HeadlessBattleScreen::showPlayCardFailed(const CardInstance& card) {
    moveCalls.push_back(recorded([&] { return "showPlayCardFailed(" + card.id + ")"; }));
}

void HeadlessBattleScreen::placeCardViewAtDropZone(const CardInstance& card, const CardSlot& slot) {
    moveCalls.push_back(recorded(
        [&] { return "placeCardViewAtDropZone(" + card.id + ", " + slotText(slot) + ")"; }));
}

void HeadlessBattleScreen::SlideMinionToSlot(const CardInstance& card, const CardSlot& slot) {
    moveCalls.push_back(
        recorded([&] { return "SlideMinionToSlot(" + card.id + ", " + slotText(slot) + ")"; }));
}

void HeadlessBattleScreen::dissolvePlayedCard(const CardInstance& card,
                                              std::function<void()> onFinish) {
    // The only operation here that takes a callback. Its text goes to completeCall instead of
    // being pushed to moveCalls at this point.
    completeCall(recorded([&] { return "dissolvePlayedCard(" + card.id + ")"; }),
                 std::move(onFinish));
}

void HeadlessBattleScreen::parkCardView(const CardInstance& card) {
    moveCalls.push_back(recorded([&] { return "parkCardView(" + card.id + ")"; }));
}

void HeadlessBattleScreen::showCardPlayed(const CardInstance& card) {
    moveCalls.push_back(recorded([&] { return "showCardPlayed(" + card.id + ")"; }));
}

void HeadlessBattleScreen::finishCardSelector() {
    moveCalls.push_back(recorded([&] { return "finishCardSelector()"; }));
}

void HeadlessBattleScreen::insertShowTargetSelectorAction(
    std::shared_ptr<BattleSelectTargetData> data) {
    // The text reads data, so it has to be recorded before the pointer is moved into
    // targetSelections. Null data is written as 0 targets and is still appended, which keeps one
    // entry in targetSelections per call.
    moveCalls.push_back(recorded([&] {
        return "insertShowTargetSelectorAction(" + std::to_string(data ? data->targets.size() : 0) +
               ")";
    }));
    targetSelections.push_back(std::move(data));
}

void HeadlessBattleScreen::interruptGameOnSurrender(const GameMessageResult& result) {
    moveCalls.push_back(recorded(
        [&] { return "interruptGameOnSurrender(" + std::to_string(result.sequenceNumber) + ")"; }));
    // The battle is reached through the attached move controller. When either is absent, the
    // surrender is recorded and nothing else happens.
    BattleMovesController* moves = moveController();
    BattleController* controller = moves ? moves->battleController : nullptr;
    if (!controller)
        return;
    // The battle is stopped before its numbering is adjusted. The number is then set so that this
    // result comes next: at current number 5, result 9 leads to 8, while result 6 is already next
    // and changes nothing.
    controller->stopActionsAndCommandsToFinishGame();
    // updateSequenceNumber only ever raises the number: an old result never rewinds it.
    if (result.sequenceNumber != controller->currentSequenceNumber + 1)
        controller->updateSequenceNumber(result.sequenceNumber - 1);
}

}  // namespace qm
