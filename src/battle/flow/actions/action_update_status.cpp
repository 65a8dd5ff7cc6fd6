/*
 * Brings a card's attached abilities in line with a status change and then redraws the card.
 * Execute settles the target id, looks the card up and stores it in cardInstanceTarget, which both
 * later steps read. setupAbilities runs before updateStatusIconsAndEffects, so the display is
 * built from the list as it stands after the change. Failed lookups end the work early, but
 * Execute still calls ActionFinished.
 */
#include "battle/flow/actions/action_update_status.h"

#include <algorithm>

#include "battle/flow/battle_view.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* PREFIX = "ActionUpdateStatus";
}

ActionUpdateStatus::ActionUpdateStatus(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionUpdateStatus), ActionSingleTarget(controller) {}

ActionUpdateStatus::ActionUpdateStatus(BattleFlowContext* controller, AbilityInstancePtr ability,
                                       CardInstancePtr cardIn, bool restoreIn)
    : ActionUpdateStatus(controller) {
    abilityInstance = std::move(ability);
    card = std::move(cardIn);
    AbilityAction::restore = restoreIn;
    // Read from the member, since cardIn has just been moved from; without a card the id stays
    // empty and Execute finishes without doing anything.
    target = card ? card->id : std::string();
}

void ActionUpdateStatus::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                              bool restoreIn, CardSlotPtr slot, GameUser* player, GameUser* enemy,
                              AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restoreIn, slot, player, enemy, std::move(ability));
    target = cardIdOf(targetSlot);
}

void ActionUpdateStatus::Execute() {
    // The rules also queue it with only the carrier's card set.
    if (target.empty() && card)
        target = card->id;
    // No id at all ends the action silently, whereas an id that matches no card in play or in a
    // hand is logged below.
    if (target.empty()) {
        ActionFinished();
        return;
    }
    GameInstance* instance = gameInstanceOf(battleController);
    cardInstanceTarget = instance ? instance->GetCardInPlayOrHand(target) : nullptr;
    if (!cardInstanceTarget) {
        Logger::warn(PREFIX, "{0}", "The card id '" + target + "' was not found in any slot.");
        ActionFinished();
        return;
    }
    setupAbilities();
    updateStatusIconsAndEffects();
    ActionFinished();
}

// Matches the attached copy by ability id and takes one of four ways: found and restoring removes
// it, found otherwise refreshes its duration, not found and restoring does nothing, and not found
// otherwise attaches a new clone. With no ability set it returns at once, and Execute goes on to
// the display.
void ActionUpdateStatus::setupAbilities() {
    if (!abilityInstance || !cardInstanceTarget)
        return;
    CardInstance& holder = *cardInstanceTarget;
    const auto found = std::find_if(
        holder.attachedAbilities.begin(), holder.attachedAbilities.end(),
        [this](const AbilityInstancePtr& a) { return a && a->id == abilityInstance->id; });
    if (found != holder.attachedAbilities.end()) {
        if (AbilityAction::restore)
            holder.RemoveAbilityReference(abilityInstance->id);
        else
            (*found)->currentDuration = abilityInstance->currentDuration;
        return;
    }
    // With no copy attached there is nothing to take away, and going on would attach the ability
    // that is being undone.
    if (AbilityAction::restore)
        return;
    GameInstance* instance = gameInstanceOf(battleController);
    CardSlotPtr slot = instance ? instance->getSlotInPlayOrHandByCardId(holder.id) : nullptr;
    AbilityInstancePtr copy = abilityInstance->cloneToAttach(slot.get());
    if (!copy)
        return;
    // The clone is fully prepared before it joins the list: it is hidden in the zoom details when
    // the card itself owns the source ability, has its duration decreased once, and is marked as
    // an attached clone. The source instance keeps its own duration.
    copy->hideInZoomDetails = holder.ownsAbilityInstance(*abilityInstance);
    copy->decreaseDuration();
    copy->isAttachedClone = true;
    holder.AddAttachedAbility(copy);
}

void ActionUpdateStatus::updateStatusIconsAndEffects() {
    GameInstance* instance = gameInstanceOf(battleController);
    if (!instance || !cardInstanceTarget)
        return;
    const std::string& id = cardInstanceTarget->id;
    CardSlotPtr slot = instance->GetSlotByCardId(id);
    if (!slot) {
        Logger::warn(PREFIX, "{0}", "The card with id '" + id + "' was not found in any slot.");
        return;
    }
    GameUser* owner = instance->GetOwnerOfSlot(*slot);
    if (!owner) {
        Logger::warn(PREFIX, "Slot {0} does not belong to any user.", slot->ToString());
        return;
    }
    // The enemy's cards in hand show no statuses.
    if (!instance->isFieldSlot(*slot) && owner != instance->GetPlayer())
        return;
    if (!battleView || !battleView->hasCardView(id)) {
        Logger::warn(PREFIX, "{0}",
                     "The card view with id '" + id + "' was not found in any slot.");
        return;
    }
    // Recorded only after the view is known to exist, so it stays unset when one of the checks
    // above returns.
    targetView = id;
    auto* fighter = dynamic_cast<CardInstanceAttack*>(cardInstanceTarget.get());
    if (!fighter)
        return;
    battleView->SetHealth(id, fighter->healthCurrent);
    battleView->SetStrength(id, fighter->GetStrengthCurrent());
    battleView->SetShield(id, fighter->absorbCurrent);
    if (!fighter->attachedAbilities.empty())
        updateStatusIconAndEffects(battleView, targetView, *fighter, owner);
}

// Status icons are set only for a card in play, while the lasting effects are set for a card in
// hand too. It is static and uses just its arguments, so it can be called without an action.
void ActionUpdateStatus::updateStatusIconAndEffects(BattleView* battleView,
                                                    const std::string& cardView,
                                                    const CardInstance& cardInstance,
                                                    const GameUser* cardOwner) {
    if (!battleView)
        return;
    if (cardInstance.inPlay) {
        std::vector<StatusIcon> icons = battleView->GetIconsForCard(cardInstance);
        const bool playerCard = cardOwner && cardOwner->isPlayer();
        // Each icon is changed in the local list before the list is moved to the view. A null
        // owner counts as not the player, so those tooltips open below.
        for (StatusIcon& icon : icons)
            icon.tooltipBelow = tooltipGoesBelow(cardInstance, playerCard, icon);
        battleView->SetStatusIcons(cardView, std::move(icons));
    }
    battleView->SetStatusEffects(cardView, battleView->GetEffectsForCard(cardInstance, cardOwner));
}

// The side alone decides; the card and the icon are accepted but not used.
bool ActionUpdateStatus::tooltipGoesBelow(const CardInstance&, bool playerCard, const StatusIcon&) {
    return !playerCard;
}

}  // namespace qm
