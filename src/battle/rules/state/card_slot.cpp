/*
 * Implements a board slot, which holds at most one card and a list of abilities, and the link by
 * which other state refers to a slot. Questions about the card go through fighterOf, so an empty
 * slot and a card that does not fight both come back as null and each method decides what that
 * means. Slots are compared by id, not by address, which lets a copy stand for its source.
 */
#include "battle/rules/state/card_slot.h"

#include <algorithm>

#include "battle/rules/state/card_kind.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/record_json.h"

namespace qm {

void SlotLink::set(const CardSlotPtr& target) {
    if (!target) {
        clear();
        return;
    }
    // The id is copied beside the slot, and it is the part that JSON and the hash use.
    slot = target;
    id = target->id;
    present = true;
}

void SlotLink::clear() {
    slot.reset();
    id.reset();
    present = false;
}

// Restores the id but not the slot pointer, which stays empty after a read. An object without an
// id still counts as present, which keeps it distinct from null.
void SlotLink::readJsonCustom(const Json& j) {
    clear();
    if (j.is_null())
        return;
    if (!j.is_object())
        detail::throwWrongType("an object", j);
    present = true;
    if (const Json* slotId = jsonMember(j, "id")) {
        std::optional<std::string> text;
        readJson(*slotId, text);
        id = std::move(text);
    }
}

void SlotLink::writeJsonCustom(Json& j) const {
    if (!present) {
        j = nullptr;
        return;
    }
    j = Json::object();
    j["id"] = id ? Json(*id) : Json(nullptr);
}

// Follows the same shape as writeJsonCustom: null when absent, else an object with the one key id.
// A change to either has to be made in both.
void SlotLink::hashCustom(RecordHash& hash) const {
    if (!present) {
        hash.jsonNull();
        return;
    }
    static const auto& idKey = detail::hashKey("id");
    hash.jsonObject({&idKey});
    if (!hash.jsonKey(idKey))
        return;
    if (id)
        hash.jsonText(*id);
    else
        hash.jsonNull();
}

CardSlot::CardSlot(std::int32_t index, std::optional<std::string> slotId, std::int64_t owner,
                   SlotArea area)
    : id(std::move(slotId)), userId(owner), slot(index), slotArea(area) {}

CardSlotPtr CardSlot::CreateFakeSlot(std::int32_t index, std::int64_t userId,
                                     CardInstancePtr cardInstance) {
    // The id is the index as text, so index 3 gives "3", and two fake slots of the same index
    // compare equal.
    auto fake = std::make_shared<CardSlot>(index, std::to_string(index), userId, SlotArea::SPECIAL);
    fake->card = std::move(cardInstance);
    return fake;
}

std::shared_ptr<EquipmentInstance> CardSlot::equipment() const {
    return exactlyShared<EquipmentInstance>(card);
}

namespace {
// The kind's own answer: slots are asked on every step of a battle.
const CardInstanceAttack* fighterOf(const CardInstance* card) {
    return card ? card->asAttackCard() : nullptr;
}
}  // namespace

bool CardSlot::IsNextTo(const CardSlot& initPoint) const {
    // Widened before subtracting, because the difference of two int32 values may not fit in one.
    // Slots 3 and 4 give -1 or 1; a slot is not next to itself, as that gives 0.
    const std::int64_t d = static_cast<std::int64_t>(slot) - initPoint.slot;
    return d == 1 || d == -1;
}

bool CardSlot::hasCardAlive() const {
    if (!card)
        return false;
    const auto* fighter = fighterOf(card.get());
    // A card without health, such as a relic, counts as alive for as long as it is in the slot.
    return fighter == nullptr || fighter->healthCurrent > 0;
}

bool CardSlot::AffiliatesTo(AffiliationObject obj) const {
    // A slot counts as a free place when it is empty or when its fighter's health is 0. A card
    // that does not fight keeps it taken.
    if (obj == AffiliationObject::SLOT) {
        if (!card)
            return true;
        const auto* fighter = fighterOf(card.get());
        return fighter != nullptr && fighter->healthCurrent == 0;
    }
    return card && card->AffiliatesTo(obj);
}

bool CardSlot::AffiliatesTo(const std::vector<AffiliationObject>& objects) const {
    return std::any_of(objects.begin(), objects.end(),
                       [this](AffiliationObject o) { return AffiliatesTo(o); });
}

AbilityInstancePtr CardSlot::GetAbilityInstanceByReferenceId(std::string_view refId) const {
    if (!attachedAbilities)
        return nullptr;
    for (const auto& instance : *attachedAbilities)
        if (instance && instance->refId == refId)
            return instance;
    return nullptr;
}

void CardSlot::attachAbility(AbilityInstancePtr instance) {
    if (!attachedAbilities)
        attachedAbilities = std::make_shared<AbilityInstanceList>();
    // The list is created on the first attach, so readers must accept a null list as no abilities.
    attachedAbilities->push_back(std::move(instance));
}

bool CardSlot::detachAbilities(AbilityTemplateName templateName) {
    if (!attachedAbilities)
        return false;
    // Null entries and those without an ability stay. The list remains even when emptied, and the
    // result tells whether anything was removed.
    return std::erase_if(*attachedAbilities, [templateName](const AbilityInstancePtr& a) {
               return a && a->ability && a->ability->templateName == templateName;
           }) > 0;
}

CardSlotPtr CardSlot::getCopy() const {
    auto copy = std::make_shared<CardSlot>(slot, id, userId, slotArea);
    copy->order = order;
    // The card and the ability list are shared, not duplicated, so an ability attached to an
    // existing list through the copy also shows in the source.
    copy->card = card;
    copy->attachedAbilities = attachedAbilities;
    return copy;
}

bool CardSlot::Equals(const CardSlot* other) const {
    // A slot without an id equals nothing, not even itself.
    return other != nullptr && id.has_value() && other->id.has_value() && *id == *other->id;
}

std::string CardSlot::ToString() const {
    return "Slot " + std::to_string(slot) + ", " +
           (card ? card->ToString() : std::string("empty."));
}

bool CardSlot::cardIsChampion() const {
    return card && card->isChampion();
}
bool CardSlot::cardIsAlly() const {
    return card && card->isAlly();
}
bool CardSlot::isFightingCard() const {
    return fighterOf(card.get()) != nullptr;
}

bool CardSlot::cardVeiled() const {
    const auto* fighter = fighterOf(card.get());
    return fighter && fighter->veiled;
}

bool CardSlot::cardHasStealth() const {
    const auto* fighter = fighterOf(card.get());
    return fighter && fighter->stealth;
}

std::string CardSlot::cardSpecification() const {
    return card ? card->specification : std::string();
}

bool containsSlot(const std::vector<CardSlotPtr>& slots, const CardSlot* slot) {
    // Matches by id, so a copy of a listed slot is found too, and null entries are skipped.
    return std::any_of(slots.begin(), slots.end(),
                       [slot](const CardSlotPtr& s) { return s && s->Equals(slot); });
}

}  // namespace qm
