#pragma once
// Takes a card from the enemy's field or hand into the thief's hand: off its slot, revealed to
// the thief, presented zoomed, then put on top of the thief's pile and drawn.
#include <memory>
#include <string>

#include "battle/flow/card_object.h"
#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"
#include "engine/task.h"

namespace qm {

class ActionSteal : public AbilityAction,
                    public PlayableAction,
                    public std::enable_shared_from_this<ActionSteal> {
  public:
    explicit ActionSteal(BattleFlowContext* controller);

    std::string target;            // the id of the card stolen
    GameUser* gameUser = nullptr;  // the thief
    GameUser* opponent = nullptr;  // the victim
    CardInstancePtr cardInstance;
    CardSlotPtr slot;  // where the card was
    bool stealingFromPlayer = false;
    CardObject cardBack;
    CardObject cardView;
    CardObject objectToMove;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;
    void removeCardFromOriginalSlot();
    void revealCard();
    void presentCard();
    void onCardPresented();
    void drawCard();
    std::string ToString() const override { return "ActionSteal"; }

  private:
    engine::Task pauseThenDraw();
};

}  // namespace qm
