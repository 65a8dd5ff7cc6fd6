/*
 * Swaps a card on the field for a newly built copy in a pile. Execute puts the copy into the pile
 * at once, but only adds the old card's removal as an action, so the old card stands in its slot
 * until the inserted playback runs. When something it needs is missing or the copy fails, it
 * finishes before adding anything.
 */
#include "battle/flow/commands/boomerang_command.h"

#include "battle/flow/actions/action_remove_card_from_slot.h"
#include "battle/flow/actions/action_single_target.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* LOG_PREFIX = "BoomerangCommand";
}

BoomerangCommand::BoomerangCommand(BattleFlowContext& controller, GameInstance*, GameUser* user,
                                   CardSlotPtr target, AbilityInstancePtr ability)
    : BattleCommand(controller),
      abilityInstance(std::move(ability)),
      targetSlot(std::move(target)),
      targetUser(user) {}

std::string BoomerangCommand::ToString() const {
    return "BoomerangCommand " + (targetSlot ? targetSlot->ToString() : std::string("-"));
}

void BoomerangCommand::Execute() {
    BattleContext* controller = rulesContextOf(battleController);
    if (!controller || !gameInstance || !targetUser || !targetSlot || !targetSlot->card ||
        !targetSlot->card->card || !controller->rng) {
        Finish();
        return;
    }
    const CardInstancePtr oldCard = targetSlot->card;
    // The copy gets an id of its own, so the removal below, which goes by the old card's id,
    // cannot hit it.
    CardInstancePtr copy =
        CardInstance::BuildCardInstance(controller->rng->getUUID(), *oldCard->card, false);
    if (!copy) {
        Logger::warn(LOG_PREFIX, "The card {0} could not be copied.", oldCard->card->idString);
        Finish();
        return;
    }
    gameInstance->affectedTargets.push_back(targetSlot);
    auto removal = std::make_shared<ActionRemoveCardFromSlot>(battleController, oldCard->id, false);
    removal->abilityInstance = abilityInstance;
    gameInstance->AddAction(removal);
    // The front of the vector is the top of the pile.
    targetUser->pileCards.insert(targetUser->pileCards.begin(), copy);
    if (battleView)
        battleView->showPileSize(gameInstance->GetPlayer() == targetUser,
                                 static_cast<int>(targetUser->pileCards.size()));
    // costFrom acts as a switch: at 0, or without an ability, the copy stays on the pile; from 1
    // on it is drawn.
    const Ability* definition = abilityInstance ? abilityInstance->ability.get() : nullptr;
    if (definition && definition->costFrom >= 1)
        controller->InsertCommand(controller->DrawCardToHandSlotCommand(targetUser), gameInstance);
    // Ahead of the draw, so the removal plays first.
    controller->insertExecuteBattleActions(gameInstance);
    Finish();
}

}  // namespace qm
