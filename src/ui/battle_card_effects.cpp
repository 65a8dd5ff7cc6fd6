/*
 * Starts an animator clip only when the evasion state changes, so repeated calls do not restart
 * the sway.
 */
#include "ui/battle_card_effects.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"

namespace qm {

void BattleCardEffects::SetEvade(bool evade) {
    if (evade == evade_)
        return;
    evade_ = evade;
    if (auto* animator = getComponent<engine::anim::Animator>())
        animator->play(evade ? "battle_card_evade" : "battle_card_idle");
}

}  // namespace qm
