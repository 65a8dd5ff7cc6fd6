#pragma once
// Gives a side a new card of a definition: shown growing in from where it comes from, then put on
// top of the pile and drawn, or put into the pile at the top, bottom or a random place.
#include <memory>
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/flow/view/battle_card_motion_view.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class ActionGainCard : public BattleAction,
                       public PlayableAction,
                       public std::enable_shared_from_this<ActionGainCard> {
  public:
    static constexpr float STARTING_SCALE = 0.3f;

    ActionGainCard(BattleFlowContext* controller, GameUser* gameUser, CardSlotPtr sourceSlot,
                   AbilityInstancePtr abilityInstance, std::string cardId,
                   GainCardSourceLocation location);

    GameUser* gameUser;  // the receiver
    CardSlotPtr sourceSlot;
    CardInstancePtr cardInstance;
    AbilityInstancePtr abilityInstance;
    std::string cardId;
    GainCardSourceLocation location;
    CardObject cardView;
    float cardAlpha = 1;  // the card view's transparency group
    DrawAnimationType animationType{};

    void Execute() override;
    CardInstancePtr getCardToGain();
    void displayCard();
    void playVFX();
    void drawCardAndFinish();
    // Where the card is shown coming from; sets `animationType`.
    CardOrigin getCardOrigin();
    void zoomInCard();
    static DrawAnimationType getAnimationTypeForCard(const CardInstance* card);
    void onZoomUpdate(float value);
    void onZoomFinished();
    std::string ToString() const override { return "ActionGainCard"; }

  private:
    CardOrigin defaultOrigin();
};

}  // namespace qm
