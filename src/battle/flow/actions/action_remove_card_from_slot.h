#pragma once
// Takes a card (`cardId`) off whatever slot holds it and shows it leaving. A champion stays. A
// batch of discards pauses once, after its last removal.
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionRemoveCardFromSlot : public RemoveCardFromSlotAction, public PlayableAction {
  public:
    static constexpr float DISCARD_PAUSE = 0.8f;
    static constexpr float DISCARD_EXTRA_PAUSE = 0.4f;

    explicit ActionRemoveCardFromSlot(BattleFlowContext* controller, std::string cardId = {},
                                      bool hasRebirthed = false);

    bool discardCard = false;
    AbilityInstancePtr abilityInstance;

    void Execute() override;
    // False while another hand discard still waits on the battle's action list.
    bool shouldMakeDiscardPause() const;
    void OnDiscardImmediateFinished() {}
    std::string ToString() const override { return "ActionRemoveCardFromSlot"; }
};

}  // namespace qm
