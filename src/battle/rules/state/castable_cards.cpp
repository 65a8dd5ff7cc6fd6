/*
 * Builds, clones and relinks the cards that are cast or activated. Each instance takes its
 * definition from battleDefinition and reads its costs and abilities from that result. Equipment
 * and relics hold the definition twice, as a typed pointer and as the general card pointer, and
 * relink keeps the two on one object.
 */
#include "battle/rules/state/castable_cards.h"

#include "battle/rules/state/battle_definitions.h"
#include "core/content/castable_card.h"
#include "core/content/record_json.h"

namespace qm {

QM_BATTLE_CARD_BASE_DEFINE(CastableInstance)
QM_BATTLE_CARD_DEFINE(CardInstanceSpell)
QM_BATTLE_CARD_DEFINE(EquipmentInstance)
QM_BATTLE_CARD_DEFINE(RelicInstance)

bool CastableInstance::isAutoTarget() const {
    return CastableCard::hasAutoTarget(card.get());
}

std::shared_ptr<CardInstanceSpell> CardInstanceSpell::BuildNew(const std::string& uuid,
                                                               const Card& spell) {
    auto def = battleDefinition(spell);
    auto instance = std::make_shared<CardInstanceSpell>();
    // The id, definition and level are in place before the update and the abilities, which are
    // taken from def and not from the argument.
    instance->id = uuid;
    instance->card = def;
    instance->currentLevel = 1;
    instance->UpdateFromCardData();
    instance->AddAbilityInstances(def->abilities);
    return instance;
}

CardInstancePtr CardInstanceSpell::Clone() const {
    auto copy = std::make_shared<CardInstanceSpell>();
    copyBasicFields(*copy);
    return copy;
}

EquipmentInstance::EquipmentInstance(const Equipment& definition, std::string cardId) {
    lastTurnActivated = -1;
    // The static cast relies on battleDefinition returning an Equipment for an Equipment.
    equipment = std::static_pointer_cast<Equipment>(battleDefinition(definition));
    id = std::move(cardId);
    card = equipment;
    bloodCost = equipment->blood;
    // Only passive equipment attaches its abilities on construction, and it does so once the
    // definition pointers are set.
    if (equipment->passive)
        AddAttachedAbilities(generateAbilityInstances());
}

std::shared_ptr<Ability> EquipmentInstance::getFirstAbility() const {
    if (!equipment || equipment->abilities.empty())
        return nullptr;
    return equipment->abilities.front();
}

// The clone is rebuilt from the definition and the id, so lastTurnActivated starts at -1 again and
// the flags at false.
CardInstancePtr EquipmentInstance::Clone() const {
    if (!equipment)
        return std::make_shared<EquipmentInstance>();
    return std::make_shared<EquipmentInstance>(*equipment, id);
}

std::vector<std::string> EquipmentInstance::getStartingKeywords() const {
    return equipment ? equipment->getKeywords() : std::vector<std::string>();
}

void EquipmentInstance::relink() {
    // Without a typed definition, card stays as it was read.
    if (equipment)
        card = equipment;
}

RelicInstance::RelicInstance(const Relic& definition) {
    relic = std::static_pointer_cast<Relic>(battleDefinition(definition));
    card = relic;
    manaCost = relic->mana;
    durability = relic->durability;
    if (relic->passive)
        AddAttachedAbilities(generateAbilityInstances());
}

CardInstancePtr RelicInstance::Clone() const {
    auto copy = relic ? std::make_shared<RelicInstance>(*relic) : std::make_shared<RelicInstance>();
    copy->id = id;
    // The constructor has just set the definition's cost and durability, so the current values
    // must be written after it: a relic worn from 3 down to 1 would otherwise clone as 3.
    copy->manaCost = manaCost;
    copy->durability = durability;
    return copy;
}

std::vector<std::string> RelicInstance::getStartingKeywords() const {
    return relic ? relic->getKeywords() : std::vector<std::string>();
}

void RelicInstance::relink() {
    if (relic)
        card = relic;
}

}  // namespace qm
