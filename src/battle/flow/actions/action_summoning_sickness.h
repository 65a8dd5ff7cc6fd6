/*
 * Declares classes that add no Execute, so running one does just what its bases do. The first
 * three derive from AbilityAction and carry an action kind. The others are generated by a macro on
 * top of plain BattleAction, have no kind, and differ only in name and in whether their second
 * base is ActionSingleTarget or PlayableAction.
 */
#pragma once
// Status actions that only report completion: the handler of their status does the work (or no
// template creates them at all).
#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

// Template-made: summoning sickness, stagger and cleanse.
class ActionSummoningSickness : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionSummoningSickness(BattleFlowContext* controller);
};

class ActionStagger : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionStagger(BattleFlowContext* controller);
};

class ActionCleanse : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionCleanse(BattleFlowContext* controller);
    // Starts at 0, and the constructor leaves it there.
    std::int32_t amount = 0;
};

// Declared status actions nothing creates.
#define QM_COMPLETING_ACTION(Name, Base)                                   \
    class Name : public BattleAction, public Base {                        \
      public:                                                              \
        explicit Name(BattleFlowContext* controller) : Base(controller) {} \
    };

// Each line expands to a full class: this one gives ActionShield, derived from BattleAction and
// ActionSingleTarget, with a constructor that takes the controller. The macro supplies the closing
// semicolon, so the uses have none.
QM_COMPLETING_ACTION(ActionShield, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionDefender, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionDodge, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionFlight, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionFocus, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionFreeze, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionGiant, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionProtect, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionRage, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionRust, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionTeleport, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionRestoreAttackRate, ActionSingleTarget)
QM_COMPLETING_ACTION(ActionSilence, PlayableAction)
QM_COMPLETING_ACTION(ActionBlind, PlayableAction)
QM_COMPLETING_ACTION(ActionCornered, PlayableAction)
QM_COMPLETING_ACTION(ActionDaze, PlayableAction)
QM_COMPLETING_ACTION(ActionParalyze, PlayableAction)
QM_COMPLETING_ACTION(ActionEventRemoved, PlayableAction)

#undef QM_COMPLETING_ACTION

}  // namespace qm
