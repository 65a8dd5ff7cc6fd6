/*
 * Draws one card for a side. It first checks whether the side has lost for want of cards, then
 * takes the card through DrawService at once, and finally queues commands that show and apply the
 * draw. The option fields are read while Execute runs, so a caller has to set them before the
 * command is executed.
 */
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"

#include "battle/flow/actions/action_draw_card_to_hand_slot.h"
#include "battle/flow/actions/action_peek.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/draw_service.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"

namespace qm {

namespace {

// The behaviour's field, or the built-in value when the battle names no behaviour.
bool drawsFromVoid(const GameInstance& instance) {
    const auto behaviour = instance.drawBehaviour();
    // No behaviour gives false, which switches off the loss check in draw().
    return behaviour && behaviour->drawFromVoid;
}

}  // namespace

DrawCardToHandSlotCommand::DrawCardToHandSlotCommand(BattleController& battleController,
                                                     GameUser* gameUser)
    : BattleCommand(battleController), gameUser(gameUser), controller_(battleController) {}

void DrawCardToHandSlotCommand::Execute() {
    draw();
    // Runs after every early return of draw(), so the command finishes even when no card was
    // drawn.
    Finish();
}

void DrawCardToHandSlotCommand::draw() {
    if (!gameUser || !gameInstance)
        return;
    GameInstance& instance = *gameInstance;
    // Checked before the hand: a side with a full hand and nothing to draw still loses on turn 5.
    // On turn 4 the same side goes on to the hand check.
    if (normalDrawing && instance.actualTurn >= 5 && drawsFromVoid(instance) &&
        !DrawService::hasCardsToDraw(controller_, instance, *gameUser)) {
        DrawService::gameOver(controller_, instance, *gameUser);
        return;
    }
    if (!gameUser->IsHandFull()) {
        const CardInstancePtr card =
            DrawService::drawCard(controller_, instance, *gameUser, specificCard);
        if (!card)
            return;
        // The list keeps its order: the peek if there is one, then the draw followed by its void
        // damage, then the command that executes those actions. It is inserted as one group, so
        // the draw plays before commands that were already waiting.
        CommandList commands;
        if (normalDrawing && card->hasOnDrawEffect() && !gameUser->hasRevealedCards())
            commands.push_back(std::make_shared<AddActionCommand>(
                controller_, std::make_shared<ActionPeek>(&controller_, gameUser, card, true)));
        AddActionsCommand::ActionList actions{createDrawAction(card)};
        if (card->drawVoidDamage)
            for (auto& action : DrawService::takeVoidDamage(controller_, instance, *gameUser))
                actions.push_back(std::move(action));
        commands.push_back(std::make_shared<AddActionsCommand>(controller_, std::move(actions)));
        commands.push_back(controller_.ExecuteBattleActionsCommand(&instance));
        controller_.commandQueue().InsertCommandWithoutIntermediateBattleActions(&commands,
                                                                                 &instance);
        return;
    }
    // Reached only with a full hand; no card has been taken at this point.
    if (peekIfNoSpace)
        instance.InsertAction(std::make_shared<ActionStopPeeking>(&controller_, gameUser, true));
}

std::shared_ptr<ActionDrawCardToHandSlot> DrawCardToHandSlotCommand::createDrawAction(
    const CardInstancePtr& drawnCard) {
    auto action = std::make_shared<ActionDrawCardToHandSlot>(&controller_, gameUser, drawnCard);
    action->isMulliganDraw = isMulliganDraw;
    action->specificCard = specificCard;
    action->animationType = animationType;
    action->normalDrawing = normalDrawing;
    action->forcePause = forcePause;
    return action;
}

std::string DrawCardToHandSlotCommand::ToString() const {
    return "DrawCardToHandSlotCommand(" + std::to_string(gameUser ? gameUser->userId() : -1) +
           (specificCard ? "," + *specificCard : std::string()) + ")";
}

}  // namespace qm
