/*
 * Runs one ability against one target slot, keeps its effect on the card there and undoes it when
 * its duration is spent. RunAbilitiesIn drives this: it calls RunAbilityIn and stores the result
 * on a copy made by AttachAbility, or calls RunRestore once currentDuration is 0. What has to be
 * played is added to the GameInstance as actions. Handlers also share the access to card fields by
 * name, and a registry finds the handler for a resolver type.
 */
#include "battle/rules/handlers/ability_handler.h"

#include <map>

#include "battle/rules/context/battle_context.h"
#include "battle/rules/handlers/attached_property_ability_handler.h"
#include "battle/rules/handlers/attack_handler.h"
#include "battle/rules/handlers/custom_ability_handler.h"
#include "battle/rules/handlers/discard_handler.h"
#include "battle/rules/handlers/equipment_handler.h"
#include "battle/rules/handlers/gain_card_handler.h"
#include "battle/rules/handlers/health_handler.h"
#include "battle/rules/handlers/lookup_ability_handler.h"
#include "battle/rules/handlers/peek_handler.h"
#include "battle/rules/handlers/property_ability_handler.h"
#include "battle/rules/handlers/select_card_handler.h"
#include "battle/rules/handlers/string_property_handler.h"
#include "battle/rules/handlers/summon_handler.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* LOG_PREFIX = "AbilityHandler";
}

// The default result is the ability itself: it marks a target card as affected, but being neither
// number nor text it stores no value, and RunAbilitiesIn returns 0.
HandlerResult AbilityHandler::RunAbilityIn(BattleContext&, const CardSlotPtr&, const CardSlotPtr&,
                                           const AbilityTemplate&,
                                           const AbilityInstancePtr& ability, GameInstance&,
                                           ExecutionTime, GameUser*, GameUser*) {
    return ability.get();
}

void AbilityHandler::RunRestore(BattleContext&, const CardSlotPtr&, const AbilityTemplate&,
                                const AbilityInstancePtr&, GameInstance&, ExecutionTime, GameUser*,
                                GameUser*) {}

// `ability` and its definition must exist. A null `target` only logs a warning and is passed on,
// so RunAbilityIn and RunRestore have to cope with it. Returns the number the run gave; 0 can also
// mean a text result, another execution time or an undo.
std::int32_t AbilityHandler::RunAbilitiesIn(BattleContext& battleController,
                                            const CardSlotPtr& source, const CardSlotPtr& target,
                                            const AbilityTemplate& abilityTemplate,
                                            const AbilityInstancePtr& ability,
                                            GameInstance& instance, ExecutionTime time,
                                            GameUser* player, GameUser* enemy) {
    const CardSlotPtr& targetSlot = target;
    if (!target)
        Logger::warn(LOG_PREFIX, "The target is null when running abilities.");
    const Ability& def = *ability->ability;

    // Any duration but 0 is live, negative ones too; the countdown below starts at 1, so it never
    // uses up a negative duration.
    if (ability->currentDuration != 0) {
        if (time != def.executionTime)
            return 0;
        const HandlerResult result = RunAbilityIn(battleController, source, target, abilityTemplate,
                                                  ability, instance, time, player, enemy);
        // Stamped before the target is checked, so a run against an empty slot counts as an
        // execution too.
        ability->lastExecutionTime = battleController.getTimeSinceBattleStarted();
        // Checked after the run, in case the handler took the card off the slot.
        if (!targetSlot || !targetSlot->card)
            return 0;
        const bool hasResult = !std::holds_alternative<std::monostate>(result);
        if (hasResult)
            instance.affectedTargets.push_back(targetSlot);

        // A number is widened to 64 bits, text is kept as it is, and no result becomes -1. Another
        // type, such as the default's ability pointer, leaves the old value alone.
        const auto store = [&result](AbilityInstance& into) {
            if (const auto* n = std::get_if<std::int32_t>(&result))
                into.value.value = std::int64_t{*n};
            else if (const auto* t = std::get_if<std::string>(&result))
                into.value.value = *t;
            else if (std::holds_alternative<std::monostate>(result))
                into.value.value = std::int64_t{-1};
        };
        const CardInstance& card = *targetSlot->card;
        // Nothing is attached when the card already has an instance referring to this id.
        // Otherwise a restorable ability always is; one that is not restorable also needs a
        // template that asks for it and a card not holding this id.
        const bool mustStay = !card.GetAbilityInstanceByReferenceId(ability->id) &&
                              (def.restorable || (abilityTemplate.shouldAttachIfNotRestorable() &&
                                                  !card.GetAbilityInstanceById(ability->id)));
        if (mustStay) {
            if (AbilityInstancePtr copy = AttachAbility(battleController, abilityTemplate, ability,
                                                        targetSlot, instance, source, false)) {
                copy->isAttachedClone = true;
                // The run just made uses up one step: 3 becomes 2, and 1 becomes 0, so the copy's
                // next pass skips the run and reaches the undo check.
                if (copy->currentDuration >= 1)
                    --copy->currentDuration;
                store(*copy);
            }
        } else if (ability->attached) {
            store(*ability);
        }
        const auto* n = std::get_if<std::int32_t>(&result);
        return n ? *n : 0;
    }

    // Reached at duration 0. The execution time is passed on but not compared, so the undo does
    // not wait for the ability's own time.
    if (!def.attachable && def.restorable) {
        RunRestore(battleController, target, abilityTemplate, ability, instance, time, player,
                   enemy);
        if (targetSlot)
            AddUpdateStatus(battleController, instance, ability, targetSlot->card, true);
        else
            Logger::warn(LOG_PREFIX, "The target slot is null, target value: {0}", "(null)");
    }
    return 0;
}

// Gives null silently when there is no template or it names no action, and with a warning when the
// context cannot build the kind.
std::shared_ptr<AbilityAction> AbilityHandler::CreateAction(BattleContext& battleController,
                                                            const AbilityTemplate* abilityTemplate,
                                                            bool restore, GameInstance&,
                                                            const AbilityInstancePtr&) {
    if (!abilityTemplate || !abilityTemplate->action)
        return nullptr;
    // A template without a restoreAction is undone with its ordinary action; the restore flag
    // passed to Init then marks the undo.
    const BattleActionKind kind = restore && abilityTemplate->restoreAction
                                      ? *abilityTemplate->restoreAction
                                      : *abilityTemplate->action;
    auto action = battleController.createAction(kind);
    if (!action)
        Logger::warn(
            LOG_PREFIX,
            "The action could not be created inside the AbilityTemplate for the template [{0}].",
            abilityTemplate->ToString());
    return action;
}

void AbilityHandler::AddAction(BattleContext& battleController, std::int32_t currentValue,
                               const AbilityTemplate* abilityTemplate, bool restore,
                               const CardSlotPtr& target, GameUser* player, GameUser* enemy,
                               GameInstance& instance, const AbilityInstancePtr& abilityInstance) {
    auto action =
        CreateAction(battleController, abilityTemplate, restore, instance, abilityInstance);
    if (!action)
        return;
    // The action is added before Init fills it, so AddAction must not depend on its value, slot or
    // players.
    instance.AddAction(action);
    action->Init(currentValue, abilityTemplate, restore, target, player, enemy, abilityInstance);
}

// Returns the instance that now carries the effect: the new copy, or the held instance it was
// merged into, which the caller then goes on to change. Null means there was no slot or no copy.
AbilityInstancePtr AbilityHandler::AttachAbility(BattleContext& battleController,
                                                 const AbilityTemplate& abilityTemplate,
                                                 const AbilityInstancePtr& abilityInstance,
                                                 const CardSlotPtr& targetSlot,
                                                 GameInstance& instance, const CardSlotPtr&,
                                                 bool assignNewId) {
    if (!targetSlot)
        return nullptr;
    if (targetSlot->card)
        Logger::debug(LOG_PREFIX, "AbilityHandler.AttachAbility - {0} on slot {1}",
                      abilityTemplate.ToString(),
                      targetSlot->card->card ? targetSlot->card->card->name : std::string());
    else
        Logger::debug(LOG_PREFIX, "AbilityHandler.AttachAbility - {0} on slot with card == null",
                      abilityTemplate.ToString());
    AbilityInstancePtr copy = abilityInstance->cloneToAttach(targetSlot.get());
    if (!copy)
        return nullptr;
    if (assignNewId) {
        copy->generateID();
        copy->refId = copy->id;
    }
    // An empty slot takes the copy itself, without stacking and without a status update, which
    // needs a card.
    if (!targetSlot->card) {
        targetSlot->attachAbility(copy);
        return copy;
    }
    CardInstance& card = *targetSlot->card;
    copy->hideInZoomDetails = card.ownsAbilityInstance(*abilityInstance);
    // Only an attached instance that has already executed, with the same template and execution
    // time, absorbs the copy. A second BURN thus merges into one that has run, but gets its own
    // entry beside one still waiting. A merge queues no status update.
    if (abilityStacks(*abilityInstance) && copy->ability) {
        for (const auto& held : card.attachedAbilities) {
            if (held && held->attached && held->IsAlreadyExecuted() &&
                held->ability->executionTime == abilityInstance->ability->executionTime &&
                held->ability->templateName == copy->ability->templateName) {
                held->stackWith(*copy);
                return held;
            }
        }
    }
    card.AddAttachedAbility(copy);
    // The status update only shows a change already written, so the ability has to be on the card
    // first.
    QueueUpdateStatus(battleController, instance, copy, targetSlot->card, false);
    return copy;
}

void AbilityHandler::DetachAbility(const AbilityTemplate& abilityTemplate,
                                   const CardSlotPtr& targetSlot) {
    if (!targetSlot)
        return;
    Logger::debug(this, "Detaching ability {0} from {1}", abilityTemplate.ToString(),
                  targetSlot->ToString());
    // Same split as in AttachAbility: while a card is on the slot, the slot's own abilities are
    // not asked.
    if (targetSlot->card)
        targetSlot->card->RemoveAttachedAbilityByTemplateName(abilityTemplate.name);
    else
        targetSlot->detachAbilities(abilityTemplate.name);
}

// Sets the fields directly instead of calling Init, so the card travels in `card` and no target
// slot is given.
void AbilityHandler::QueueUpdateStatus(BattleContext& battleController, GameInstance& instance,
                                       const AbilityInstancePtr& ability,
                                       const CardInstancePtr& card, bool restore) {
    auto action = battleController.createAction(BattleActionKind::ActionUpdateStatus);
    if (!action)
        return;
    action->abilityInstance = ability;
    action->card = card;
    action->restore = restore;
    instance.AddAction(action);
}

void AbilityHandler::AddUpdateStatus(BattleContext& battleController, GameInstance& instance,
                                     const AbilityInstancePtr& ability, const CardInstancePtr& card,
                                     bool restore) {
    if (!card) {
        Logger::warn(LOG_PREFIX, "The CardInstance was null when executing AddUpdateStatus.");
        return;
    }
    // Exactly one held instance must have this id, special abilities not counted; with none, or
    // with two sharing it, nothing is queued.
    int count = 0;
    for (const auto& held : card->attachedAbilities)
        if (held && !held->specialAbility && held->id == ability->id)
            ++count;
    if (count != 1)
        return;
    const AbilityTemplate* t =
        ability->ability ? AbilityTemplateFactory::GetTemplateByName(ability->ability->templateName)
                         : nullptr;
    // A template whose own action already is the status update gets no second one; without a known
    // template the card decides.
    const bool usesUpdateStatus = t && t->action == BattleActionKind::ActionUpdateStatus;
    if (!usesUpdateStatus && card->ShouldUpdateStatusAfterAbility())
        QueueUpdateStatus(battleController, instance, ability, card, restore);
}

// An attached ability is returned only if this very object is on the card. Otherwise, even when it
// is attached elsewhere, the card is asked for an instance referring to its id.
AbilityInstancePtr AbilityHandler::GetAbilityInstanceOrReferenceOf(
    const AbilityInstancePtr& ability, const CardSlotPtr& targetSlot, GameUser*) {
    if (!ability || !targetSlot || !targetSlot->card)
        return nullptr;
    const CardInstance& card = *targetSlot->card;
    if (ability->attached)
        for (const auto& held : card.attachedAbilities)
            if (held == ability)
                return ability;
    return card.GetAbilityInstanceByReferenceId(ability->id);
}

// Decides whether AttachAbility may merge; an ability without a definition does not stack.
bool AbilityHandler::abilityStacks(const AbilityInstance& abilityInstance) {
    if (!abilityInstance.ability)
        return false;
    const AbilityTemplateName t = abilityInstance.ability->templateName;
    return t == AbilityTemplateName::SUFFER || t == AbilityTemplateName::BURN;
}

std::string AbilityHandler::championName(const GameUser* player) {
    const auto champion = player ? player->champion() : nullptr;
    return champion && champion->card ? champion->card->name : std::string();
}

// Each failure logs a warning and gives an empty reference, so callers have to test for
// std::monostate before using it.
FieldRef AbilityHandler::GetProperty(CardInstance* sourceObject, std::string_view property) {
    if (!sourceObject) {
        Logger::warn(LOG_PREFIX, "The source object to obtain the property is null.");
        return {};
    }
    if (property.empty()) {
        Logger::warn(LOG_PREFIX, "Trying to obtain a property with invalid info.");
        return {};
    }
    FieldRef ref = sourceObject->fieldRef(property);
    if (std::holds_alternative<std::monostate>(ref))
        Logger::warn(LOG_PREFIX, "The property '{0}' was not found.", property);
    return ref;
}

bool AbilityHandler::SetPropertyValue(CardInstance* sourceObject, std::string_view property,
                                      const PropertyValue& value) {
    if (!sourceObject) {
        Logger::warn(LOG_PREFIX, "The source object to obtain the property is null.");
        return false;
    }
    if (property.empty()) {
        Logger::warn(LOG_PREFIX, "Trying to obtain a property with invalid info.");
        return false;
    }
    const FieldRef ref = sourceObject->fieldRef(property);
    if (std::holds_alternative<std::monostate>(ref)) {
        Logger::warn(LOG_PREFIX, "The property '{0}' was not found.", property);
        return false;
    }
    // The exact type picks the writer, so a bool is not taken for the number 0 or 1. The writer
    // answers false when the field cannot take the value.
    const bool written = std::visit(
        [&ref](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                return writeBoolField(ref, v);
            else if constexpr (std::is_same_v<V, std::int64_t>)
                return writeIntField(ref, v);
            else
                return writeTextField(ref, v);
        },
        value);
    if (!written)
        Logger::warn(LOG_PREFIX, "The property '{0}' cannot take that value.", property);
    return written;
}

namespace {

// `owned` keeps the handlers alive; the map and the list hold plain pointers, which stay valid
// when the vector of owners grows.
struct Registry {
    std::map<AbilityHandlerResolverType, AbilityHandler*> handlersMap;
    std::vector<AbilityHandler*> handlersList;
    std::vector<std::unique_ptr<AbilityHandler>> owned;

    template <class H>
    void CreateHandler(AbilityHandlerResolverType type) {
        auto handler = std::make_unique<H>();
        handler->HandlerName = type;
        // The plain pointers are taken before the move below empties `handler`. Registering a type
        // twice would replace its map entry but leave both in the list.
        handlersList.push_back(handler.get());
        handlersMap[type] = handler.get();
        owned.push_back(std::move(handler));
    }

    // The handlers built so far, in type order; the remaining types are answered as missing.
    Registry() {
        using T = AbilityHandlerResolverType;
        CreateHandler<PropertyAbilityHandler>(T::SIMPLE_PROPERTY);
        CreateHandler<AttackHandler>(T::ATTACK_HANDLER);
        CreateHandler<AttachedPropertyAbilityHandler>(T::ATTACHED_ABILITY_PROPERTY);
        CreateHandler<DiscardHandler>(T::DISCARD_HANDLER);
        CreateHandler<FixedPropertyAbilityHandler>(T::FIXED_PROPERTY);
        CreateHandler<SummonHandler>(T::SUMMON_HANDLER);
        CreateHandler<StringPropertyHandler>(T::STRING_HANDLER);
        CreateHandler<HealthHandler>(T::HEALTH_HANDLER);
        CreateHandler<PeekHandler>(T::PEEK_HANDLER);
        CreateHandler<ConjureHandler>(T::CONJURE_HANDLER);
        CreateHandler<EnhancementHandler>(T::ENHANCEMENT_HANDLER);
        CreateHandler<EquipmentHandler>(T::EQUIPMENT_HANDLER);
        CreateHandler<GainCardHandler>(T::GAIN_CARD_HANDLER);
        CreateHandler<LookupAbilityHandler>(T::LOOKUP_HANDLER);
        CreateHandler<CustomAbilityHandler>(T::CUSTOM_HANDLER);
    }
};

// Built once, at the first call, and kept until the program ends, so all battles share the same
// handler objects.
Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

AbilityHandler* AbilityHandlerResolver::GetHandler(AbilityHandlerResolverType type) {
    auto& map = registry().handlersMap;
    const auto it = map.find(type);
    if (it != map.end())
        return it->second;
    // Callers get null for a type without a handler and have to check for it.
    Logger::warn("AbilityHandlerResolver", "Not handler found for handler type [{0}]",
                 enumName(type));
    return nullptr;
}

// The list follows the order of the CreateHandler calls and holds the same pointers that
// GetHandler returns.
const std::vector<AbilityHandler*>& AbilityHandlerResolver::handlers() {
    return registry().handlersList;
}

}  // namespace qm
