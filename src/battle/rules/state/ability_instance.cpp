/*
 * Creates, copies, stacks and serialises the live abilities of a battle. A new instance takes its
 * duration and part of its id from the definition, while the owner's identity is copied in as
 * plain values and can be read without the owner card. Attaching starts from a deep clone whose
 * run state is then reset for the new target. Stacking changes the definition itself and so goes
 * through ownAbility first. Most methods accept an instance without a definition.
 */
#include "battle/rules/state/ability_instance.h"

#include "battle/rules/state/battle_hooks.h"
#include "battle/rules/state/card_instance.h"
#include "core/content/record_json.h"
#include "core/services/logger.h"

namespace qm {

// The JSON type picks the alternative: text stays text, null becomes -1 (not calculated), and the
// rest is read as an integer.
void JsonCodec<AbilityValue>::read(const Json& j, AbilityValue& out) {
    if (j.is_string()) {
        out.value = j.get<std::string>();
    } else if (j.is_null()) {
        out.value = std::int64_t{-1};
    } else {
        std::int64_t v = 0;
        readJson(j, v);
        out.value = v;
    }
}

void JsonCodec<AbilityValue>::write(const AbilityValue& in, Json& out) {
    if (const auto* text = in.text())
        out = *text;
    else
        out = in.integer();
}

// The parameter has been moved from by the time the body runs, so the body reads the member. The
// id needs the definition in place as well.
AbilityInstance::AbilityInstance(std::shared_ptr<Ability> definition)
    : ability(std::move(definition)) {
    generateID();
    if (ability)
        currentDuration = ability->duration;
}

void AbilityInstance::generateID() {
    id = ability ? BattleHooks::nextInstanceId() + std::string(enumName(ability->templateName))
                 : "null";
}

// A card that has an owner of its own passes that owner on, so the ability is credited to the
// origin and not to the card in between. Each text falls back separately, first to the card's
// definition and then to empty.
void AbilityInstance::setOwner(const CardInstance& owner) {
    const Card* def = owner.card.get();
    ownerId = !owner.ownerId.empty() ? owner.ownerId : owner.id;
    ownerName = !owner.ownerName.empty() ? owner.ownerName : (def ? def->name : std::string());
    ownerNameTranslated = !owner.ownerNameTranslated.empty()
                              ? owner.ownerNameTranslated
                              : (def ? def->nameTranslated() : std::string());
    ownerImage = !owner.ownerImageName.empty() ? owner.ownerImageName
                                               : (def ? def->image().value_or("") : std::string());
    // The type must describe the same card as ownerId. With neither an owner nor a definition the
    // earlier type stays.
    if (!owner.ownerId.empty())
        ownerType = owner.ownerType;
    else if (def)
        ownerType = def->cardType;
}

void AbilityInstance::setOwner(const AbilityInstance& fromAbility) {
    ownerId = fromAbility.ownerId;
    ownerName = fromAbility.ownerName;
    ownerNameTranslated = fromAbility.ownerNameTranslated;
    ownerImage = fromAbility.ownerImage;
    ownerType = fromAbility.ownerType;
}

void AbilityInstance::AddTargets(const std::vector<std::string>& targets) {
    targetList.insert(targetList.end(), targets.begin(), targets.end());
}

void AbilityInstance::AddTarget(std::string_view target) {
    if (!target.empty())
        targetList.emplace_back(target);
}

void AbilityInstance::AddTargets(const std::vector<CardSlotPtr>& targets) {
    for (const auto& slot : targets)
        AddTarget(slot.get());
}

// Stores the id of the card, not of the slot; a null or empty slot adds nothing, which the list
// overload above relies on.
void AbilityInstance::AddTarget(const CardSlot* target) {
    if (target && target->card)
        targetList.push_back(target->card->id);
}

void AbilityInstance::decreaseDuration() {
    // Stops at 0 and leaves a negative duration as it is.
    if (currentDuration > 0)
        --currentDuration;
}

std::shared_ptr<AbilityInstance> AbilityInstance::DeepClone() const {
    CopyContext context;
    return copyConstructed(*this, context);
}

// Makes the copy that sits on a target: refId leads back to this instance, and the only stored
// target is the card in the given slot.
std::shared_ptr<AbilityInstance> AbilityInstance::cloneToAttach(const CardSlot* targetSlot) const {
    auto copy = DeepClone();
    if (copy->ability) {
        copy->ability->attachable.reset();
        // Starts the full duration again: a source with 1 of 3 left yields a copy with 3.
        copy->currentDuration = copy->ability->duration;
    }
    copy->specialAbility = false;
    copy->attached = true;
    copy->refId = id;
    copy->isDoubledAbility = false;
    copy->ableToRestore = copy->ability && copy->ability->restorable;
    // Must come before AddTarget, or the copy would keep the targets of its source.
    copy->targetList.clear();
    copy->AddTarget(targetSlot);
    return copy;
}

// Needs a definition to be present. Fetch the reference anew for each change, since a call may
// replace the object behind it.
Ability& AbilityInstance::ownAbility() {
    if (ability->sharedByCopies())
        ability = std::make_shared<Ability>(deepCopy(*ability));
    return *ability;
}

// Adds the other's costs to this one: 1 to 2 stacked with 2 to 3 gives 3 to 5. The count goes up
// by one even when a definition is absent.
void AbilityInstance::stackWith(const AbilityInstance& other) {
    if (ability && other.ability) {
        Ability& own = ownAbility();
        own.costFrom += other.ability->costFrom;
        own.costTo += other.ability->costTo;
    }
    ++stackedAbilities;
}

std::string AbilityInstance::description() const {
    if (!ability)
        return {};
    return attached ? ability->descriptionAttached() : ability->descriptionBase();
}

bool AbilityInstance::showInDetailBox() const {
    return ability && ability->showInDetailBox() && !description().empty();
}

bool AbilityInstance::showInZoomDetails(const CardInstance& owner) const {
    if (hideInZoomDetails || !attached || !showInDetailBox())
        return false;
    const auto t = ability->templateName;
    // Mana cost changes are left out once the owner is in play; other attached abilities still
    // show.
    return !(owner.inPlay && (t == AbilityTemplateName::REDUCE_MANA_COST ||
                              t == AbilityTemplateName::INCREASE_MANA_COST));
}

bool AbilityInstance::shouldAddLogEntryTarget() const {
    if (!ability)
        return true;
    const auto t = ability->templateName;
    if (t != AbilityTemplateName::MORPH_ADD && t != AbilityTemplateName::MORPH_DELETE)
        return true;
    // Of the morph abilities only those with one of these words in the name get a target entry in
    // the log.
    return ability->name.find("Loyal") != std::string::npos ||
           ability->name.find("Vast") != std::string::npos;
}

const std::vector<std::string>& AbilityInstance::getKeywords() {
    // Tests whether the list was ever built, not whether it is empty, so a text without keywords
    // is also scanned only once. A later change of the description shows up only after
    // cachedKeywords is reset.
    if (!cachedKeywords) {
        cachedKeywords.emplace();
        BattleHooks::addKeywords(*cachedKeywords, description());
    }
    return *cachedKeywords;
}

const FieldTable& AbilityInstance::fieldTable() {
    static AbilityInstance sample;
    return fieldTableOf(sample);
}

}  // namespace qm
