#include "battle/flow/moves/battle_moves_executor.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/messages/game_message_controller.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "BattleMovesExecutor";

}  // namespace

void BattleTargetSelectorController::LoadData(BattleSelectTargetData& data,
                                              const GameInstance& gameInstance) {
    data.targets.clear();
    if (!data.ability || !data.ability->ability)
        return;
    const GameUser* player = gameInstance.GetPlayer();
    for (const GameUser* side : {gameInstance.challenger.get(), gameInstance.challenged.get()}) {
        if (!side)
            continue;
        for (const auto& slot : side->slots)
            if (slot && data.ability->ability->isTargetValid(*slot, false, side == player))
                data.targets.push_back(slot);
    }
}

bool BattleMovesExecutor::playsLocally() const {
    return !controller || controller->usesLocalEngine();
}

void BattleMovesExecutor::Add(BattleMovePtr move) {
    if (!move)
        return;
    if (playsLocally() || move->moveType()) {
        if (!move->gameMessage) {
            Logger::warn(kPrefix, "Added a BattleMove without gameMessage when playing locally!");
            return;
        }
    } else if (!move->result) {
        Logger::warn(kPrefix,
                     "Added a BattleMove without gameMessageResult when playing remotely!");
        return;
    }
    if (move->moveType())
        specialMove = std::move(move);
    else
        moves.push_back(std::move(move));
    ExecuteMoves();
}

void BattleMovesExecutor::ExecuteMoves() {
    if (!battleController || running_)
        return;
    BattleServiceHandler& queue = battleController->serviceHandler;
    if (!queue.isIdleOrWaitingForSelection())
        return;
    BattleMovePtr next;
    if (!moves.empty()) {
        next = moves.front();
        moves.erase(moves.begin());
    } else if (specialMove && !(controller && controller->pendingMoves.HasMoves())) {
        auto special = std::move(specialMove);
        specialMove.reset();
        if (isSpecialMoveValid(*special))
            next = std::move(special);
        else
            special->OnResult(false);
    }
    if (!next) {
        if (executingSomething) {
            executingSomething = false;
            if (controller)
                controller->validator.RefreshAvailableActions();
        }
        return;
    }
    // One move per call: a move made while this one runs waits for the next call.
    running_ = true;
    try {
        if (controller)
            controller->interactions.OnMoveExecutes(*next);
        executingSomething = true;
        if (next->moveType())
            HandleSelectTarget(next);
        else if (playsLocally())
            ExecuteLocalMove(next);
        else
            ExecuteRemoteMove(next, queue.IsWaitingForSelection());
    } catch (const std::exception& e) {
        Logger::error(kPrefix, "Failed to execute {0}: {1}", next->ToString(), e.what());
    }
    running_ = false;
}

void BattleMovesExecutor::ExecuteLocalMove(const BattleMovePtr& move) {
    GameMessage& gm = *move->gameMessage;
    if (!gameInstance) {
        move->OnResult(false);
        return;
    }
    BasicUser* user = gm.gameUser ? gm.gameUser->user.get() : nullptr;
    const GameMessageResult result = GameMessageController::ExecuteGameMessage(
        gm, user, *gameInstance, *battleController, GameMessageController::ResultUse::CODE);
    if (!result.isSuccess())
        Logger::warn(kPrefix, "Move refused ({0}): {1}", codeName(result.code), move->ToString());
    move->OnResult(result.isSuccess());
}

void BattleMovesExecutor::ExecuteRemoteMove(const BattleMovePtr& move, bool isWaitingForSelection) {
    GameMessageResult& gmr = *move->result;
    if (!gameInstance)
        return;
    const GameMessageType type =
        gmr.gameMessage ? gmr.gameMessage->messageType : GameMessageType::UNKNOWN_MESSAGE;
    if (type == GameMessageType::SELECT_SPELL && battleView && battleView->isCardSelectorOpen()) {
        battleView->finishCardSelector();
    } else if (type == GameMessageType::RESIGN && isWaitingForSelection) {
        battleController->stopActionsAndCommandsToFinishGame();
    }
    try {
        const GameMessageResult done =
            GameMessageController::ExecuteGameMessageResult(gmr, *gameInstance, *battleController);
        if (!done.isSuccess())
            Logger::warn(kPrefix, "Result refused ({0}): {1}", codeName(done.code),
                         move->ToString());
    } catch (const GameMessageException& e) {
        Logger::error(kPrefix, "Failed to replay {0}: {1}", move->ToString(), e.what());
    }
}

void BattleMovesExecutor::HandleSelectTarget(const BattleMovePtr& move) {
    auto data = std::make_shared<BattleSelectTargetData>();
    data->card = move->GetCardInstance(gameInstance);
    data->ability = move->selectTargetAbility();
    auto done = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = controller ? controller->aliveToken() : std::weak_ptr<bool>();
    BattleMovesController* moves = controller;
    data->handler = [move, done, alive, moves](std::shared_ptr<CardSlot> slot) {
        // The summon is made once, and only while the move controller lives.
        if (*done || alive.expired() || !moves || !move->gameMessage)
            return;
        *done = true;
        auto gm = move->gameMessage;
        gm->messageType = GameMessageType::SUMMON_MINION;
        gm->secondarySlot = std::move(slot);
        auto handler = std::move(move->resultHandler);
        move->resultHandler = nullptr;
        moves->ExecuteGameMessage(gm, std::move(handler));
    };
    if (gameInstance)
        BattleTargetSelectorController::LoadData(*data, *gameInstance);
    if (!data->targets.empty() && battleView)
        battleView->insertShowTargetSelectorAction(data);
    else
        data->handler(nullptr);
}

bool BattleMovesExecutor::isSpecialMoveValid(const BattleMove& move) {
    const auto card = move.GetCardInstance(gameInstance);
    const auto slot = move.gameMessage ? move.gameMessage->slot : nullptr;
    if (!card || !slot || !battleView || !battleView->hasCardView(card->id) ||
        !battleView->hasDropZone(*slot) || !controller)
        return false;
    controller->validator.RefreshPendingState();
    return controller->validator.AllyDropValidation(card)(DropZone{slot, ZoneType::PlayerSlot});
}

}  // namespace qm
