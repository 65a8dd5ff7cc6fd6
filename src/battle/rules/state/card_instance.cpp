/*
 * Implements what card instances in a battle share: building them from definitions, searching and
 * editing their abilities, tracking their owner and copying them. Most queries walk
 * attachedAbilities in list order and step over null entries. Copies go through copyCardInstance,
 * which copies fields directly when the source's class is the one its definition's card type calls
 * for, and otherwise writes the source to JSON and reads it into the class that the type names.
 * The CopyContext handed along lets a card reached twice within one copy stay a single card.
 */
#include "battle/rules/state/card_instance.h"

#include <algorithm>
#include <typeinfo>

#include "battle/rules/state/battle_definitions.h"
#include "battle/rules/state/battle_hooks.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/attack_card.h"
#include "core/content/card_services.h"
#include "core/content/champion.h"
#include "core/content/record_json.h"
#include "core/content/relic.h"
#include "core/services/logger.h"

namespace qm {

QM_RECORD_DEFINE(CardInstance)
void JsonCodec<AnyJsonValue>::read(const Json& j, AnyJsonValue& out) {
    out.value = j;
}

void JsonCodec<AnyJsonValue>::write(const AnyJsonValue& in, Json& out) {
    out = in.value.tree();
}

// Null means that nothing is stored under the key. The pointer leads into the map, so it must not
// be kept past a clearing of that key.
const std::vector<LookupValue>* CardLookupValues::GetValues(const std::string& key) const {
    const auto it = lookupValues.find(key);
    return it == lookupValues.end() ? nullptr : &it->second;
}

ChampionInstanceData::ChampionInstanceData(std::string uuid, const Champion& champion,
                                           std::int32_t championLevel,
                                           const std::vector<std::shared_ptr<Relic>>& relicList)
    : CardInstanceData(std::move(uuid), champion),
      level(championLevel),
      strength(champion.strength),
      health(champion.health) {
    const auto unlocked = CardServices::ascension().bloodAbilitiesAtLevel(championLevel);
    // A missing or negative unlock count becomes 0, which locks every equipment entry.
    const std::size_t open = static_cast<std::size_t>(std::max(0, unlocked.value_or(0)));
    for (std::size_t i = 0; i < champion.equipments.size(); ++i) {
        const auto& entry = champion.equipments[i];
        const auto definition = entry ? entry->refEquipment() : nullptr;
        // An entry without a definition still gets a record with an instance id and a lock flag,
        // so positions here keep matching champion.equipments.
        EquipmentInstanceData data;
        data.instanceId = BattleHooks::nextInstanceId();
        if (definition) {
            data.id = definition->idString;
            data.name = definition->name;
        }
        // With open = 2, entries 0 and 1 are unlocked and entry 2 onwards is locked.
        data.locked = i >= open;
        equipments.push_back(std::move(data));
    }
    // Relics draw their ids after all the equipment, so a counting id source numbers the equipment
    // first. Null relics are skipped and use up no id.
    for (const auto& relic : relicList)
        if (relic)
            relics.emplace_back(BattleHooks::nextInstanceId(), *relic);
}

std::string StatusAttached::ToString() const {
    std::string type(enumName(templateType));
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return "StatusAttached:\tType: " + type + "\tLabel: " + label;
}

std::string CardInstance::ToString() const {
    return (card ? card->name : std::string()) + " (" + id + ")";
}

CardInstancePtr CardInstance::DeepClone() const {
    if (!card || (card->cardType != CardType::CHAMPION && card->cardType != CardType::ALLY &&
                  card->cardType != CardType::SPELL))
        return nullptr;
    // Each call has a fresh context, so two clones of one card never share copies through it.
    // Passing false lets the definition's card type, not the class of this object, decide what is
    // built.
    CopyContext context;
    return copyCardInstance(*this, false, context);
}

std::shared_ptr<Ability> CardInstance::getFirstAbility() const {
    if (!card || card->abilities.empty())
        return nullptr;
    return card->abilities.front();
}

void CardInstance::UpdateFromCardData() {
    if (card) {
        manaCost = card->mana;
        bloodCost = card->blood;
        specification = card->specification;
        descriptionLong = card->abilityDescriptionLong();
    } else {
        manaCost = 0;
        bloodCost = 0;
        specification.clear();
        descriptionLong.clear();
    }
}

// The class of the definition decides here, not its cardType: anything that is not an AttackCard,
// a missing card included, gives 0.
std::int32_t CardInstance::LoadMaxHealth() const {
    const auto* attack = dynamic_cast<const AttackCard*>(card.get());
    return attack ? attack->health : 0;
}

std::int32_t CardInstance::LoadStrength() const {
    const auto* attack = dynamic_cast<const AttackCard*>(card.get());
    return attack ? attack->strength : 0;
}

std::vector<std::string> CardInstance::getStartingKeywords() const {
    return card ? card->getKeywords() : std::vector<std::string>();
}

void CardInstance::loadKeywords() {
    if (cachedKeywords)
        return;
    // Engaging the optional before the scan marks the work as done even if no keyword turns up, so
    // a card without keywords is not scanned again until clearDescriptionCache resets it.
    cachedKeywords.emplace();
    for (const auto& word : getStartingKeywords())
        BattleHooks::addKeywords(*cachedKeywords, word);
}

std::vector<std::string> CardInstance::getKeywords() {
    loadKeywords();
    // Ability keywords go into a copy on each call. Added to the cache, they would still be
    // reported after their ability had left the card.
    std::vector<std::string> keywords = *cachedKeywords;
    for (const auto& instance : attachedAbilities)
        if (instance && instance->showInZoomDetails(*this))
            for (const auto& word : instance->getKeywords())
                BattleHooks::addKeywords(keywords, word);
    return keywords;
}

// A case-sensitive substring test, so an empty specification gives true.
bool CardInstance::HasCorruptActive() const {
    return specification.find("Loyal") == std::string::npos;
}

CardInstancePtr CardInstance::BuildCardInstance(const std::string& uuid, const Card& sourceCard,
                                                bool inGraveyard) {
    CardInstancePtr made;
    switch (sourceCard.cardType) {
        case CardType::SPELL:
            made = CardInstanceSpell::BuildNew(uuid, sourceCard);
            break;
        case CardType::CHAMPION:
            made = std::make_shared<CardInstanceChampion>();
            break;
        case CardType::ALLY:
            made = CardInstanceAlly::BuildNew(uuid, sourceCard);
            break;
        case CardType::EQUIPMENT:
            // The class of sourceCard has to agree with its cardType. If the cast fails, made
            // stays null and the caller gets null rather than a half-built instance; relics below
            // work the same way.
            if (const auto* equipment = dynamic_cast<const Equipment*>(&sourceCard))
                made = std::make_shared<EquipmentInstance>(*equipment, uuid);
            break;
        case CardType::RELIC:
            if (const auto* relic = dynamic_cast<const Relic*>(&sourceCard)) {
                auto instance = std::make_shared<RelicInstance>(*relic);
                // The constructor used here takes no uuid, so the id is assigned afterwards.
                instance->id = uuid;
                made = instance;
            }
            break;
    }
    if (!made)
        return nullptr;
    // Both flags are set together, so a card built in the graveyard also counts as having been
    // there once it leaves.
    made->inGraveyard = inGraveyard;
    made->wasInGraveyard = inGraveyard;
    return made;
}

void CardInstance::copyBasicFields(CardInstance& copy) const {
    copy.id = id;
    copy.card = card ? battleDefinition(*card) : nullptr;
    // UpdateFromCardData is virtual and runs on the copy, so the copy's own kind fills in what it
    // derives from the definition, with the level at 1. It needs card to be set already, or it
    // would zero the costs. The assignments after it then restore the source's current values: a
    // card whose cost went from 5 to 3 copies with manaCost 3, whereas updating last would bring
    // back 5.
    copy.currentLevel = 1;
    copy.UpdateFromCardData();
    copy.specification = specification;
    copy.descriptionLong = descriptionLong;
    copy.currentLevel = currentLevel;
    copy.manaCost = manaCost;
    copy.bloodCost = bloodCost;
    copy.discardProtected = discardProtected;
}

namespace {

// New instances of `abilities` owned by `owner`, appended to `list`. The owner's names and image
// are looked up once: each instance after the first takes them from the first.
void appendOwned(AbilityInstanceList& list, const AbilityList& abilities, const CardInstance& owner,
                 bool special) {
    // abilities.size() is the final size only when the list starts out empty; on a filled list it
    // would leave out the entries already there.
    if (list.empty())
        list.reserve(abilities.size());
    const AbilityInstance* first = nullptr;
    for (const auto& ability : abilities) {
        auto instance = std::make_shared<AbilityInstance>(ability);
        if (special) {
            instance->specialAbility = true;
            instance->level = 1;
        }
        if (first) {
            instance->setOwner(*first);
        } else {
            instance->setOwner(owner);
            // The raw pointer stays valid while the list grows, because the vector moves its
            // shared pointers and not the instances they hold.
            first = instance.get();
        }
        list.push_back(std::move(instance));
    }
}

}  // namespace

AbilityInstanceList CardInstance::generateAbilityInstances() const {
    AbilityInstanceList list;
    if (card)
        appendOwned(list, card->abilities, *this, false);
    return list;
}

// Unlike generateAbilityInstances, which returns a separate list and leaves the card as it was,
// this appends to the card itself and marks the new instances as special, at level 1.
void CardInstance::AddAbilityInstances(const AbilityList& abilityList) {
    appendOwned(attachedAbilities, abilityList, *this, true);
}

// Appends the pointers themselves, so the card shares these instances with the caller. The
// argument must not be this card's own attachedAbilities, since inserting a vector's own range
// into itself is undefined.
void CardInstance::AddAttachedAbilities(const AbilityInstanceList& copies) {
    attachedAbilities.insert(attachedAbilities.end(), copies.begin(), copies.end());
}

// Matches by address, so a clone with equal fields stays on the card. Nothing happens if the
// instance is not in the list.
void CardInstance::RemoveAttachedAbility(const AbilityInstance* abilityInstance) {
    const auto it = std::find_if(
        attachedAbilities.begin(), attachedAbilities.end(),
        [abilityInstance](const AbilityInstancePtr& a) { return a.get() == abilityInstance; });
    if (it != attachedAbilities.end())
        attachedAbilities.erase(it);
}

// Removes every match, and query never sees a null entry. It must not change this card's ability
// list, which is being compacted while it runs.
void CardInstance::RemoveAttachedAbilities(
    const std::function<bool(const AbilityInstance&)>& query) {
    std::erase_if(attachedAbilities, [&](const AbilityInstancePtr& a) { return a && query(*a); });
}

// Removes the first match only; further instances with the same refId stay.
void CardInstance::RemoveAbilityReference(std::string_view refId) {
    const auto it =
        std::find_if(attachedAbilities.begin(), attachedAbilities.end(),
                     [refId](const AbilityInstancePtr& a) { return a && a->refId == refId; });
    if (it != attachedAbilities.end())
        attachedAbilities.erase(it);
}

bool CardInstance::RemoveAttachedAbilityByTemplateName(AbilityTemplateName templateName) {
    // All matches go in one pass, and the result tells whether there was at least one. An
    // attachable ability with attached == false survives, the same ability with attached == true
    // is removed, and one that is not attachable is removed either way.
    return std::erase_if(attachedAbilities, [templateName](const AbilityInstancePtr& a) {
               if (!a || !a->ability || a->ability->templateName != templateName)
                   return false;
               // The card's own attachable ability stays until it is attached somewhere.
               return a->attached || !a->ability->attachable;
           }) > 0;
}

void CardInstance::putAbilitiesAtTheEnd(AbilityTemplateName templateName) {
    // Entries for which the predicate is true move to the front, hence the negation. The partition
    // is stable, so both groups keep their relative order.
    std::stable_partition(attachedAbilities.begin(), attachedAbilities.end(),
                          [templateName](const AbilityInstancePtr& a) {
                              return !(a && a->ability && a->ability->templateName == templateName);
                          });
}

// The order of the calls decides the result, as the last template moved ends up last. [TRANSFORM,
// DAMAGE, REBIRTH] is unchanged by the first call and becomes [DAMAGE, REBIRTH, TRANSFORM] after
// the second.
void CardInstance::sortDeadAbilities() {
    putAbilitiesAtTheEnd(AbilityTemplateName::REBIRTH);
    putAbilitiesAtTheEnd(AbilityTemplateName::TRANSFORM);
}

namespace {

// The common search behind the lookups below: list order decides between several matches, and null
// entries never reach pred. Predicates still have to check a.ability themselves, as an instance
// may lack a definition.
template <class Pred>
AbilityInstancePtr firstWhere(const AbilityInstanceList& list, Pred pred) {
    for (const auto& a : list)
        if (a && pred(*a))
            return a;
    return nullptr;
}

bool hasTemplate(const AbilityInstance& a, AbilityTemplateName t) {
    return a.ability && a.ability->templateName == t;
}

}  // namespace

AbilityInstancePtr CardInstance::GetAbilityInstanceByReferenceId(std::string_view refId) const {
    return firstWhere(attachedAbilities,
                      [refId](const AbilityInstance& a) { return a.refId == refId; });
}

AbilityInstancePtr CardInstance::GetAbilityInstanceById(std::string_view instanceId) const {
    return firstWhere(attachedAbilities,
                      [instanceId](const AbilityInstance& a) { return a.id == instanceId; });
}

AbilityInstancePtr CardInstance::GetAbilityInstanceByName(std::string_view abilityName) const {
    return firstWhere(attachedAbilities, [abilityName](const AbilityInstance& a) {
        return a.ability && a.ability->name == abilityName;
    });
}

AbilityInstancePtr CardInstance::GetAbilityByTemplate(AbilityTemplateName templateName) const {
    return firstWhere(attachedAbilities, [templateName](const AbilityInstance& a) {
        return hasTemplate(a, templateName);
    });
}

// Compares the executionTime field itself, whereas hasAbilityWithMainTime asks the ability's
// getMainTime().
AbilityInstancePtr CardInstance::GetAbilityByExecutionTime(ExecutionTime when) const {
    return firstWhere(attachedAbilities, [when](const AbilityInstance& a) {
        return a.ability && a.ability->executionTime == when;
    });
}

AbilityInstancePtr CardInstance::GetAbilityInstanceByNameAndExecutionTime(
    ExecutionTime when, std::string_view abilityName) const {
    return firstWhere(attachedAbilities, [&](const AbilityInstance& a) {
        return a.ability && a.ability->executionTime == when && a.ability->name == abilityName;
    });
}

// Counts only instances whose attached flag is set. GetAbilityByTemplate accepts the card's own
// abilities as well.
AbilityInstanceList CardInstance::getAttachedAbilitiesWithTemplate(
    AbilityTemplateName templateName) const {
    AbilityInstanceList found;
    for (const auto& a : attachedAbilities)
        if (a && a->attached && hasTemplate(*a, templateName))
            found.push_back(a);
    return found;
}

AbilityInstancePtr CardInstance::getAttachedAbilityWithTemplate(
    AbilityTemplateName templateName) const {
    return firstWhere(attachedAbilities, [templateName](const AbilityInstance& a) {
        return a.attached && hasTemplate(a, templateName);
    });
}

bool CardInstance::HasAbility(const std::vector<std::string>& abilityNames) const {
    return firstWhere(attachedAbilities, [&](const AbilityInstance& a) {
               return a.ability && std::find(abilityNames.begin(), abilityNames.end(),
                                             a.ability->name) != abilityNames.end();
           }) != nullptr;
}

bool CardInstance::HasAbilityAtExecutionTime(ExecutionTime when,
                                             const std::vector<std::string>& abilityNames) const {
    // An empty name list means any name here, while HasAbility returns false for one. With names
    // given, time and name must match on the same instance, not on two different ones.
    if (abilityNames.empty())
        return firstWhere(attachedAbilities, [when](const AbilityInstance& a) {
                   return a.ability && a.ability->executionTime == when;
               }) != nullptr;
    return firstWhere(attachedAbilities, [&](const AbilityInstance& a) {
               return a.ability && a.ability->executionTime == when &&
                      std::find(abilityNames.begin(), abilityNames.end(), a.ability->name) !=
                          abilityNames.end();
           }) != nullptr;
}

bool CardInstance::HasAbilityTemplate(const std::vector<AbilityTemplateName>& templateNames) const {
    return firstWhere(attachedAbilities, [&](const AbilityInstance& a) {
               return a.ability && std::find(templateNames.begin(), templateNames.end(),
                                             a.ability->templateName) != templateNames.end();
           }) != nullptr;
}

bool CardInstance::hasAbilityWithMainTime(ExecutionTime time) const {
    return firstWhere(attachedAbilities, [time](const AbilityInstance& a) {
               return a.ability && a.ability->getMainTime() == time;
           }) != nullptr;
}

bool CardInstance::hasAbilityWithAnyTime(ExecutionTime time) const {
    return firstWhere(attachedAbilities, [time](const AbilityInstance& a) {
               return a.ability && a.ability->HasAnyTime(time);
           }) != nullptr;
}

bool CardInstance::hasAbilityWithMainTarget(TargetAreaType targetArea) const {
    return firstWhere(attachedAbilities, [targetArea](const AbilityInstance& a) {
               const Target* target = a.ability ? a.ability->getMainTarget() : nullptr;
               return target && target->targetArea == targetArea;
           }) != nullptr;
}

bool CardInstance::hasOnDrawEffect() const {
    // Where the card lies decides which times count: in the graveyard a plain SURFACE ability is
    // ignored, and elsewhere the two void times are.
    if (inGraveyard)
        return hasAbilityWithMainTime(ExecutionTime::SURFACE_VOID) ||
               hasAbilityWithAnyTime(ExecutionTime::CARD_EXIT_VOID);
    return hasAbilityWithMainTime(ExecutionTime::SURFACE);
}

bool CardInstance::hasSuffer() const {
    return firstWhere(attachedAbilities, [](const AbilityInstance& a) {
               // hasTemplate has to come first, as it also establishes that a.ability is not null.
               return hasTemplate(a, AbilityTemplateName::SUFFER) && !a.ability->attachable;
           }) != nullptr;
}

// Tries three tests in turn: the very instance in the list, then the owner id, then an equal
// ability in the definition. A non-empty ownerId settles the matter even when it differs, so
// another card's ability is not claimed just because both definitions contain the same one.
bool CardInstance::ownsAbilityInstance(const AbilityInstance& abilityInstance) const {
    if (std::any_of(attachedAbilities.begin(), attachedAbilities.end(),
                    [&](const AbilityInstancePtr& a) { return a.get() == &abilityInstance; }))
        return true;
    if (!abilityInstance.ownerId.empty())
        return abilityInstance.ownerId == id;
    if (!card || !abilityInstance.ability)
        return false;
    return std::any_of(card->abilities.begin(), card->abilities.end(),
                       [&](const std::shared_ptr<Ability>& ability) {
                           return ability && ability->isTheSame(*abilityInstance.ability);
                       });
}

// Picks the abilities to double: those whose main time is the given one and that have not been
// executed yet. REBIRTH, TRANSFORM and SPEED are left out whatever their time. The card itself is
// not changed.
AbilityInstanceList CardInstance::copyAbilitiesWithExecutionTime(ExecutionTime time) const {
    AbilityInstanceList copies;
    for (const auto& a : attachedAbilities) {
        if (!a || !a->ability)
            continue;
        const auto t = a->ability->templateName;
        if (t == AbilityTemplateName::REBIRTH || t == AbilityTemplateName::TRANSFORM)
            continue;
        if (a->IsAlreadyExecuted() || a->ability->getMainTime() != time)
            continue;
        if (t == AbilityTemplateName::SPEED)
            continue;
        Logger::debug(this, "Copying ability {0} in {1}", a->ToString(), ToString());
        auto copy = a->DeepClone();
        copy->isDoubledAbility = true;
        // The copy needs an id of its own, or GetAbilityInstanceById could not tell it from its
        // source.
        copy->generateID();
        copies.push_back(std::move(copy));
    }
    return copies;
}

void CardInstance::duplicateAbilitiesWithExecutionTime(ExecutionTime time) {
    // The copies are gathered in a separate list before any is appended, so the loop never walks a
    // vector that is growing and no copy is copied in turn.
    AddAttachedAbilities(copyAbilitiesWithExecutionTime(time));
}

std::string CardInstance::DebugGetAbilityNames() const {
    std::string out;
    for (const auto& a : attachedAbilities) {
        if (!a)
            continue;
        if (!out.empty())
            out += ",";
        // Marks attached abilities: an attached A followed by the card's own B gives "+A,B".
        if (a->attached)
            out += "+";
        out += a->ToString();
    }
    return out;
}

std::string CardInstance::DebugGetAttachedAbilityNames() const {
    std::string out;
    for (const auto& a : attachedAbilities) {
        if (!a || !a->attached)
            continue;
        if (!out.empty())
            out += ",";
        out += a->ToString();
    }
    return out;
}

// A substring test: "Elf" is also found in "Elfin", and an empty spec matches any card.
bool CardInstance::HasSpecification(std::string_view spec) const {
    return specification.find(spec) != std::string::npos;
}

// A card without a definition that is not auto-targeting gets the arrow, because only a known ally
// is excluded.
bool CardInstance::useArrowPointer() const {
    if (isAutoTarget())
        return false;
    return !(card && card->cardType == CardType::ALLY);
}

bool CardInstance::ShouldUpdateStatusAfterAbility() const {
    // Relies on the order of the CardType enumerators: those declared before EQUIPMENT qualify.
    // Reordering the enum or inserting a type changes the answer.
    return card && static_cast<int>(card->cardType) < static_cast<int>(CardType::EQUIPMENT);
}

void CardInstance::setOwner(const AbilityInstance& abilityInstance) {
    // The four owner fields change together and only when the ability names an owner, so an
    // unnamed one leaves the card's earlier owner in place. The image is judged separately below.
    if (!abilityInstance.ownerName.empty()) {
        ownerId = abilityInstance.ownerId;
        ownerType = abilityInstance.ownerType;
        ownerName = abilityInstance.ownerName;
        ownerNameTranslated = abilityInstance.ownerNameTranslated;
    }
    if (!abilityInstance.ownerImage.empty())
        ownerImageName = abilityInstance.ownerImage;
}

void CardInstance::setOwner(const CardInstance& cardInstance) {
    ownerId = cardInstance.id;
    if (const Card* def = cardInstance.card.get()) {
        ownerName = def->name;
        ownerNameTranslated = def->nameTranslated();
        // A definition without an image clears the earlier one, unlike the overload above, which
        // keeps it.
        ownerImageName = def->image().value_or("");
        ownerType = def->cardType;
    }
}

const std::vector<LookupValue>* CardInstance::GetLookupValues(const std::string& key) const {
    if (key.empty() || !lookupValues)
        return nullptr;
    return lookupValues->GetValues(key);
}

void CardInstance::AddLookupValue(const std::string& key, std::optional<LookupValue> value) {
    if (key.empty() || !value)
        return;
    // The store is created with the first value, so a null lookupValues simply means that none was
    // added yet.
    if (!lookupValues)
        lookupValues = std::make_shared<CardLookupValues>();
    // Logged before the value is moved into the store below, after which it could no longer be
    // printed.
    Logger::debug(this, "Lookup value {0} key {1} added to {2}", value->value.tree().dump(), key,
                  ToString());
    lookupValues->AddValue(key, std::move(*value));
}

void CardInstance::ClearLookupValues(const std::string& key) {
    if (lookupValues)
        lookupValues->ClearLookupValues(key);
}

// Only chooses and default-builds the class; the fields are left to be read afterwards. Input that
// is not an object throws, while an object without a card type string, or with one not listed
// here, gives null.
std::unique_ptr<CardInstance> JsonFactory<CardInstance>::create(const Json& j) {
    if (!j.is_object())
        detail::throwWrongType("an object", j);
    const Json* cardJson = jsonMember(j, "card");
    const std::string* type = cardJson ? jsonString(*cardJson, "cardType") : nullptr;
    if (!type)
        return nullptr;
    if (*type == "CHAMPION")
        return std::make_unique<CardInstanceChampion>();
    if (*type == "ALLY")
        return std::make_unique<CardInstanceAlly>();
    if (*type == "SPELL")
        return std::make_unique<CardInstanceSpell>();
    if (*type == "EQUIPMENT")
        return std::make_unique<EquipmentInstance>();
    if (*type == "RELIC")
        return std::make_unique<RelicInstance>();
    return nullptr;
}

namespace {

// The class of newCardInstanceOfType(definition); void for none. Each case is a named value,
// as the reader requires of a kind; any other value builds none.
const std::type_info& kindBuiltFor(const Card* definition) {
    if (!definition)
        return typeid(void);
    switch (definition->cardType) {
        case CardType::CHAMPION:
            return typeid(CardInstanceChampion);
        case CardType::ALLY:
            return typeid(CardInstanceAlly);
        case CardType::SPELL:
            return typeid(CardInstanceSpell);
        case CardType::EQUIPMENT:
            return typeid(EquipmentInstance);
        case CardType::RELIC:
            return typeid(RelicInstance);
    }
    return typeid(void);
}

}  // namespace

std::shared_ptr<CardInstance> newCardInstanceOfType(const Card* definition) {
    if (!definition)
        return nullptr;
    // As the reader: only a type written by name picks a kind.
    if (enumName(definition->cardType).empty())
        return nullptr;
    switch (definition->cardType) {
        case CardType::CHAMPION:
            return std::make_shared<CardInstanceChampion>();
        case CardType::ALLY:
            return std::make_shared<CardInstanceAlly>();
        case CardType::SPELL:
            return std::make_shared<CardInstanceSpell>();
        case CardType::EQUIPMENT:
            return std::make_shared<EquipmentInstance>();
        case CardType::RELIC:
            return std::make_shared<RelicInstance>();
    }
    return nullptr;
}

namespace {

template <class Kind>
bool copyCardKind(const Card& source, Card& made, CopyContext& context) {
    // Demands the exact class, as a subclass copied as Kind would lose its own fields. The
    // static_cast of made below is valid only because the caller has already checked that made and
    // source have the same class.
    if (typeid(source) != typeid(Kind))
        return false;
    copyRecordExact(static_cast<const Kind&>(source), static_cast<Kind&>(made), context);
    return true;
}

}  // namespace

std::shared_ptr<Card> CopyHooks<Card>::clone(const Card& source, CopyContext& context) {
    const auto name = enumName(source.cardType);
    // A minimal object holding just the card type goes through the JSON factory, so the copy gets
    // the class that reading the card would give it. A value without an enum name is passed as its
    // number.
    const Json probe = name.empty() ? Json{{"cardType", static_cast<int>(source.cardType)}}
                                    : Json{{"cardType", std::string(name)}};
    std::shared_ptr<Card> made = JsonFactory<Card>::create(probe);
    if (!made)
        return nullptr;
    const Card& madeCard = *made;
    // Champions, allies and spells of the expected class are copied field by field. Everything
    // else falls through to the JSON round trip below, which carries over only what the JSON form
    // holds.
    if (typeid(madeCard) == typeid(source) &&
        (copyCardKind<Champion>(source, *made, context) ||
         copyCardKind<Ally>(source, *made, context) || copyCardKind<Spell>(source, *made, context)))
        return made;
    Json j;
    source.qmWriteJson(j);
    made->qmReadJson(j);
    return made;
}

std::shared_ptr<CardInstance> copyCardInstance(const CardInstance& source, bool asStaticKind,
                                               CopyContext& context) {
    // With sharing on, a card met again returns its first copy, so two references to one card in
    // the source become two references to one card in the copy.
    if (context.shareCards)
        if (const auto* copied = context.cards.find(&source))
            return *copied;
    std::shared_ptr<CardInstance> made;
    // asStaticKind is set when the caller asked for a concrete class, which is then kept whatever
    // the definition says. Otherwise class and definition must agree. A CardInstanceAlly whose
    // definition now has type SPELL fails the comparison and is rebuilt through JSON as a
    // CardInstanceSpell; with no definition or an unnamed type, made stays null.
    if (asStaticKind || typeid(source) == kindBuiltFor(source.card.get())) {
        made = source.copyOfSameKind(context);
    } else if ((made = newCardInstanceOfType(source.card.get()))) {
        Json j;
        source.qmWriteJson(j);
        made->qmReadJson(j);
    }
    if (context.shareCards)
        context.cards.add(&source, made);
    return made;
}

}  // namespace qm
