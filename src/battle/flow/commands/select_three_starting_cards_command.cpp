/*
 * Turns the discard list into queued work: the selection action goes into the battle's action
 * list, while three draws and then the completion command go into the command queue. The selection
 * has to play before the draws, since it changes which cards lie on top of the pile. The
 * completion command comes last, so cardsDrawn turns true after the refill and not while draws are
 * still waiting.
 */
#include "battle/flow/commands/select_three_starting_cards_command.h"

#include "battle/flow/actions/action_select_three_starting_cards.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"

namespace qm {

namespace {
// The starting hand is refilled to this many cards.
constexpr int STARTING_DRAWS = 3;
}  // namespace

void SelectThreeStartingCardsCommand::DoCommand(BattleController& battleController,
                                                BasicUser* player, GameInstance& instance,
                                                const GameParameters* parameters) {
    // An empty list is a valid choice that exchanges nothing and still leads to three draws. The
    // pointer is null when parameter 0 is absent or holds another type, and then nothing is
    // queued.
    const auto* discarded = parameters && !parameters->empty()
                                ? std::get_if<std::vector<CardInstancePtr>>(&parameters->front())
                                : nullptr;
    GameUser* side = player ? instance.GetGameUser(*player) : nullptr;
    if (!discarded || !side)
        return;
    CommandList commands;
    for (int i = 0; i < STARTING_DRAWS; ++i) {
        auto draw = std::make_shared<DrawCardToHandSlotCommand>(battleController, side);
        draw->isMulliganDraw = true;
        commands.push_back(draw);
    }
    commands.push_back(
        std::make_shared<SelectThreeStartingCardsCompletedCommand>(battleController, side));
    instance.InsertAction(
        std::make_shared<ActionSelectThreeStartingCards>(&battleController, side, *discarded));
    battleController.InsertCommand(&commands, &instance);
    battleController.insertExecuteBattleActions(&instance);
    battleController.serviceHandler.HandleExecuteActionResponse(&instance);
}

SelectThreeStartingCardsCompletedCommand::SelectThreeStartingCardsCompletedCommand(
    BattleFlowContext& battleController, GameUser* side)
    : BattleCommand(battleController), gameUser(side) {}

void SelectThreeStartingCardsCompletedCommand::Execute() {
    if (gameUser)
        gameUser->cardsDrawn = true;
    Finish();
}

}  // namespace qm
