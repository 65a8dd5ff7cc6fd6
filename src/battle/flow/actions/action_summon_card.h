#pragma once
// Places a summoned ally in its field slot and shows it arriving there.
#include <optional>
#include <string>

#include "battle/flow/actions/action_play_card_base.h"

namespace qm {

class ActionSummonCard : public ActionPlayCardBase {
  public:
    ActionSummonCard(BattleFlowContext* controller, GameUser* player, CardInstancePtr card,
                     CardSlotPtr slot);

    void Execute() override;
    bool shouldAnimateToTarget() const override;
    void OnActionComplete() override;
    std::string ToString() const override;

    SlotType slotType;
    bool createdNewCard = false;
    bool moveExecuted = false;
    std::optional<std::string> consumedCardView;

  private:
    void placeCard();
    void present();
    void finishSummon();
};

}  // namespace qm
