#pragma once
// Puts a drawn card into the side's first empty hand slot and queues its draw-time abilities and
// its arrival animation. A card it cannot place goes back where it was taken from.
#include <memory>
#include <optional>
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/flow/view/battle_card_motion_view.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class BattleController;
class GameUser;

class ActionDrawCardToHandSlot : public BattleAction, public PlayableAction {
  public:
    ActionDrawCardToHandSlot(BattleController* battleController, GameUser* user,
                             CardInstancePtr drawnCard);

    std::int32_t destinationSlot = -1;
    GameUser* gameUser;
    std::optional<std::string> specificCard;
    CardInstancePtr drawnCard;
    bool isMulliganDraw = false;
    DrawAnimationType animationType = DrawAnimationType::NORMAL;
    bool normalDrawing = true;
    bool forcePause = false;

    void Execute() override;
    std::string ToString() const override;

  private:
    // A taken card that cannot be placed returns to the top of the pile, or to the void.
    void putBack(const CardInstancePtr& card) const;
    BattleController* controller_;
};

}  // namespace qm
