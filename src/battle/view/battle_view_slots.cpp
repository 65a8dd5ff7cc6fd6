/*
 * Ties the rules' card slots to the drop zones on screen and answers lookups in both directions.
 * initSlots writes each pair twice, as the slot held by the zone and as a map entry under the
 * slot's id. Lookups for a given slot try that map first and then fall back to positions, relying
 * on a slot and its zone having the same index in their lists. Most lookups need both refs and
 * gameInstance and give null when either is missing.
 */
#include "battle/view/battle_view_slots.h"

#include <algorithm>

#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_user_references.h"
#include "engine/game_object.h"
#include "ui/card_battle_refs.h"

namespace qm {

namespace {

using Zones = std::vector<engine::Ref<BattleDropZone>>;

// The position of the slot in the list, or -1.
int indexOf(const std::vector<CardSlotPtr>& list, const CardSlot& slot) {
    // Compares addresses, so a copy of a slot is not found even when its id and contents match.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &slot)
            return static_cast<int>(i);
    return -1;
}

// Takes the -1 of a failed search as well as an index past the end, and gives null for both.
BattleDropZone* at(const Zones& zones, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < zones.size() ? zones[index].get()
                                                                         : nullptr;
}

}  // namespace

// Can be run again, as the old entries are dropped first. Without refs or a game the map stays
// empty.
void BattleViewSlots::initSlots() {
    map.clear();
    BattleViewReferences* r = refs.get();
    if (!r || !gameInstance)
        return;
    // A null slot or zone skips just its own pair and does not shift the rest: with index 1
    // missing, slot 2 still gets zone 2.
    const auto pair = [this](const std::vector<CardSlotPtr>& slots, const Zones& zones) {
        for (std::size_t i = 0; i < slots.size() && i < zones.size(); ++i)
            if (slots[i] && zones[i])
                InitSlot(slots[i], *zones[i]);
    };
    for (const bool isPlayer : {true, false}) {
        GameUser* side = gameInstance->GetGameUser(isPlayer);
        BattleViewUserReferences* user = r->getUserRefs(isPlayer);
        if (!side || !user)
            continue;
        pair(side->slots, user->slots);
        pair(side->cardsInHand, user->handSlots);
        // Abilities are widgets that hold a zone, so their zones are gathered into a list first. A
        // missing widget adds a null to keep later indexes in line with equipmentSlots.
        Zones abilityZones;
        for (const auto& widget : user->abilities)
            abilityZones.push_back(widget ? widget->dropZone : nullptr);
        pair(side->equipmentSlots, abilityZones);
    }
}

// A slot without an id is still set on its zone but gets no map entry, so it can be found just by
// position. If two slots share an id, the later one replaces the earlier in the map.
void BattleViewSlots::InitSlot(const std::shared_ptr<CardSlot>& slot, BattleDropZone& dropZone) {
    dropZone.slot = slot;
    if (slot->id)
        map[*slot->id] = &dropZone;
}

const Zones* BattleViewSlots::GetSlotsFromType(SlotType slotType) const {
    BattleViewReferences* r = refs.get();
    if (!r || !gameInstance)
        return nullptr;
    // Challenger and challenged are roles in the battle, while the screen is split into player and
    // opponent. When the challenged user is the player, CHALLENGED_HAND gives the player's hand
    // zones. A null user counts as the opponent.
    const auto sideOf = [&](const std::shared_ptr<GameUser>& user) {
        return r->getUserRefs(user && user->isPlayer());
    };
    switch (slotType) {
        case SlotType::CHALLENGER_HAND:
            return &sideOf(gameInstance->challenger)->handSlots;
        case SlotType::CHALLENGER_SLOT:
            return &sideOf(gameInstance->challenger)->slots;
        case SlotType::CHALLENGED_SLOT:
            return &sideOf(gameInstance->challenged)->slots;
        case SlotType::CHALLENGED_HAND:
            return &sideOf(gameInstance->challenged)->handSlots;
        default:
            return nullptr;
    }
}

BattleDropZone* BattleViewSlots::GetDropZone(SlotType slotType, int slotIndex) const {
    const Zones* zones = GetSlotsFromType(slotType);
    return zones ? at(*zones, slotIndex) : nullptr;
}

// After the map, the slot is searched by address in both field lists and then in both hands.
// Equipment slots are not part of that search, so they are found through the map alone.
BattleDropZone* BattleViewSlots::GetDropZone(const CardSlot& cardSlot) const {
    if (cardSlot.id)
        if (auto it = map.find(*cardSlot.id); it != map.end() && it->second)
            return it->second.get();
    BattleViewReferences* r = refs.get();
    if (!r || !gameInstance)
        return nullptr;
    for (const bool isPlayer : {true, false}) {
        GameUser* side = gameInstance->GetGameUser(isPlayer);
        BattleViewUserReferences* user = r->getUserRefs(isPlayer);
        if (!side || !user)
            continue;
        // A match ends the search even if no zone exists at that index, in which case the result
        // is null.
        if (const int i = indexOf(side->slots, cardSlot); i >= 0)
            return at(user->slots, i);
    }
    for (const bool isPlayer : {true, false}) {
        GameUser* side = gameInstance->GetGameUser(isPlayer);
        BattleViewUserReferences* user = r->getUserRefs(isPlayer);
        if (!side || !user)
            continue;
        if (const int i = indexOf(side->cardsInHand, cardSlot); i >= 0)
            return at(user->handSlots, i);
    }
    return nullptr;
}

engine::GameObject* BattleViewSlots::GetSlotTransform(SlotType slotType, int slotIndex) const {
    BattleDropZone* zone = GetDropZone(slotType, slotIndex);
    return zone ? &zone->gameObject() : nullptr;
}

engine::GameObject* BattleViewSlots::GetSlotTransform(const CardSlot& cardSlot) const {
    BattleDropZone* zone = GetDropZone(cardSlot);
    return zone ? &zone->gameObject() : nullptr;
}

// Unlike GetSlotTransform, this can return the object of a card's view instead of a zone's, and it
// does not search the lists for the slot. Its last step trusts the slot's own number within its
// owner's zones.
engine::GameObject* BattleViewSlots::getSlotTransform(const CardSlot& cardSlot) const {
    if (!gameInstance)
        return nullptr;
    if (cardSlot.id)
        if (auto it = map.find(*cardSlot.id); it != map.end() && it->second)
            return &it->second->gameObject();
    if (cardSlot.card)
        if (BattleViewReferences* r = refs.get())
            if (BattleViewCards* cards = r->cards.get())
                if (CardBattleRefs* view = cards->GetCardViewByInstanceId(cardSlot.card->id))
                    return &view->gameObject();
    GameUser* owner = gameInstance->GetOwnerOfSlot(cardSlot);
    if (!owner)
        return nullptr;
    return GetSlotTransform(gameInstance->getSlotSlotType(owner), cardSlot.slot);
}

// Relies on the champion standing at index 0 of its side's field.
engine::GameObject* BattleViewSlots::getChampionSlotTransform(bool isPlayer) const {
    if (!gameInstance)
        return nullptr;
    return GetSlotTransform(gameInstance->getSlotSlotType(gameInstance->GetGameUser(isPlayer)), 0);
}

// Reads the zone from the screen's references alone, so it also works without a game instance.
BattleDropZone* BattleViewSlots::getChampionDropZone(bool playerSlot) const {
    BattleViewReferences* r = refs.get();
    BattleViewUserReferences* user = r ? r->getUserRefs(playerSlot) : nullptr;
    return user ? at(user->slots, 0) : nullptr;
}

// The reverse lookup, by the zone's address among the field zones. A hand or ability zone gives
// null, and so does a field zone with no slot at its index in the rules' list.
std::shared_ptr<CardSlot> BattleViewSlots::GetFieldCardSlot(const BattleDropZone& dropZone) const {
    BattleViewReferences* r = refs.get();
    if (!r || !gameInstance)
        return nullptr;
    for (const bool isPlayer : {true, false}) {
        BattleViewUserReferences* user = r->getUserRefs(isPlayer);
        GameUser* side = gameInstance->GetGameUser(isPlayer);
        if (!user || !side)
            continue;
        for (std::size_t i = 0; i < user->slots.size(); ++i)
            if (user->slots[i].get() == &dropZone)
                return i < side->slots.size() ? side->slots[i] : nullptr;
    }
    return nullptr;
}

}  // namespace qm
