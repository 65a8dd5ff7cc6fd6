#pragma once
// Keep the lookup values of the card in a slot: one value added under a key, or every value
// under a key cleared.
#include <optional>
#include <string>

#include "battle/flow/actions/action_single_target.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionAddLookupValue : public AddLookupValueAction, public ActionSingleTarget {
  public:
    explicit ActionAddLookupValue(BattleFlowContext* controller);
    ActionAddLookupValue(BattleFlowContext* controller, CardSlotPtr slot, std::string key,
                         std::optional<LookupValue> value);
    void Execute() override;
};

class ActionDeleteLookupValues : public DeleteLookupValuesAction, public PlayableAction {
  public:
    explicit ActionDeleteLookupValues(BattleFlowContext* controller);
    ActionDeleteLookupValues(BattleFlowContext* controller, CardSlotPtr slot, std::string key);
    void Execute() override;
};

}  // namespace qm
