// The overrides of the card kinds.
#include "core/content/ally.h"
#include "core/content/content_lookup.h"
#include "core/content/equipment.h"
#include "core/content/json_cards_manager.h"
#include "core/content/record_json.h"
#include "core/content/relic.h"
#include "core/content/spell.h"
#include "core/services/logger.h"

namespace qm {

// A record's kind-specific values reach a copy only through the cloneFromCard overrides below,
// each of which must call its direct base first. A field added to one of these kinds and not added
// to its override keeps its default in copies made this way.
QM_RECORD_DEFINE(AttackCard)
QM_RECORD_DEFINE(CastableCard)
QM_RECORD_DEFINE(Ally)
QM_RECORD_DEFINE(Equipment)
QM_RECORD_DEFINE(Relic)
QM_RECORD_DEFINE(Spell)
QM_RECORD_DEFINE(Enhancement)

void AttackCard::cloneFromCard(const Card& card) {
    Card::cloneFromCard(card);
    // A source that is not an AttackCard still gives its Card fields; strength and health then
    // stay as they were.
    if (const auto* attack = dynamic_cast<const AttackCard*>(&card)) {
        strength = attack->strength;
        health = attack->health;
    }
}

std::shared_ptr<Ally> Ally::get(std::string_view id) {
    // A card of another kind under that id gives null, because the cast fails.
    return std::dynamic_pointer_cast<Ally>(JsonCardsManager::getCard(id));
}

bool Ally::AffiliatesTo(AffiliationObject obj) const {
    // Being an Ally object is not enough: one whose cardType was read as SPELL answers false even
    // for ALLY.
    return obj == AffiliationObject::ALLY && cardType == CardType::ALLY;
}

bool Ally::isTargetValid(const TargetSlotView& targetSlot, bool playerOwnedSlot) const {
    for (const auto& ability : abilities) {
        if (!ability)
            continue;
        const Target* target = ability->getMainTarget();
        // The first ability with this target area decides alone. If it refuses the slot, later
        // abilities are not asked.
        if (target && target->targetArea == TargetAreaType::SECONDARY_TARGET)
            return ability->isTargetValid(targetSlot, false, playerOwnedSlot);
    }
    Logger::warn(this,
                 "<color=red>Warning! Ally " + name + " has 0 SECONDARY_TARGET abilities!</color>");
    return false;
}

bool CastableCard::hasAutoTarget(const Card* card) {
    const auto* castable = dynamic_cast<const CastableCard*>(card);
    // A null card answers false, since a dynamic_cast of null gives null.
    return castable != nullptr && castable->autoTarget;
}

void CastableCard::cloneFromCard(const Card& card) {
    Card::cloneFromCard(card);
    if (const auto* castable = dynamic_cast<const CastableCard*>(&card))
        autoTarget = castable->autoTarget;
}

bool CastableCard::isTargetValid(const TargetSlotView& targetSlot, bool playerOwnedSlot) const {
    // "Spell" is the word used in the warning about missing abilities, so a Relic without
    // abilities is also reported as a Spell.
    return firstAbilityTargetValid(targetSlot, autoTarget, playerOwnedSlot, "Spell");
}

std::shared_ptr<Spell> Spell::get(std::string_view id) {
    return firstWithId(tryGetList<Spell>(true), id);
}

void Equipment::cloneFromCard(const Card& card) {
    // Going through CastableCard rather than Card is what carries autoTarget over.
    CastableCard::cloneFromCard(card);
    if (const auto* equipment = dynamic_cast<const Equipment*>(&card))
        passive = equipment->passive;
}

void Relic::cloneFromCard(const Card& card) {
    CastableCard::cloneFromCard(card);
    if (const auto* relic = dynamic_cast<const Relic*>(&card)) {
        passive = relic->passive;
        durability = relic->durability;
    }
}

std::vector<std::shared_ptr<Relic>> Relic::getRelicsByName(
    const std::vector<std::string>* relicNames) {
    std::vector<std::shared_ptr<Relic>> relics;
    if (!relicNames)
        return relics;
    // Names without a relic are skipped, so positions in the result need not match those in
    // relicNames. A repeated name is looked up and added again.
    for (const auto& relicName : *relicNames)
        if (auto relic = tryGetByName<Relic>(relicName))
            relics.push_back(std::move(relic));
    return relics;
}

QM_RECORD_LIST_DEFINE(Ally);
QM_RECORD_LIST_DEFINE(Spell);
QM_RECORD_LIST_DEFINE(Equipment);
QM_RECORD_LIST_DEFINE(Enhancement);
QM_RECORD_LIST_DEFINE(Relic);

}  // namespace qm
