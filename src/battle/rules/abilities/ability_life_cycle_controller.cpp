/*
 * Decides when the abilities of cards run, attach, count down and disappear. The trigger methods
 * walk a field, a hand, a graveyard or passive items and only produce commands, which are queued
 * or handed back in a list. RunThisAbility handles a single ability at one ExecutionTime: it
 * attaches it, or checks it, finds its targets, passes them to the template's handler and then
 * updates its duration. The AbilityInstance carries the state between those calls, above all
 * currentDuration and targetList. Random draws, actions and commands go into shared battle state,
 * so the order of steps matters throughout.
 */
#include "battle/rules/abilities/ability_life_cycle_controller.h"

#include <algorithm>

#include "battle/rules/abilities/ability_template.h"
#include "battle/rules/abilities/ability_values.h"
#include "battle/rules/handlers/ability_handler.h"
#include "battle/rules/state/card_kind.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/targets/target_resolver.h"
#include "core/services/logger.h"

namespace qm {

namespace {

constexpr const char* LOG_PREFIX = "AbilityLifeCycleController";
constexpr int ABILITY_VFX = BattleViewSink::ABILITY_VFX;

bool holdsCard(const CardSlotPtr& slot, const std::string& cardId) {
    return slot && slot->card && slot->card->id == cardId;
}

// Compares addresses, not ids, so another instance with the same id does not count as carried.
bool carries(const CardInstance& card, const AbilityInstance* ability) {
    return std::any_of(card.attachedAbilities.begin(), card.attachedAbilities.end(),
                       [ability](const AbilityInstancePtr& a) { return a.get() == ability; });
}

// Appended to the caller's list, which is made once for a whole field: this runs for every
// field on nearly every step of a battle.
void appendRunAbilitiesInSlots(BattleContext& battleController, ExecutionTime time,
                               GameInstance& instance, const SlotList& slots,
                               const AbilityLifeCycleController::IdList* onlyForTargets,
                               CommandList& out) {
    // Reserves only for a first, unfiltered walk. A filter may let few slots through, and
    // reserving an exact size again for each append to a filled list could force a reallocation
    // every time.
    if (!onlyForTargets && out.empty())
        out.reserve(slots.size());
    for (const CardSlotPtr& slot : slots) {
        // A null filter and an empty one are opposites: null lets every slot through, even an
        // empty one, while an empty list lets none through. With a filter, a slot counts only if
        // the id of its card is listed.
        if (onlyForTargets && (!slot || !slot->card ||
                               std::find(onlyForTargets->begin(), onlyForTargets->end(),
                                         slot->card->id) == onlyForTargets->end()))
            continue;
        out.push_back(battleController.RunCardSlotAbilitiesCommand(time, &instance, slot));
    }
}

void appendPassiveEquipmentCommands(BattleContext& battleController, ExecutionTime time,
                                    GameInstance& instance, const SlotList& slots,
                                    CommandList& out) {
    for (const CardSlotPtr& slot : slots) {
        const auto* equipment = slot ? exactly<EquipmentInstance>(slot->card.get()) : nullptr;
        // Locked equipment is passed over. The time is not compared here, unlike for relics below;
        // it travels in the command and is judged when the ability runs.
        if (equipment && !equipment->locked && equipment->equipment &&
            equipment->equipment->passive)
            out.push_back(battleController.RunCardSlotAbilitiesCommand(time, &instance, slot));
    }
}

// A passive relic does not get a run command like equipment does: it becomes an activation action
// with a target already chosen, wrapped in a command.
void appendPassiveRelicCommands(BattleContext& battleController, ExecutionTime time,
                                GameInstance& instance, GameUser* player, GameUser* enemy,
                                const SlotList& slots, CommandList& out) {
    // Both sides are needed, because choosing the automatic target below dereferences both.
    if (!player || !enemy)
        return;
    for (const CardSlotPtr& slot : slots) {
        const auto* relic = slot ? exactly<RelicInstance>(slot->card.get()) : nullptr;
        // A relic must be activated, passive and have durability left; at 0 it no longer triggers.
        if (!relic || !relic->activated || !relic->relic || !relic->relic->passive ||
            relic->durability <= 0)
            continue;
        // Only the first ability decides whether the relic reacts to this time; times of further
        // abilities are not looked at.
        const std::shared_ptr<Ability> first = relic->getFirstAbility();
        if (!first || first->getMainTime() != time)
            continue;
        // Without a target no action is made at all, so the relic is not activated for nothing.
        CardSlotPtr target = TargetResolver::getAutoTargetTarget(*first, *player, *enemy);
        if (!target)
            continue;
        auto action = battleController.createActivateRelicAction();
        if (!action)
            continue;
        // The action is made in the name of the user whose turn it is, which may be the other side
        // than player.
        action->gameUser = instance.GetUserOfTurn();
        action->relicInstance = exactlyShared<RelicInstance>(slot->card);
        action->targetSlot = target;
        out.push_back(battleController.AddActionCommand(action));
    }
}

}  // namespace

// Queues one visual effect as an action of the instance. The effect is also returned, because
// RunThisAbility fills in its abilityValue only after the handler has run. The result is null when
// no effect action could be created, and then nothing is queued.
std::shared_ptr<EffectAction> AbilityLifeCycleController::playInSlot(
    BattleContext& battleController, GameInstance& instance, const AbilityInstance& ability,
    const std::string& effectName, const CardSlotPtr& source, const CardSlotPtr& target,
    int layer) {
    auto effect = battleController.createEffectAction();
    if (!effect)
        return nullptr;
    effect->ownerId = ability.ownerId;
    effect->effectName = effectName;
    effect->sourceSlot = source;
    effect->targetSlot = target;
    effect->layer = layer;
    instance.AddAction(effect);
    return effect;
}

// The result says only whether ValidateGameInstance reported true in the middle of the run;
// attaching, being refused and finishing normally all give false. Whether the ability did anything
// is told by lastExecutionDidSomething. The order is attach, or else run and count down, and
// finally the check of the remove time.
bool AbilityLifeCycleController::RunThisAbility(BattleContext& battleController,
                                                const AbilityInstancePtr& abilityInstance,
                                                ExecutionTime time, GameInstance& instance,
                                                GameUser* player, GameUser* enemy,
                                                const CardSlotPtr& source) {
    // Reset first, so that every early exit below reports that nothing happened instead of the
    // result of an earlier run.
    abilityInstance->lastExecutionDidSomething = false;
    if (!abilityInstance->ability)
        return false;
    // The instance is held by the caller and never changes its definition.
    const Ability* ability = abilityInstance->ability.get();

    // Attaching ends the call: a definition with an attachable part is refused by isAbleToRun
    // anyway, and the remove time at the end is not looked at in this call.
    if (isAbleToAttach(battleController, instance, *abilityInstance, time, source, player, enemy)) {
        Logger::debug(LOG_PREFIX, "Attaching ability '{0}' on slot '{1}' on time: {2}",
                      enumName(ability->templateName), source ? source->ToString() : std::string(),
                      enumName(time));
        AttachAbility(battleController, abilityInstance, instance, player, enemy, source);
        abilityInstance->lastExecutionDidSomething = true;
        return false;
    }

    if (!isAbleToRun(battleController, *abilityInstance, instance, time, source, player, enemy)) {
        // A refused ability can still lose duration. A non-repeatable one that fails its roll at
        // its execution time pays for it with one step, and an immediate one counts down at each
        // restore time until it reaches 0. The check for at least 1 keeps the value from going
        // below 0 here.
        if (needsToDecreaseDuration(*abilityInstance, time) &&
            abilityInstance->currentDuration >= 1)
            --abilityInstance->currentDuration;
    } else if (const AbilityTemplate* abilityTemplate =
                   AbilityTemplateFactory::GetTemplateByName(ability->templateName)) {
        // The handler may be null. The loop below then does nothing for the targets, but the
        // duration is still updated afterwards.
        AbilityHandler* handler = AbilityHandlerResolver::GetHandler(abilityTemplate->handlerType);

        SlotList targets;
        // Targets are remembered by card id, so a card that has moved is found in its present slot
        // and one that is gone drops out. The source slot is tried as well, because a card in a
        // fake slot, as made for the graveyard, need not be found through the instance.
        for (const std::string& cardId : abilityInstance->targetList) {
            if (CardSlotPtr slot = instance.GetSlotByCardId(cardId))
                targets.push_back(slot);
            else if (holdsCard(source, cardId))
                targets.push_back(source);
        }
        // Dynamic targets are chosen anew only at the execution time. At a restore time the
        // remembered targets are used, so that the restore reaches the cards the ability worked on
        // before; a new search is made then only if none of them is left.
        if ((ability->dynamicTargets && time == ability->executionTime) || targets.empty()) {
            SlotList fresh = TargetResolver::GetTargetsFor(battleController, ability->target.get(),
                                                           source, player, enemy, true,
                                                           abilityTemplate->ignoreDeadTargets);
            // Must come before the move below, which leaves fresh without its slots.
            abilityInstance->AddTargets(fresh);
            targets = std::move(fresh);
        }

        // Animations belong to the execution time, so a restore plays none. The source animation
        // also needs at least one target and is queued ahead of the effects on the targets.
        if (time == ability->executionTime && !targets.empty() && !ability->sourceAnimation.empty())
            playInSlot(battleController, instance, *abilityInstance, ability->sourceAnimation,
                       source, source, ABILITY_VFX);

        std::vector<std::shared_ptr<EffectAction>> effects;
        for (const CardSlotPtr& slot : targets) {
            if (handler && IsAbleToRunOnSlot(battleController, *abilityInstance, source, slot)) {
                std::shared_ptr<EffectAction> effect;
                // The effect is queued before the handler runs, so it stands ahead of any action
                // the handler adds. Its value is known only from the handler's result and is set
                // afterwards through the same pointer.
                if (time == ability->executionTime && !ability->animation.empty()) {
                    effect = playInSlot(battleController, instance, *abilityInstance,
                                        ability->animation, source, slot, ABILITY_VFX);
                    if (effect)
                        effects.push_back(effect);
                }
                // Logged before the handler is called, as the handler could change what is in the
                // slot. A target whose card is already revealed gets no entry here.
                if (abilityInstance->shouldAddLogEntryTarget() && slot && slot->card &&
                    !instance.isCardRevealed(slot->card->id))
                    instance.log.addTarget(battleController, *abilityInstance, slot.get(), false);
                const std::int32_t value =
                    handler->RunAbilitiesIn(battleController, source, slot, *abilityTemplate,
                                            abilityInstance, instance, time, player, enemy);
                abilityInstance->lastExecutionDidSomething = true;
                if (effect)
                    effect->abilityValue = value;
            }
            // Checked after every target, also after one that was skipped. A true result leaves at
            // once, so the remaining targets, the countdown and the removal are all omitted.
            if (battleController.ValidateGameInstance(&instance, nullptr))
                return true;
        }
        for (const auto& effect : effects)
            effect->effectGroup = effects;

        // A duration that was already 0 before this run means that this was the last one,
        // typically the restore. Take an attached, non-repeatable immediate ability with duration
        // 2: it runs at 2 and drops to 1, the first restore time only lowers it to 0, and the
        // second runs the handler again and ends here, removing the references on the targets too.
        if (abilityInstance->currentDuration == 0) {
            RemoveAbilityInstance(abilityInstance, instance, source, &targets, true);
        } else if (!abilityInstance->attached && ability->repeatable) {
            // A repeatable ability of its own card keeps its duration.
        } else {
            bool removed = false;
            if (abilityInstance->currentDuration >= 1) {
                --abilityInstance->currentDuration;
                // A restorable ability stays at 0 instead of going away, because 0 is the value
                // with which isAbleToRun accepts it at its restore time. With duration 1 and no
                // restore, the first run already brings it to 0 and removes it together with its
                // references.
                if (abilityInstance->currentDuration == 0 && !ability->restorable) {
                    RemoveAbilityInstance(abilityInstance, instance, source, &targets, true);
                    removed = true;
                }
            }
            // An ability that is not attached leaves its source card after the run, whatever
            // duration is left. The references on the targets stay, since the last argument is
            // false.
            if (!removed && !abilityInstance->attached && source && source->card &&
                source->card->GetAbilityInstanceByReferenceId(abilityInstance->id))
                RemoveAbilityInstance(abilityInstance, instance, source, &targets, false);
        }
    }

    // Comes after the run, so an ability whose remove time equals its execution time still gets
    // its turn first. It also applies when the ability was refused above. No targets are passed,
    // so references on other cards remain.
    if (ability->removable && time == ability->removeTime) {
        Logger::debug(LOG_PREFIX, "Removing ability {0} at remove time {1}", ability->name,
                      enumName(ability->removeTime));
        RemoveAbilityInstance(abilityInstance, instance, source, nullptr, false);
    }
    return false;
}

// The time is compared before the condition, so the target search behind the condition is made
// only at the attach time.
bool AbilityLifeCycleController::isAbleToAttach(BattleContext& battleController,
                                                GameInstance& instance,
                                                const AbilityInstance& abilityInstance,
                                                ExecutionTime time, const CardSlotPtr& source,
                                                GameUser* player, GameUser* enemy) {
    const Ability* def = abilityInstance.ability.get();
    return def && def->attachable && def->attachable->time == time &&
           validateExecutionCondition(battleController, def->attachCondition.get(), instance,
                                      source, player, enemy);
}

// A condition is written as a target description and holds when it finds at least one slot. No
// condition counts as met.
bool AbilityLifeCycleController::validateExecutionCondition(BattleContext& battleController,
                                                            const Target* condition, GameInstance&,
                                                            const CardSlotPtr& source,
                                                            GameUser* player, GameUser* enemy) {
    if (!condition)
        return true;
    return !TargetResolver::GetTargetsFor(battleController, condition, source, player, enemy, false,
                                          false)
                .empty();
}

// Needs an instance with a definition, which RunThisAbility has checked before. A disabled
// instance or an attachable definition never runs; otherwise only the execution time and the
// restore time can pass, each with its own rule for the duration.
bool AbilityLifeCycleController::isAbleToRun(BattleContext& battleController,
                                             const AbilityInstance& abilityInstance,
                                             GameInstance& instance, ExecutionTime time,
                                             const CardSlotPtr& source, GameUser* player,
                                             GameUser* enemy) {
    const Ability& def = *abilityInstance.ability;
    if (abilityInstance.disabled) {
        Logger::warn(LOG_PREFIX, "Cannot run abitliy '{0}' is disabled and cannot run.",
                     enumName(def.templateName));
        return false;
    }
    if (def.attachable)
        return false;
    const int d = abilityInstance.currentDuration;
    if (time == def.executionTime) {
        // A clone is refused only at the execution time; at the restore time below it can still
        // run.
        if (abilityInstance.isAttachedClone)
            return false;
        // A non-repeatable ability runs only while its duration is untouched: with duration 3 it
        // runs at 3, and once lowered to 2 it is refused here. A repeatable one runs at any
        // duration but 0. For both, 0 is accepted when there is no restore time, since no restore
        // is then waiting for that value.
        const bool eligible = def.repeatable ? (d != 0 || def.restoreTime == ExecutionTime::NONE)
                                             : (d == def.duration ||
                                                (d == 0 && def.restoreTime == ExecutionTime::NONE));
        // The roll comes first: it draws even for an instance that may not run.
        const bool rolled = rollTheDice(battleController, abilityInstance);
        // The condition comes last, so targets are searched for only when the roll and the
        // duration have both passed.
        return rolled && eligible &&
               validateExecutionCondition(battleController, def.executionCondition.get(), instance,
                                          source, player, enemy);
    }
    // Reached only when the two times differ, because the branch above always returns; for equal
    // times the rules of the execution time win.
    if (time == def.restoreTime) {
        // An immediate ability may also run here at its full duration, that is, when it has not
        // been counted down yet. Values in between are refused and only counted down by the
        // caller: with duration 3, the values 2 and 1 wait and 0 runs. Abilities with another
        // execution time restore at exactly 0.
        if (def.executionTime == ExecutionTime::IMMEDIATE)
            return def.repeatable ? d >= 0 : (d == def.duration || d == 0);
        return d == 0;
    }
    return false;
}

// A probability of 100 draws nothing from the generator, so changing an ability to or from 100
// shifts all later draws of the same battle.
bool AbilityLifeCycleController::rollTheDice(BattleContext& battleController,
                                             const AbilityInstance& abilityInstance) {
    const int probability = abilityInstance.ability->probability;
    if (probability == 100)
        return true;
    const int r = battleController.rng->range(0, 100);
    Logger::debug(
        LOG_PREFIX,
        "<color=olive>[RANDOM INFO] Ability: '{0}', Random Output: {1}, Probability: {2}</color>",
        abilityInstance.ability->name, r, probability);
    // With a probability of 30, draws from 0 to 29 succeed. A probability of 0 fails on every
    // draw, but still uses one up.
    return r < probability;
}

// Asked only after isAbleToRun has refused, so a step is never taken twice in one call; an ability
// that does run is counted down in RunThisAbility itself.
bool AbilityLifeCycleController::needsToDecreaseDuration(const AbilityInstance& abilityInstance,
                                                         ExecutionTime time) {
    const Ability& def = *abilityInstance.ability;
    return (time == def.restoreTime && def.executionTime == ExecutionTime::IMMEDIATE) ||
           (time == def.executionTime && !def.repeatable);
}

// The check for one target, made just before its effect and handler, so that one unsuitable slot
// does not stop the others.
bool AbilityLifeCycleController::IsAbleToRunOnSlot(BattleContext& battleController,
                                                   const AbilityInstance& ability,
                                                   const CardSlotPtr& sourceSlot,
                                                   const CardSlotPtr& targetSlot) {
    const Ability& def = *ability.ability;
    // A lookup ability needs its value to exist for this pair of source and target; a missing one
    // skips the target with a warning and does not end the ability.
    if (def.property == AbilityProperty::LOOKUP &&
        !AbilityValues::LookupValueExists(ability, battleController, sourceSlot, targetSlot)) {
        Logger::warn("AbilityLifecycleController",
                     "Failed to execute ability {0} on slot {1} because it couldn't find lookup "
                     "values for key {2}",
                     ability.ToString(), targetSlot ? targetSlot->ToString() : std::string(),
                     def.lookupKey);
        return false;
    }
    if (!targetSlot)
        return false;
    if (def.target && !def.target->isSlotValid(*targetSlot))
        return def.target->isConditionValid(*targetSlot);
    // Looks for an instance with the same id on the target, on its card or, if the slot is empty,
    // on the slot itself. Only a disabled one blocks the run; finding none is no obstacle.
    const AbilityInstancePtr copy =
        targetSlot->card ? targetSlot->card->GetAbilityInstanceByReferenceId(ability.id)
                         : targetSlot->GetAbilityInstanceByReferenceId(ability.id);
    return !copy || !copy->disabled;
}

// Gives every target slot its own copy of the ability through the handler. The original does not
// run: its part is to supply the definition and, when targets are searched for, to record them.
void AbilityLifeCycleController::AttachAbility(BattleContext& battleController,
                                               const AbilityInstancePtr& abilityInstance,
                                               GameInstance& instance, GameUser* player,
                                               GameUser* enemy, const CardSlotPtr& slot) {
    if (!abilityInstance || !abilityInstance->ability || !abilityInstance->ability->attachable) {
        Logger::warn(LOG_PREFIX, "Ability instance info is null at AttachAbility.");
        return;
    }
    const Ability& def = *abilityInstance->ability;
    const AbilityTemplate* abilityTemplate =
        AbilityTemplateFactory::GetTemplateByName(def.templateName);
    if (!abilityTemplate) {
        Logger::warn(LOG_PREFIX, "Ability template '{0}' was not found for ability: {1}",
                     enumName(def.templateName), def.name);
        return;
    }
    AbilityHandler* handler = AbilityHandlerResolver::GetHandler(abilityTemplate->handlerType);
    const Attachable& part = *def.attachable;
    SlotList targets;
    // The attachable part may name its own target and otherwise falls back to that of the ability;
    // if neither exists the list stays empty and nothing is attached. Any other attach source
    // means the slot the ability comes from.
    if (part.attachOn == AttachableSource::TARGET) {
        const Target* target = part.target ? part.target.get() : def.target.get();
        if (target) {
            targets = TargetResolver::GetTargetsFor(battleController, target, slot, player, enemy,
                                                    true, false);
            abilityInstance->AddTargets(targets);
        }
    } else {
        targets.push_back(slot);
    }
    if (!targets.empty() && !part.sourceAnimation.empty())
        playInSlot(battleController, instance, *abilityInstance, part.sourceAnimation, slot, slot,
                   ABILITY_VFX);
    for (const CardSlotPtr& targetSlot : targets) {
        if (!targetSlot)
            continue;
        // An empty slot is logged here as well, while RunThisAbility logs only slots with a card:
        // an ability can be attached to the slot itself.
        if (!targetSlot->card || !instance.isCardRevealed(targetSlot->card->id))
            instance.log.addTarget(battleController, *abilityInstance, targetSlot.get(), false);
        if (!part.animation.empty())
            playInSlot(battleController, instance, *abilityInstance, part.animation, slot,
                       targetSlot, ABILITY_VFX);
        // Without a handler the log entry and the animation above are still made, but nothing is
        // attached.
        if (!handler)
            continue;
        AbilityInstancePtr copy = handler->AttachAbility(
            battleController, *abilityTemplate, abilityInstance, targetSlot, instance, slot, true);
        // The handler may decline a target by returning null; the other targets are still served.
        if (!copy)
            continue;
        // The copy must not inherit the targets of the original. With an empty list,
        // RunThisAbility searches for targets anew, starting from the slot the copy is attached
        // to.
        copy->targetList.clear();
        // The copy is run through an inserted command and not called directly. Player and enemy
        // are taken from the owner of the target slot, so a copy placed on the opposing side sees
        // the battle from that side.
        if (copy->ability && copy->ability->executionTime == ExecutionTime::IMMEDIATE) {
            GameUser* owner = instance.GetOwnerOfSlot(*targetSlot);
            battleController.InsertCommand(
                battleController.RunSingleAbilityCommand(
                    ExecutionTime::IMMEDIATE, &instance, copy, targetSlot, owner,
                    owner ? instance.GetEnemy(owner) : nullptr, std::nullopt),
                &instance);
        }
    }
}

// Two independent steps: the source card drops the instance only if it carries exactly this one,
// and the targets drop their references by id only when the caller asks for it and passes a list.
// Empty slots are skipped in both.
void AbilityLifeCycleController::RemoveAbilityInstance(const AbilityInstancePtr& ability,
                                                       GameInstance&, const CardSlotPtr& source,
                                                       const SlotList* targets,
                                                       bool removeReferences) {
    if (source && source->card && carries(*source->card, ability.get()))
        source->card->RemoveAttachedAbility(ability.get());
    if (removeReferences && targets)
        for (const CardSlotPtr& target : *targets)
            if (target && target->card)
                target->card->RemoveAbilityReference(ability->id);
}

// Triggers.

void AbilityLifeCycleController::RunAbilitiesIn(BattleContext& battleController, ExecutionTime time,
                                                GameInstance& instance, GameUser* player,
                                                GameUser* enemy, const IdList* onlyForTargets,
                                                bool insertCommands, CommandList* commandsList) {
    // Once validation reports true, no commands are made, neither for the queue nor for the
    // caller's list.
    if (battleController.ValidateGameInstance(&instance, commandsList))
        return;
    if (!player)
        return;
    (void)enemy;
    // With a list given, the commands are only appended to it and insertCommands has no effect;
    // the caller decides where they go. RunDeadAbilities relies on this to keep its steps in one
    // block.
    if (commandsList) {
        appendRunAbilitiesInSlots(battleController, time, instance, player->slots, onlyForTargets,
                                  *commandsList);
        return;
    }
    // Runs for a whole field at most steps of a battle.
    ScratchCommandList<struct RunAbilitiesInSite> commands;
    appendRunAbilitiesInSlots(battleController, time, instance, player->slots, onlyForTargets,
                              *commands);
    // Inserting moves the commands out one by one, while adding hands over the list as a whole.
    if (insertCommands)
        InsertMovedAtHead(battleController, instance, *commands);
    else
        battleController.AddCommand(&*commands, &instance);
}

// Walks the hand slots just as RunAbilitiesIn walks the field, but always hands the commands to
// the battle, as it takes no list.
void AbilityLifeCycleController::RunAbilitiesInHand(BattleContext& battleController,
                                                    ExecutionTime time, GameInstance& instance,
                                                    GameUser* player, GameUser*,
                                                    const IdList* onlyForTargets,
                                                    bool insertCommands) {
    if (battleController.ValidateGameInstance(&instance, nullptr) || !player)
        return;
    AddOrInsert(battleController, instance,
                GetRunAbilitiesInSlotsCommands(battleController, time, instance,
                                               player->cardsInHand, onlyForTargets),
                insertCommands);
}

void AbilityLifeCycleController::RunAbilitiesInVoid(BattleContext& battleController,
                                                    ExecutionTime time, GameInstance& instance,
                                                    GameUser* player, GameUser*,
                                                    const IdList* onlyForTargets,
                                                    bool insertCommands) {
    if (battleController.ValidateGameInstance(&instance, nullptr) || !player)
        return;
    // Cards in the graveyard have no slot, yet commands need one, so each card with an ability for
    // this time gets a fake slot. They are numbered by their place in this list: if only the
    // second and third card qualify, they get 0 and 1.
    SlotList fakes;
    for (const auto& card : player->graveyard)
        if (card && card->hasAbilityWithAnyTime(time))
            fakes.push_back(CardSlot::CreateFakeSlot(static_cast<std::int32_t>(fakes.size()),
                                                     player->userId(), card));
    AddOrInsert(
        battleController, instance,
        GetRunAbilitiesInSlotsCommands(battleController, time, instance, fakes, onlyForTargets),
        insertCommands);
}

CommandList AbilityLifeCycleController::GetRunAbilitiesInSlotsCommands(
    BattleContext& battleController, ExecutionTime time, GameInstance& instance,
    const SlotList& slots, const IdList* onlyForTargets) {
    CommandList commands;
    appendRunAbilitiesInSlots(battleController, time, instance, slots, onlyForTargets, commands);
    return commands;
}

CommandList AbilityLifeCycleController::GetRunAbilitiesInPassiveEquipmentsAndRelics(
    BattleContext& battleController, ExecutionTime time, GameInstance& instance, GameUser* player,
    GameUser* enemy) {
    CommandList commands;
    AppendRunAbilitiesInPassiveEquipmentsAndRelics(battleController, time, instance, player, enemy,
                                                   commands);
    return commands;
}

void AbilityLifeCycleController::AppendRunAbilitiesInPassiveEquipmentsAndRelics(
    BattleContext& battleController, ExecutionTime time, GameInstance& instance, GameUser* player,
    GameUser* enemy, CommandList& out) {
    if (!player)
        return;
    // Equipment comes before relics, and both are appended behind whatever the list already holds.
    appendPassiveEquipmentCommands(battleController, time, instance, player->equipmentSlots, out);
    appendPassiveRelicCommands(battleController, time, instance, player, enemy, player->relicSlots,
                               out);
}

CommandList AbilityLifeCycleController::GetRunPassiveEquipmentAbilitiesCommands(
    BattleContext& battleController, ExecutionTime time, GameInstance& instance,
    const SlotList& slots) {
    CommandList commands;
    appendPassiveEquipmentCommands(battleController, time, instance, slots, commands);
    return commands;
}

// Works on the slots the caller passes in, which need not be all relic slots of the player.
CommandList AbilityLifeCycleController::GetRunPassiveRelicAbilitiesCommands(
    BattleContext& battleController, ExecutionTime time, GameInstance& instance, GameUser* player,
    GameUser* enemy, const SlotList& slots) {
    CommandList commands;
    appendPassiveRelicCommands(battleController, time, instance, player, enemy, slots, commands);
    return commands;
}

// Takes the abilities the castable generates, not those attached to a card in a slot; source only
// tells the commands where they come from.
CommandList AbilityLifeCycleController::GetCastableAbilityCommandsForSlot(
    BattleContext& battleController, ExecutionTime time, GameInstance& instance, GameUser* player,
    GameUser* enemy, const CastableInstance& castable, const CardSlotPtr& source) {
    return GetCommandsForAbilities(castable.generateAbilityInstances(), battleController, time,
                                   instance, player, enemy, source);
}

// Makes one command per ability in the order of the list, without comparing times; an ability that
// does not belong to this time is refused later, in isAbleToRun.
CommandList AbilityLifeCycleController::GetCommandsForAbilities(
    const AbilityInstanceList& attachedAbilities, BattleContext& battleController,
    ExecutionTime time, GameInstance& instance, GameUser* player, GameUser* enemy,
    const CardSlotPtr& source) {
    CommandList commands;
    for (const auto& ability : attachedAbilities)
        commands.push_back(battleController.RunSingleAbilityCommand(
            time, &instance, ability, source, player, enemy, std::nullopt));
    return commands;
}

void AbilityLifeCycleController::AddOrInsert(BattleContext& battleController,
                                             GameInstance& instance, const CommandList& commands,
                                             bool insertCommands) {
    if (insertCommands)
        battleController.InsertCommand(&commands, &instance);
    else
        battleController.AddCommand(&commands, &instance);
}

// Gives the same order as inserting the whole list: for A, B, C it inserts C, then B, then A,
// which leaves A in front. The commands are moved from, so the list must be treated as used up
// afterwards.
void AbilityLifeCycleController::InsertMovedAtHead(BattleContext& battleController,
                                                   GameInstance& instance, CommandList& commands) {
    // From the last, as a list goes in at the head.
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        battleController.InsertCommand(std::move(*it), &instance);
}

// Builds the whole course of a death as one list: pending actions, the card's own death abilities,
// the resolving of the card, then the reactions on both fields. Nothing in the list has run when
// this returns, but the changes to the card's abilities and the removal action take effect at
// once.
void AbilityLifeCycleController::RunDeadAbilities(BattleContext& battleController,
                                                  GameInstance& instance,
                                                  const std::shared_ptr<CardInstanceAttack>& card,
                                                  const CardSlotPtr& cardSlot, GameUser* player,
                                                  GameUser* enemy, CommandList* commandsList) {
    if (!card || !cardSlot)
        return;
    // The owner of the slot decides whose card died; player is only the fallback when the slot has
    // no owner.
    GameUser* owner = instance.GetOwnerOfSlot(*cardSlot);
    if (!owner)
        owner = player;
    if (owner) {
        // The copies must be made before the sort below, so that they are put in order together
        // with the originals.
        const auto champion = owner->champion();
        if (champion && champion->doubleBury)
            card->duplicateAbilitiesWithExecutionTime(ExecutionTime::DEAD);
    }
    card->sortDeadAbilities();
    // Queued before the list is built, so that the removal is already waiting when the first
    // command, which executes the battle actions, has its turn.
    if (auto removal = battleController.createRemoveCardFromSlotAction()) {
        removal->cardId = card->id;
        removal->rebirth = false;
        instance.AddAction(removal);
    }
    // Fixes now who may react: a lane that is empty at this moment gets no command, even if a
    // death ability fills it later. The dead card is taken out so that it does not react to its
    // own death.
    IdList onlyFor = instance.getCardIdsInPlay();
    std::erase(onlyFor, card->id);

    // Makes the two sides differ. If A is passed as player and B as enemy, and the dead card is
    // B's, then B is the owner and the enemy becomes A.
    if (enemy == owner)
        enemy = player;
    // With five slots on each field the reserve comes to 5 + 2 * 10 = 25, so the list does not
    // have to grow while it is filled.
    CommandList list;
    // The five steps of the death itself, then at most one command per field slot for each of the
    // four death times (two on each field).
    list.reserve(5 + 2 * ((owner ? owner->slots.size() : 0) + (enemy ? enemy->slots.size() : 0)));
    list.push_back(battleController.ExecuteBattleActionsCommand(&instance));
    for (ExecutionTime t :
         {ExecutionTime::REMOVED, ExecutionTime::DEAD, ExecutionTime::AFTER_DEATH})
        list.push_back(battleController.RunCardSlotAbilitiesCommand(t, &instance, cardSlot));
    // Read now, because the resolving command runs only after the steps before it, which may
    // change the view. Without a view the place stays empty.
    std::optional<CardViewPlace> place;
    if (battleController.battleView)
        place = battleController.battleView->cardViewPlace(card->id);
    list.push_back(battleController.ResolveDeadCardCommand(owner, card, cardSlot, place));

    // The general reaction comes first, for the owner's field and then the other; after that the
    // owner's side reacts to losing a friend and the other side to losing an enemy. A missing side
    // is skipped inside the call.
    RunAbilitiesIn(battleController, ExecutionTime::ALLY_DEATH_ANY, instance, owner, enemy,
                   &onlyFor, true, &list);
    RunAbilitiesIn(battleController, ExecutionTime::ALLY_DEATH_ANY, instance, enemy, owner,
                   &onlyFor, true, &list);
    RunAbilitiesIn(battleController, ExecutionTime::ALLY_DEATH_FRIENDLY, instance, owner, enemy,
                   &onlyFor, true, &list);
    RunAbilitiesIn(battleController, ExecutionTime::ALLY_DEATH_ENEMY, instance, enemy, owner,
                   &onlyFor, true, &list);

    // With a caller's list the block goes behind what is there; otherwise it is inserted as a
    // whole, which keeps the steps of this death together and in order.
    if (commandsList)
        commandsList->insert(commandsList->end(), list.begin(), list.end());
    else
        battleController.InsertCommand(&list, &instance);
}

}  // namespace qm
