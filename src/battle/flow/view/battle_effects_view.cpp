#include "battle/flow/view/battle_effects_view.h"

namespace qm {

void TargetedBattleEffect::reachTarget() {
    if (reached)
        return;
    reached = true;
    if (onReachTargetCallback)
        onReachTargetCallback();
}

}  // namespace qm
