// The battle controller's end of a battle. Until the end-of-battle sequence is merged it only
// records the end once.
#include "battle/flow/battle_controller.h"

namespace qm {

void BattleController::finishBattle(std::int64_t winner) {
    if (battleFinished)
        return;
    battleFinished = true;
    winnerId = winner;
}

}  // namespace qm
