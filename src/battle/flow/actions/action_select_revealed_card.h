#pragma once
// Closes a side's revealed-card choice: logs the selection under the revealing card, clears the
// revealed slots and the resolver, shows the chosen card being taken and dismisses the selector.
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class GameUser;

class ActionSelectRevealedCard : public BattleAction, public PlayableAction {
  public:
    ActionSelectRevealedCard(BattleFlowContext* controller, GameUser* gameUser,
                             CardInstancePtr cardInstance, std::string effectOwnerId);

    GameUser* gameUser;
    CardInstancePtr cardInstance;
    // The card whose ability revealed the cards.
    std::string effectOwnerId;

    void Execute() override;
    std::string ToString() const override { return "ActionSelectRevealedCard"; }
};

}  // namespace qm
