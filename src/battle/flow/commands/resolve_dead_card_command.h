#pragma once
// The end of a dead card: it becomes its owner's last killed card, later effects aimed at it
// appear where it died, and it goes on to the void or limbo.
#include <memory>
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/rules/state/battle_view_sink.h"
#include "battle/rules/state/fighting_cards.h"

namespace qm {

class GameUser;

class ResolveDeadCardCommand : public BattleCommand {
  public:
    // `cardSlot` is a copy of the card's slot made when the death was found.
    ResolveDeadCardCommand(BattleFlowContext& controller, GameUser* gameUser,
                           std::shared_ptr<CardInstanceAttack> card, CardSlotPtr cardSlot);

    void Execute() override;
    std::string ToString() const override;

    GameUser* gameUser;
    std::shared_ptr<CardInstanceAttack> card;
    CardSlotPtr cardSlot;
    ViewPoint lastKilledPosition;
    ViewPoint lastKilledScale{1, 1, 1};
};

}  // namespace qm
