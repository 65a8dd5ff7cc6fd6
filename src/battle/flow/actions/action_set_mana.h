#pragma once
// Sets a side's mana at the start of a turn, capped at the battle's maximum, and shows it with
// the turn's income.
#include <cstdint>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"

namespace qm {

class GameUser;

class ActionSetMana : public BattleAction, public PlayableAction {
  public:
    ActionSetMana(BattleFlowContext* controller, GameUser* gameUser, std::int32_t currentMana,
                  std::int32_t manaIncome);

    GameUser* gameUser = nullptr;
    std::int32_t currentMana = 0;
    std::int32_t manaIncome = 0;

    void Execute() override;
};

}  // namespace qm
