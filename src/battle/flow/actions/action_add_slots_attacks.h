#pragma once
// Queues one attack per field slot of the side of turn, the highest index first and the champion's
// slot last; all work of one slot's attack runs before the next slot's.
#include <string>

#include "battle/flow/command.h"
#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class GameInstance;
class GameUser;

class ActionAddSlotsAttacks : public BattleAction, public PlayableAction {
  public:
    explicit ActionAddSlotsAttacks(BattleFlowContext* battleController)
        : PlayableAction(battleController) {}
    void Execute() override;
    std::string ToString() const override { return "ActionAddSlotsAttacks"; }

    // The commands of one slot attack: set-up, the BEFORE_ATTACK and BEFORE_DEFENSE triggers and
    // the attack itself. Without a defender slot the rules choose one for the attacker's lane; an
    // empty list when they find none.
    static CommandList getSlotAttackCommands(BattleFlowContext& battleController,
                                             GameInstance* gameInstance, GameUser* attacker,
                                             GameUser* defender, const CardSlotPtr& attackerSlot,
                                             CardSlotPtr defenderSlot, bool freeAttack);
};

}  // namespace qm
