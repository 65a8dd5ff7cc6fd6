#pragma once
// One card drawn into a side's hand: takes the card out of the pile (or the void) and queues its
// reveal, its draw action and any void damage at the head of the queue. A normal draw by the
// game's rules loses the game for a side with nothing left to draw from turn 5 on.
#include <memory>
#include <optional>
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/flow/view/battle_card_motion_view.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class ActionDrawCardToHandSlot;
class BattleController;
class GameUser;

class DrawCardToHandSlotCommand : public BattleCommand {
  public:
    DrawCardToHandSlotCommand(BattleController& battleController, GameUser* gameUser);

    GameUser* gameUser;
    std::optional<std::string> specificCard;
    bool normalDrawing = true;
    bool isMulliganDraw = false;
    bool peekIfNoSpace = false;
    bool forcePause = false;
    DrawAnimationType animationType = DrawAnimationType::NORMAL;

    void Execute() override;
    std::shared_ptr<ActionDrawCardToHandSlot> createDrawAction(const CardInstancePtr& drawnCard);
    std::string ToString() const override;

  private:
    void draw();
    BattleController& controller_;
};

}  // namespace qm
