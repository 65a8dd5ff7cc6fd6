/*
 * Builds a battle from initialisation data, a game body, stored JSON or another battle, and
 * answers lookups over its two sides. The first two ways go through `FromData`, which registers
 * the slots as it finishes; the other two fill the fields and then need `relink`, which rebuilds
 * the slot map and the shared pointers by id. Card lookups walk the sides' lists and return the
 * first match, so the order of the lists is part of each method's behaviour. Queued actions are
 * given a pointer back to the battle that holds them.
 */
#include "battle/rules/state/game_instance.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "battle/rules/state/battle_definitions.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_body_check.h"
#include "battle/rules/state/game_instance_data.h"
#include "core/content/content_lookup.h"
#include "core/content/record_json.h"
#include "core/services/logger.h"

namespace qm {
namespace {

constexpr std::string_view LOG_PREFIX = "GameInstance";

// The first eight bytes of an id, big-endian and zero-padded: ids that differ there order as
// std::string orders them, so the relink's sort compares one word for the usual short ids.
std::uint64_t idHead(std::string_view id) {
    // The first byte must become the most significant for numbers to order as text does, hence the
    // swap on little-endian machines. The `memcpy` reads the word whatever the alignment of the
    // text.
    if (id.size() >= 8) {
        std::uint64_t word;
        std::memcpy(&word, id.data(), 8);
        return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
    }
    // "ab" gives 0x6162000000000000. The cast to unsigned char keeps bytes above 0x7F from
    // spreading their sign over the word. Equal heads do not prove equal ids, so a tie still needs
    // a comparison of the full text.
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < id.size(); ++i)
        head |= std::uint64_t{static_cast<unsigned char>(id[i])} << (56 - 8 * i);
    return head;
}

using SlotList = std::vector<CardSlotPtr>;

// The signed-in user's id: asked on every sync of the board, so read without a call once known
// (User::getCurrentUserId looks it up while it is negative).
std::int64_t signedInUserId() {
    const std::int64_t id = User::currentUserId;
    return id >= 0 ? id : User::getCurrentUserId();
}

// Null slots and slots without a card are passed over; the first match wins, and null means that
// no slot holds the card.
CardSlotPtr findByCard(const SlotList& slots, std::string_view cardId) {
    for (const auto& slot : slots)
        if (slot && slot->card && slot->card->id == cardId)
            return slot;
    return nullptr;
}

// The first slot holding the card, searching the lists in the given order.
CardSlotPtr findInLists(std::initializer_list<const SlotList*> lists, std::string_view cardId) {
    // A null list stands for a side that is absent and is skipped.
    for (const SlotList* list : lists)
        if (list)
            if (auto slot = findByCard(*list, cardId))
                return slot;
    return nullptr;
}

CardInstancePtr findInCards(const std::vector<CardInstancePtr>& cards, std::string_view cardId) {
    for (const auto& card : cards)
        if (card && card->id == cardId)
            return card;
    return nullptr;
}

// Returns the address of the list's own pointer, which saves a reference count change but holds
// only while the list is not altered. Null when nothing matches.
template <class Instance>
const std::shared_ptr<Instance>* findInstance(const std::vector<std::shared_ptr<Instance>>& list,
                                              std::string_view cardId) {
    for (const auto& card : list)
        if (card && card->id == cardId)
            return &card;
    return nullptr;
}

}  // namespace

// Returns null, after logging the failures found here, when the configuration, a side or the
// uniqueness of slot ids is lacking. The battle definitions are cleared before anything else, so a
// call that fails has cleared them too.
std::shared_ptr<GameInstance> GameInstance::FromData(const GameInstanceData& data) {
    clearBattleDefinitions();
    auto battle = std::make_shared<GameInstance>();
    battle->id = data.id;
    battle->battleId = data.battleId;
    battle->gameId = data.gameId;
    // A body without a configuration and one naming an unknown id end in the same error; the first
    // logs an empty id. This comes before the sides because both are built with the configuration.
    battle->config = data.config ? tryGet<BattleConfig>(data.config->id) : nullptr;
    if (!battle->config) {
        Logger::error(LOG_PREFIX, "No battle configuration {0} for game {1}",
                      data.config ? data.config->id : "", data.id);
        return nullptr;
    }
    if (!data.challenger || !data.challenged) {
        Logger::error(LOG_PREFIX, "Game {0} lacks a side", data.id);
        return nullptr;
    }
    battle->challenger = GameUser::FromData(*data.challenger, battle->config.get());
    if (!battle->challenger)
        return nullptr;
    battle->challenged = GameUser::FromData(*data.challenged, battle->config.get());
    if (!battle->challenged)
        return nullptr;
    // A side with a negative user id is shown under the negated id of its opponent: -1 facing 42
    // gets -42, while 42 keeps 42. It reads both ids, so both sides must exist first.
    const auto setDisplayId = [](GameUser& side, const GameUser& other) {
        side.displayUserId = side.userId() < 0 ? -other.userId() : side.userId();
    };
    setDisplayId(*battle->challenger, *battle->challenged);
    setDisplayId(*battle->challenged, *battle->challenger);
    battle->initialTurn = data.initialTurn;
    battle->battleType = data.battleType;
    battle->winnerReward = data.winnerReward;
    battle->loserReward = data.loserReward;
    battle->tutorial = data.tutorial;
    battle->firstCampaignLoss = data.firstCampaignLoss;
    battle->turn = battle->initialTurn;
    battle->actualTurn = 0;
    // Both sides share one map, so an id used once on each side is refused as well, when the
    // second side is registered.
    if (!battle->registerSlots(*battle->challenger) || !battle->registerSlots(*battle->challenged))
        return nullptr;
    battle->diagnostics = std::make_shared<DiagnosticLogger>(std::to_string(battle->gameId));
    return battle;
}

// Reads, checks, builds and then decodes the names, returning null with an error line when the
// body cannot be mapped or its ids conflict. Exceptions other than `JsonMappingError` pass through
// to the caller.
std::shared_ptr<GameInstance> GameInstance::FromGameBody(const Json& body) {
    GameInstanceData data;
    try {
        readJson(body, data);
    } catch (const JsonMappingError& e) {
        Logger::error(LOG_PREFIX, "Unreadable game body", e);
        return nullptr;
    }
    // Runs on the plain data, before any battle object exists. An absent side is not reported as a
    // conflict; `FromData` refuses it.
    if (const auto conflict = findGameBodyConflict(data)) {
        Logger::error(LOG_PREFIX, conflict->message + " (" + conflict->path + ")");
        return nullptr;
    }
    auto battle = FromData(data);
    if (battle)
        battle->decodeNames();
    return battle;
}

// Adds the five lists of a side to the map and stops at the first repeated id. Slots added before
// the repeat stay registered, and the first holder of an id keeps it.
bool GameInstance::registerSlots(const GameUser& side) {
    for (const SlotList* list : {&side.slots, &side.cardsInHand, &side.revealedSlots,
                                 &side.equipmentSlots, &side.relicSlots})
        for (const auto& slot : *list) {
            if (!slot)
                continue;
            // Slots without an id share one key, so a second such slot in the battle counts as a
            // repeat. The string is static because `key` may refer to it.
            static const std::string noId;
            const std::string& key = slot->id ? *slot->id : noId;
            if (!slotMap.try_emplace(key, slot).second) {
                Logger::error(LOG_PREFIX, "Slot id {0} is used twice in game {1}", key, id);
                return false;
            }
        }
    return true;
}

// Fills the fields without the checks a game body gets. Links come in as ids, so the battle is not
// usable until `relink` has resolved them.
std::shared_ptr<GameInstance> GameInstance::FromJson(const Json& j) {
    auto battle = std::make_shared<GameInstance>();
    readFieldsOnly(j, *battle);
    battle->relink();
    return battle;
}

// The fields are copied first and relinked last. Between the two, `localPlayer` still points at a
// side of the source battle.
std::shared_ptr<GameInstance> GameInstance::DeepClone() const {
    CopyContext context;
    context.shareCards = true;
    context.shareDefinitions = true;
    context.pooled = true;
    auto copy = context.makeShared<GameInstance>();
    // These two refer to objects inside the battle: the map is rebuilt from the copied slots, and
    // the player is picked again by user id.
    copyRecordFields(*this, *copy, context, {"slotMap", "localPlayer"});
    copy->localPlayer = localPlayer;  // only to know which side it was; relink replaces it
    copy->relink();
    return copy;
}

// Restores the sharing between objects that a field-by-field read or copy loses. It gathers the
// slots, sorts them by id, builds `slotMap`, and then points the player, targets, equipment,
// relics and attack links at this battle's own objects. The sides and their lists must be filled
// beforehand and must not change while it runs, since the sort refers to their ids and pointers.
void GameInstance::relink() {
    // Every slot, sorted by the slots' own ids (which outlive the relink); of equal ids the first
    // met. Listed slots (the five lists) make slotMap, under "" when without an id; slot links
    // name any slot with an id, the special slots too. The sort moves 16-byte keys; the ids and
    // slots stay in their order of meeting.
    struct SortKey {
        std::uint64_t head;  // idHead of the id
        // The index into `met`, which also breaks ties: among equal ids the slot met first sorts
        // first.
        std::uint32_t order;
        bool listed;
        // An absent id sorts like an empty one; this flag keeps a link from resolving to a slot
        // that has none.
        bool named;
    };
    struct Met {
        std::string_view id;
        const CardSlotPtr* slot;
    };
    // On the stack for a board of the usual size: a large heap block here cost as much as a
    // merge of the allocator's lists.
    std::size_t mostSlots = 0;
    // An upper bound on the calls to `meet`, with 4 for each side's special slots. A list added to
    // the gathering below must be counted here too, as `meet` writes without a bounds check. Two
    // sides with 60 listed slots each make 2 * (60 + 4) = 128 and still fit on the stack; 61 each
    // make 130 and go to the heap.
    for (const auto& side : {challenger, challenged})
        if (side)
            mostSlots += side->slots.size() + side->cardsInHand.size() +
                         side->revealedSlots.size() + side->equipmentSlots.size() +
                         side->relicSlots.size() + 4;
    constexpr std::size_t onStackSlots = 128;
    std::array<SortKey, onStackSlots> keysOnStack;
    std::array<Met, onStackSlots> metOnStack;
    const bool large = mostSlots > onStackSlots;
    // Sized zero for a usual board, so no heap block is asked for then.
    std::vector<SortKey> keysOnHeap(large ? mostSlots : 0);
    std::vector<Met> metOnHeap(large ? mostSlots : 0);
    SortKey* const keys = large ? keysOnHeap.data() : keysOnStack.data();
    Met* const met = large ? metOnHeap.data() : metOnStack.data();
    std::uint32_t named = 0;
    // Records a slot under the next order number. It keeps the address of the caller's pointer,
    // not a copy, so no reference count changes.
    const auto meet = [&](std::string_view id, const CardSlotPtr* slot, bool listed, bool hasId) {
        keys[named] = {idHead(id), named, listed, hasId};
        met[named] = {id, slot};
        ++named;
    };
    for (const auto& side : {challenger, challenged}) {
        if (!side)
            continue;
        for (const SlotList* list : {&side->slots, &side->cardsInHand, &side->revealedSlots,
                                     &side->equipmentSlots, &side->relicSlots})
            for (const auto& slot : *list)
                if (slot) {
                    if (slot->id)
                        meet(*slot->id, &slot, true, true);
                    else
                        meet({}, &slot, true, false);
                }
        // These slots can be the target of a link but stay out of `slotMap`, hence listed is
        // false. One without an id is left out, as no link could name it.
        for (const CardSlotPtr* special :
             {&side->lastKilled, &side->lastPlayed, &side->lastSummoned, &side->lastConsumed})
            if (*special && (*special)->id)
                meet(*(*special)->id, special, false, true);
    }
    const std::span<SortKey> everySlot(keys, named);
    // Most significant bytes first as one number, and the full text only on a tie. The binary
    // search further down must use the same order.
    const auto idOrder = [met](const SortKey& a, const SortKey& b) {
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        return SlotMap::idCompare(met[a.order].id, met[b.order].id);
    };
    // Falling back on the order of meeting leaves no two keys equal, so `std::sort`, which is not
    // stable, still puts the first met in front.
    const auto before = [&idOrder](const SortKey& a, const SortKey& b) {
        const int byId = idOrder(a, b);
        return byId != 0 ? byId < 0 : a.order < b.order;
    };
    if (large) {
        std::sort(everySlot.begin(), everySlot.end(), before);
    } else {
        // Each list is met in id order, so few keys move far: on a board of the usual size this
        // costs less than std::sort's partitions.
        for (std::size_t i = 1; i < everySlot.size(); ++i) {
            // Copied out because the shifting below overwrites its place.
            const SortKey key = everySlot[i];
            std::size_t at = i;
            for (; at > 0 && before(key, everySlot[at - 1]); --at)
                everySlot[at] = everySlot[at - 1];
            everySlot[at] = key;
        }
    }

    // Emptied before either way of filling it, so no slot from an earlier state remains.
    slotMap.reset();
    std::size_t listedIds = 0;
    bool usedTwice = false;
    // Walks runs of equal ids. For a (listed), a (special), b (listed), b (listed), the first run
    // counts one listed slot and the second two, so `listedIds` ends at 2 and `usedTwice` is true.
    // A special slot sharing an id with a listed one is no repeat.
    for (std::size_t i = 0; i < everySlot.size();) {
        std::size_t listed = everySlot[i].listed;
        std::size_t next = i + 1;
        for (; next < everySlot.size() && idOrder(everySlot[next], everySlot[i]) == 0; ++next)
            listed += everySlot[next].listed;
        listedIds += listed > 0;
        usedTwice = usedTwice || listed > 1;
        i = next;
    }
    if (usedTwice) {
        // The reader's rule, with its error: a side's slots up to the one whose id is taken.
        for (const auto& side : {challenger, challenged})
            if (side)
                registerSlots(*side);
    } else {
        // Here each listed id occurs once and the keys are already in order, which is what lets
        // the slots be appended rather than inserted one by one.
        slotMap.reserve(listedIds);
        for (const SortKey& key : everySlot)
            if (key.listed)
                slotMap.appendSorted(met[key.order].id, *met[key.order].slot);
    }

    // Finds the start of the run with this id by binary search, then takes its first slot that
    // really has an id, which is the one met first. Null when no slot carries the id.
    const auto slotNamed = [&everySlot, met](std::string_view id) -> const CardSlotPtr* {
        const std::uint64_t head = idHead(id);
        const auto byId = [met, head, id](const SortKey& entry) {
            if (entry.head != head)
                return entry.head < head ? -1 : 1;
            return SlotMap::idCompare(met[entry.order].id, id);
        };
        auto it = std::partition_point(everySlot.begin(), everySlot.end(),
                                       [&byId](const SortKey& entry) { return byId(entry) < 0; });
        for (; it != everySlot.end() && byId(*it) == 0; ++it)
            if (it->named)
                return met[it->order].slot;
        return nullptr;
    };
    // Swaps a pointer for the registered slot of the same id. A slot without an id, or with one
    // that is not registered, is kept as it is.
    const auto boardSlot = [this](const CardSlotPtr& slot) -> const CardSlotPtr& {
        if (!slot || !slot->id)
            return slot;
        const auto it = slotMap.find(*slot->id);
        return it == slotMap.end() ? slot : it->second;
    };

    // The old pointer may belong to the battle copied from, so its user id is read before it is
    // replaced. A null player stays null and is picked on the first `GetPlayer`.
    if (localPlayer) {
        const std::int64_t localId = localPlayer->userId();
        localPlayer = challenger && challenger->userId() == localId ? challenger : challenged;
    }
    for (auto& slot : affectedTargets)
        slot = boardSlot(slot);
    // Makes the last move and the newest log entry one object again, when both exist.
    if (log.lastMove && !log.logs.empty())
        log.lastMove = log.logs.back();

    for (const auto& side : {challenger, challenged}) {
        if (!side)
            continue;
        side->secondarySlot = boardSlot(side->secondarySlot);
        if (const auto hero = side->champion()) {
            // Puts the champion's own instance into the slot, so both places change together. A
            // card the champion does not hold is left alone.
            for (const auto& slot : side->equipmentSlots)
                if (slot->card)
                    if (const auto* own = findInstance(hero->equipmentInstances, slot->card->id))
                        slot->card = *own;
            for (const auto& slot : side->relicSlots)
                if (slot->card)
                    if (const auto* own = findInstance(hero->relicInstances, slot->card->id))
                        slot->card = *own;
        }
        // The pointer is cleared first, so a link whose id is not found ends empty instead of
        // keeping a slot of another battle alive.
        const auto relinkLink = [&slotNamed](SlotLink& link) {
            link.slot.reset();
            if (link.present && link.id)
                if (const CardSlotPtr* slot = slotNamed(*link.id))
                    link.slot = *slot;
        };
        // Only fighters carry attack links; null cards and other kinds are passed over.
        const auto relinkCard = [&relinkLink](const CardInstancePtr& card) {
            if (auto* fighter = card ? card->asAttackCard() : nullptr) {
                relinkLink(fighter->lastAttackerSlot);
                relinkLink(fighter->lastAttackSlot);
            }
        };
        side->forEachSlot([&relinkCard](const CardSlotPtr& slot) { relinkCard(slot->card); });
        // Cards outside the slots can still hold links from earlier attacks, so the pile,
        // graveyard and limbo are covered as well.
        for (const auto& card : side->pileCards)
            relinkCard(card);
        for (const auto& card : side->graveyard)
            relinkCard(card);
        for (const auto& element : side->limbo)
            relinkCard(element.originalCard);
    }
}

// Compares user ids rather than addresses, so a `GameUser` from a copy of the battle gives the
// same answer. False when nobody has the turn.
bool GameInstance::IsUserOfTurn(const GameUser& user) const {
    const GameUser* ofTurn = GetUserOfTurn();
    return ofTurn && ofTurn->userId() == user.userId();
}

bool GameInstance::UserOfTurnAlreadyAttacked() const {
    const GameUser* ofTurn = GetUserOfTurn();
    return ofTurn && ofTurn->HasAttackedAlready(actualTurn);
}

// Any id other than the challenged side's yields the challenged side. With 7 against -1, passing
// -1 gives the challenger, while 7 and an unknown 99 both give the challenged side.
GameUser* GameInstance::GetEnemy(std::int64_t userId) const {
    return challenged && userId == challenged->userId() ? challenger.get() : challenged.get();
}

// An id that matches neither side falls through to the challenged side, so a result does not prove
// that the user plays in this battle.
GameUser* GameInstance::GetGameUser(std::int64_t userId) const {
    return challenger && userId == challenger->userId() ? challenger.get() : challenged.get();
}

// The choice is made once and kept in `localPlayer`; a later change of the signed-in user does not
// alter it. A user on neither side is given the challenged side.
GameUser* GameInstance::GetPlayer() const {
    if (!localPlayer)
        localPlayer =
            challenger && challenger->userId() == signedInUserId() ? challenger : challenged;
    return localPlayer.get();
}

// Asks for the signed-in user on each call, without the kept choice of `GetPlayer`.
GameUser* GameInstance::GetOpponent() const {
    return challenger && signedInUserId() == challenger->userId() ? challenged.get()
                                                                  : challenger.get();
}

Turn GameInstance::GetPlayerTurn() const {
    return challenger && signedInUserId() == challenger->userId() ? Turn::CHALLENGER
                                                                  : Turn::CHALLENGED;
}

bool GameInstance::isFirstPlayer(const GameUser& gameUser) const {
    const GameUser* first = GetFirstPlayer();
    return first && first->userId() == gameUser.userId();
}

// Decided by the user id stored in the slot; one that is not the challenger's counts as the
// challenged side's.
GameUser* GameInstance::GetOwnerOfSlot(const CardSlot& slot) const {
    return challenger && challenger->userId() == slot.userId ? challenger.get() : challenged.get();
}

GameUser* GameInstance::GetEnemyOfSlot(const CardSlot& slot) const {
    return GetEnemy(GetOwnerOfSlot(slot));
}

// Compares addresses, not ids: the argument must be this battle's own object, and any other
// pointer, null included, gives the challenged side's type.
SlotType GameInstance::getSlotSlotType(const GameUser* gameUser) const {
    return gameUser == challenger.get() ? SlotType::CHALLENGER_SLOT : SlotType::CHALLENGED_SLOT;
}

SlotType GameInstance::getHandSlotType(const GameUser* gameUser) const {
    return gameUser == challenger.get() ? SlotType::CHALLENGER_HAND : SlotType::CHALLENGED_HAND;
}

// The default branch takes the four challenged types, so a new challenger list needs its own case
// here.
GameUser* GameInstance::getOwnerOfSlotType(SlotType slotType) const {
    switch (slotType) {
        case SlotType::CHALLENGER_HAND:
        case SlotType::CHALLENGER_SLOT:
        case SlotType::CHALLENGER_EQUIPMENT:
        case SlotType::CHALLENGER_RELIC:
            return challenger.get();
        default:
            return challenged.get();
    }
}

bool GameInstance::isPlayerSlot(SlotType slotType) const {
    const GameUser* owner = getOwnerOfSlotType(slotType);
    return owner && owner->isPlayer();
}

// Looks only at the player's field, so a slot in the hand gives false, unlike the overload by
// type, which accepts every list of the player's side.
bool GameInstance::isPlayerSlot(const CardSlot& slot) const {
    const GameUser* player = GetPlayer();
    return player && containsSlot(player->slots, &slot);
}

bool GameInstance::isFieldSlot(const CardSlot& slot) const {
    return (challenger && containsSlot(challenger->slots, &slot)) ||
           (challenged && containsSlot(challenged->slots, &slot));
}

bool GameInstance::isAnyUserSelectingCards() const {
    return (challenger && challenger->isSelectingCards()) ||
           (challenged && challenged->isSelectingCards());
}

void GameInstance::decodeNames() {
    if (challenger)
        challenger->decodeNames();
    if (challenged)
        challenged->decodeNames();
}

// The side comes from `getOwnerOfSlotType` and the list from this switch, so a new slot type must
// be added in both. The caller gets the side's own list, not a copy; null means that the side is
// absent.
std::vector<CardSlotPtr>* GameInstance::GetSlotsByType(SlotType type) const {
    GameUser* owner = getOwnerOfSlotType(type);
    if (!owner)
        return nullptr;
    switch (type) {
        case SlotType::CHALLENGER_HAND:
        case SlotType::CHALLENGED_HAND:
            return &owner->cardsInHand;
        case SlotType::CHALLENGER_SLOT:
        case SlotType::CHALLENGED_SLOT:
            return &owner->slots;
        case SlotType::CHALLENGER_EQUIPMENT:
        case SlotType::CHALLENGED_EQUIPMENT:
            return &owner->equipmentSlots;
        case SlotType::CHALLENGER_RELIC:
        case SlotType::CHALLENGED_RELIC:
            return &owner->relicSlots;
    }
    return nullptr;
}

// The index is the position in the list, not the slot's own `slot` number. Out of range or an
// absent list gives null.
CardSlotPtr GameInstance::getCardSlot(SlotType type, int slotIndex) const {
    const auto* list = GetSlotsByType(type);
    if (!list || slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= list->size())
        return nullptr;
    return (*list)[static_cast<std::size_t>(slotIndex)];
}

// Replaces whatever the slot held; a null card empties it. If the slot does not exist, null is
// returned and the card is left untouched.
CardSlotPtr GameInstance::AddCardToSlot(CardInstancePtr card, SlotType type, int slotIndex) {
    auto slot = getCardSlot(type, slotIndex);
    if (!slot)
        return nullptr;
    // Only the two field lists count as in play here; a card put into a hand, equipment or relic
    // slot has the flag cleared. This must come before the card is moved away.
    if (card)
        card->inPlay = type == SlotType::CHALLENGER_SLOT || type == SlotType::CHALLENGED_SLOT;
    slot->card = std::move(card);
    return slot;
}

// Gives the slot's own number, not its position in the list. -1 means a full hand or an absent
// side.
std::int32_t GameInstance::NextAvailableHandSlot(SlotType type) const {
    if (const auto* list = GetSlotsByType(type))
        for (const auto& slot : *list)
            if (!slot->card)
                return slot->slot;
    return -1;
}

// Uses the map, so it covers the five registered lists and not special slots such as the last
// killed.
CardSlotPtr GameInstance::GetCardSlot(const std::string& slotId) const {
    const auto it = slotMap.find(slotId);
    return it == slotMap.end() ? nullptr : it->second;
}

CardSlotPtr GameInstance::GetHandCardSlot(const std::string& slotId) const {
    for (const auto& side : {challenger, challenged})
        if (side)
            for (const auto& slot : side->cardsInHand)
                if (slot->id && *slot->id == slotId)
                    return slot;
    return nullptr;
}

// The address of a side's list, or null when the side is absent, which `findInLists` skips.
#define QM_SIDE_LIST(side, list) ((side) ? &(side)->list : nullptr)

CardSlotPtr GameInstance::GetFieldSlotByCardId(std::string_view cardId) const {
    return findInLists({QM_SIDE_LIST(challenger, slots), QM_SIDE_LIST(challenged, slots)}, cardId);
}

CardSlotPtr GameInstance::GetHandSlotByCardId(std::string_view cardId) const {
    return findInLists(
        {QM_SIDE_LIST(challenger, cardsInHand), QM_SIDE_LIST(challenged, cardsInHand)}, cardId);
}

CardSlotPtr GameInstance::GetRevealedSlotByCardId(std::string_view cardId) const {
    return findInLists(
        {QM_SIDE_LIST(challenger, revealedSlots), QM_SIDE_LIST(challenged, revealedSlots)}, cardId);
}

CardSlotPtr GameInstance::GetEquipmentSlotByCardId(std::string_view cardId) const {
    return findInLists(
        {QM_SIDE_LIST(challenger, equipmentSlots), QM_SIDE_LIST(challenged, equipmentSlots)},
        cardId);
}

CardSlotPtr GameInstance::GetRelicSlotByCardId(std::string_view cardId) const {
    return findInLists({QM_SIDE_LIST(challenger, relicSlots), QM_SIDE_LIST(challenged, relicSlots)},
                       cardId);
}

// Tries field, hand, revealed, equipment and relic slots in that order, the challenger first
// within each.
CardSlotPtr GameInstance::GetSlotByCardId(std::string_view cardId) const {
    for (auto find : {&GameInstance::GetFieldSlotByCardId, &GameInstance::GetHandSlotByCardId,
                      &GameInstance::GetRevealedSlotByCardId,
                      &GameInstance::GetEquipmentSlotByCardId, &GameInstance::GetRelicSlotByCardId})
        if (auto slot = (this->*find)(cardId))
            return slot;
    return nullptr;
}

// Covers the same five lists as `GetSlotByCardId` but in another order: revealed slots come before
// hands, and the side searched first changes from list to list. That matters only when a card sits
// in two slots at once.
CardSlotPtr GameInstance::getSlotInPlayOrHandByCardId(std::string_view cardId) const {
    return findInLists(
        {QM_SIDE_LIST(challenged, slots), QM_SIDE_LIST(challenger, slots),
         QM_SIDE_LIST(challenged, revealedSlots), QM_SIDE_LIST(challenger, revealedSlots),
         QM_SIDE_LIST(challenger, cardsInHand), QM_SIDE_LIST(challenged, cardsInHand),
         QM_SIDE_LIST(challenged, equipmentSlots), QM_SIDE_LIST(challenger, equipmentSlots),
         QM_SIDE_LIST(challenger, relicSlots), QM_SIDE_LIST(challenged, relicSlots)},
        cardId);
}

// In play means field or revealed slots here; `isCardInPlay` takes field and equipment slots
// instead, so the two can disagree about one card.
CardInstancePtr GameInstance::GetCardInPlay(std::string_view cardId) const {
    const auto slot = findInLists(
        {QM_SIDE_LIST(challenged, slots), QM_SIDE_LIST(challenger, slots),
         QM_SIDE_LIST(challenged, revealedSlots), QM_SIDE_LIST(challenger, revealedSlots)},
        cardId);
    return slot ? slot->card : nullptr;
}

CardInstancePtr GameInstance::GetCardInPlayOrHand(std::string_view cardId) const {
    if (auto card = GetCardInPlay(cardId))
        return card;
    const auto slot = findInLists(
        {QM_SIDE_LIST(challenged, cardsInHand), QM_SIDE_LIST(challenger, cardsInHand)}, cardId);
    return slot ? slot->card : nullptr;
}

// Widens the search step by step: field, revealed slots, hand, then piles and graveyards.
// Equipment, relics and limbo are not searched.
CardInstancePtr GameInstance::GetCard(std::string_view cardId) const {
    if (auto card = GetCardInPlayOrHand(cardId))
        return card;
    for (const auto* cards :
         {QM_SIDE_LIST(challenger, pileCards), QM_SIDE_LIST(challenged, pileCards),
          QM_SIDE_LIST(challenger, graveyard), QM_SIDE_LIST(challenged, graveyard)})
        if (cards)
            if (auto card = findInCards(*cards, cardId))
                return card;
    return nullptr;
}

CardInstancePtr GameInstance::GetCardInHand(const GameUser* side, std::string_view cardId) {
    const auto slot = side ? findByCard(side->cardsInHand, cardId) : nullptr;
    return slot ? slot->card : nullptr;
}

CardInstancePtr GameInstance::GetCardInRevealAreaById(const GameUser* side,
                                                      std::string_view cardId) {
    const auto slot = side ? findByCard(side->revealedSlots, cardId) : nullptr;
    return slot ? slot->card : nullptr;
}

// Only the first three cards of the pile are on offer, so a card further down gives null even
// though the side owns it. A shorter pile ends the loop early.
CardInstancePtr GameInstance::GetMulliganCard(const GameUser* side, std::string_view cardId) {
    if (!side)
        return nullptr;
    for (std::size_t i = 0; i < side->pileCards.size() && i < 3; ++i)
        if (side->pileCards[i] && side->pileCards[i]->id == cardId)
            return side->pileCards[i];
    return nullptr;
}

std::shared_ptr<CardInstanceChampion> GameInstance::GetChampion(std::string_view cardId) const {
    for (const auto& side : {challenger, challenged})
        if (side)
            if (const auto* hero = side->champion(); hero && hero->id == cardId)
                return side->championShared();
    return nullptr;
}

// Searches the champions' own instances rather than the relic slots, so a side without a champion
// is skipped.
std::shared_ptr<RelicInstance> GameInstance::GetRelicById(std::string_view cardId) const {
    for (const auto& side : {challenger, challenged})
        if (const auto hero = side ? side->champion() : nullptr)
            if (const auto* relic = findInstance(hero->relicInstances, cardId))
                return *relic;
    return nullptr;
}

std::shared_ptr<EquipmentInstance> GameInstance::GetEquipmentById(std::string_view cardId) const {
    for (const auto& side : {challenged, challenger})
        if (const auto hero = side ? side->champion() : nullptr)
            if (const auto* equipment = findInstance(hero->equipmentInstances, cardId))
                return *equipment;
    return nullptr;
}

GameUser* GameInstance::GetEquipmentOwner(std::string_view cardId) const {
    for (const auto& side : {challenger, challenged})
        if (const auto hero = side ? side->champion() : nullptr)
            if (findInstance(hero->equipmentInstances, cardId))
                return side.get();
    return nullptr;
}

// Looks only at the field: a card in a hand, pile or graveyard has no owner by this method and
// gives null.
GameUser* GameInstance::GetCardOwner(std::string_view cardId) const {
    for (const auto& side : {challenger, challenged})
        if (side && findByCard(side->slots, cardId))
            return side.get();
    return nullptr;
}

// Gives text such as "Name (id), <null>", with a mark for each empty slot so that positions can be
// counted. A card without a definition shows an empty name.
std::string GameInstance::cardsInHandText(const GameUser& gameUser) {
    std::string text;
    for (const CardSlotPtr& slot : gameUser.cardsInHand) {
        if (!text.empty())
            text += ", ";
        if (slot && slot->card)
            text += (slot->card->card ? slot->card->card->name : std::string()) + " (" +
                    slot->card->id + ")";
        else
            text += "<null>";
    }
    return text;
}

void GameInstance::printCardsInHand(const GameUser& gameUser, std::string_view label) {
    // Leaves before the text is built, so the call costs little when debug logging is off.
    if (!Logger::isDebugEnabled())
        return;
    const auto champion = gameUser.champion();
    Logger::debug("GameInstance", "{0} {1}: {2}", label,
                  champion && champion->card ? champion->card->name : std::string(),
                  cardsInHandText(gameUser));
}

bool GameInstance::isCardInPlay(std::string_view cardId) const {
    return findInLists(
               {QM_SIDE_LIST(challenger, slots), QM_SIDE_LIST(challenged, slots),
                QM_SIDE_LIST(challenger, equipmentSlots), QM_SIDE_LIST(challenged, equipmentSlots)},
               cardId) != nullptr;
}

#undef QM_SIDE_LIST

// Lists the challenger's field first and then the challenged side's, in slot order. The reserved
// size is an upper bound, as empty slots add nothing.
std::vector<std::string> GameInstance::getCardIdsInPlay() const {
    std::vector<std::string> ids;
    ids.reserve((challenger ? challenger->slots.size() : 0) +
                (challenged ? challenged->slots.size() : 0));
    for (const auto& side : {challenger, challenged})
        if (side)
            for (const auto& slot : side->slots)
                if (slot->card)
                    ids.push_back(slot->card->id);
    return ids;
}

bool GameInstance::ExecutionTimeExistsInPlay(ExecutionTime time) const {
    return (challenger && challenger->ExecutionTimeExistsInPlay(time)) ||
           (challenged && challenged->ExecutionTimeExistsInPlay(time));
}

// The action is pointed at this battle before it is queued at the end. Null is ignored, so the
// queue gains no empty entries.
void GameInstance::AddAction(std::shared_ptr<BattleAction> action) {
    if (!action)
        return;
    action->gameInstance = this;
    actions.push_back(std::move(action));
}

// Puts the action ahead of those already queued. Inserting A and then B leaves B in front of A, so
// a group must be inserted last to first to keep its order.
void GameInstance::InsertAction(std::shared_ptr<BattleAction> action) {
    if (!action)
        return;
    action->gameInstance = this;
    actions.insert(actions.begin(), std::move(action));
}

// Goes through `AddAction` so that every action gets its battle pointer. The list must not be this
// battle's own `actions`, as growing it would break the loop over it.
void GameInstance::AddActions(const std::vector<std::shared_ptr<BattleAction>>* newActions) {
    if (!newActions)
        return;
    for (const auto& action : *newActions)
        AddAction(action);
}

void GameInstance::AddActionRange(const std::vector<std::shared_ptr<BattleAction>>* actionList) {
    // Null entries are skipped rather than queued: the flow would fail on them later.
    AddActions(actionList);
}

void GameInstance::moveActionToTheBeginning(const std::shared_ptr<BattleAction>& action) {
    if (!action)
        return;
    const auto it = std::find(actions.begin(), actions.end(), action);
    if (it == actions.end())
        return;
    // Moves the one action and keeps the others in order: moving c in a, b, c, d gives c, a, b, d.
    // It is found by identity, and one that is not queued changes nothing.
    std::rotate(actions.begin(), it, it + 1);
}

}  // namespace qm
