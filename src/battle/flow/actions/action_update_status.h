#pragma once
// Keeps a card's attached copy of the ability that gives it a status (made, refreshed or removed
// with the status) and rebuilds the card's shown stats, status icons and lasting effects. The
// handler has already changed the status itself.
#include <memory>
#include <string>

#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/view/battle_effects_view.h"
#include "battle/rules/context/ability_actions.h"

namespace qm {

class BattleView;

class ActionUpdateStatus : public AbilityAction, public ActionSingleTarget {
  public:
    explicit ActionUpdateStatus(BattleFlowContext* controller);
    // A status change outside a template run; with no ability it only rebuilds the display.
    ActionUpdateStatus(BattleFlowContext* controller, AbilityInstancePtr abilityInstance,
                       CardInstancePtr card, bool restore);

    // The ability that gives the status is the carrier's abilityInstance; the card found when
    // played, and its view's id.
    CardInstancePtr cardInstanceTarget;
    std::string targetView;

    void Init(std::int32_t value, const AbilityTemplate* abilityTemplate, bool restore,
              CardSlotPtr targetSlot, GameUser* player, GameUser* enemy,
              AbilityInstancePtr ability) override;
    void Execute() override;

    void setupAbilities();
    void updateStatusIconsAndEffects();
    static void updateStatusIconAndEffects(BattleView* battleView, const std::string& cardView,
                                           const CardInstance& cardInstance,
                                           const GameUser* cardOwner);
    // Tooltips open below the enemy's cards and above the player's.
    static bool tooltipGoesBelow(const CardInstance& cardInstance, bool playerCard,
                                 const StatusIcon& icon);
};

}  // namespace qm
