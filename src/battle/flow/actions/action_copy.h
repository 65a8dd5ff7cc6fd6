#pragma once
// Gives a side (the player) a fresh copy of a card in play or in a hand: the definition's values,
// conjured, shown coming from the copied card and then drawn.
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionCopy : public AbilityAction, public PlayableAction {
  public:
    explicit ActionCopy(BattleFlowContext* controller);

    std::string target;            // the id of the card copied
    GameUser* gameUser = nullptr;  // the receiver
    CardInstancePtr cardInstance;  // the copy

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
    CardInstancePtr getCardToAcquire();
    void drawAndFinish();
    std::string ToString() const override { return "ActionCopy"; }

  private:
    void show();
};

}  // namespace qm
