#include "battle/flow/moves/battle_pending_moves.h"

#include <algorithm>

#include "battle/flow/battle_start_checker.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/moves/battle_errors.h"
#include "battle/flow/moves/battle_moves_executor.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "BattlePendingMoves";

}  // namespace

void BattlePendingMoves::Add(BattleMovePtr move) {
    BattleMovesListBase::Add(std::move(move));
}

BattleMovePtr BattlePendingMoves::Find(const GameMessageResult& gmr) const {
    if (!gmr.gameMessage)
        return nullptr;
    for (const auto& move : moves)
        if (move->matches(gmr))
            return move;
    return nullptr;
}

BattleMovePtr BattlePendingMoves::OnGameMessageResultReceived(
    const std::shared_ptr<GameMessageResult>& gmr) {
    if (!gmr)
        return nullptr;
    auto move = Find(*gmr);
    if (!move)
        return nullptr;
    if (move == GetFirstMove() && !gmr->isSuccess() && battleView)
        if (const auto text = BattleErrors::GetErrorText(gmr->code))
            battleView->showToast(*text);
    // Out of the list before the handler runs: it may make the next move.
    Remove(move);
    move->OnGameMessageResultReceived(gmr);
    return move;
}

void BattlePendingMoves::CancelMove(const BattleMovePtr& move) {
    if (!move)
        return;
    Remove(move);
    move->OnResult(false);
}

void BattlePendingMoves::CancelAll() {
    // A snapshot: a handler told false may make another move.
    const auto snapshot = moves;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        CancelMove(*it);
    if (executor)
        executor->dropSpecialMove();
}

void BattlePendingMoves::CancelAllAfter(std::int32_t failedSequenceNumber) {
    if (failedSequenceNumber > 0) {
        const auto snapshot = moves;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            const auto& move = *it;
            if (move->gameMessage && move->gameMessage->sequenceNumber >= failedSequenceNumber &&
                std::find(moves.begin(), moves.end(), move) != moves.end())
                CancelMove(move);
        }
    }
    if (executor)
        executor->dropSpecialMove();
}

void BattlePendingMoves::update() {
    for (const auto& move : moves) {
        if (!move->CheckTimeout())
            continue;
        Logger::warn(kPrefix, "No result within {0} s for {1}", BattleMove::GAME_MESSAGE_TIMEOUT,
                     move->ToString());
        const std::int32_t number = move->sequenceNumber();
        if (number > 0) {
            CancelAllAfter(number);
        } else {
            // A move sent without a number (resign, starting cards) cancels nothing after it,
            // so it goes alone rather than stay pending for good.
            auto unanswered = move;
            const bool resign = unanswered->messageType() == GameMessageType::RESIGN;
            CancelMove(unanswered);
            if (executor)
                executor->dropSpecialMove();
            // A surrender the server does not answer leaves the battle all the same: the player
            // asked to go, and a board whose server is gone has nothing left to play.
            if (resign)
                NotificationManager::post(BattleStartChecker::BATTLE_FINISHED_ABRUPTLY);
        }
        return;
    }
}

}  // namespace qm
