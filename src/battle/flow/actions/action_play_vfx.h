#pragma once
// Plays an ability's visual effect on a card's view or from one slot to another. The per-target
// effects of one ability run form a group: effects that pause only for the last of their group
// start back to back, pause once after the last, and then the targets' actions play.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionPlayVFX : public EffectAction, public PlayableAction {
  public:
    // The carrier's fields: effectName (the effect's path), ownerId, sourceSlot, targetSlot,
    // layer (the view layer), effectGroup, abilityValue.
    explicit ActionPlayVFX(BattleFlowContext* controller);
    ActionPlayVFX(BattleFlowContext* controller, const AbilityInstance* abilityInstance,
                  std::string effectPath, CardSlotPtr source, CardSlotPtr target,
                  int viewLayer = BattleViewSink::ABILITY_VFX);
    // On the card's view (source and target = the card's slot).
    ActionPlayVFX(BattleFlowContext* controller, const AbilityInstance* abilityInstance,
                  std::string effectPath, CardInstancePtr cardInstance, CardSlotPtr cardSlot,
                  int viewLayer = BattleViewSink::ABILITY_VFX);

    CardInstancePtr cardInstance;

    // Build the action, append it to the battle's action list and return it.
    static std::shared_ptr<ActionPlayVFX> playInSlot(BattleFlowContext* controller,
                                                     const AbilityInstance* abilityInstance,
                                                     std::string effectPath, CardSlotPtr source,
                                                     CardSlotPtr target,
                                                     int viewLayer = BattleViewSink::ABILITY_VFX);
    static std::shared_ptr<ActionPlayVFX> playInCard(BattleFlowContext* controller,
                                                     const AbilityInstance* abilityInstance,
                                                     std::string effectPath,
                                                     CardInstancePtr cardInstance,
                                                     CardSlotPtr cardSlot,
                                                     int viewLayer = BattleViewSink::ABILITY_VFX);

    void Execute() override;
};

}  // namespace qm
