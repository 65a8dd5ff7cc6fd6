#include "battle/opponent/ai_player.h"

namespace qm {

// Blood-ability acceptance and play bonuses.

std::optional<AIResult> AIPlayer::ConsiderBloodAbilities(bool) {
    return std::nullopt;  // Not valued yet: answers none.
}

PlaySpellBonus AIPlayer::CalculatePlaySpellBonus(GameUser*) {
    return {};  // Not built yet: answers no bonus.
}

}  // namespace qm
