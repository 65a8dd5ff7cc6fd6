/*
 * Ties one battle together: it holds the battle's state, random source, flow, opponents and move
 * handling, and hands the rules the commands and actions they queue. init prepares these parts,
 * starts the move components and then synchronises the battle and starts the turn timer. After
 * that the factory methods here build commands, which go through the service handler's queue, and
 * actions, which collect on the game instance. Whether the engine is local decides the flow, the
 * kind of opponents and whether the start is announced, so that flag is stored before those parts
 * are made.
 */
#include "battle/flow/battle_controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/flow/actions/ability_action_factory.h"
#include "battle/flow/actions/action_activate_relic.h"
#include "battle/flow/actions/action_add_lookup_value.h"
#include "battle/flow/actions/action_attack.h"
#include "battle/flow/actions/action_discard.h"
#include "battle/flow/actions/action_play_vfx.h"
#include "battle/flow/actions/action_remove_card_from_slot.h"
#include "battle/flow/actions/action_remove_summoning_sickness.h"
#include "battle/flow/actions/action_show_revealed_cards.h"
#include "battle/flow/battle_quest_events.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/commands/boomerang_command.h"
#include "battle/flow/commands/draw_card_to_hand_slot_command.h"
#include "battle/flow/commands/gain_card_command.h"
#include "battle/flow/commands/remove_card_command.h"
#include "battle/flow/commands/resolve_dead_card_command.h"
#include "battle/flow/commands/run_card_slot_abilities_command.h"
#include "battle/flow/commands/run_single_ability_command.h"
#include "battle/flow/commands/run_start_for_user_command.h"
#include "battle/flow/commands/summon_command.h"
#include "battle/flow/commands/transform_command.h"
#include "battle/flow/commands/void_draw_command.h"
#include "battle/flow/commands/wait_for_revealed_card_selection_command.h"
#include "battle/flow/execute_battle_actions_command.h"
#include "battle/flow/game_engine.h"
#include "battle/flow/game_validation_controller.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/playable_action.h"
#include "battle/flow/recording_server_link.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_over_notification.h"

#include "core/services/logger.h"
#include "core/services/time_span.h"
#include "engine/component.h"
#include "engine/reused_blocks.h"
#include "engine/time.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "BattleController";

std::int64_t utcTicksNow() {
    return engine::Time::utcNowMilliseconds() * TimeSpan::TicksPerMillisecond;
}

}  // namespace

// The link starts out as the controller's own recording link, so there is one to call before
// another is set. The timer callback captures this controller, which also owns the move controller
// that keeps the callback.
BattleController::BattleController()
    : recordingLink_(std::make_unique<RecordingServerLink>()),
      moves_(std::make_unique<BattleMovesController>()) {
    serverLink = recordingLink_.get();
    moves_->restartTurnTimer = [this](const DateTime& endDate, std::int64_t userId) {
        restartTurnTimer(endDate, userId);
    };
}

BattleController::~BattleController() {
    // The frame loop stops first, so that no frame works on a controller that is being torn down.
    moves_->stopFrameLoop();
    // Another controller may have registered itself since; only this one's own entry is cleared.
    if (GameEngine::battleController == this)
        GameEngine::battleController = nullptr;
}

// prepare has to run first, because the components, the sync and the turn timer work on what it
// sets up. Without a view there is no task host, so the frame loop is not started.
void BattleController::init(BattleView* view, std::shared_ptr<GameInstance> instance,
                            bool localEngine) {
    prepare(view, std::move(instance), localEngine);
    moves_->startComponents(*this);
    if (view_)
        moves_->startFrameLoop(view_->taskHost());
    SetBattleState(BattleState::STATE_INIT);
    syncBattle(false);
    resetStartingUsersTurnTimer();
}

// Also works without a battle, as the attack tests use it: then no random source is made and both
// opponents are created for a null user.
void BattleController::prepare(BattleView* view, std::shared_ptr<GameInstance> instance,
                               bool localEngine) {
    view_ = view;
    battleView = view;
    gameInstance = std::move(instance);
    useLocalEngine = localEngine;
    if (gameInstance)
        rng = std::make_unique<RNGGenerator>(*gameInstance, useLocalEngine);
    // The start draws before any result arrives: it replays what the server's start drew.
    if (rng && !useLocalEngine && serverLink)
        rng->loadRngAndUUIDsFrom(serverLink->remoteStartDraws());
    startTime = utcTicksNow();
    serviceHandler.battleController = this;
    // The global pointer names the controller prepared last, so a second battle takes it over.
    GameEngine::battleController = this;
    challengerOpponent = createOpponent(gameInstance ? gameInstance->challenger.get() : nullptr);
    challengedOpponent = createOpponent(gameInstance ? gameInstance->challenged.get() : nullptr);
    if (useLocalEngine)
        battleFlow = std::make_unique<OnePlayerFlow>();
    else
        battleFlow = std::make_unique<MultiPlayerFlow>();
    moves_->attachServerLink(serverLink);
    moves_->initComponents(view_, gameInstance.get());
    if (view_)
        view_->attachMoveController(moves_.get());
}

// Null puts the recording link back. The link is not owned, so the caller keeps it alive while it
// is in use. For a battle that is not run locally it must be set before init, since prepare loads
// the start draws from whichever link is attached then.
void BattleController::setServerLink(BattleServerLink* link) {
    serverLink = link ? link : recordingLink_.get();
    moves_->attachServerLink(serverLink);
}

// In a local battle both sides get a computer player; otherwise only a user for whom isPlayer
// holds does, and a null user counts as remote. The factory is optional and may return null, in
// which case the side gets an EndTurnOpponent.
OpponentPtr BattleController::createOpponent(GameUser* gameUser) {
    const bool computer = useLocalEngine || (gameUser && gameUser->isPlayer());
    if (!computer)
        return std::make_unique<MultiplayerOpponent>(*this);
    if (Opponent::computerPlayerFactory)
        if (auto player = Opponent::computerPlayerFactory(*this))
            return player;
    return std::make_unique<EndTurnOpponent>(*this);
}

// Does nothing unless the queue is idle or waiting for a selection, and a skipped request is not
// kept for later. The sync command is executed directly and does not enter the queue. The flag
// makes no difference.
void BattleController::syncBattle(bool) {
    if (!serviceHandler.isIdleOrWaitingForSelection())
        return;
    SynchronizeGameInstanceCommand sync(*this);
    sync.Execute();
}

Opponent* BattleController::getCurrentUserOpponent() const {
    return gameInstance ? getUserOpponent(gameInstance->GetUserOfTurn()) : nullptr;
}

// Any user other than the challenger, a null one included, gets the challenged side's opponent.
Opponent* BattleController::getUserOpponent(const GameUser* gameUser) const {
    if (gameInstance && gameUser && gameUser == gameInstance->challenger.get())
        return challengerOpponent.get();
    return challengedOpponent.get();
}

// Unlike getCurrentUserOpponent, this ignores whose turn it is: it takes the challenged side when
// isPlayer holds for the challenger, and the challenger's side otherwise, also without a battle.
Opponent* BattleController::getCurrentOpponent() const {
    if (gameInstance && gameInstance->challenger && gameInstance->challenger->isPlayer())
        return challengedOpponent.get();
    return challengerOpponent.get();
}

// The number only grows. With 5 as current, 7 is taken over, while 5 or 3 is logged and dropped.
void BattleController::updateSequenceNumber(std::int32_t n) {
    if (currentSequenceNumber < n) {
        currentSequenceNumber = n;
        return;
    }
    Logger::warn(kPrefix, "Sequence number not updated. Received {0} but current was {1}", n,
                 currentSequenceNumber);
}

// Uses the same counter as updateSequenceNumber, so once that has taken over a 7 the next message
// goes out as 8.
std::int32_t BattleController::getNextMessageSequenceNumber() {
    updateSequenceNumber(currentSequenceNumber + 1);
    return currentSequenceNumber;
}

std::int64_t BattleController::getTimeSinceBattleStarted() const {
    return utcTicksNow() - startTime;
}

// Without a battle the ids become an empty string and 0, so the frame keeps the same keys.
nlohmann::json BattleController::getBattleStartedMessage() const {
    nlohmann::json frame = nlohmann::json::object();
    frame["message"] = "battleStarted";
    frame["gameId"] = gameInstance ? gameInstance->id : std::string();
    frame["battleId"] = gameInstance ? gameInstance->battleId : 0;
    return frame;
}

// Only a locally run battle announces its start; otherwise the call does nothing.
void BattleController::sendBattleStarted() {
    if (useLocalEngine)
        serverLink->sendBattleStarted(getBattleStartedMessage());
}

// Deals with both places where work waits, the action list and the command queue; stopping just
// the commands would leave the actions on the battle. Once the battle is finished the call changes
// nothing, so whatever is queued by then is kept.
void BattleController::stopActionsAndCommandsToFinishGame() {
    if (battleFinished)
        return;
    if (gameInstance)
        gameInstance->actions.clear();
    serviceHandler.stopAllCommands();
}

void BattleController::removeSummoningSickness(GameUser* gameUser) {
    if (!gameUser || !gameInstance)
        return;
    // Slot 0 is the champion's, so the count starts at 1.
    for (std::size_t i = 1; i < gameUser->slots.size(); ++i) {
        const auto& slot = gameUser->slots[i];
        // A null slot, an empty one and a card of another type all end up as null here and are
        // skipped.
        const auto* card =
            slot ? dynamic_cast<const CardInstanceAttack*>(slot->card.get()) : nullptr;
        if (card && card->recentlySummoned)
            appendRemoveSummoningSickness(card->id);
    }
}

void BattleController::refreshAvailableMoves() {
    if (view_)
        view_->RefreshAvailableActions();
}

// Changes nothing in the battle: it logs the running command, the waiting ones and the actions,
// and prints a null command in the queue as text.
void BattleController::printEngineState() const {
    if (Command* current = serviceHandler.currentCommand())
        Logger::debug(kPrefix, "Current command =  {0}", current->ToString());
    else
        Logger::debug(kPrefix, "No battle command being executed");
    std::string queue = "Command queue =  [";
    for (const auto& command : serviceHandler.queue())
        queue += (command ? command->ToString() : std::string("null")) + ", ";
    Logger::debug(kPrefix, "{0}]", queue);
    std::string actions = "actions list =  [";
    if (gameInstance)
        for (const auto& action : gameInstance->actions)
            actions += describeAction(action.get()) + ", ";
    Logger::debug(kPrefix, "{0}]", actions);
}

// A controller whose flow was reset, as in the attack tests, leaves the battle state alone here.
void BattleController::UpdateBattleState(GameInstance* instance) {
    if (battleFlow && instance)
        battleFlow->UpdateBattleState(*instance, *this);
}

// --- queue -------------------------------------------------------------------------------------

void BattleController::AddCommand(const CommandList* commands, GameInstance* instance) {
    serviceHandler.AddCommand(commands, instance);
}

void BattleController::InsertCommand(CommandPtr command, GameInstance* instance) {
    serviceHandler.InsertCommand(std::move(command), instance);
}

void BattleController::InsertCommand(const CommandList* commands, GameInstance* instance) {
    serviceHandler.InsertCommand(commands, instance);
}

void BattleController::insertExecuteBattleActions(GameInstance* instance) {
    serviceHandler.insertExecuteBattleActions(instance);
}

// --- factories ---------------------------------------------------------------------------------

void BattleController::notBuilt(const char* what) {
    // The list remembers what was reported, so repeated requests for the same thing are logged
    // once.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), what) != reportedMissing_.end())
        return;
    reportedMissing_.emplace_back(what);
    Logger::warn(kPrefix, "{0} is not part of this build; nothing is queued for it.", what);
}

// The qm:: prefix is needed in these factories: inside the class the plain name means the member
// function, which hides the command type of the same name. The attack tests override this one to
// record triggers instead of running abilities.
CommandPtr BattleController::RunCardSlotAbilitiesCommand(ExecutionTime time, GameInstance* instance,
                                                         CardSlotPtr slot) {
    return engine::makeReused<qm::RunCardSlotAbilitiesCommand>(*this, time, instance,
                                                               std::move(slot));
}

CommandPtr BattleController::RunSingleAbilityCommand(ExecutionTime time, GameInstance* instance,
                                                     AbilityInstancePtr ability, CardSlotPtr source,
                                                     GameUser* owner, GameUser* opponent,
                                                     std::optional<std::string> cardId) {
    return engine::makeReused<qm::RunSingleAbilityCommand>(*this, time, instance,
                                                           std::move(ability), std::move(source),
                                                           owner, opponent, std::move(cardId));
}

CommandPtr BattleController::RunStartForUserCommand(GameUser* gameUser) {
    return engine::makeReused<qm::RunStartForUserCommand>(*this, gameUser);
}

CommandPtr BattleController::ExecuteBattleActionsCommand(GameInstance* instance) {
    return engine::makeReused<qm::ExecuteBattleActionsCommand>(instance, *this);
}

// A card that is not a CardInstanceAttack reaches the command as null, since the pointer cast
// fails without an error.
CommandPtr BattleController::ResolveDeadCardCommand(GameUser* owner, CardInstancePtr card,
                                                    CardSlotPtr slot,
                                                    std::optional<CardViewPlace> lastKilledPlace) {
    auto command = engine::makeReused<qm::ResolveDeadCardCommand>(
        *this, owner, std::dynamic_pointer_cast<CardInstanceAttack>(card), std::move(slot));
    // Without a place the command keeps the position and scale it was built with.
    if (lastKilledPlace) {
        command->lastKilledPosition = lastKilledPlace->position;
        command->lastKilledScale = lastKilledPlace->localScale;
    }
    return command;
}

CommandPtr BattleController::AddActionCommand(std::shared_ptr<BattleAction> action) {
    return engine::makeReused<qm::AddActionCommand>(*this, std::move(action));
}

CommandPtr BattleController::GainCardCommand(AbilityInstancePtr ability, std::string cardId,
                                             GainCardSourceLocation location, GameUser* side,
                                             CardSlotPtr sourceSlot) {
    return engine::makeReused<qm::GainCardCommand>(*this, side, std::move(sourceSlot),
                                                   std::move(ability), std::move(cardId), location);
}

CommandPtr BattleController::BoomerangCommand(GameInstance* instance, GameUser* side,
                                              CardSlotPtr slot, AbilityInstancePtr ability) {
    return engine::makeReused<qm::BoomerangCommand>(*this, instance, side, std::move(slot),
                                                    std::move(ability));
}

CommandPtr BattleController::RemoveCardCommand(CardSlotPtr slot, AbilityInstancePtr ability) {
    return engine::makeReused<qm::RemoveCardCommand>(*this, std::move(slot), std::move(ability));
}

CommandPtr BattleController::VoidDrawCommand(GameUser* side, AbilityInstancePtr ability) {
    return engine::makeReused<qm::VoidDrawCommand>(*this, side, std::move(ability));
}

CommandPtr BattleController::DrawCardToHandSlotCommand(GameUser* side) {
    return engine::makeReused<qm::DrawCardToHandSlotCommand>(*this, side);
}

std::shared_ptr<AbilityAction> BattleController::createAction(BattleActionKind kind) {
    return makeAbilityAction(kind, *this);
}

// Actions get the controller as a raw pointer, which keeps nothing alive, so the controller has to
// outlive the actions it makes.
std::shared_ptr<EffectAction> BattleController::createEffectAction() {
    return std::make_shared<ActionPlayVFX>(this);
}

std::shared_ptr<RemoveCardFromSlotAction> BattleController::createRemoveCardFromSlotAction() {
    return std::make_shared<ActionRemoveCardFromSlot>(this);
}

std::shared_ptr<ActivateRelicAction> BattleController::createActivateRelicAction() {
    return std::make_shared<ActionActivateRelic>(this);
}

std::shared_ptr<AttackAction> BattleController::createAttackAction() {
    return std::make_shared<ActionAttack>(this);
}

std::shared_ptr<AddLookupValueAction> BattleController::createAddLookupValueAction() {
    return std::make_shared<ActionAddLookupValue>(this);
}

std::shared_ptr<DeleteLookupValuesAction> BattleController::createDeleteLookupValuesAction() {
    return std::make_shared<ActionDeleteLookupValues>(this);
}

std::shared_ptr<DiscardCardAction> BattleController::createDiscardAction(
    DiscardCardAction::From from) {
    return makeDiscardAction(from, *this);
}

std::shared_ptr<ShowRevealedCardsAction> BattleController::createShowRevealedCardsAction() {
    return std::make_shared<ActionShowRevealedCards>(this);
}

CommandPtr BattleController::WaitForRevealedCardSelectionCommand(GameUser* chooser) {
    return engine::makeReused<qm::WaitForRevealedCardSelectionCommand>(*this, chooser);
}

// Summons at once instead of returning a command to queue. The side is ignored, and only the ally
// and its slot are passed on. True means that the summon was started with a battle, an ally and a
// slot, not that it succeeded.
bool BattleController::summonAllyCard(GameUser*, CardInstancePtr ally, CardSlotPtr slot,
                                      AbilityInstancePtr ability, bool forceExecutePlayTime) {
    if (!gameInstance || !ally || !slot)
        return false;
    SummonCommand summon;
    summon.summonedByUser = false;
    summon.forceExecutePlayTime = forceExecutePlayTime;
    const GameParameters parameters{std::move(ally), std::move(slot), false, std::move(ability)};
    summon.DoCommand(*this, nullptr, *gameInstance, &parameters);
    return true;
}

CommandPtr BattleController::TransformCommand(GameInstance* instance, GameUser* owner,
                                              CardSlotPtr target, AbilityInstancePtr ability,
                                              std::function<void()> summon) {
    return engine::makeReused<qm::TransformCommand>(*this, instance, owner, std::move(target),
                                                    std::move(ability), std::move(summon));
}

// The step runs when the command is executed, not here; an empty function is skipped and the
// command still finishes.
CommandPtr BattleController::AutoSummonCommand(std::function<void()> step) {
    return engine::makeReused<qm::AutoSummonCommand>(*this, std::move(step));
}

// The battle must be set; removeSummoningSickness checks that before it calls. The action is given
// the card's id, not the card itself.
void BattleController::appendRemoveSummoningSickness(const std::string& cardInstanceId) {
    gameInstance->AddAction(std::make_shared<ActionRemoveSummoningSickness>(this, cardInstanceId));
}

bool BattleController::ValidateGameInstance(GameInstance* instance, CommandList* commands) {
    return GameValidationController::ValidateGameInstance(*this, instance, commands);
}

}  // namespace qm
