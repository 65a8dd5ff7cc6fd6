/*
 * Takes a player's move from a drop or auto-cast callback to its execution. ExecuteGameMessage
 * either queues it in the executor at once, or parks it in the pending moves and sends it to the
 * server. Results come in through the link's handler and the per-frame poll; ResolveMove pairs
 * them with their moves and queues the successful ones in the executor. The callbacks handed out
 * capture a weak alive_ flag, because they may outlive the controller, and test it before touching
 * a member.
 */
#include "battle/flow/moves/battle_moves_controller.h"

#include <nlohmann/json.hpp>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_server_link.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/ability.h"
#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "engine/component.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "BattleMovesController";

// The first attached ability whose main target is the secondary target.
AbilityInstancePtr secondaryTargetAbility(const CardInstance& card) {
    // Empty entries and abilities without a main target are passed over; the order of
    // attachedAbilities decides between several matches.
    for (const auto& instance : card.attachedAbilities) {
        const Target* target =
            instance && instance->ability ? instance->ability->getMainTarget() : nullptr;
        if (target && target->targetArea == TargetAreaType::SECONDARY_TARGET)
            return instance;
    }
    return nullptr;
}

}  // namespace

// The parts keep raw pointers to each other and to this controller, so the object has to stay at
// its address: in a copy they would still point into the old one.
BattleMovesController::BattleMovesController() {
    pendingMoves.executor = &executor;
    validator.pendingMoves = &pendingMoves;
    validator.executor = &executor;
    executor.controller = this;
}

BattleMovesController::~BattleMovesController() {
    *alive_ = false;
    // The frame loop calls update() on this object, so it has to end before the members go.
    frameTask_.stop();
}

// The parts go first, so they already have the view and the battle when the controller's own step
// runs.
void BattleMovesController::initComponents(BattleView* view, GameInstance* instance) {
    pendingMoves.init(view, instance);
    validator.init(view, instance);
    executor.init(view, instance);
    interactions.init(view, instance);
    init(view, instance);
}

void BattleMovesController::startComponents(BattleController& controller) {
    pendingMoves.onBattleStarted(controller);
    validator.onBattleStarted(controller);
    executor.onBattleStarted(controller);
    interactions.onBattleStarted(controller);
    onBattleStarted(controller);
}

// The link is not owned and has to stay valid while it is attached. If it has no remote game yet,
// nothing is registered here and onInit tries again.
void BattleMovesController::attachServerLink(BattleServerLink* link) {
    serverLink_ = link;
    registerResultHandler();
}

void BattleMovesController::onInit() {
    registerResultHandler();
}

void BattleMovesController::registerResultHandler() {
    if (!serverLink_ || !serverLink_->hasRemoteGame())
        return;
    std::weak_ptr<bool> alive = alive_;
    serverLink_->setGameMessageHandler([this, alive](std::shared_ptr<GameMessageResult> gmr) {
        if (alive.expired())
            return;
        // Keeps an exception from unwinding into the link, which is the caller of this handler.
        try {
            onGameMessageResultReceived(std::move(gmr));
        } catch (const std::exception& e) {
            Logger::error(kPrefix, "Failed to handle a move result: {0}", e.what());
        }
    });
}

// Without a battle controller there is no server link to fall back on, so the move counts as
// local.
bool BattleMovesController::usesLocalEngine() const {
    return !battleController || battleController->useLocalEngine;
}

// GetPlayer() gives a plain pointer, but a GameMessage takes a shared one, so the owner is found
// by comparing addresses with both sides. The null checks keep an absent side from matching a null
// player.
std::shared_ptr<GameUser> BattleMovesController::localPlayer() const {
    if (!gameInstance)
        return nullptr;
    const GameUser* player = gameInstance->GetPlayer();
    if (gameInstance->challenger && gameInstance->challenger.get() == player)
        return gameInstance->challenger;
    if (gameInstance->challenged && gameInstance->challenged.get() == player)
        return gameInstance->challenged;
    return nullptr;
}

void BattleMovesController::ExecuteGameMessage(std::shared_ptr<GameMessage> gm,
                                               ResultHandler onResult) {
    // No move exists yet to carry the handler, so the failure is reported directly.
    if (!gm || !isBattleStarted()) {
        if (onResult)
            onResult(false);
        return;
    }
    auto move = std::make_shared<BattleMove>(gm, std::move(onResult));
    // Marks the card until the move is done with; CardFailedToPlay clears the mark again.
    if (const auto card = move->GetCardInstance(gameInstance))
        card->waitingToExecute = true;
    interactions.OnPlayerMakesMove(*move);
    // A move that still has to select a target stays on the client even in a server battle: it
    // goes to the executor and gets no sequence number here.
    if (usesLocalEngine() || gm->IsSelectTargetMessage()) {
        executor.Add(move);
    } else {
        // Numbered before Add, so the next move counts on from it, and before EncodeJson writes
        // the message.
        if (gm->shouldIncludeSequenceNumber())
            gm->sequenceNumber = GetSequenceNumber();
        // Pending before it is sent, so that a result arriving early, or the cancel below, finds
        // it in the list.
        pendingMoves.Add(move);
        try {
            const auto frame = gm->EncodeJson();
            // battleController needs no check: without one usesLocalEngine() is true and this
            // branch is not reached.
            BattleServerLink* link = serverLink_ ? serverLink_ : &battleController->getServerLink();
            link->sendGameMessage(BattleServerLink::Frame::parse(frame.text()));
        } catch (const std::exception& e) {
            // A move that cannot be sent is never answered: it fails now, not after the time-out.
            Logger::error(kPrefix, "Failed to send {0}: {1}", move->ToString(), e.what());
            pendingMoves.CancelMove(move);
        }
    }
    RefreshAvailableActions();
}

void BattleMovesController::restartTimerFrom(const GameMessageResult& gmr) {
    const DateTime read = DateUtils::stringToDateTime(gmr.timerEnd);
    // An unreadable end would count as long past and expire the turn at once.
    if (read == DateUtils::MinValue) {
        Logger::error(kPrefix, "Turn timer not moved: timerEnd '{0}' is not a date", gmr.timerEnd);
        return;
    }
    const DateTime end = DateUtils::correctEndDate(read, gmr.timerDuration);
    if (restartTurnTimer)
        restartTurnTimer(end, gmr.timerUserId);
}

// Moves the turn timer first, for failed results as well, then settles the pending move. A success
// goes on to execution; a failure cancels what was built on it.
void BattleMovesController::onGameMessageResultReceived(std::shared_ptr<GameMessageResult> gmr) {
    if (!gmr)
        return;
    if (isBattleStarted() && !gmr->timerEnd.empty())
        restartTimerFrom(*gmr);
    const auto move = pendingMoves.OnGameMessageResultReceived(gmr);
    if (gmr->isSuccess()) {
        const GameMessageType type =
            gmr->gameMessage ? gmr->gameMessage->messageType : GameMessageType::UNKNOWN_MESSAGE;
        if (battleView && type == GameMessageType::RESIGN)
            battleView->interruptGameOnSurrender(*gmr);
        else if (battleView && type == GameMessageType::END_TURN)
            battleView->onEndTurnReceivedFromGameServer();
        // Only the move is passed on, as a hint. The result to execute is taken from the link, and
        // ResolveMove checks that the two belong together.
        ReceiveGameMessageResults(move);
        return;
    }
    // Later moves were numbered on from the refused one: with 7 refused, 8 and 9 rest on a move
    // that did not happen.
    if (gmr->gameMessage)
        pendingMoves.CancelAllAfter(gmr->gameMessage->sequenceNumber);
    // With these codes the two sides may disagree on the sequence, so the link is polled with the
    // battle's current number, or 0 without a battle controller.
    if (gmr->code == GameMessageCode::DECODE_ERROR ||
        gmr->code == GameMessageCode::INCORRECT_SEQUENCE_NUMBER) {
        BattleServerLink* link = serverLink_        ? serverLink_
                                 : battleController ? &battleController->getServerLink()
                                                    : nullptr;
        if (link)
            link->pollGameMessages(battleController ? battleController->currentSequenceNumber : 0);
    }
}

// Takes at most one result per call; further ones wait for the next call, which update() makes in
// the next frame.
void BattleMovesController::ReceiveGameMessageResults(const BattleMovePtr& move) {
    if (!serverLink_)
        return;
    if (auto gmr = serverLink_->receiveGameMessage())
        ResolveMove(move, gmr);
}

// Looks for the move in order: the one given, then a pending one. A success that answers neither,
// such as a move of the other side, becomes a new move built from the result. A failed result is
// stored on its move but not executed.
void BattleMovesController::ResolveMove(const BattleMovePtr& move,
                                        const std::shared_ptr<GameMessageResult>& gmr) {
    if (!gmr)
        return;
    BattleMovePtr matched = move && move->matches(*gmr) ? move : nullptr;
    if (!matched) {
        matched = pendingMoves.Find(*gmr);
        // The order matters: the handler runs inside OnGameMessageResultReceived and may make the
        // next move, which reads the pending list for its number.
        if (matched) {
            // Answered now: out of the pending list, so its costs are not counted twice.
            pendingMoves.Remove(matched);
            matched->OnGameMessageResultReceived(gmr);
        }
    }
    // Replaces a result the given move may already hold with the one just taken from the link.
    if (matched)
        matched->result = gmr;
    if (!gmr->isSuccess())
        return;
    if (!matched)
        matched = std::make_shared<BattleMove>(gmr);
    executor.Add(matched);
}

// Counts on from the newest numbered move, pending ones before those in the executor, so several
// moves can be made before the first is answered. With the battle at 4 and moves 5 and 6 pending,
// the next is 7; with both lists empty it would be 5.
std::int32_t BattleMovesController::GetSequenceNumber() const {
    // Moves sent without a number (resign, starting cards) do not count.
    for (const auto* list : {&pendingMoves.moves, &executor.moves})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if ((*it)->sequenceNumber() >= 0)
                return (*it)->sequenceNumber() + 1;
    return (battleController ? battleController->currentSequenceNumber : 0) + 1;
}

// Drops the moves still waiting for the server; those already in the executor are left alone.
void BattleMovesController::OnDisconnected() {
    pendingMoves.CancelAll();
}

void BattleMovesController::OnTimerExpired() {
    pendingMoves.CancelAll();
}

void BattleMovesController::RefreshAvailableActions() {
    validator.RefreshAvailableActions();
}

bool BattleMovesController::hasPendingOrWaitingMoves() const {
    return pendingMoves.HasMoves() || executor.HasMoves() || executor.specialMove != nullptr;
}

void BattleMovesController::update() {
    // battleController is read without a null check, so isBattleStarted() has to come first and
    // imply that it is set.
    if (!isBattleStarted() || battleController->battleFinished ||
        (gameInstance && gameInstance->gameOver))
        return;
    try {
        // Results come first, so a move answered in this frame has left the pending list before
        // that list is updated, and can be executed in the same frame. The validator goes last and
        // sees the outcome.
        ReceiveGameMessageResults(nullptr);
        pendingMoves.update();
        executor.ExecuteMoves();
        validator.update();
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "Frame step failed: {0}", e.what());
    }
}

// Calling it again replaces the running loop, so update() does not run twice a frame; a null host
// just stops it.
void BattleMovesController::startFrameLoop(engine::Component* host) {
    frameTask_.stop();
    if (!host)
        return;
    frameTask_ = host->startTask([this]() -> engine::Task {
        for (;;) {
            // Waits before the first update, so nothing runs in the frame that starts the loop.
            co_await engine::nextFrame();
            update();
        }
    });
}

std::function<void()> BattleMovesController::DragBegan(std::string cardInstanceId) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, cardInstanceId] {
        if (!alive.expired() && battleView)
            battleView->highlightValidSlots(cardInstanceId);
    };
}

std::function<void()> BattleMovesController::CardFailedToPlay(
    std::shared_ptr<CardInstance> cardInstance) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, cardInstance] {
        if (alive.expired() || !cardInstance)
            return;
        if (battleView)
            battleView->showPlayCardFailed(*cardInstance);
        // Cleared with or without a view, or the card would keep the mark set by
        // ExecuteGameMessage.
        cardInstance->waitingToExecute = false;
        if (BattleTutorialHooks::isActive() && battleController)
            BattleTutorialHooks::current().cardFailedToPlay(*battleController, *cardInstance);
    };
}

BattleMovesController::DropAction BattleMovesController::AllyDropAction(
    std::shared_ptr<CardInstance> cardInstance) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, cardInstance](const DropZone& zone, ResultHandler onResult) {
        // The caller gets its answer even when the controller or the card is gone, so it is not
        // left waiting.
        if (alive.expired() || !cardInstance) {
            if (onResult)
                onResult(false);
            return;
        }
        if (battleView) {
            battleView->resetAvailableTargets();
            battleView->setCardDragAllowed(cardInstance->id, false);
            battleView->hideCardHighlight(cardInstance->id);
        }
        auto gm = std::make_shared<GameMessage>(localPlayer(), GameMessageType::SUMMON_MINION,
                                                cardInstance, zone.slot);
        // Has to happen before ExecuteGameMessage, which asks the message whether it selects a
        // target to choose between executor and server.
        if (auto ability = secondaryTargetAbility(*cardInstance))
            gm->SetupSelectTarget(GameMessageType::SUMMON_MINION_SELECT_TARGET, std::move(ability));
        ExecuteGameMessage(gm, std::move(onResult));
    };
}

// Serves spells, equipment and relics, which differ only in the message type; the slot is read
// from the zone at the time of the drop.
BattleMovesController::DropAction BattleMovesController::GenericDropAction(
    std::shared_ptr<CardInstance> card, GameMessageType type) {
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, card, type](const DropZone& zone, ResultHandler onResult) {
        if (alive.expired()) {
            if (onResult)
                onResult(false);
            return;
        }
        if (battleView)
            battleView->resetAvailableTargets();
        ExecuteGameMessage(std::make_shared<GameMessage>(localPlayer(), type, card, zone.slot),
                           std::move(onResult));
    };
}

// Wraps the drop callback, so its alive check and its reset of the highlighted targets cover
// auto-casts too.
BattleMovesController::AutoCastAction BattleMovesController::GenericAutoCastAction(
    std::shared_ptr<CardInstance> card, GameMessageType type) {
    // A drop on no zone: the move gets its target when it is executed.
    return [drop = GenericDropAction(std::move(card), type)](ResultHandler onResult) {
        drop(DropZone{}, std::move(onResult));
    };
}

BattleMovesController::DropAction BattleMovesController::SpellDropAction(
    std::shared_ptr<CardInstance> cardInstance) {
    return GenericDropAction(std::move(cardInstance), GameMessageType::CAST_SORCERY_SPELL);
}

// Equipment is played as a BLOOD_ABILITY move.
BattleMovesController::DropAction BattleMovesController::EquipmentDropAction(
    std::shared_ptr<EquipmentInstance> equipmentInstance) {
    return GenericDropAction(std::move(equipmentInstance), GameMessageType::BLOOD_ABILITY);
}

BattleMovesController::DropAction BattleMovesController::RelicDropAction(
    std::shared_ptr<RelicInstance> relicInstance) {
    return GenericDropAction(std::move(relicInstance), GameMessageType::ACTIVATE_RELIC);
}

BattleMovesController::AutoCastAction BattleMovesController::SpellAutoCastAction(
    std::shared_ptr<CardInstance> cardInstance) {
    return GenericAutoCastAction(std::move(cardInstance), GameMessageType::CAST_SORCERY_SPELL);
}

// Uses the same message type as EquipmentDropAction; the two have to agree, or a drop and an
// auto-cast would become different moves.
BattleMovesController::AutoCastAction BattleMovesController::EquipmentAutoCastAction(
    std::shared_ptr<EquipmentInstance> equipmentInstance) {
    return GenericAutoCastAction(std::move(equipmentInstance), GameMessageType::BLOOD_ABILITY);
}

BattleMovesController::AutoCastAction BattleMovesController::RelicAutoCastAction(
    std::shared_ptr<RelicInstance> relicInstance) {
    return GenericAutoCastAction(std::move(relicInstance), GameMessageType::ACTIVATE_RELIC);
}

}  // namespace qm
