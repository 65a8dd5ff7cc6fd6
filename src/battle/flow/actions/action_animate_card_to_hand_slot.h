#pragma once
// Shows a drawn card travelling into its hand slot: the player's card face up, the opponent's as a
// card back, from the pile or from where the card is already shown. Completes from the view's
// animation callback.
#include <memory>
#include <string>

#include "battle/flow/card_object.h"
#include "battle/flow/playable_action.h"
#include "battle/flow/view/battle_card_motion_view.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_enums.h"

namespace qm {

class BattleView;

class BattleController;
class GameUser;

// A hand slot's drop zone on the screen.
struct DropZoneRef {
    SlotType slotType = SlotType::CHALLENGER_HAND;
    int slotIndex = -1;
};

class ActionAnimateCardToHandSlot : public BattleAction, public PlayableAction {
  public:
    ActionAnimateCardToHandSlot(BattleController* battleController, GameUser* user,
                                CardInstancePtr drawnCard, CardSlotPtr drawSlot,
                                DrawAnimationType animationType, SlotType slotType);

    GameUser* gameUser;
    CardInstancePtr drawnCard;
    CardSlotPtr drawSlot;
    DrawAnimationType animationType;
    SlotType slotType;
    bool drawingFromRevealed = false;
    bool forcePause = false;
    CardObject cardView;
    DropZoneRef cardDestinationParent;
    bool isPlayerCard = false;
    CardObject cardBack;
    DropZoneRef targetZone;

    void Execute() override;
    void OnAnimationComplete();
    void OnDrawPeekedCardComplete();
    bool IsDataUpdater() const override { return true; }
    std::string ToString() const override;

    // The draw sound, picked with the engine's random source so no battle value is consumed.
    static std::string getCardDrawSFX();
    static void playDrawSfx(BattleView* battleView);
    static void refreshCardPile(BattleView* battleView, const GameUser& gameUser);

  private:
    BattleController* controller_;
};

}  // namespace qm
