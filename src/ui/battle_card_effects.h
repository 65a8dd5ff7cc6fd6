#pragma once
// Animations of a card itself (the evasion sway), played through the card's animator when the
// state changes. The battle view completes this class.
#include "engine/component.h"

namespace qm {

class BattleCardEffects : public engine::Component {
  public:
    BattleCardEffects() = default;
    BattleCardEffects(const BattleCardEffects&) = default;

    // Plays "battle_card_evade" or "battle_card_idle" when the state changes.
    void SetEvade(bool evade);
    bool evading() const { return evade_; }

  private:
    bool evade_ = false;
};

}  // namespace qm
