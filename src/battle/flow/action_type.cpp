/*
 * Gives each battle action type a fixed text name, spelled like its enumerator.
 */
#include "battle/flow/action_type.h"

namespace qm {

// The returned pointer refers to a string literal, so it stays valid for the whole run and the
// caller must not free it.
const char* toString(ActionType action) {
    switch (action) {
        case ActionType::BEGIN_TURN:
            return "BEGIN_TURN";
        case ActionType::END_TURN:
            return "END_TURN";
        case ActionType::DRAW_CARDS:
            return "DRAW_CARDS";
        case ActionType::ATTACK:
            return "ATTACK";
        case ActionType::POWER_CARD:
            return "POWER_CARD";
        case ActionType::SUMMON:
            return "SUMMON";
        case ActionType::PLAY_OPPONENT_TURN:
            return "PLAY_OPPONENT_TURN";
        case ActionType::ACTIVATE_EQUIPMENT:
            return "ACTIVATE_EQUIPMENT";
        case ActionType::DRAW_MECHANICS:
            return "DRAW_MECHANICS";
        case ActionType::SELECT_REVEALED_CARD:
            return "SELECT_REVEALED_CARD";
        case ActionType::SELECT_STARTING_CARDS:
            return "SELECT_STARTING_CARDS";
        case ActionType::CHEAT:
            return "CHEAT";
        case ActionType::GAME_START:
            return "GAME_START";
        case ActionType::ACTIVATE_RELIC:
            return "ACTIVATE_RELIC";
        case ActionType::ATTACK_START:
            return "ATTACK_START";
    }
    // The enum is stored as a 32-bit integer, so a cast can produce a value outside the list. 15,
    // for example, matches no case and ends here.
    return "UNKNOWN";
}

}  // namespace qm
