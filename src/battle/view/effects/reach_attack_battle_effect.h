#pragma once
// A reach attack's effect, played in the attacker's card: it names the effects played in the
// slots of the allies it hits, by where each stands from the main target.
#include <string>
#include <vector>

#include "ui/battle_effect.h"

namespace qm {

class ReachAttackBattleEffect : public BattleEffect {
  public:
    ReachAttackBattleEffect() = default;
    ReachAttackBattleEffect(const ReachAttackBattleEffect&) = default;

    std::string mainTargetEffect;
    std::string leftTargetEffect;
    std::string rightTargetEffect;

    // The non-empty ones of main, left and right, in that order.
    std::vector<std::string> getChildrenEffects() const override;
    // The part for a slot: left below the main target's index, right above it.
    const std::string& effectForSlot(int slotIndex, int mainTargetIndex) const;
};

}  // namespace qm
