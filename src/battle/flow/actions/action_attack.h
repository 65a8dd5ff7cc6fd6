#pragma once
// One attack of one card: whether it misses, which cards it hits, what gets through their shields,
// trample onto the champion behind, drain and retaliation; then the animation, the damage at the
// moment of the hit, the triggers and deaths that follow and the card's further attacks.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/command.h"
#include "battle/flow/playable_action.h"
#include "battle/rules/context/ability_actions.h"
#include "battle/rules/handlers/health_handler.h"
#include "battle/rules/state/fighting_cards.h"

namespace qm {

class GameUser;

class ActionAttack : public AttackAction,
                     public PlayableAction,
                     public std::enable_shared_from_this<ActionAttack> {
  public:
    // One card hit by the attack.
    class AttackTarget {
      public:
        CardSlotPtr defenderSlot;
        std::shared_ptr<CardInstanceAttack> defenderCard;
        bool defenderView = false;  // the card has a view on the battle screen
        HealthResult healthResult;
        std::int32_t nextLife = 0;
        std::int32_t damageDealt = 0;
        std::int32_t excessDamage = 0;
        bool attackerMissed = false;
        bool defenderDodged = false;

        // None for a missing or empty slot (or one without a fighting card).
        static std::optional<AttackTarget> GetAttackTarget(const CardSlotPtr& slot);

        // Damage of the attacker's current strength, or of `damage`, through this target's
        // shields; spends its absorb shield.
        void CalculateAttackValue(const CardInstanceAttack& attackerCard);
        void CalculateAttackValue(const CardInstanceAttack& attackerCard, std::int32_t damage);
    };

    // The carrier the rules' attack ability fills in before queueing.
    explicit ActionAttack(BattleFlowContext* battleController);
    ActionAttack(BattleFlowContext* battleController, GameUser* attacker, GameUser* defender,
                 std::int32_t attackerSlotIndex, CardSlotPtr defenderSlot, bool freeAttack);

    void Execute() override;
    // Adds a target for a non-empty slot.
    bool addAttackTarget(const CardSlotPtr& slot);
    std::string ToString() const override;

    // The moment of the hit and the end of the attack animation.
    void OnAttackHitTrigger();
    void FinishAttackAction();

    // The target of the attack: the first of `targets`; none when the defender slot was empty.
    AttackTarget* mainTarget() { return targets.empty() ? nullptr : &targets.front(); }

    bool attackerView = false;
    CardSlotPtr attackerSlot;
    std::shared_ptr<CardInstanceAttack> attackerCard;
    std::vector<AttackTarget> targets;
    std::optional<AttackTarget> championTarget;
    std::optional<AttackTarget> retaliateTarget;
    bool isGameOver = false;
    bool attackerMissed = false;
    bool defenderDodged = false;
    CommandList deadCardCommands;
    CommandList hitCommands;
    CommandList afterHitCommands;

  private:
    void makeMainTarget();
    void resolve();
    void animate();
    // Health of the target set to its next life as damage; shown when it was set.
    void apply(AttackTarget& target, CommandList* commands);
    void createAfterHitActions();
    // The death check of one slot; true when it ended the game.
    bool validateSlot(const CardSlotPtr& slot, CommandList* commands);
    void showReachEffects();
    void playSound();
    // The view callbacks: a fault is logged and the action still completes.
    void guarded(void (ActionAttack::*step)());
    void finishOnce();

    bool mainTargetMade_ = false;
    bool finished_ = false;
};

}  // namespace qm
