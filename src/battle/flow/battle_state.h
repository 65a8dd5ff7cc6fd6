#pragma once
// The turn state of a battle, held by the battle controller and moved by the flow and the turn's
// actions.
#include <cstdint>

namespace qm {

enum class BattleState : std::int32_t {
    STATE_INIT = 0,
    STATE_BEGIN_TURN = 1,
    STATE_DRAW_CARDS = 2,
    STATE_PLAY_TURN = 3,
    STATE_ATTACK_PHASE_START = 4,
    STATE_ATTACK = 5,
    STATE_ATTACK_PHASE_END = 6,
    STATE_TURN_FINISHED = 7,
    STATE_CHANGE_TURN = 8,  // kept for the peers' numbering; nothing enters it
    STATE_GAME_OVER = 9,
};

const char* toString(BattleState state);

}  // namespace qm
