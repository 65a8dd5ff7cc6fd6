#pragma once
// An ally on the field consumed by the ally being summoned onto its slot: the ally dies without
// being reborn, is remembered as the side's last consumed card, and the summon goes on.
#include <memory>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class GameUser;
class SummonCardCommand;

class ActionConsume : public BattleAction, public PlayableAction {
  public:
    ActionConsume(BattleFlowContext* controller, GameUser* gameUser, CardSlotPtr slot,
                  std::shared_ptr<SummonCardCommand> summonCommand);

    GameUser* gameUser;
    CardSlotPtr slot;
    std::shared_ptr<SummonCardCommand> summonCommand;

    void Execute() override;
    std::string ToString() const override { return "ActionConsume"; }
};

}  // namespace qm
