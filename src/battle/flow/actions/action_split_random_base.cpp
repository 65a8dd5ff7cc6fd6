/*
 * Deals an amount out at random, one unit at a time, among the cards on the target's side. Init
 * fixes the target id and the amount; Execute collects the cards, draws a receiver for each unit,
 * adds up the shares and queues one action per card that got any. Subclasses supply only that
 * action through createAction, so the drawing is the same for strength and fortify.
 */
#include "battle/flow/actions/action_split_random_base.h"

#include "battle/flow/actions/action_fortify.h"
#include "battle/flow/actions/action_gain_strength.h"
#include "battle/rules/abilities/ability_values.h"
#include "battle/rules/context/battle_context.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

ActionSplitRandomBase::ActionSplitRandomBase(BattleActionKind actionKind,
                                             BattleFlowContext* controller)
    : AbilityAction(actionKind), ActionSingleTarget(controller) {}

void ActionSplitRandomBase::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                                 bool restore, CardSlotPtr slot, GameUser* player, GameUser* enemy,
                                 AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    target = cardIdOf(targetSlot);
    // The amount is the ability's value seen from the target itself, not the value passed in.
    BattleContext* rules = rulesContextOf(battleController);
    // Without a rules context or an ability instance the amount is 0, and Execute then hands out
    // nothing.
    amount = rules && abilityInstance ? AbilityValues::CalculateAbilityCurrentValue(
                                            *abilityInstance, *rules, targetSlot, targetSlot)
                                      : 0;
}

// The base has no effect to give: a null action is skipped by Execute, so a subclass has to
// override this for its shares to count.
std::shared_ptr<BattleAction> ActionSplitRandomBase::createAction(const std::string&,
                                                                  std::int32_t) {
    return nullptr;
}

std::vector<CardInstancePtr> ActionSplitRandomBase::findTargets() const {
    std::vector<CardInstancePtr> targets;
    GameInstance* instance = gameInstanceOf(battleController);
    // The side is the one that owns the target's slot now, when the action runs, so it may be
    // either player's. A target that is no longer in a slot yields an empty list.
    CardSlotPtr slot = instance ? instance->GetSlotByCardId(target) : nullptr;
    GameUser* side = slot ? instance->GetOwnerOfSlot(*slot) : nullptr;
    if (!side)
        return targets;
    // The champion's slot 0 never takes a share.
    for (std::size_t i = 1; i < side->slots.size(); ++i)
        if (side->slots[i] && side->slots[i]->card)
            targets.push_back(side->slots[i]->card);
    return targets;
}

// Expects at least one target, which Execute checks first. A lone target takes every unit without
// using the random source, so no draws are spent in that case.
int ActionSplitRandomBase::getNextTargetIndex(const std::vector<CardInstancePtr>& targets) {
    if (targets.size() == 1)
        return 0;
    BattleContext* rules = rulesContextOf(battleController);
    if (!rules || !rules->rng) {
        Logger::warn("ActionSplitRandomBase", "{0}", "The battle has no random source.");
        // With no random source all units go to the first target, so the full amount is still
        // given out.
        return 0;
    }
    return rules->rng->range(0, static_cast<std::int32_t>(targets.size()));
}

void ActionSplitRandomBase::Execute() {
    if (target.empty()) {
        Logger::warn("ActionSplitRandomBase", "{0}", "The target card id is empty.");
        ActionFinished();
        return;
    }
    // An amount of 0 or less skips the search and leaves the list empty, so the action just
    // finishes.
    const std::vector<CardInstancePtr> targets =
        amount > 0 ? findTargets() : std::vector<CardInstancePtr>{};
    GameInstance* instance = gameInstanceOf(battleController);
    if (!targets.empty() && instance) {
        // Shares run parallel to targets. With an amount of 5, three targets and the draws 0, 2,
        // 2, 0, 2, the shares become 2, 0, 3: the first card gets one action for 2, the third one
        // for 3, and the second none.
        std::vector<std::int32_t> shares(targets.size(), 0);
        // One draw per unit: a server battle replays exactly these values.
        for (std::int32_t unit = 0; unit < amount; ++unit) {
            const int i = getNextTargetIndex(targets);
            // An index outside the list is dropped and its unit is lost, not drawn again.
            if (i >= 0 && static_cast<std::size_t>(i) < shares.size())
                ++shares[static_cast<std::size_t>(i)];
        }
        // Actions are added in slot order, not in the order of the draws, and only after all the
        // draws are done.
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (shares[i] > 0)
                if (auto action = createAction(targets[i]->id, shares[i]))
                    instance->AddAction(action);
    }
    ActionFinished();
}

ActionGainStrengthSplitRandom::ActionGainStrengthSplitRandom(BattleFlowContext* controller)
    : ActionSplitRandomBase(BattleActionKind::ActionGainStrengthSplitRandom, controller) {}

std::shared_ptr<BattleAction> ActionGainStrengthSplitRandom::createAction(const std::string& cardId,
                                                                          std::int32_t share) {
    // The whole share goes into a single strength action for the card, not one action per unit.
    return std::make_shared<ActionGainStrength>(battleController, cardId, share);
}

ActionFortifySplitRandom::ActionFortifySplitRandom(BattleFlowContext* controller)
    : ActionSplitRandomBase(BattleActionKind::ActionFortifySplitRandom, controller) {}

std::shared_ptr<BattleAction> ActionFortifySplitRandom::createAction(const std::string& cardId,
                                                                     std::int32_t share) {
    // Same scheme as for strength, with the share given as the fortify amount.
    return std::make_shared<ActionFortify>(battleController, cardId, share);
}

}  // namespace qm
