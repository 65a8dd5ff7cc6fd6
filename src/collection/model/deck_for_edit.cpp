/*
 * Lets a deck be edited in two ways: card calls go straight through to the wrapped UserDeck, while
 * name, realm and cosmetics wait in fields here. Construction fills those fields from the deck,
 * keeps a snapshot of its cards and settles the third realm. hasDeckChanged compares both with the
 * deck, and save uses its answer to choose between calling back at once and writing the fields
 * through updateDeck before sending.
 */
#include "collection/model/deck_for_edit.h"

#include <algorithm>
#include <utility>

#include "collection/model/deck_generator.h"
#include "core/content/card_services.h"
#include "core/content/cosmetic.h"
#include "core/content/json_cards_manager.h"
#include "core/services/utf8.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "net/requests/collection_requests.h"

namespace qm {

namespace {

void sortCards(DeckForEdit::Cards& cards) {
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        return Card::compareByManaAndName(a.get(), b.get()) < 0;
    });
}

}  // namespace

// A null deck is replaced by an empty one, so the other methods can use deck_ without a check. A
// realm name passed in wins over the deck's stored realm id; if that id is unknown, the name stays
// empty and init looks through the cards.
DeckForEdit::DeckForEdit(std::shared_ptr<UserDeck> aDeck, std::string aIdChampion,
                         std::string aSelectedLoreName)
    : deck_(aDeck ? std::move(aDeck) : std::make_shared<UserDeck>()) {
    if (!aSelectedLoreName.empty()) {
        selectedLoreName = std::move(aSelectedLoreName);
    } else if (!deck_->thirdRealm.empty()) {
        if (const auto realm = JsonCardsManager::getLore(deck_->thirdRealm))
            selectedLoreName = realm->name;
    }
    init(std::move(aIdChampion));
}

// The sort has to come before checkSelectedLores, which takes the first card outside the
// champion's realms. The snapshot may keep the older order, since hasDeckChanged sorts both lists
// before comparing.
void DeckForEdit::init(std::string aIdChampion) {
    championId_ = std::move(aIdChampion);
    name = deck_->getName();
    cadsStarted_ = cardsInstance();
    cardBackId = deck_->cardBackId;
    skinId = deck_->skinId;
    CardCount::sortByManaAndName(deck_->cards);
    checkSelectedLores();
}

std::string DeckForEdit::idDeck() const {
    return deck_->idString;
}

const std::vector<std::shared_ptr<UserDeckCard>>& DeckForEdit::cards() const {
    return deck_->cards;
}

DeckForEdit::Cards DeckForEdit::cardsInstance() const {
    return deck_->cardsInstance();
}

std::string DeckForEdit::getStartName() const {
    return deck_->getName();
}

bool DeckForEdit::isNewDeck() const {
    return deck_->isNew;
}

std::shared_ptr<UserDeckCard> DeckForEdit::addCard(std::string_view idCard) {
    return deck_->addCard(idCard);
}

void DeckForEdit::removeCard(std::string_view idCard) {
    deck_->removeCard(idCard);
}

std::shared_ptr<UserDeckCard> DeckForEdit::getCard(std::string_view id) const {
    return deck_->getCard(id);
}

int DeckForEdit::getCountCards() const {
    return deck_->getCountCards();
}

int DeckForEdit::getCountCardsOfId(std::string_view idCard) const {
    return deck_->getCountCardsOfId(idCard);
}

bool DeckForEdit::isComplete() const {
    return deck_->isComplete();
}

bool DeckForEdit::canAddCard(const Card& card) const {
    if (isComplete())
        return false;
    return deck_->amountCanAdd(card) != 0 && getCountAvailableCars(card.idString) > 0;
}

int DeckForEdit::getCountAvailableCars(std::string_view idCard) const {
    return addInt32(CardServices::collection().getUserCount(idCard), -getCountCardsOfId(idCard));
}

int DeckForEdit::getCountCardsToAdd(const Card& card) const {
    return card.getDeckLimit();
}

std::vector<std::string> DeckForEdit::standardLoreNames() const {
    if (const auto owned = CardServices::champions().getUserChampion(championId_))
        return owned->getStandardLoreNames();
    // Not owned: the definition's realms, read the same way.
    UserChampion definitionOnly;
    definitionOnly.championReference = std::make_shared<CardReference>(championId_);
    return definitionOnly.getStandardLoreNames();
}

std::vector<std::string> DeckForEdit::getLoreNames() const {
    auto names = standardLoreNames();
    if (!selectedLoreName.empty())
        names.push_back(selectedLoreName);
    return names;
}

void DeckForEdit::checkSelectedLores() {
    if (!selectedLoreName.empty())
        return;
    const auto standard = standardLoreNames();
    for (const auto& line : deck_->cards) {
        const auto definition = line ? line->card() : nullptr;
        if (!definition)
            continue;
        const auto& realm = definition->loreSphereNames;
        if (std::find(standard.begin(), standard.end(), realm) == standard.end()) {
            selectedLoreName = realm;
            return;
        }
    }
}

std::string DeckForEdit::getSelectedLore() const {
    if (selectedLoreName.empty())
        return {};
    // The edit state holds the realm's name while the deck stores its id, so updateDeck and
    // hasDeckChanged both convert through here.
    const auto realm = JsonCardsManager::getLoreByName(selectedLoreName);
    return realm ? realm->idString : std::string();
}

int DeckForEdit::getCountOnManaCards(int mana, int max) const {
    const auto copies = cardsInstance();
    return static_cast<int>(std::count_if(copies.begin(), copies.end(), [&](const auto& card) {
        // With max 7, column 7 counts costs 7 and 9 alike; with max 10 it counts cost 7 alone.
        return card && (card->mana == mana || (mana >= max && card->mana > mana));
    }));
}

int DeckForEdit::getMaxManaCards(int max) const {
    int most = 0;
    for (int mana = 0; mana <= max; ++mana)
        most = std::max(most, getCountOnManaCards(mana, max));
    return most;
}

void DeckForEdit::setCosmetic(const Cosmetic& cosmetic) {
    if (cosmetic.isCosmeticType(Cosmetic::type::CardBack))
        cardBackId = cosmetic.idString;
    else if (cosmetic.isCosmeticType(Cosmetic::type::Skin))
        skinId = cosmetic.idString;
}

void DeckForEdit::updateDeck() {
    if (!championId_.empty())
        deck_->championId = championId_;
    deck_->setName(name);
    deck_->thirdRealm = getSelectedLore();
    deck_->cardBackId = cardBackId;
    deck_->skinId = skinId;
}

void DeckForEdit::completeDeck() {
    forceSave = true;
    DeckGenerator::completeDeck(*deck_);
}

bool DeckForEdit::hasDeckChanged() const {
    if (name != deck_->getName() || isNew)
        return true;
    if (deck_->thirdRealm != getSelectedLore() || skinId != deck_->skinId ||
        cardBackId != deck_->cardBackId)
        return true;
    // Sorted copies keep a card that was removed and added back from counting as a change, and
    // leave the order of the snapshot and the deck alone.
    Cards before = cadsStarted_;
    Cards now = cardsInstance();
    sortCards(before);
    sortCards(now);
    // The four-iterator form answers false for lists of different length, so an added or removed
    // copy counts as a change.
    return !std::equal(
        before.begin(), before.end(), now.begin(), now.end(),
        [](const auto& a, const auto& b) { return a && b ? a->idString == b->idString : a == b; });
}

bool DeckForEdit::save(std::function<void()> onFinish) {
    *onFinishSaving_ = std::move(onFinish);
    if (!hasDeckChanged() && !forceSave) {
        // Emptying the slot before the call lets the callback start another save without its new
        // callback being wiped afterwards.
        const auto callback = std::exchange(*onFinishSaving_, {});
        if (callback)
            callback();
        return false;
    }
    // hasDeckChanged has to be asked before this, because writing the fields makes the deck equal
    // to the edit state.
    updateDeck();
    // A deck the server never gave an id is a new one, even when an earlier send went unanswered.
    deck_->isNew = deck_->isNew || deck_->idString.empty();
    // A second save before the reply overwrites the slot, so the first reply to arrive runs the
    // newest callback and later ones find the slot empty.
    SaveDeckService::saveDeck(*deck_, [pending = onFinishSaving_] {
        const auto callback = std::exchange(*pending, {});
        if (callback)
            callback();
    });
    // Cleared after the call, so that the flag still stands while the request is made, and without
    // waiting for the reply.
    deck_->isNew = false;
    return true;
}

// Empties the shared slot; a request already sent goes on, and its reply finds nothing to run.
void DeckForEdit::clearEventOnFinishSaving() {
    *onFinishSaving_ = {};
}

void DeckForEdit::sortByName(std::vector<std::shared_ptr<DeckForEdit>>& decks) {
    // Lower-casing makes the order ignore case, and equal names keep their former order.
    std::stable_sort(decks.begin(), decks.end(), [](const auto& a, const auto& b) {
        return utf8::toLower(a->name) < utf8::toLower(b->name);
    });
}

void DeckForEdit::sortByLastModified(std::vector<std::shared_ptr<DeckForEdit>>& decks) {
    std::stable_sort(decks.begin(), decks.end(), [](const auto& a, const auto& b) {
        return a->getDeck()->date > b->getDeck()->date;
    });
}

}  // namespace qm
