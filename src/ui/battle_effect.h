#pragma once
// A particle effect of the battle attached to a card: the status effect it shows, whether it
// lasts (persistent) or plays once, and the battle layer it is sorted in. The battle view plays
// and completes these.
#include <string>
#include <vector>

#include "battle/flow/view/battle_effects_view.h"
#include "ui/multi_particle_effect.h"

namespace qm {

class BattleEffect : public MultiParticleEffect {
  public:
    BattleEffect() = default;
    BattleEffect(const BattleEffect&) = default;

    StatusEffect statusEffect;
    bool persistent = false;
    // Paths of the effects it plays with it, preloaded with it before a battle.
    std::vector<std::string> childEffects;

    // Re-sorts its particles for the layer.
    virtual void setupForBattleViewLayer(int viewLayer);
    // Hides it; a persistent one is stopped and cleared first.
    virtual void removeFromCard();
    bool matches(const StatusEffect& record) const { return statusEffect.matches(record); }
    bool matches(AbilityTemplateName templateName) const {
        return statusEffect.templateName == templateName;
    }

    int viewLayer() const { return layer_; }

  private:
    int layer_ = 0;
};

}  // namespace qm
