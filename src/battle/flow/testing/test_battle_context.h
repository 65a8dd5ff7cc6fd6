#pragma once
// A battle context for rule tests and benchmarks: it keeps the command queue in
// the flow's order (each command followed by its own battle-action execution step, head inserts in
// list order), records the actions it is asked for and can drain the queue synchronously.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/command.h"
#include "battle/rules/context/battle_context.h"

namespace qm {

class TestBattleContext : public BattleContext {
  public:
    explicit TestBattleContext(std::shared_ptr<GameInstance> instance, bool useLocalEngine = true);

    std::deque<CommandPtr> queue;
    // Actions taken off the battle's pending list by the execution steps, in order.
    std::vector<std::shared_ptr<BattleAction>> playedActions;
    std::int64_t clock = 0;
    HeadlessBattleView view;
    // Kinds that refuse to be built, to exercise that path.
    std::vector<BattleActionKind> unbuildableKinds;

    std::int64_t getTimeSinceBattleStarted() const override { return clock; }

    void AddCommand(const CommandList* commands, GameInstance* instance) override;
    void InsertCommand(CommandPtr command, GameInstance* instance) override;
    void InsertCommand(const CommandList* commands, GameInstance* instance) override;
    void insertExecuteBattleActions(GameInstance* instance) override;

    CommandPtr RunCardSlotAbilitiesCommand(ExecutionTime time, GameInstance* instance,
                                           CardSlotPtr slot) override;
    CommandPtr RunSingleAbilityCommand(ExecutionTime time, GameInstance* instance,
                                       AbilityInstancePtr ability, CardSlotPtr source,
                                       GameUser* owner, GameUser* opponent,
                                       std::optional<std::string> cardId) override;
    CommandPtr ExecuteBattleActionsCommand(GameInstance* instance) override;
    CommandPtr ResolveDeadCardCommand(GameUser* owner, CardInstancePtr card, CardSlotPtr slot,
                                      std::optional<CardViewPlace> lastKilledPlace) override;
    CommandPtr AddActionCommand(std::shared_ptr<BattleAction> action) override;
    // Recorded only: they describe themselves and change nothing when run.
    CommandPtr GainCardCommand(AbilityInstancePtr ability, std::string cardId,
                               GainCardSourceLocation location, GameUser* side,
                               CardSlotPtr sourceSlot) override;
    CommandPtr BoomerangCommand(GameInstance* instance, GameUser* side, CardSlotPtr slot,
                                AbilityInstancePtr ability) override;
    CommandPtr RemoveCardCommand(CardSlotPtr slot, AbilityInstancePtr ability) override;
    CommandPtr VoidDrawCommand(GameUser* side, AbilityInstancePtr ability) override;
    CommandPtr DrawCardToHandSlotCommand(GameUser* side) override;

    std::shared_ptr<AbilityAction> createAction(BattleActionKind kind) override;
    std::shared_ptr<EffectAction> createEffectAction() override;
    std::shared_ptr<RemoveCardFromSlotAction> createRemoveCardFromSlotAction() override;
    std::shared_ptr<ActivateRelicAction> createActivateRelicAction() override;
    std::shared_ptr<AttackAction> createAttackAction() override;
    std::shared_ptr<AddLookupValueAction> createAddLookupValueAction() override;
    std::shared_ptr<DeleteLookupValuesAction> createDeleteLookupValuesAction() override;
    std::shared_ptr<DiscardCardAction> createDiscardAction(DiscardCardAction::From from) override;

    bool ValidateGameInstance(GameInstance* instance, CommandList* commands) override;

    // The queue as descriptions, head first.
    std::vector<std::string> describeQueue(bool withExecutionSteps = false) const;
    // Runs commands from the head until the queue is empty (or `limit` commands ran); returns the
    // number run.
    int drain(int limit = 10000);
};

// A description of a queued command list, without the execution steps unless asked.
std::vector<std::string> describeCommands(const CommandList& commands,
                                          bool withExecutionSteps = false);

}  // namespace qm
