#pragma once
// The rules steps of a battle. Every step enters the rules through GameService.
#include <cstdint>

namespace qm {

enum class ActionType : std::int32_t {
    BEGIN_TURN = 0,
    END_TURN = 1,
    DRAW_CARDS = 2,
    ATTACK = 3,
    POWER_CARD = 4,
    SUMMON = 5,
    PLAY_OPPONENT_TURN = 6,
    ACTIVATE_EQUIPMENT = 7,
    DRAW_MECHANICS = 8,
    SELECT_REVEALED_CARD = 9,
    SELECT_STARTING_CARDS = 10,
    CHEAT = 11,
    GAME_START = 12,
    ACTIVATE_RELIC = 13,
    ATTACK_START = 14,
};

const char* toString(ActionType action);

}  // namespace qm
