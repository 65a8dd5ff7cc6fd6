#pragma once
// The common play animation of a card going to its target: shown face down when the player may
// not see it yet, turned over, zoomed, shown in detail and flown to its target slot.
#include <memory>
#include <string>

#include "battle/flow/playable_action.h"
#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_enums.h"
#include "engine/task.h"

namespace qm {

class GameUser;

class ActionPlayCardBase : public BattleAction, public PlayableAction {
  public:
    ActionPlayCardBase(BattleFlowContext* controller, GameUser* gameUser,
                       CardInstancePtr cardInstance, CardSlotPtr targetSlot);
    ~ActionPlayCardBase() override;

    // A card the user placed with their own gesture lies where it was dropped, so it flies only
    // under autoplay; any other card flies.
    virtual bool shouldAnimateToTarget() const;
    virtual void OnActionComplete() {}

    bool playingFromHand() const { return handSlotIndex >= 0; }
    // The battle the action plays in.
    GameInstance* battle() const;
    // Whether the side is the local player.
    bool isLocalSide(const GameUser* side) const;

    GameUser* gameUser;
    CardInstancePtr cardInstance;
    CardSlotPtr targetSlot;
    bool isCastingPlayer = false;
    int handSlotIndex;
    // Whether the card has a view (made or found by the action).
    bool cardView = false;
    // Whether a face-down card shows it during the animation.
    bool cardBack = false;
    // The zoom time of the current step, scaled by the speed setting.
    float zoomTime = 0;
    bool slowZoom = false;

  protected:
    // Step 1: choose what is shown and zoom it; the zoom continues with OnZoomCompleted.
    void startPlayAnimation();
    void OnZoomCompleted();
    engine::Task WaitForDetails();
    void MoveCardToTarget();
    void clearAnimationObjects();
    // The spell zoom time scaled by the speed setting.
    static float scaledZoomTime();
    // Shared completion of the flight and of the early exits.
    void completeOnce();

    engine::TaskHandle detailsTask_;
    bool completed_ = false;
};

}  // namespace qm
