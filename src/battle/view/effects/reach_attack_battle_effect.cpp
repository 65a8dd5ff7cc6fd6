/*
 * Chooses an effect name by comparing indices: with the main target at 2, slot 1 gets left, 2 main
 * and 3 right. A name may be empty in that lookup but is dropped from the children list.
 */
#include "battle/view/effects/reach_attack_battle_effect.h"

namespace qm {

std::vector<std::string> ReachAttackBattleEffect::getChildrenEffects() const {
    std::vector<std::string> out;
    for (const std::string* p : {&mainTargetEffect, &leftTargetEffect, &rightTargetEffect})
        if (!p->empty())
            out.push_back(*p);
    return out;
}

const std::string& ReachAttackBattleEffect::effectForSlot(int slotIndex, int mainTargetIndex) const {
    if (slotIndex < mainTargetIndex)
        return leftTargetEffect;
    if (slotIndex > mainTargetIndex)
        return rightTargetEffect;
    return mainTargetEffect;
}

}  // namespace qm
