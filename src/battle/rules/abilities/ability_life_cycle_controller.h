#pragma once
// When an ability instance meets an execution time: whether it attaches copies of itself, runs on
// its targets through its handler, only counts down or is removed; and how the battle's triggers,
// cast cards, passive equipment and relics and deaths become commands on the queue.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/context/battle_context.h"
#include "battle/rules/targets/target_areas.h"

namespace qm {

class CardInstanceAttack;
class CastableInstance;
class GameInstance;
class GameUser;

// A list of commands for one call site whose block stays with the thread between calls; empty
// when taken and when let go. `Site` keeps the lists of different call sites apart; a site must
// not take its list again while holding it.
template <class Site>
class ScratchCommandList {
  public:
    // The thread's list is looked up once: each lookup is a call in a shared library.
    ScratchCommandList() : list_(threadList()) { list_.clear(); }
    ~ScratchCommandList() { list_.clear(); }
    ScratchCommandList(const ScratchCommandList&) = delete;
    ScratchCommandList& operator=(const ScratchCommandList&) = delete;

    CommandList& operator*() { return list_; }
    CommandList* operator->() { return &list_; }

  private:
    static CommandList& threadList() {
        static thread_local CommandList commands;
        return commands;
    }
    CommandList& list_;
};

class AbilityLifeCycleController {
  public:
    using IdList = std::vector<std::string>;

    // True when the battle ended during the run.
    static bool RunThisAbility(BattleContext& battleController,
                               const AbilityInstancePtr& abilityInstance, ExecutionTime time,
                               GameInstance& instance, GameUser* player, GameUser* enemy,
                               const CardSlotPtr& source);
    static void AttachAbility(BattleContext& battleController,
                              const AbilityInstancePtr& abilityInstance, GameInstance& instance,
                              GameUser* player, GameUser* enemy, const CardSlotPtr& slot);
    static void RemoveAbilityInstance(const AbilityInstancePtr& ability, GameInstance& instance,
                                      const CardSlotPtr& source, const SlotList* targets,
                                      bool removeReferences);

    static bool isAbleToAttach(BattleContext& battleController, GameInstance& instance,
                               const AbilityInstance& abilityInstance, ExecutionTime time,
                               const CardSlotPtr& source, GameUser* player, GameUser* enemy);
    static bool isAbleToRun(BattleContext& battleController, const AbilityInstance& abilityInstance,
                            GameInstance& instance, ExecutionTime time, const CardSlotPtr& source,
                            GameUser* player, GameUser* enemy);
    static bool rollTheDice(BattleContext& battleController,
                            const AbilityInstance& abilityInstance);
    static bool validateExecutionCondition(BattleContext& battleController, const Target* condition,
                                           GameInstance& instance, const CardSlotPtr& source,
                                           GameUser* player, GameUser* enemy);
    static bool needsToDecreaseDuration(const AbilityInstance& abilityInstance, ExecutionTime time);
    static bool IsAbleToRunOnSlot(BattleContext& battleController, const AbilityInstance& ability,
                                  const CardSlotPtr& sourceSlot, const CardSlotPtr& targetSlot);

    // Trigger entry points; each first runs the death check and queues nothing once the battle is
    // over.
    static void RunAbilitiesIn(BattleContext& battleController, ExecutionTime time,
                               GameInstance& instance, GameUser* player, GameUser* enemy,
                               const IdList* onlyForTargets, bool insertCommands,
                               CommandList* commandsList);
    static void RunAbilitiesInHand(BattleContext& battleController, ExecutionTime time,
                                   GameInstance& instance, GameUser* player, GameUser* enemy,
                                   const IdList* onlyForTargets, bool insertCommands);
    static void RunAbilitiesInVoid(BattleContext& battleController, ExecutionTime time,
                                   GameInstance& instance, GameUser* player, GameUser* enemy,
                                   const IdList* onlyForTargets, bool insertCommands);
    static void RunDeadAbilities(BattleContext& battleController, GameInstance& instance,
                                 const std::shared_ptr<CardInstanceAttack>& card,
                                 const CardSlotPtr& cardSlot, GameUser* player, GameUser* enemy,
                                 CommandList* commandsList);

    // Command builders: each returns a new list (or appends to one) and queues nothing.
    static CommandList GetRunAbilitiesInSlotsCommands(BattleContext& battleController,
                                                      ExecutionTime time, GameInstance& instance,
                                                      const SlotList& slots,
                                                      const IdList* onlyForTargets);
    static CommandList GetRunAbilitiesInPassiveEquipmentsAndRelics(BattleContext& battleController,
                                                                   ExecutionTime time,
                                                                   GameInstance& instance,
                                                                   GameUser* player,
                                                                   GameUser* enemy);
    // The same commands, appended to `out`.
    static void AppendRunAbilitiesInPassiveEquipmentsAndRelics(BattleContext& battleController,
                                                               ExecutionTime time,
                                                               GameInstance& instance,
                                                               GameUser* player, GameUser* enemy,
                                                               CommandList& out);
    static CommandList GetRunPassiveEquipmentAbilitiesCommands(BattleContext& battleController,
                                                               ExecutionTime time,
                                                               GameInstance& instance,
                                                               const SlotList& slots);
    static CommandList GetRunPassiveRelicAbilitiesCommands(BattleContext& battleController,
                                                           ExecutionTime time,
                                                           GameInstance& instance, GameUser* player,
                                                           GameUser* enemy, const SlotList& slots);
    static CommandList GetCastableAbilityCommandsForSlot(BattleContext& battleController,
                                                         ExecutionTime time, GameInstance& instance,
                                                         GameUser* player, GameUser* enemy,
                                                         const CastableInstance& castable,
                                                         const CardSlotPtr& source);
    static CommandList GetCommandsForAbilities(const AbilityInstanceList& attachedAbilities,
                                               BattleContext& battleController, ExecutionTime time,
                                               GameInstance& instance, GameUser* player,
                                               GameUser* enemy, const CardSlotPtr& source);
    static void AddOrInsert(BattleContext& battleController, GameInstance& instance,
                            const CommandList& commands, bool insertCommands);
    // At the head of the queue in their order, each moved out of `commands`: the same queue as
    // inserting the list, without a copy of each.
    static void InsertMovedAtHead(BattleContext& battleController, GameInstance& instance,
                                  CommandList& commands);

    // An effect action played from `source` to `target` on `layer`, appended to the pending
    // actions.
    static std::shared_ptr<EffectAction> playInSlot(BattleContext& battleController,
                                                    GameInstance& instance,
                                                    const AbilityInstance& ability,
                                                    const std::string& effectName,
                                                    const CardSlotPtr& source,
                                                    const CardSlotPtr& target, int layer);
};

}  // namespace qm
