/*
 * Resolves the links of a champion record into the cards and equipment they point at. Each
 * accessor of a reference searches on first use and keeps what it finds in a cache member of the
 * reference. An ability slot goes through its UserEquipment and EquipmentReference to a record of
 * the Equipment list, while user champions and unlock counts come from CardServices.
 */
#include "core/content/champion.h"

#include <algorithm>

#include "core/content/card_services.h"
#include "core/content/content_lookup.h"
#include "core/content/json_cards_manager.h"
#include "core/content/record_json.h"
#include "core/services/logger.h"

namespace qm {

QM_RECORD_DEFINE(Champion)

std::shared_ptr<UserChampion> Champion::userChampion() const {
    return CardServices::champions().getUserChampion(idString);
}

// A source card that is not a champion leaves the present equipments as they were.
void Champion::cloneFromCard(const Card& card) {
    AttackCard::cloneFromCard(card);
    if (const auto* champion = dynamic_cast<const Champion*>(&card))
        equipments = champion->equipments;
}

int Champion::compareName(const Champion& other) const {
    const int c = name.compare(other.name);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool Champion::isHeroCard(const Card& card) const {
    return heroCard && heroCard->id == card.idString;
}

// Compares the names held in the slots' references, so only the matching slot is resolved. The
// result is also null when that slot's equipment cannot be found.
std::shared_ptr<Equipment> Champion::getBloodAbilityByName(std::string_view abilityName) const {
    for (const auto& entry : equipments)
        if (entry && entry->reference && entry->reference->name == abilityName)
            return entry->refEquipment();
    return nullptr;
}

std::vector<std::string> Champion::getBloodAbilityNames(int championLevel) const {
    const auto unlocked = CardServices::ascension().bloodAbilitiesAtLevel(championLevel);
    Assertions::Assert(unlocked.has_value(), "", 39, "getBloodAbilityNames");
    // Without a level record no blood ability counts as unlocked.
    const std::size_t count =
        std::min<std::size_t>(equipments.size(), std::max(0, unlocked.value_or(0)));
    std::vector<std::string> names;
    // The count is capped by the slots: 3 slots with 5 unlocked give 3 names. A slot without a
    // reference adds an empty name, which keeps positions equal to slot indexes.
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(equipments[i] && equipments[i]->reference ? equipments[i]->reference->name
                                                                  : std::string());
    return names;
}

void CardReference::writeJsonCustom(Json& j) const {
    j = Json::object();
}

void CardReference::hashCustom(RecordHash& hash) const {
    hash.jsonObject({});
}

std::shared_ptr<Card> CardReference::card() const {
    // Only a found card ends the search; after a null result the next call asks again.
    if (!_card)
        _card = JsonCardsManager::getCard(id);
    return _card;
}

std::shared_ptr<Equipment> EquipmentReference::referencedEquipment() const {
    // An unreadable list is logged and counts as missing, so a later call can still succeed.
    if (!_referencedEquipment)
        _referencedEquipment = firstWithId(tryGetList<Equipment>(true), id);
    return _referencedEquipment;
}

std::shared_ptr<Equipment> UserEquipment::refEquipment() const {
    if (!_refEquipment && reference)
        _refEquipment = reference->referencedEquipment();
    return _refEquipment;
}

QM_RECORD_LIST_DEFINE(Champion);

}  // namespace qm
