#pragma once
// Opens the card selector over the revealed cards of the side that chooses, and completes at once.
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionShowRevealedCards : public ShowRevealedCardsAction, public PlayableAction {
  public:
    explicit ActionShowRevealedCards(BattleFlowContext* controller);

    void Init(GameUser* chooser) { player = chooser; }
    void Execute() override;
    std::string ToString() const override { return "ActionShowRevealedCards"; }
};

// Holds no work: completes at once.
class ActionCardsInHandAI : public BattleAction, public PlayableAction {
  public:
    using PlayableAction::PlayableAction;
    std::string ToString() const override { return "ActionCardsInHandAI"; }
};

}  // namespace qm
