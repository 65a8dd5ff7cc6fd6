/*
 * Finds a card by id, drops its cached description and passes its long description to the view.
 * The id comes from the target slot, either when the action is set up or, failing that, at the
 * start of Execute. An empty id or an unknown card is logged and ends the action early, with
 * ActionFinished called on each path.
 */
#include "battle/flow/actions/action_update_description.h"

#include "battle/flow/battle_view.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {
// The class's name as its warnings have always spelt it.
constexpr const char* NAME = "ActionUpdateDesription";
}  // namespace

ActionUpdateDescription::ActionUpdateDescription(BattleFlowContext* controller)
    : AbilityAction(BattleActionKind::ActionUpdateDescription), ActionSingleTarget(controller) {}

ActionUpdateDescription::ActionUpdateDescription(BattleFlowContext* controller, CardSlotPtr slot)
    : ActionUpdateDescription(controller) {
    // The slot is moved into the member first, so the id has to be read from targetSlot; the
    // parameter is empty by then.
    targetSlot = std::move(slot);
    target = cardIdOf(targetSlot);
}

void ActionUpdateDescription::Init(std::int32_t value, const AbilityTemplate* abilityTemplate,
                                   bool restore, CardSlotPtr slot, GameUser* player,
                                   GameUser* enemy, AbilityInstancePtr ability) {
    AbilityAction::Init(value, abilityTemplate, restore, slot, player, enemy, std::move(ability));
    target = cardIdOf(targetSlot);
}

void ActionUpdateDescription::Execute() {
    // The string handler sets only the carrier's slot.
    if (target.empty())
        target = cardIdOf(targetSlot);
    if (target.empty()) {
        Logger::warn("ActionUpdateDescription", "{0}",
                     std::string("The target card id is empty when executing ") + NAME + ".");
        ActionFinished();
        return;
    }
    GameInstance* instance = gameInstanceOf(battleController);
    CardInstancePtr card = instance ? instance->GetCardInPlayOrHand(target) : nullptr;
    if (!card) {
        Logger::warn("ActionUpdateDescription", "{0}",
                     "Card: '" + target + "' was not found when executing " + NAME + ".");
        ActionFinished();
        return;
    }
    // The cache is cleared even when the card has no view, so a card that is not on screen does
    // not keep its old cached description.
    card->clearDescriptionCache();
    if (battleView && battleView->hasCardView(card->id))
        battleView->SetDescriptionLong(card->id, card->descriptionLong);
    ActionFinished();
}

}  // namespace qm
