#pragma once
// Appends a card, or a fresh copy of its definition, to the end of a side's void.
#include "battle/flow/playable_action.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class GameUser;

class ActionAddToGraveyard : public BattleAction, public PlayableAction {
  public:
    ActionAddToGraveyard(BattleFlowContext* controller, GameUser* gameUser, CardInstancePtr card,
                         bool buildNewCard);

    GameUser* gameUser;
    CardInstancePtr card;
    bool buildNewCard;

    void Execute() override;
    std::string ToString() const override { return "ActionAddToGraveyard"; }
};

}  // namespace qm
