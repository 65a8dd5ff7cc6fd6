#pragma once
// The use of a champion's equipment or relic as the battle plays it: the local player's own use
// runs at once; any other use (the enemy's, or under autoplay) shows the card's ability tooltip,
// zooms it, pauses, flies it to the target (unless the ability aims at random or at the hand),
// fades it out and runs the use. Equipment and relics differ only in what a use does.
#include <memory>

#include "battle/flow/battle_settings.h"
#include "battle/flow/card_object.h"
#include "battle/flow/playable_action.h"
#include "battle/rules/state/card_slot.h"
#include "engine/task.h"

namespace qm {

class CastableInstance;
class GameInstance;
class GameUser;

class ActionEquipmentUseBase : public PlayableAction {
  public:
    // `logPrefix` names the action in its warnings, `insufficientText` warns of missing
    // parameters; `runsWithoutIcon`: the use still runs when the card's icon cannot be found.
    ActionEquipmentUseBase(BattleFlowContext* controller, const char* logPrefix,
                           const char* insufficientText, bool runsWithoutIcon);
    ~ActionEquipmentUseBase() override;

    // Size step handed to the battle zoom.
    static inline unsigned int deltaSize = 0;
    // Zoom settings of the current step.
    ZoomOption zoomOption;
    // The card's icon in the champion's equipment widget, and the tooltip shown from it (the
    // screen makes and drops the zoom copies of both).
    CardObject origEquipImage;
    CardObject tooltipCore;
    // The tooltip does not fly to a target slot.
    bool skipAnimatingToTarget = false;

  protected:
    virtual GameUser* user() const = 0;
    virtual CastableInstance* usedCard() const = 0;
    virtual const CardSlotPtr& usedTarget() const = 0;
    // User, target, card and its definition are all there.
    virtual bool hasParameters() const = 0;
    // The use itself: log, costs, abilities and sound.
    virtual void runUse() = 0;

    // The whole play, ending in one completion.
    void play();
    // Whether the user is the local player; whether it is the local player's turn with autoplay
    // off.
    bool userIsLocal() const;
    bool ownUseWithoutAutoplay() const;
    // One IMMEDIATE ability run per ability of the card, the user of turn as owner and the target
    // slot as source, appended to the queue; then the card's sound.
    void appendAbilityRuns(const CastableInstance& card, const CardSlotPtr& target);
    GameInstance* battle() const;

  private:
    void onZoomEnded();
    void afterPause();
    void onFlightEnded();
    void complete();

    const char* logPrefix_;
    const char* insufficientText_;
    bool runsWithoutIcon_;
    engine::TaskHandle pauseTask_;
    bool completed_ = false;
};

}  // namespace qm
