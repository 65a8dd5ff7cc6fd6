/*
 * Holds the user's collection in class-level fields and answers what is owned, in how many copies,
 * and under which sprite name or debug text a card appears. updateCollection installs a new
 * collection; lookups by id then run through getUserCard and the lazily built index, while the
 * whole-list calls read the entries directly. Local edits change the very entry objects the
 * session record holds, so nothing has to be written back. Code that swaps collection_ must reset
 * index_ too, or lookups would return entries of the old list.
 */
#include "collection/model/cards_manager.h"

#include <algorithm>
#include <climits>

#include "collection/model/cards_book.h"
#include "collection/model/decks_manager.h"
#include "core/content/cosmetic.h"
#include "core/content/json_cards_manager.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "net/requests/collection_requests.h"
#include "ui/ui_hooks.h"

namespace qm {

void CardsManager::updateCollection(std::shared_ptr<UserCollection> collection) {
    if (!collection)
        return;
    // Drops the old list, index and session record first. The by-value parameter keeps the new
    // collection alive even if it is the one being dropped.
    removeCollection();
    // Copied before the erase below, since the entries without copies are still needed to fill the
    // once-owned map.
    const auto incoming = collection->cards;
    std::erase_if(collection->cards,
                  [](const auto& entry) { return !entry || entry->getTotalAmount() <= 0; });
    DataStore::session().UpdateOrAddData(collection);
    collection_ = std::move(collection);
    // Filled from the new collection alone: with a at 2 copies and b at 0, a stays in the list and
    // b lands here.
    hadCards_.clear();
    for (const auto& entry : incoming)
        if (entry && entry->getTotalAmount() <= 0)
            hadCards_[entry->id] = entry;
}

void CardsManager::removeCollection() {
    collection_.reset();
    index_.reset();
    DataStore::session().RemoveData<UserCollection>();
}

// Copies the vector but shares the entries: erasing from the result leaves the collection alone,
// while changing an entry's amount does not.
CardsManager::Entries CardsManager::getUserCards() {
    return collection_ ? collection_->cards : Entries{};
}

// Points into the current collection, so fetch it again after a replacement instead of keeping it.
CardsManager::Entries* CardsManager::userCards() {
    return collection_ ? &collection_->cards : nullptr;
}

// Built once and reused until the next reset. If an id occurs twice in the list, the later entry
// wins.
const std::unordered_map<std::string, std::shared_ptr<UserCardInfo>>& CardsManager::index() {
    if (!index_) {
        index_ = std::make_unique<std::unordered_map<std::string, std::shared_ptr<UserCardInfo>>>();
        if (collection_)
            for (const auto& entry : collection_->cards)
                if (entry)
                    (*index_)[entry->id] = entry;
    }
    return *index_;
}

std::shared_ptr<UserCardInfo> CardsManager::getUserCard(std::string_view cardId) {
    if (!collection_)
        return nullptr;
    const auto& byId = index();
    const auto it = byId.find(std::string(cardId));
    return it == byId.end() ? nullptr : it->second;
}

int CardsManager::getUserCount(std::string_view cardId) {
    const auto entry = getUserCard(cardId);
    return entry ? entry->getTotalAmount() : 0;
}

std::shared_ptr<Card> CardsManager::definitionOf(const CardCount* record) {
    if (!record)
        return nullptr;
    return JsonCardsManager::getCard(record->id);
}

void CardsManager::appendCopies(const CardCount* record, Cards& out) {
    const auto definition = definitionOf(record);
    if (!definition)
        return;
    // A total of 0 or less adds nothing, as the loop never starts.
    for (int n = record->getTotalAmount(); n > 0; --n)
        out.push_back(definition);
}

CardsManager::Cards CardsManager::getCardsFromUser() {
    return getCards(getUserCards());
}

CardsManager::Cards CardsManager::getCardsUniqueFromUser() {
    return getUniqueCards(getUserCards());
}

bool CardsManager::hadPreviouslyCard(std::string_view cardId) {
    return hadCards_.contains(std::string(cardId));
}

// A card whose last copy was removed locally is in neither place, because removeUserCard adds
// nothing to the once-owned map.
bool CardsManager::hasObtainedCard(const Card& card) {
    return getUserCard(card.idString) != nullptr || hadPreviouslyCard(card.idString);
}

bool CardsManager::isNewCard(const Card& card) {
    const auto entry = getUserCard(card.idString);
    return entry && !entry->viewed;
}

// The result is true in every case; it tells nothing about the sending.
bool CardsManager::markCardAsSeen(const Card& card) {
    MarkCardSeenService::sendMarkAsSeen(card.idString);
    return true;
}

// Works on its own shared pointer, so the entry outlives its removal from list and index and can
// still name its definition at the end. The decks are told after every copy taken, not just the
// last, and after the counts have changed.
void CardsManager::removeUserCard(std::string_view cardId) {
    const auto entry = getUserCard(cardId);
    if (!entry)
        return;
    // A plain copy goes first; the glimmer ones only when no plain one is left.
    if (entry->amount > 0)
        entry->amount = addInt32(entry->amount, -1);
    else if (entry->glimmerAmount > 0)
        entry->glimmerAmount = addInt32(entry->glimmerAmount, -1);
    if (entry->getTotalAmount() <= 0) {
        // Compares pointers, not ids, so just this entry leaves the list.
        if (collection_)
            std::erase(collection_->cards, entry);
        if (index_)
            index_->erase(entry->id);
    }
    if (const auto definition = entry->card())
        DecksManager::onRemovedCard(*definition);
}

// Takes one copy per element: a card listed three times loses up to three.
void CardsManager::removeUserCards(const Cards& cards) {
    for (const auto& card : cards)
        if (card)
            removeUserCard(card->idString);
}

void CardsManager::addUserCard(std::string_view cardId, int count) {
    if (!collection_)
        return;
    collection_->cards.push_back(std::make_shared<UserCardInfo>(std::string(cardId), count));
}

void CardsManager::addAllUserCard() {
    removeCollection();
    collection_ = std::make_shared<UserCollection>();
    // Registered while still empty; the appends below reach the session because it holds the same
    // object. The index is gone by now, so the next lookup builds it with them included.
    DataStore::session().UpdateOrAddData(collection_);
    for (const auto& card : JsonCardsManager::getCards())
        if (card)
            addUserCard(card->idString, 2);
}

std::shared_ptr<CardsBook> CardsManager::getCardsBook(std::shared_ptr<CardsFilters> filters) {
    // The filters count only when the book is created; a later call with others gets the cached
    // book.
    if (!cardBook_)
        cardBook_ = std::make_shared<CardsBook>(JsonCardsManager::getCards(), std::move(filters));
    return cardBook_;
}

void CardsManager::setCardBook(std::shared_ptr<CardsBook> book) {
    cardBook_ = std::move(book);
}

std::string CardsManager::cardSpriteNormalName(const std::string& nameImage,
                                               const Cosmetic* cosmetic) {
    return cosmetic && !cosmetic->isDefault() ? skinSpriteName(*cosmetic)
                                              : cardSpriteName(nameImage);
}

std::string CardsManager::cardDeckSpriteName(const std::string& nameImage) {
    // The qualifier is needed: without it the name would find this member and call itself without
    // end.
    return qm::cardDeckSpriteName(nameImage);
}

std::string CardsManager::cardBackBattleSpriteName(const Cosmetic& cardBack) {
    return cardBack.image + "_battle";
}

void CardsManager::setCardSpriteNormal(const std::string& nameImage, engine::Image* image,
                                       const Cosmetic* cosmetic) {
    // The empty third argument means no completion callback.
    UiHooks::current().setSprite(cardSpriteNormalName(nameImage, cosmetic), image, {}, true);
}

void CardsManager::setCardDeckSprite(const std::string& nameImage, engine::Image* image) {
    UiHooks::current().setSprite(cardDeckSpriteName(nameImage), image, {}, true);
}

void CardsManager::setCardBackSpriteBattle(const Cosmetic& cardBack, engine::Image* image) {
    UiHooks::current().setSprite(cardBackBattleSpriteName(cardBack), image, {}, true);
}

std::string CardsManager::countsString(std::vector<std::shared_ptr<const CardCount>> counts) {
    // Null records and unknown cards sort last through INT_MAX; the unknown ones are still
    // printed, the null ones skipped.
    const auto manaOf = [](const std::shared_ptr<const CardCount>& record) {
        const auto definition = record ? record->card() : nullptr;
        return definition ? definition->mana : INT_MAX;
    };
    std::stable_sort(counts.begin(), counts.end(),
                     [&](const auto& a, const auto& b) { return manaOf(a) < manaOf(b); });
    std::string text;
    for (const auto& record : counts)
        if (record)
            text += " " + record->ToString();
    return text;
}

std::string CardsManager::getCardsString(const Cards& cards) {
    // Sorts a copy, so the caller's order stays.
    Cards sorted = cards;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return (a ? a->mana : INT_MAX) < (b ? b->mana : INT_MAX);
    });
    std::string text;
    for (const auto& card : sorted)
        if (card)
            text += " " + card->toString();
    return text;
}

void CardsManager::printCards(std::string_view message, const Cards& cards) {
    Logger::debug("CardsManager", "{0}{1}", message, getCardsString(cards));
}

// Clears the fields directly and, unlike removeCollection, does not touch the session's record.
void CardsManager::restoreDefaults() {
    collection_.reset();
    index_.reset();
    hadCards_.clear();
    cardBook_.reset();
    requestedUserCards_ = false;
}

}  // namespace qm
