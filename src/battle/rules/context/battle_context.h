#pragma once
// What the rules ask of the battle flow that runs them: the battle's random generator, its clock,
// the command queue with its head and tail inserts, the commands and actions the rules create, and
// the death check. The flow's battle controller implements it; the flow's test context is a
// recording implementation with the same queue order.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/context/ability_actions.h"
#include "battle/rules/rng/rng_generator.h"
#include "battle/rules/state/battle_controller_base.h"
#include "battle/rules/state/battle_view_sink.h"
#include "core/content/ability.h"

namespace qm {

class Command;  // a step of the flow's command queue
using CommandPtr = std::shared_ptr<Command>;
using CommandList = std::vector<CommandPtr>;

class GameInstance;
class GameUser;
class RelicInstance;

class BattleContext : public BattleControllerBase {
  public:
    // The battle's one random source (created by the flow with the battle's mode).
    std::unique_ptr<RNGGenerator> rng;

    // Units of 100 ns since the battle started.
    virtual std::int64_t getTimeSinceBattleStarted() const = 0;

    // Queue. Each command goes in followed by its own battle-action execution step; a missing list
    // changes nothing.
    virtual void AddCommand(const CommandList* commands, GameInstance* instance) = 0;
    virtual void InsertCommand(CommandPtr command, GameInstance* instance) = 0;
    virtual void InsertCommand(const CommandList* commands, GameInstance* instance) = 0;
    virtual void insertExecuteBattleActions(GameInstance* instance) = 0;

    // Commands.
    virtual CommandPtr RunCardSlotAbilitiesCommand(ExecutionTime time, GameInstance* instance,
                                                   CardSlotPtr slot) = 0;
    virtual CommandPtr RunSingleAbilityCommand(ExecutionTime time, GameInstance* instance,
                                               AbilityInstancePtr ability, CardSlotPtr source,
                                               GameUser* owner, GameUser* opponent,
                                               std::optional<std::string> cardId) = 0;
    virtual CommandPtr ExecuteBattleActionsCommand(GameInstance* instance) = 0;
    virtual CommandPtr ResolveDeadCardCommand(GameUser* owner, CardInstancePtr card,
                                              CardSlotPtr slot,
                                              std::optional<CardViewPlace> lastKilledPlace) = 0;
    virtual CommandPtr AddActionCommand(std::shared_ptr<BattleAction> action) = 0;
    // Card moves an ability causes.
    virtual CommandPtr GainCardCommand(AbilityInstancePtr ability, std::string cardId,
                                       GainCardSourceLocation location, GameUser* side,
                                       CardSlotPtr sourceSlot) = 0;
    virtual CommandPtr BoomerangCommand(GameInstance* instance, GameUser* side, CardSlotPtr slot,
                                        AbilityInstancePtr ability) = 0;
    virtual CommandPtr RemoveCardCommand(CardSlotPtr slot, AbilityInstancePtr ability) = 0;
    virtual CommandPtr VoidDrawCommand(GameUser* side, AbilityInstancePtr ability) = 0;
    virtual CommandPtr DrawCardToHandSlotCommand(GameUser* side) = 0;

    // Actions; none when the kind cannot be built.
    virtual std::shared_ptr<AbilityAction> createAction(BattleActionKind kind) = 0;
    virtual std::shared_ptr<EffectAction> createEffectAction() = 0;
    virtual std::shared_ptr<RemoveCardFromSlotAction> createRemoveCardFromSlotAction() = 0;
    virtual std::shared_ptr<ActivateRelicAction> createActivateRelicAction() = 0;
    virtual std::shared_ptr<AttackAction> createAttackAction() = 0;
    virtual std::shared_ptr<AddLookupValueAction> createAddLookupValueAction() = 0;
    virtual std::shared_ptr<DeleteLookupValuesAction> createDeleteLookupValuesAction() = 0;
    virtual std::shared_ptr<DiscardCardAction> createDiscardAction(
        DiscardCardAction::From from) = 0;

    // The revealed-card choice: showing it and loading the choices' effects.
    virtual std::shared_ptr<ShowRevealedCardsAction> createShowRevealedCardsAction() {
        return std::make_shared<ShowRevealedCardsAction>();
    }
    virtual std::shared_ptr<PreloadEffectsAction> createPreloadEffectsAction() {
        return std::make_shared<PreloadEffectsAction>();
    }
    // Waits until the side has chosen one of its revealed cards; none where the flow has no such
    // pause.
    virtual CommandPtr WaitForRevealedCardSelectionCommand(GameUser* /*chooser*/) {
        return nullptr;
    }

    // Summons: places the ally for `user` without mana or blood; false when it was refused.
    virtual bool summonAllyCard(GameUser* /*user*/, CardInstancePtr /*ally*/, CardSlotPtr /*slot*/,
                                AbilityInstancePtr /*ability*/, bool /*forceExecutePlayTime*/) {
        return false;
    }
    // The transform sequence: removes the card in `target` and then runs `summon`.
    virtual CommandPtr TransformCommand(GameInstance* /*instance*/, GameUser* /*owner*/,
                                        CardSlotPtr /*target*/, AbilityInstancePtr /*ability*/,
                                        std::function<void()> /*summon*/) {
        return nullptr;
    }
    // Runs `step` when it executes.
    virtual CommandPtr AutoSummonCommand(std::function<void()> /*step*/) { return nullptr; }

    // The death check: processes fighting cards at 0 health or below that are not yet dead (their
    // death commands go to `commands`, or to the queue without a list); true when the battle is
    // over.
    virtual bool ValidateGameInstance(GameInstance* instance, CommandList* commands) = 0;
};

}  // namespace qm
