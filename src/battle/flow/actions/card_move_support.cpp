/*
 * Gives the card-move actions small helpers that build commands and actions, queue them, or pass
 * work to other services. Each helper first narrows the flow context to what it needs: the rules,
 * the game instance or the battle controller. When that part is absent, the builders return null
 * and the helpers that queue or change something do nothing. Builders leave queueing to their
 * caller, while insertCommands, insertPause and queueDraw insert at once.
 */
#include "battle/flow/actions/card_move_support.h"

#include <algorithm>

#include "battle/flow/actions/action_animate_card_to_hand_slot.h"
#include "battle/flow/actions/action_pause.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"
#include "battle/flow/commands/run_ability_command.h"
#include "battle/flow/commands/summon_card_command.h"
#include "battle/flow/commands/update_card_status_command.h"
#include "battle/flow/draw_service.h"
#include "battle/flow/game_validation_controller.h"
#include "core/services/logger.h"

namespace qm::cardmoves {

// With count 3 the results 0, 1 and 2 are accepted as they are, while 3 would become 2 and -1
// would become 0. A count of 0 also gives 0, so the caller has to rule out an empty list before
// indexing with the result.
std::int32_t randomIndex(BattleFlowContext* controller, std::int32_t count, const char* who) {
    // With one choice or none, no random value is drawn, so such a call leaves the battle's random
    // sequence where it was. Moving the draw above this test would shift the values that later
    // calls get.
    if (count <= 1)
        return 0;
    BattleContext* rules = rulesOf(controller);
    if (!rules || !rules->rng)
        return 0;
    const std::int32_t r = rules->rng->range(0, count);
    if (r < 0 || r >= count) {
        Logger::error(who, "Random value {0} outside [0, {1}); clamped.", r, count);
        return std::clamp(r, 0, count - 1);
    }
    return r;
}

std::string newCardId(BattleFlowContext* controller) {
    BattleContext* rules = rulesOf(controller);
    if (rules && rules->rng)
        return rules->rng->getUUID();
    // The counter is shared by all controllers and lasts as long as the process, so fallback ids
    // keep counting up across battles: local-card-1, local-card-2 and so on.
    static std::int64_t serial = 0;
    return "local-card-" + std::to_string(++serial);
}

// Null entries are dropped and the order of the rest is kept, so callers can pass the result of a
// builder such as drawCommand without testing it.
void insertCommands(BattleFlowContext* controller, const CommandList& commands) {
    BattleContext* rules = rulesOf(controller);
    if (!rules || !controller)
        return;
    CommandList present;
    for (const auto& command : commands)
        if (command)
            present.push_back(command);
    rules->InsertCommand(&present, controller->flowGameInstance());
}

// Compares pointers, so the side must be the very object the game instance holds; a null side is
// not the local player.
bool isLocalPlayer(BattleFlowContext* controller, const GameUser* side) {
    GameInstance* instance = controller ? controller->flowGameInstance() : nullptr;
    return instance && side && instance->GetPlayer() == side;
}

}  // namespace qm::cardmoves

namespace qm::cardmoves {

// A null context gives null as well, so callers need only test the result.
BattleController* controllerOf(BattleFlowContext* controller) {
    return dynamic_cast<BattleController*>(controller);
}

bool shouldCycleCard(GameInstance& instance, const CardInstance& card) {
    return DrawService::shouldCycleCard(instance, card);
}

void addCopyToGraveyard(BattleFlowContext* controller, GameUser* side, CardInstancePtr card) {
    if (BattleController* c = controllerOf(controller); c && side)
        DrawService::addCopyToGraveyard(*c, *side, card, true);
}

void addCopyToGraveyardInsertActionDirectly(BattleFlowContext* controller, GameUser* side,
                                            CardInstancePtr card, bool buildNewCard) {
    if (BattleController* c = controllerOf(controller); c && side)
        DrawService::addCopyToGraveyardInsertActionDirectly(*c, *side, card, buildNewCard);
}

CommandPtr runAbilityCommand(BattleFlowContext* controller, ExecutionTime time, bool isUserOfTurn) {
    if (!controller)
        return nullptr;
    return std::make_shared<RunAbilityCommand>(*controller, time, controller->flowGameInstance(),
                                               isUserOfTurn);
}

// Returns the action without queueing it, or null when there is no game instance or side. The type
// of hand slot is read from the instance now, when the action is built, not when it plays.
std::shared_ptr<BattleAction> animateBackToHand(BattleFlowContext* controller, GameUser* side,
                                                CardInstancePtr card, CardSlotPtr slot) {
    GameInstance* instance = controller ? controller->flowGameInstance() : nullptr;
    if (!instance || !side)
        return nullptr;
    return std::make_shared<ActionAnimateCardToHandSlot>(
        controllerOf(controller), side, std::move(card), std::move(slot), DrawAnimationType::SLOW,
        instance->getHandSlotType(side));
}

std::shared_ptr<BattleAction> animateToHandSlot(BattleFlowContext* controller, GameUser* side,
                                                CardInstancePtr card, CardSlotPtr slot,
                                                DrawAnimationType animationType,
                                                bool fromRevealed) {
    GameInstance* instance = controller ? controller->flowGameInstance() : nullptr;
    if (!instance || !side)
        return nullptr;
    auto action = std::make_shared<ActionAnimateCardToHandSlot>(
        controllerOf(controller), side, std::move(card), std::move(slot), animationType,
        instance->getHandSlotType(side));
    // One argument sets both flags, so a card coming from the revealed place also forces the
    // pause, and other draws ask for neither.
    action->drawingFromRevealed = fromRevealed;
    action->forcePause = fromRevealed;
    return action;
}

// Does nothing when the battle has no draw behaviour; otherwise it runs that behaviour's
// onEmptyDeck action for the given side.
void runEmptyDeckDraw(BattleFlowContext* controller, GameUser* side) {
    BattleController* c = controllerOf(controller);
    GameInstance* instance = controller ? controller->flowGameInstance() : nullptr;
    if (!c || !instance || !side)
        return;
    const auto behaviour = instance->drawBehaviour();
    if (behaviour)
        DrawService::executeDrawAction(*c, *instance, *side, behaviour->onEmptyDeck);
}

void playDrawSound(BattleFlowContext* controller) {
    ActionAnimateCardToHandSlot::playDrawSfx(controller ? controller->flowView() : nullptr);
}

void rememberConsumedView(const std::shared_ptr<SummonCardCommand>& summon,
                          const std::string& cardId) {
    if (summon)
        summon->consumedCardView = cardId;
}

CommandPtr updateCardStatusCommand(BattleFlowContext* controller, const std::string& cardId) {
    if (!controller)
        return nullptr;
    return std::make_shared<UpdateCardStatusCommand>(*controller, cardId);
}

// Runs the validation at once instead of queueing it, so the slot may have changed by the time
// this returns.
void validateSlot(BattleFlowContext* controller, const CardSlotPtr& slot) {
    BattleContext* rules = rulesOf(controller);
    GameInstance* instance = controller ? controller->flowGameInstance() : nullptr;
    if (rules && instance && slot)
        GameValidationController::ValidateSlot(*rules, *instance, slot, true, nullptr);
}

void insertPause(BattleFlowContext* controller, float seconds) {
    if (GameInstance* instance = controller ? controller->flowGameInstance() : nullptr)
        instance->InsertAction(std::make_shared<ActionPause>(controller, seconds));
}

// Builds the draw without queueing it. The flags are set on the command before it is returned,
// because the inserting code takes it as it is; null comes back without a battle controller or a
// receiver.
CommandPtr drawCommand(BattleFlowContext* controller, GameUser* receiver,
                       DrawAnimationType animationType) {
    BattleController* c = controllerOf(controller);
    if (!c || !receiver)
        return nullptr;
    auto draw = std::make_shared<DrawCardToHandSlotCommand>(*c, receiver);
    draw->normalDrawing = false;
    draw->peekIfNoSpace = true;
    draw->animationType = animationType;
    return draw;
}

void queueDraw(BattleFlowContext* controller, GameUser* receiver, DrawAnimationType animationType) {
    // drawCommand may return null here; insertCommands filters it out and then passes on an empty
    // list.
    insertCommands(controller, {drawCommand(controller, receiver, animationType)});
}

}  // namespace qm::cardmoves
