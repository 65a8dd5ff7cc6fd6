/*
 * Runs the START abilities of a side's cards one card at a time. RunStartForUserCommand gathers
 * one RunStartForCardCommand per matching card, and each of those queues its own sequence: show
 * the card, run the revealed slot's abilities, stop showing it. The work is handed on through the
 * command queue, so each command finishes as soon as its followers are inserted.
 */
#include "battle/flow/commands/run_start_for_user_command.h"

#include "battle/flow/actions/action_peek.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/commands/battle_rules_access.h"
#include "battle/flow/commands/run_card_slot_abilities_command.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

RunStartForUserCommand::RunStartForUserCommand(BattleFlowContext& battleController,
                                               GameUser* gameUser)
    : BattleCommand(battleController), gameUser(gameUser) {}

void RunStartForUserCommand::Execute() {
    BattleContext* rules = rulesOf(battleController);
    if (rules && gameInstance && gameUser) {
        CommandList commands;
        // Cards in hand are listed before those in the pile. The hand holds slots that may be
        // empty, so both the slot and its card are tested, while the pile holds the cards
        // directly.
        for (const auto& slot : gameUser->cardsInHand)
            if (slot && slot->card && slot->card->hasAbilityWithAnyTime(ExecutionTime::START))
                commands.push_back(std::make_shared<RunStartForCardCommand>(
                    *battleController, gameUser, slot->card, CardLocation::HAND));
        for (const auto& card : gameUser->pileCards)
            if (card && card->hasAbilityWithAnyTime(ExecutionTime::START))
                commands.push_back(std::make_shared<RunStartForCardCommand>(
                    *battleController, gameUser, card, CardLocation::DECK));
        // The whole list goes in with one call. With no matching card the list is empty.
        rules->InsertCommand(&commands, gameInstance);
    }
    Finish();
}

std::string RunStartForUserCommand::ToString() const {
    return "RunStartForUserCommand - " + (gameUser ? gameUser->ToString() : std::string("null"));
}

RunStartForCardCommand::RunStartForCardCommand(BattleFlowContext& battleController,
                                               GameUser* gameUser, CardInstancePtr cardInstance,
                                               CardLocation location)
    : BattleCommand(battleController),
      gameUser(gameUser),
      cardInstance(std::move(cardInstance)),
      location(location) {}

void RunStartForCardCommand::Execute() {
    BattleContext* rules = rulesOf(battleController);
    if (rules && gameInstance && gameUser && cardInstance) {
        // Only the first revealed slot is used, even if the side has several.
        CardSlotPtr revealed =
            gameUser->revealedSlots.empty() ? nullptr : gameUser->revealedSlots.front();
        CommandList commands;
        // The peek must come before the slot command, which reads the slot's card when it executes
        // and not when it is built. In the other order it would run on whatever the slot held
        // before.
        commands.push_back(std::make_shared<AddActionCommand>(
            *battleController,
            std::make_shared<ActionPeek>(battleController, gameUser, cardInstance, true)));
        // A side without a revealed slot shows the card but has nowhere to run its abilities.
        if (revealed)
            commands.push_back(std::make_shared<RunCardSlotAbilitiesCommand>(
                *battleController, ExecutionTime::START, gameInstance, revealed));
        else
            Logger::warn("RunStartForCardCommand", "The side has no revealed slot to run {0} from.",
                         cardInstance->ToString());
        // Added with or without a revealed slot, so a card that was shown is also put away when
        // its abilities could not run.
        commands.push_back(std::make_shared<AddActionCommand>(
            *battleController,
            std::make_shared<ActionStopPeeking>(battleController, gameUser, cardInstance)));
        rules->InsertCommand(&commands, gameInstance);
    }
    Finish();
}

std::string RunStartForCardCommand::ToString() const {
    return "RunStartForCardCommand - " +
           (cardInstance ? cardInstance->ToString() : std::string("null"));
}

}  // namespace qm
