#include "battle/flow/moves/battle_moves_list_base.h"

#include <algorithm>

#include "battle/flow/moves/battle_moves_validator.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

void BattleMovesListBase::Add(BattleMovePtr move) {
    if (move)
        moves.push_back(std::move(move));
}

void BattleMovesListBase::Remove(const BattleMovePtr& move) {
    const auto it = std::find(moves.begin(), moves.end(), move);
    if (it != moves.end())
        moves.erase(it);
}

BattleMovePtr BattleMovesListBase::GetFirstMove() const {
    return moves.empty() ? nullptr : moves.front();
}

BattleMovePtr BattleMovesListBase::GetLastMove() const {
    return moves.empty() ? nullptr : moves.back();
}

void BattleMovesListBase::UpdatePendingState(BattlePendingState& state) const {
    for (const auto& move : moves) {
        switch (move->messageType()) {
            case GameMessageType::BLOOD_ABILITY:
            case GameMessageType::SUMMON_MINION:
            case GameMessageType::CAST_SORCERY_SPELL:
                if (const auto card = move->GetCardInstance(gameInstance)) {
                    state.remainingMana -= card->manaCost;
                    state.remainingBlood -= card->bloodCost;
                    if (move->messageType() == GameMessageType::BLOOD_ABILITY)
                        state.usedAbilities.push_back(card->id);
                }
                break;
            case GameMessageType::END_TURN:
                state.isPlayerTurn = false;
                break;
            case GameMessageType::RESIGN:
                state.gameOver = true;
                break;
            case GameMessageType::ATTACK:
                state.userAttacked = true;
                break;
            default:
                break;
        }
    }
}

}  // namespace qm
