/*
 * Turns a BattleActionKind into a new, playable action object tied to one battle controller.
 * makeAbilityAction() picks the class in a switch and the make() template constructs it, so a new
 * kind needs both a case and the header of its class. The object is handed back as its
 * AbilityAction base, and nothing but the controller is set on it here. Callers have to check for
 * null, because a kind without a case gives no action.
 */
#include "battle/flow/actions/ability_action_factory.h"

#include "battle/flow/actions/action_champion_gained_mana.h"
#include "battle/flow/actions/action_copy.h"
#include "battle/flow/actions/action_draw.h"
#include "battle/flow/actions/action_fortify.h"
#include "battle/flow/actions/action_gain_skill.h"
#include "battle/flow/actions/action_gain_strength.h"
#include "battle/flow/actions/action_heal.h"
#include "battle/flow/actions/action_mana_drain.h"
#include "battle/flow/actions/action_modify_blood_cost.h"
#include "battle/flow/actions/action_peek.h"
#include "battle/flow/actions/action_reactivate_equipment.h"
#include "battle/flow/actions/action_reduce_health.h"
#include "battle/flow/actions/action_reduce_mana_cost.h"
#include "battle/flow/actions/action_restore_weakened.h"
#include "battle/flow/actions/action_skill_drain.h"
#include "battle/flow/actions/action_split_random_base.h"
#include "battle/flow/actions/action_steal.h"
#include "battle/flow/actions/action_summon.h"
#include "battle/flow/actions/action_summoning_sickness.h"
#include "battle/flow/actions/action_swap_strength.h"
#include "battle/flow/actions/action_update_description.h"
#include "battle/flow/actions/action_update_status.h"

#include "battle/flow/actions/combat_actions.h"
#include "battle/flow/battle_flow_context.h"

namespace qm {

namespace {

// Every playing action takes its controller at construction.
template <class A>
std::shared_ptr<AbilityAction> make(BattleFlowContext& controller) {
    // Compiles only for a class that converts to AbilityAction and can be constructed from the
    // controller pointer alone. The shared pointer remembers the concrete class, so the last owner
    // destroys the whole object even through the base pointer. The action receives a plain pointer
    // taken from a reference: it is not null, but it does not keep the controller alive.
    return std::make_shared<A>(&controller);
}

}  // namespace

// Each call that finds a class allocates a fresh action, so callers asking for the same kind do
// not share one object. Two calls with ActionDraw, for example, give two separate ActionDraw
// objects bound to the same controller.
std::shared_ptr<AbilityAction> makeAbilityAction(BattleActionKind kind,
                                                 BattleFlowContext& controller) {
    switch (kind) {
        // The label is an enumerator and the template argument is a class that happens to be
        // spelled the same. The compiler does not link the two, so a mismatched pair would still
        // compile and build the wrong action.
        case BattleActionKind::ActionSummon:
            return make<ActionSummon>(controller);
        case BattleActionKind::ActionCopy:
            return make<ActionCopy>(controller);
        case BattleActionKind::ActionSteal:
            return make<ActionSteal>(controller);
        case BattleActionKind::ActionPeek:
            return make<ActionPeek>(controller);
        case BattleActionKind::ActionStopPeeking:
            return make<ActionStopPeeking>(controller);
        // Draws.
        case BattleActionKind::ActionDraw:
            return make<ActionDraw>(controller);
        // Strength, health, costs, mana, blood and statuses.
        case BattleActionKind::ActionGainStrength:
            return make<ActionGainStrength>(controller);
        case BattleActionKind::ActionLoseStrength:
            return make<ActionLoseStrength>(controller);
        case BattleActionKind::ActionSetStrength:
            return make<ActionSetStrength>(controller);
        case BattleActionKind::ActionSwapStrength:
            return make<ActionSwapStrength>(controller);
        case BattleActionKind::ActionHeal:
            return make<ActionHeal>(controller);
        case BattleActionKind::ActionReduceHealth:
            return make<ActionReduceHealth>(controller);
        case BattleActionKind::ActionSetHealth:
            return make<ActionSetHealth>(controller);
        case BattleActionKind::ActionFortify:
            return make<ActionFortify>(controller);
        case BattleActionKind::ActionReduceMaxHealth:
            return make<ActionReduceMaxHealth>(controller);
        case BattleActionKind::ActionRestoreWeakened:
            return make<ActionRestoreWeakened>(controller);
        case BattleActionKind::ActionGainStrengthSplitRandom:
            return make<ActionGainStrengthSplitRandom>(controller);
        case BattleActionKind::ActionFortifySplitRandom:
            return make<ActionFortifySplitRandom>(controller);
        case BattleActionKind::ActionReduceManaCost:
            return make<ActionReduceManaCost>(controller);
        case BattleActionKind::ActionIncreaseManaCost:
            return make<ActionIncreaseManaCost>(controller);
        case BattleActionKind::ActionModifyBloodCost:
            return make<ActionModifyBloodCost>(controller);
        case BattleActionKind::ActionChampionGainedMana:
            return make<ActionChampionGainedMana>(controller);
        case BattleActionKind::ActionManaDrain:
            return make<ActionManaDrain>(controller);
        case BattleActionKind::ActionGainSkill:
            return make<ActionGainSkill>(controller);
        case BattleActionKind::ActionSkillDrain:
            return make<ActionSkillDrain>(controller);
        case BattleActionKind::ActionUpdateStatus:
            return make<ActionUpdateStatus>(controller);
        case BattleActionKind::ActionSummoningSickness:
            return make<ActionSummoningSickness>(controller);
        case BattleActionKind::ActionStagger:
            return make<ActionStagger>(controller);
        case BattleActionKind::ActionCleanse:
            return make<ActionCleanse>(controller);
        case BattleActionKind::ActionUpdateDescription:
            return make<ActionUpdateDescription>(controller);

        case BattleActionKind::ActionReactivateEquipment:
            return make<ActionReactivateEquipment>(controller);
        case BattleActionKind::ActionAllyBlock:
            return make<ActionAllyBlock>(controller);
        // With a default label, the usual compiler warning about unhandled enumerators stays
        // silent. A kind added to the enum without a case therefore compiles and only shows up as
        // a null result when it is asked for.
        default:
            (void)controller;
            return nullptr;
    }
}

}  // namespace qm
