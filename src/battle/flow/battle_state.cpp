/*
 * Gives each turn state the text of its enumerator name; the strings are literals, so callers may
 * keep the pointer.
 */
#include "battle/flow/battle_state.h"

namespace qm {

const char* toString(BattleState state) {
    // Has no default label, which lets a compiler warn when a new state is added without its case.
    switch (state) {
        case BattleState::STATE_INIT:
            return "STATE_INIT";
        case BattleState::STATE_BEGIN_TURN:
            return "STATE_BEGIN_TURN";
        case BattleState::STATE_DRAW_CARDS:
            return "STATE_DRAW_CARDS";
        case BattleState::STATE_PLAY_TURN:
            return "STATE_PLAY_TURN";
        case BattleState::STATE_ATTACK_PHASE_START:
            return "STATE_ATTACK_PHASE_START";
        case BattleState::STATE_ATTACK:
            return "STATE_ATTACK";
        case BattleState::STATE_ATTACK_PHASE_END:
            return "STATE_ATTACK_PHASE_END";
        case BattleState::STATE_TURN_FINISHED:
            return "STATE_TURN_FINISHED";
        case BattleState::STATE_CHANGE_TURN:
            return "STATE_CHANGE_TURN";
        case BattleState::STATE_GAME_OVER:
            return "STATE_GAME_OVER";
    }
    // Reached by a value outside the enumerators, such as 10 cast to BattleState.
    return "UNKNOWN";
}

}  // namespace qm
