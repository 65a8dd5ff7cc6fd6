// The headless screen's equipment shows and its selections. Each operation is written into
// `calls` as "operation(arguments)"; those with a callback complete through completeCall. The
// selections are answered at once (see the header), so a headless battle never waits for a
// human.
#include <algorithm>
#include <optional>

#include "battle/flow/actions/action_show_target_selector.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/game_engine.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"
#include "engine/task.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "HeadlessBattleScreen";

std::string sideOf(const GameUser& gameUser) {
    return gameUser.isPlayer() ? "player" : "opponent";
}

// The running battle, when it plays on this screen.
BattleController* runningBattle(const BattleView* screen) {
    BattleController* controller = GameEngine::battleController;
    // The pointer is global, so a battle shown on another screen must be ruled out; otherwise this
    // screen would answer choices that are not its own. A controller without a game instance
    // counts as no battle, which lets callers use gameInstance unchecked.
    if (!controller || controller->getBattleView() != screen || !controller->gameInstance)
        return nullptr;
    return controller;
}

// The battle's own handle of the side.
std::shared_ptr<GameUser> sharedSide(const GameInstance& instance, const GameUser& gameUser) {
    // Sides are compared by address, not by user id, so a copy of a GameUser finds no match and
    // gives null.
    if (instance.challenger.get() == &gameUser)
        return instance.challenger;
    if (instance.challenged.get() == &gameUser)
        return instance.challenged;
    return nullptr;
}

// Who answers a side's choice: the running battle, the battle's own handle of the side, and the
// side's computer opponent when it makes the side's choices (any side but the local player's in
// a battle on the local engine, and the local player's under autoplay). None for the remote
// player of a battle played through the server.
struct Chooser {
    // In a Chooser returned by chooserOf the controller and the side are set; only the computer
    // may be null. The controller and the computer are plain pointers, looked up afresh for each
    // answer and not kept.
    BattleController* controller = nullptr;
    std::shared_ptr<GameUser> side;
    Opponent* computer = nullptr;
};

std::optional<Chooser> chooserOf(const BattleView* screen, const GameUser& gameUser,
                                 bool autoplay) {
    BattleController* controller = runningBattle(screen);
    // With no running battle the side is null too, so the one check below covers both cases.
    auto side = controller ? sharedSide(*controller->gameInstance, gameUser) : nullptr;
    if (!side)
        return std::nullopt;
    const bool local = controller->gameInstance->GetPlayer() == side.get();
    // The remote player's choice arrives from the server.
    if (!controller->useLocalEngine && !local)
        return std::nullopt;
    // On the local engine the other side is always the computer's, and the local player's only
    // under autoplay. In a server battle only the local player gets this far, so autoplay alone
    // decides.
    const bool computer = controller->useLocalEngine ? !local || autoplay : autoplay;
    return Chooser{controller, side, computer ? controller->getUserOpponent(side.get()) : nullptr};
}

// The local player's own choice, not made by its computer player, while the screen leaves it to
// a client.
bool leftToClient(const Chooser& chooser, bool answersLocalPlayer) {
    // All three conditions must hold. If autoplay is on but no computer opponent was found, the
    // choice still falls to the client unless answersLocalPlayer is set. The other side is never
    // left to the client, so without a computer it gets the fallback answer.
    return !answersLocalPlayer && !chooser.computer &&
           chooser.controller->gameInstance->GetPlayer() == chooser.side.get();
}

}  // namespace

// --- equipment and relics ------------------------------------------------------------------------

CardObject HeadlessBattleScreen::GetEquipmentImage(const CardInstance& equipment, bool isPlayer) {
    // Recorded before the lookup, so requests for missing images show up too. The texts in this
    // part separate arguments with a bare comma, without the space used by the card moves.
    calls.push_back(recorded([&] {
        return "GetEquipmentImage(" + equipment.id + "," +
               std::string(isPlayer ? "player" : "opponent") + ")";
    }));
    const bool missing = std::find(missingEquipmentImages.begin(), missingEquipmentImages.end(),
                                   equipment.id) != missingEquipmentImages.end();
    return missing ? CardObject{} : CardObject::view(equipment.id);
}

CardObject HeadlessBattleScreen::showEquipmentDetails(const GameUser& gameUser,
                                                      const CardInstance& equipment,
                                                      bool showOnTheRight) {
    calls.push_back(recorded([&] {
        return "showEquipmentDetails(" + std::to_string(gameUser.userId()) + "," + equipment.id +
               "," + (showOnTheRight ? "right" : "left") + ")";
    }));
    // missingEquipmentImages is not consulted here, so the details have an object even when the
    // equipment's image is missing.
    return CardObject::view(equipment.id);
}

void HeadlessBattleScreen::zoomEquipmentTooltip(const CardObject& tooltip, const ZoomOption&,
                                                std::function<void()> onComplete) {
    completeCall(recorded([&] { return "zoomEquipmentTooltip(" + tooltip.describe() + ")"; }),
                 std::move(onComplete));
}

void HeadlessBattleScreen::flyEquipmentTooltip(const CardObject& tooltip, const CardSlot& target,
                                               float, std::function<void()> onComplete) {
    // The unnamed float is left out of the text. A target slot without an id leaves its argument
    // empty, so the text ends in ",)".
    completeCall(recorded([&] {
                     return "flyEquipmentTooltip(" + tooltip.describe() + "," +
                            target.id.value_or("") + ")";
                 }),
                 std::move(onComplete));
}

void HeadlessBattleScreen::fadeOutEquipmentTooltip(const CardObject& tooltip, float,
                                                   std::function<void()> onComplete) {
    completeCall(recorded([&] { return "fadeOutEquipmentTooltip(" + tooltip.describe() + ")"; }),
                 std::move(onComplete));
}

void HeadlessBattleScreen::hideEquipmentDetails(const CardObject& tooltip) {
    calls.push_back(recorded([&] { return "hideEquipmentDetails(" + tooltip.describe() + ")"; }));
}

// --- selections ----------------------------------------------------------------------------------

void HeadlessBattleScreen::showStartingCardsSelector(const GameUser& side) {
    // Recorded before answering, so this entry precedes whatever the answer sets off.
    calls.push_back(recorded([&] { return "showStartingCardsSelector(" + sideOf(side) + ")"; }));
    answerStartingCards(side);
}

void HeadlessBattleScreen::selectThreeStartingCards(
    const GameUser& gameUser, const std::vector<std::shared_ptr<CardInstance>>& discardedCards,
    std::function<void()> onSelectionFinished) {
    completeCall(recorded([&] {
                     std::string ids;
                     // Ids are joined by single spaces and a null card is written as "-", so "a1",
                     // null and "b2" give "a1 - b2". An empty list leaves nothing after the comma.
                     for (const auto& card : discardedCards)
                         ids += (ids.empty() ? "" : " ") + (card ? card->id : std::string("-"));
                     return "selectThreeStartingCards(" + sideOf(gameUser) + "," + ids + ")";
                 }),
                 std::move(onSelectionFinished));
}

void HeadlessBattleScreen::hideStartingCardsSelector(const GameUser& gameUser) {
    calls.push_back(
        recorded([&] { return "hideStartingCardsSelector(" + sideOf(gameUser) + ")"; }));
}

bool HeadlessBattleScreen::selectFromRevealedCards(const GameUser& gameUser) {
    calls.push_back(recorded([&] { return "selectFromRevealedCards(" + sideOf(gameUser) + ")"; }));
    // Without a resolver on the user no selector opens: the request is recorded, but the flag
    // stays as it was and no task is started.
    if (!gameUser.selectCardResolver)
        return false;
    const std::int64_t id = gameUser.userId();
    // This flag links the two ways to an answer, the task below and doCardSelection.
    // answerRevealedCard clears it, so whichever comes first stops the other from answering again.
    selectorOpenFor[id] = true;
    // A choice that no wait of the queue asks for is answered once the queue has settled.
    if (host_)
        host_->startTask([this, id]() -> engine::Task {
            // The task outlives this call, so it holds the user's id instead of the reference and
            // looks up both the battle and the user again after each frame. It ends as soon as the
            // flag is cleared elsewhere or the battle is gone.
            while (selectorOpenFor[id]) {
                BattleController* controller = runningBattle(this);
                if (!controller)
                    co_return;
                // Until the queue is idle or waiting for a selection, the task yields one frame
                // per pass. Then it tries once and ends, whether or not the user was found.
                if (controller->serviceHandler.isIdleOrWaitingForSelection()) {
                    if (GameUser* side = controller->gameInstance->GetGameUser(id))
                        answerRevealedCard(*side);
                    co_return;
                }
                co_await engine::nextFrame();
            }
        });
    return true;
}

bool HeadlessBattleScreen::doCardSelection(const GameUser& gameUser, std::function<void()>) {
    calls.push_back(recorded([&] { return "doCardSelection(" + sideOf(gameUser) + ")"; }));
    // The lookup adds a closed entry for a user not seen before, so a selection that was never
    // opened is simply not answered. The unnamed callback is not called, and both paths return
    // false.
    if (!selectorOpenFor[gameUser.userId()])
        return false;
    answerRevealedCard(gameUser);
    return false;
}

void HeadlessBattleScreen::waitForCardSelection(const GameUser& gameUser,
                                                std::function<void()> callback) {
    completeCall(recorded([&] { return "waitForCardSelection(" + sideOf(gameUser) + ")"; }),
                 std::move(callback));
}

void HeadlessBattleScreen::selectRevealedCard(const CardInstance& card, bool isPlayerOwned,
                                              std::function<void()> onSelectionFinished) {
    completeCall(recorded([&] {
                     return "selectRevealedCard(" + card.id + "," +
                            (isPlayerOwned ? "player" : "opponent") + ")";
                 }),
                 std::move(onSelectionFinished));
}

void HeadlessBattleScreen::hideCardSelector(std::function<void()> onDismissComplete, bool) {
    completeCall(recorded([&] { return "hideCardSelector()"; }), std::move(onDismissComplete));
}

void HeadlessBattleScreen::showTargetSelector(const BattleSelectTargetData& data) {
    // Nothing is chosen here and targetSelections is not touched; a selection without a card is
    // recorded as "-".
    calls.push_back(recorded([&] {
        return "showTargetSelector(" + (data.card ? data.card->id : std::string("-")) + ")";
    }));
}

void HeadlessBattleScreen::answerStartingCards(const GameUser& gameUser) {
    const auto chooser = chooserOf(this, gameUser, autoplay);
    // Nothing is sent when the choice belongs to the remote player of a server battle or is left
    // to the client.
    if (!chooser || leftToClient(*chooser, answersLocalPlayer))
        return;
    const auto& side = chooser->side;
    std::shared_ptr<GameMessage> move =
        chooser->computer ? chooser->computer->selectThreeStartingCards(side.get()) : nullptr;
    // Reached when there is no computer or when it offers no move. startingCardsChooser then
    // supplies the cards; if it is not set, the message goes out with an empty list, so the
    // selection is still answered.
    if (!move) {
        std::vector<std::shared_ptr<CardInstance>> discarded;
        if (startingCardsChooser)
            discarded = startingCardsChooser(gameUser);
        move = std::make_shared<GameMessage>(side, GameMessageType::SELECT_STARTING_CARDS,
                                             std::move(discarded));
    }
    executeSelection(std::move(move));
}

void HeadlessBattleScreen::answerRevealedCard(const GameUser& gameUser) {
    // Cleared before the checks below, so the waiting task stops even when no answer is sent. It
    // also comes before the move is executed, so a doCardSelection call made during that finds the
    // selector closed.
    selectorOpenFor[gameUser.userId()] = false;
    const auto chooser = chooserOf(this, gameUser, autoplay);
    // A side that is no longer selecting cards gets no answer, which covers a task that comes
    // late.
    if (!chooser || !chooser->side->isSelectingCards() ||
        leftToClient(*chooser, answersLocalPlayer))
        return;
    const auto& side = chooser->side;
    std::shared_ptr<GameMessage> move =
        chooser->computer ? chooser->computer->selectFromRevealedCards(side.get()) : nullptr;
    if (!move) {
        std::shared_ptr<CardInstance> chosen;
        if (revealedCardChooser)
            chosen = revealedCardChooser(gameUser);
        // The chooser's card wins, then the first revealed card: with "c3" and "c7" revealed and
        // no chooser set, "c3" is taken. If nothing is revealed, the message is still sent, with a
        // null card.
        if (!chosen) {
            const auto revealed = side->GetRevealedCards();
            chosen = revealed.empty() ? nullptr : revealed.front();
        }
        move = std::make_shared<GameMessage>(side, GameMessageType::SELECT_SPELL, chosen, nullptr);
    }
    executeSelection(std::move(move));
}

void HeadlessBattleScreen::executeSelection(std::shared_ptr<GameMessage> move) {
    BattleController* controller = runningBattle(this);
    if (!controller || !move)
        return;
    // Stored before the pointer is moved away, so refused choices stay in the list as well.
    selectionMoves.push_back(move);
    // The text is taken now and copied into the callback, because the message is handed over and
    // the callback may run after this function has returned. A refusal is only logged; the choice
    // is not repeated.
    const std::string text = move->ToString();
    controller->getMovesController()->ExecuteGameMessage(std::move(move), [text](bool success) {
        if (!success)
            Logger::warn(kPrefix, "The choice {0} was refused.", text);
    });
}

}  // namespace qm
