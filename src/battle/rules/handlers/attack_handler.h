#pragma once
// Which slot an attacking card hits: the opposing slot, a blocker, the defender's champion, a
// redirect for flying or stealthy attackers, or a random ally of its own side when corrupted. As
// an ability handler it queues one attack from the target slot.
#include "battle/rules/handlers/ability_handler.h"

namespace qm {

class CardInstance;
class CardInstanceAttack;

class AttackHandler : public AbilityHandler {
  public:
    HandlerResult RunAbilityIn(BattleContext& battleController, const CardSlotPtr& source,
                               const CardSlotPtr& target, const AbilityTemplate& abilityTemplate,
                               const AbilityInstancePtr& ability, GameInstance& instance,
                               ExecutionTime time, GameUser* player, GameUser* enemy) override;

    // None only when a side is missing.
    static CardSlotPtr GetDefenderForSlot(BattleContext& battleController, GameUser* attacker,
                                          GameUser* defender, int slotIndex);
    // An attackable ally of the attacker's own side other than the attacker, picked at random.
    static CardSlotPtr GetCorruptTarget(BattleContext& battleController, GameUser* attacker,
                                        const CardInstance& attackerCard);
    static CardSlotPtr ResolveRedirect(GameInstance* instance, GameUser* attacker,
                                       GameUser* defender, int slotIndex,
                                       const CardInstanceAttack& attackerCard);
    static bool canBeAttacked(const CardInstance* card, bool considerStealth);
    static CardSlotPtr FindBlocker(GameUser* defender);
    static bool isValidBlocker(const CardInstanceAttack& attackerCard, const CardSlotPtr& blocker);
    static CardSlotPtr GetSuitableBlockerForRedirect(GameUser* defender,
                                                     const CardInstanceAttack& attackerCard);
    static std::vector<CardSlotPtr> GetAllBlockers(GameUser* defender);
};

}  // namespace qm
