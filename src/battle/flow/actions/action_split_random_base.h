#pragma once
// Splits an ability's amount at random, one unit at a time, over the allies on the field of the
// target card's side, and queues one gain per ally that received a share. Each unit takes one
// value of the battle's random source, none when there is a single ally.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionSplitRandomBase : public AbilityAction, public ActionSingleTarget {
  public:
    ActionSplitRandomBase(BattleActionKind kind, BattleFlowContext* controller);

    std::int32_t amount = 0;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;

    // The action that gives one ally its share; none in the base.
    virtual std::shared_ptr<BattleAction> createAction(const std::string& cardId,
                                                       std::int32_t share);
    // The cards on the field of the side owning the target, from slot 1 on, in slot order.
    std::vector<CardInstancePtr> findTargets() const;
    int getNextTargetIndex(const std::vector<CardInstancePtr>& targets);
};

class ActionGainStrengthSplitRandom : public ActionSplitRandomBase {
  public:
    explicit ActionGainStrengthSplitRandom(BattleFlowContext* controller);
    std::shared_ptr<BattleAction> createAction(const std::string& cardId,
                                               std::int32_t share) override;
};

class ActionFortifySplitRandom : public ActionSplitRandomBase {
  public:
    explicit ActionFortifySplitRandom(BattleFlowContext* controller);
    std::shared_ptr<BattleAction> createAction(const std::string& cardId,
                                               std::int32_t share) override;
};

}  // namespace qm
