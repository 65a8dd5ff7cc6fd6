/*
 * Settles a card that has died: it updates the last killed card of both sides, moves the view's
 * last-killed location and queues the actions that send the card on. The slot, card, battle and
 * owner are checked first, and a missing one logs a warning and finishes the command with no state
 * changed.
 */
#include "battle/flow/commands/resolve_dead_card_command.h"

#include "battle/flow/battle_view.h"
#include "battle/flow/commands/rules_context.h"
#include "battle/flow/draw_service.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* LOG_PREFIX = "ResolveDeadCardCommand";
}

ResolveDeadCardCommand::ResolveDeadCardCommand(BattleFlowContext& controller, GameUser* owner,
                                               std::shared_ptr<CardInstanceAttack> deadCard,
                                               CardSlotPtr slotCopy)
    : BattleCommand(controller),
      gameUser(owner),
      card(std::move(deadCard)),
      cardSlot(std::move(slotCopy)) {}

std::string ResolveDeadCardCommand::ToString() const {
    return "ResolveDeadCardCommand " + (card ? card->ToString() : std::string("-"));
}

void ResolveDeadCardCommand::Execute() {
    if (!cardSlot) {
        Logger::warn(LOG_PREFIX, "Slot to remove is null");
        Finish();
        return;
    }
    if (!card) {
        Logger::warn(LOG_PREFIX, "Card to remove is null");
        Finish();
        return;
    }
    BattleController* controller = battleControllerOf(battleController);
    if (!controller || !gameInstance || !gameUser) {
        Logger::warn(LOG_PREFIX, "The dead card has no battle or owner.");
        Finish();
        return;
    }
    // The owner's record is set and the enemy's is cleared, so of the two sides only the one that
    // just lost a card has a last killed card.
    gameUser->setLastKilled(card);
    if (GameUser* enemy = gameInstance->GetEnemy(gameUser))
        enemy->setLastKilled(nullptr);
    // The view is optional: without one the rules below run just the same.
    if (battleView)
        battleView->updateLocationReference(BattleEffectLocation::LAST_KILLED,
                                            CardViewPlace{lastKilledPosition, lastKilledScale});
    // The card's own rebirthed flag is passed here, where RemoveCardCommand passes false for the
    // same argument.
    const auto actions =
        DrawService::resolveRemovedCard(*controller, cardSlot, card, *gameUser, card->rebirthed);
    gameInstance->AddActions(&actions);
    controller->insertExecuteBattleActions(gameInstance);
    Finish();
}

}  // namespace qm
