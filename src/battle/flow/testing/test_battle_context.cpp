/*
 * Implements a battle context whose commands wait in one deque and run only when drain() pops
 * them. The factory methods build small command objects; running one may call the ability rules,
 * move the instance's pending actions into playedActions, or put further commands at the head.
 * Commands passed through AddCommand or InsertCommand are each paired with an execution step, so
 * actions left pending by one are collected before the next queued command starts. The commands
 * keep raw GameInstance and GameUser pointers, so those objects must outlive the queued work.
 */
#include "battle/flow/testing/test_battle_context.h"

#include <algorithm>

#include "battle/flow/game_validation_controller.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {

// A null slot reads "none" and a slot without an id reads "?", so descriptions can be built
// without checking either first.
std::string slotName(const CardSlotPtr& slot) {
    return slot ? slot->id.value_or("?") : "none";
}

// Holds the context by reference, so a running command changes the queue and playedActions of the
// very context that made it. That context must still exist when the command runs.
class TestCommand : public Command {
  public:
    explicit TestCommand(TestBattleContext& context) : ctx(context) {}
    TestBattleContext& ctx;
};

class ExecuteBattleActionsTestCommand final : public TestCommand {
  public:
    ExecuteBattleActionsTestCommand(TestBattleContext& context, GameInstance* gameInstance)
        : TestCommand(context), instance(gameInstance) {}
    GameInstance* instance;
    void Execute() override {
        if (!instance)
            return;
        // Taking the whole list and then clearing it makes sure each pending action is collected
        // once. With A and B pending, this step appends A, B to playedActions, and a second step
        // right after it appends nothing.
        auto pending = std::move(instance->actions);
        instance->actions.clear();
        ctx.playedActions.insert(ctx.playedActions.end(), pending.begin(), pending.end());
    }
    std::string ToString() const override { return "ExecuteBattleActions"; }
};

class RunSingleAbilityTestCommand final : public TestCommand {
  public:
    using TestCommand::TestCommand;
    ExecutionTime time = ExecutionTime::NONE;
    GameInstance* instance = nullptr;
    AbilityInstancePtr ability;
    CardSlotPtr source;
    GameUser* owner = nullptr;
    GameUser* opponent = nullptr;
    std::optional<std::string> cardId;

    void Execute() override {
        if (!instance || !ability)
            return;
        // The slot may have changed between queueing and running. When a card id was given, an
        // absent source, an empty slot or another card drops the ability: queued for "c1", it does
        // nothing if the slot now holds "c2". Without an id this check is skipped.
        if (cardId && !(source && source->card && source->card->id == *cardId))
            return;
        AbilityLifeCycleController::RunThisAbility(ctx, ability, time, *instance, owner, opponent,
                                                   source);
    }
    std::string ToString() const override {
        return "RunSingleAbility " + std::string(enumName(time)) + " " + ability->ToString() + " " +
               slotName(source);
    }
};

// Expands into one command per ability when it runs, not when it is queued, so it sees the card
// and the abilities that are in the slot at that moment. An empty slot or a card without attached
// abilities ends it early, before the champion's passives are considered.
class RunCardSlotAbilitiesTestCommand final : public TestCommand {
  public:
    using TestCommand::TestCommand;
    ExecutionTime time = ExecutionTime::NONE;
    GameInstance* instance = nullptr;
    CardSlotPtr slot;

    void Execute() override {
        if (!instance || !slot || !slot->card || slot->card->attachedAbilities.empty())
            return;
        // The sides are looked up from the slot at run time. A slot without an owner gives null
        // for both, and GetEnemy is not called with a null owner.
        GameUser* owner = instance->GetOwnerOfSlot(*slot);
        GameUser* opponent = owner ? instance->GetEnemy(owner) : nullptr;
        CommandList commands;
        // Abilities are wrapped in commands instead of being run inside this loop, so their
        // effects cannot alter attachedAbilities while it is being iterated. The card's present id
        // goes with each one, so later abilities drop out if an earlier one removes or replaces
        // the card.
        for (const auto& ability : slot->card->attachedAbilities)
            commands.push_back(ctx.RunSingleAbilityCommand(time, instance, ability, slot, owner,
                                                           opponent, slot->card->id));
        // A champion also triggers the passive abilities of equipments and relics, placed after
        // its own so that those run first.
        if (slot->card->isChampion()) {
            CommandList passive =
                AbilityLifeCycleController::GetRunAbilitiesInPassiveEquipmentsAndRelics(
                    ctx, time, *instance, owner, opponent);
            commands.insert(commands.end(), passive.begin(), passive.end());
        }
        // One insert for the whole list keeps the order and puts it ahead of everything already
        // waiting. With abilities P and Q and X still queued, the head becomes P, step, Q, step,
        // followed by this command's own step and then X.
        ctx.InsertCommand(&commands, instance);
    }
    std::string ToString() const override {
        return "RunCardSlotAbilities " + std::string(enumName(time)) + " " + slotName(slot);
    }
};

class ResolveDeadCardTestCommand final : public TestCommand {
  public:
    using TestCommand::TestCommand;
    GameUser* owner = nullptr;
    CardInstancePtr card;
    CardSlotPtr slot;
    std::optional<CardViewPlace> place;

    void Execute() override {
        if (!owner || !ctx.gameInstance)
            return;
        // The killed card is recorded on its owner and the enemy's record is cleared, so the
        // latest kill is held by one side. A null card clears both.
        owner->setLastKilled(card);
        if (GameUser* other = ctx.gameInstance->GetEnemy(owner))
            other->setLastKilled(nullptr);
    }
    std::string ToString() const override {
        return "ResolveDeadCard " + (card ? card->id : std::string("none"));
    }
};

class AddActionTestCommand final : public TestCommand {
  public:
    using TestCommand::TestCommand;
    std::shared_ptr<BattleAction> action;
    void Execute() override {
        if (!ctx.gameInstance)
            return;
        ctx.gameInstance->AddAction(action);
        // AddAction only makes the action pending. The step put at the head moves it to
        // playedActions before any other queued command runs, even if this command was queued
        // without a step of its own.
        ctx.insertExecuteBattleActions(ctx.gameInstance.get());
    }
    std::string ToString() const override { return "AddAction"; }
};

// A command that only says what it stands for.
class DescribedTestCommand final : public Command {
  public:
    explicit DescribedTestCommand(std::string text) : description(std::move(text)) {}
    std::string description;
    std::string ToString() const override { return description; }
};

std::string sideName(GameUser* side) {
    return side ? std::to_string(side->userId()) : "none";
}

}  // namespace

// The generator's id is read from the member because the parameter is empty after the move;
// without an instance, 0 is used. battleView points at a member of this object and is valid only
// as long as the context lives.
TestBattleContext::TestBattleContext(std::shared_ptr<GameInstance> instance, bool useLocalEngine) {
    gameInstance = std::move(instance);
    battleView = &view;
    rng = std::make_unique<RNGGenerator>(gameInstance ? gameInstance->battleId : 0, useLocalEngine);
}

// Appends at the tail. A null entry is skipped together with its step: adding [A, null, B] behind
// X gives X, A, step, B, step.
void TestBattleContext::AddCommand(const CommandList* commands, GameInstance* instance) {
    if (!commands)
        return;
    for (const auto& c : *commands) {
        if (!c)
            continue;
        queue.push_back(c);
        queue.push_back(ExecuteBattleActionsCommand(instance));
    }
}

// Goes through the list overload, so a single command gets its execution step in the same way.
void TestBattleContext::InsertCommand(CommandPtr command, GameInstance* instance) {
    if (!command)
        return;
    const CommandList one{std::move(command)};
    InsertCommand(&one, instance);
}

void TestBattleContext::InsertCommand(const CommandList* commands, GameInstance* instance) {
    if (!commands)
        return;
    // The pairs are gathered here first and inserted in one go, since pushing them to the front
    // one by one would reverse them. Inserting [A, B] before X gives A, step, B, step, X.
    std::deque<CommandPtr> head;
    for (const auto& c : *commands) {
        if (!c)
            continue;
        head.push_back(c);
        head.push_back(ExecuteBattleActionsCommand(instance));
    }
    queue.insert(queue.begin(), head.begin(), head.end());
}

void TestBattleContext::insertExecuteBattleActions(GameInstance* instance) {
    queue.push_front(ExecuteBattleActionsCommand(instance));
}

CommandPtr TestBattleContext::RunCardSlotAbilitiesCommand(ExecutionTime time,
                                                          GameInstance* instance,
                                                          CardSlotPtr slot) {
    auto c = std::make_shared<RunCardSlotAbilitiesTestCommand>(*this);
    c->time = time;
    c->instance = instance;
    c->slot = std::move(slot);
    return c;
}

CommandPtr TestBattleContext::RunSingleAbilityCommand(ExecutionTime time, GameInstance* instance,
                                                      AbilityInstancePtr ability,
                                                      CardSlotPtr source, GameUser* owner,
                                                      GameUser* opponent,
                                                      std::optional<std::string> cardId) {
    auto c = std::make_shared<RunSingleAbilityTestCommand>(*this);
    c->time = time;
    c->instance = instance;
    c->ability = std::move(ability);
    c->source = std::move(source);
    c->owner = owner;
    c->opponent = opponent;
    c->cardId = std::move(cardId);
    return c;
}

CommandPtr TestBattleContext::ExecuteBattleActionsCommand(GameInstance* instance) {
    return std::make_shared<ExecuteBattleActionsTestCommand>(*this, instance);
}

CommandPtr TestBattleContext::ResolveDeadCardCommand(GameUser* owner, CardInstancePtr card,
                                                     CardSlotPtr slot,
                                                     std::optional<CardViewPlace> lastKilledPlace) {
    auto c = std::make_shared<ResolveDeadCardTestCommand>(*this);
    c->owner = owner;
    c->card = std::move(card);
    c->slot = std::move(slot);
    c->place = lastKilledPlace;
    return c;
}

CommandPtr TestBattleContext::AddActionCommand(std::shared_ptr<BattleAction> action) {
    auto c = std::make_shared<AddActionTestCommand>(*this);
    c->action = std::move(action);
    return c;
}

// The list of refused kinds is searched on every call, so a test may change it between two
// actions. Callers must be ready for null.
std::shared_ptr<AbilityAction> TestBattleContext::createAction(BattleActionKind kind) {
    if (std::find(unbuildableKinds.begin(), unbuildableKinds.end(), kind) != unbuildableKinds.end())
        return nullptr;
    return std::make_shared<AbilityAction>(kind);
}

std::shared_ptr<EffectAction> TestBattleContext::createEffectAction() {
    return std::make_shared<EffectAction>();
}

std::shared_ptr<RemoveCardFromSlotAction> TestBattleContext::createRemoveCardFromSlotAction() {
    return std::make_shared<RemoveCardFromSlotAction>();
}

std::shared_ptr<ActivateRelicAction> TestBattleContext::createActivateRelicAction() {
    return std::make_shared<ActivateRelicAction>();
}

std::shared_ptr<AttackAction> TestBattleContext::createAttackAction() {
    return std::make_shared<AttackAction>();
}

std::shared_ptr<AddLookupValueAction> TestBattleContext::createAddLookupValueAction() {
    return std::make_shared<AddLookupValueAction>();
}

std::shared_ptr<DeleteLookupValuesAction> TestBattleContext::createDeleteLookupValuesAction() {
    return std::make_shared<DeleteLookupValuesAction>();
}

// The text is composed when the command is created, so later changes to the slot do not show in
// its description. The other recorded commands below work alike.
CommandPtr TestBattleContext::GainCardCommand(AbilityInstancePtr, std::string cardId,
                                              GainCardSourceLocation location, GameUser* side,
                                              CardSlotPtr sourceSlot) {
    return std::make_shared<DescribedTestCommand>("GainCard " + cardId + " " +
                                                  std::string(enumName(location)) + " " +
                                                  sideName(side) + " " + slotName(sourceSlot));
}

CommandPtr TestBattleContext::BoomerangCommand(GameInstance*, GameUser* side, CardSlotPtr slot,
                                               AbilityInstancePtr) {
    return std::make_shared<DescribedTestCommand>("Boomerang " + sideName(side) + " " +
                                                  slotName(slot));
}

CommandPtr TestBattleContext::RemoveCardCommand(CardSlotPtr slot, AbilityInstancePtr) {
    return std::make_shared<DescribedTestCommand>("RemoveCard " + slotName(slot));
}

CommandPtr TestBattleContext::VoidDrawCommand(GameUser* side, AbilityInstancePtr) {
    return std::make_shared<DescribedTestCommand>("VoidDraw " + sideName(side));
}

CommandPtr TestBattleContext::DrawCardToHandSlotCommand(GameUser* side) {
    return std::make_shared<DescribedTestCommand>("DrawCardToHandSlot " + sideName(side));
}

std::shared_ptr<DiscardCardAction> TestBattleContext::createDiscardAction(
    DiscardCardAction::From from) {
    auto action = std::make_shared<DiscardCardAction>();
    action->from = from;
    return action;
}

// Runs the rule controller with this context, so whatever it requests through the context lands in
// this queue and these factories.
bool TestBattleContext::ValidateGameInstance(GameInstance* instance, CommandList* commands) {
    return GameValidationController::ValidateGameInstance(*this, instance, commands);
}

std::vector<std::string> describeCommands(const CommandList& commands, bool withExecutionSteps) {
    std::vector<std::string> out;
    for (const auto& c : commands) {
        if (!c)
            continue;
        std::string text = c->ToString();
        // Steps are recognised by their text, which must stay equal to what
        // ExecuteBattleActionsTestCommand::ToString returns. For A, step, null, B the result is A,
        // B, or A, step, B when steps are asked for.
        if (!withExecutionSteps && text == "ExecuteBattleActions")
            continue;
        out.push_back(std::move(text));
    }
    return out;
}

std::vector<std::string> TestBattleContext::describeQueue(bool withExecutionSteps) const {
    return describeCommands(CommandList(queue.begin(), queue.end()), withExecutionSteps);
}

int TestBattleContext::drain(int limit) {
    int ran = 0;
    while (!queue.empty() && ran < limit) {
        CommandPtr next = queue.front();
        // Popped before it runs, because Execute may insert at the head and a later pop would
        // remove the inserted command instead. The local pointer keeps the command alive
        // meanwhile.
        queue.pop_front();
        // A faulty step is logged and dropped; the queue goes on.
        try {
            next->Execute();
        } catch (const std::exception& e) {
            Logger::error("TestBattleContext", "Exception when executing commands.", e);
        }
        // Execution steps and commands that threw count too, so the limit also ends a queue that
        // keeps refilling itself. drain(2) on two plainly added commands runs the first and its
        // step.
        ++ran;
    }
    return ran;
}

}  // namespace qm
