#pragma once
// The lasting effects of a card in play, in a fixed order: the combat states its flags show
// (flying, stealth, frozen, veiled and the rest) and then the status animation of each attached
// ability that names one. None at all while the player has visual effects off. Pure and
// stateless; a call allocates only its result.
#include <vector>

#include "battle/flow/view/battle_effects_view.h"

namespace qm {

class CardInstanceAttack;
class GameUser;

class StatusEffectFactory {
  public:
    // `owner` gives the side (none counts as the opponent's).
    static std::vector<StatusEffect> GetEffectsForCard(const CardInstanceAttack& card,
                                                       const GameUser* owner);
};

}  // namespace qm
