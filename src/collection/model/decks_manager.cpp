/*
 * Holds the user's decks in one shared list with an id index built from it on first use, and
 * answers lookups, selections and sorted lists from the two. Replacing the list drops the index,
 * while adding or removing one deck changes both together. Selections and sort modes are read from
 * the preferences by init(), which the getters for the selected decks and the sort mode call
 * first; a new choice goes to the preferences and to memory in the same call. Losing a card leads
 * from onRemovedCard() through the search for decks holding too many copies to the trimming of
 * each.
 */
#include "collection/model/decks_manager.h"

#include <algorithm>

#include "battle/flow/battle_info.h"
#include "collection/collection_hooks.h"
#include "collection/model/deck_for_edit.h"
#include "core/content/card_services.h"
#include "core/content/json_cards_manager.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/services/user_prefs.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "core/user/user_resources.h"
#include "net/error_manager.h"

namespace qm {

namespace {

// The id is part of each preference key, so selections and sort modes are kept per user. Without
// an inventory in the session it is empty, and the keys then name no user.
std::string userId() {
    const auto inventory = DataStore::session().GetData<UserInventory>();
    return inventory ? inventory->user : std::string();
}

// Serves as a sort key; a champion missing from the card data gets an empty name.
std::string championName(const std::string& championId) {
    const auto champion = JsonCardsManager::getChampion(championId);
    return champion ? champion->nameTranslated() : std::string();
}

}  // namespace

// Runs the loads once until reset() or restoreDefaults() clears the flag. The keys are built from
// the user's id at that moment, so the inventory has to be in the session before the first call.
void DecksManager::init() {
    if (init_)
        return;
    init_ = true;
    loadCurrentDeck();
    loadCurrentSoloDeck();
    loadSort();
}

void DecksManager::reset() {
    init_ = false;
    // Both ids must be emptied before init(), because the loaders skip an id that is already set.
    currentDeckId_.clear();
    currentDeckSoloId_.clear();
    init();
}

DecksManager::Decks& DecksManager::getDecks() {
    if (!decks_)
        decks_ = std::make_shared<Decks>();
    return *decks_;
}

// Built from the list on the first call after it was dropped; where two decks share an id, the
// later one wins. addDeck() and removeDeck() keep a built index in step, but a change made
// straight to the list from getDecks() does not reach it.
const std::unordered_map<std::string, std::shared_ptr<UserDeck>>& DecksManager::getDecksById() {
    if (!decksById_) {
        decksById_ = std::make_unique<std::unordered_map<std::string, std::shared_ptr<UserDeck>>>();
        for (const auto& deck : getDecks())
            if (deck)
                (*decksById_)[deck->idString] = deck;
    }
    return *decksById_;
}

std::shared_ptr<UserDeck> DecksManager::getDeck(std::string_view id) {
    if (id.empty())
        return nullptr;
    const auto& byId = getDecksById();
    const auto it = byId.find(std::string(id));
    return it == byId.end() ? nullptr : it->second;
}

void DecksManager::updateDecks(std::shared_ptr<Decks> decks) {
    // Drops the index along with the old list; the next lookup builds it again from the new one.
    removeDecks();
    DataStore::session().UpdateOrAddData(decks);
    decks_ = decks ? std::move(decks) : std::make_shared<Decks>();
    // The session was given this same list object, so null entries disappear there too.
    std::erase(*decks_, nullptr);
    decodeNames();
}

void DecksManager::removeDecks() {
    DataStore::session().RemoveData<Decks>();
    decks_.reset();
    decksById_.reset();
}

void DecksManager::addDeck(std::shared_ptr<UserDeck> deck) {
    if (!deck)
        return;
    if (deck->idString.empty()) {
        ErrorManager::addExceptionToThrow("Error adding deck with empty id");
        return;
    }
    // A stored deck with this id leaves first, so the new one replaces it instead of standing
    // beside it. Adding the stored object again just moves it to the end.
    removeDeck(deck->idString);
    getDecks().push_back(deck);
    // Makes sure the index exists before it is written to. If this call builds it, the new deck is
    // already in and the assignment repeats the same entry.
    getDecksById();
    (*decksById_)[deck->idString] = deck;
    deck->decodeNames();
}

void DecksManager::removeDeck(std::string_view id) {
    const auto deck = getDeck(id);
    if (!deck)
        return;
    // The local pointer keeps the deck alive once the list lets go of it, so its id can still be
    // read for the index. getDeck() has built that index by now, so it is not null here.
    std::erase(getDecks(), deck);
    decksById_->erase(deck->idString);
}

void DecksManager::decodeNames() {
    for (const auto& deck : getDecks())
        if (deck)
            deck->decodeNames();
}

std::shared_ptr<UserDeck> DecksManager::getSelectedDeck() {
    init();
    if (!currentDeckId_.empty())
        if (auto deck = getDeck(currentDeckId_))
            return deck;
    const auto& decks = getDecks();
    return decks.empty() ? nullptr : decks.front();
}

std::shared_ptr<UserDeck> DecksManager::getSelectedSoloDeck() {
    init();
    if (!currentDeckSoloId_.empty())
        return getDeck(currentDeckSoloId_);
    const auto& decks = getDecks();
    return decks.empty() ? nullptr : decks.front();
}

void DecksManager::selectedDeck(const std::string& id) {
    saveCurrentDeck(id);
    const auto battle = DataStore::session().GetData<BattleInfo>();
    if (!battle)
        return;
    // An id that is not in the list clears the battle's champion, so the one from an earlier
    // selection does not stay behind.
    const auto deck = getDeck(id);
    battle->userChampion =
        deck ? CardServices::champions().getUserChampion(deck->championId) : nullptr;
}

void DecksManager::selectedDeckSolo(const std::string& id) {
    saveCurrentDeckSolo(id);
}

std::shared_ptr<UserDeck> DecksManager::getTutorialDeck() {
    const auto tutorial = CollectionHooks::current().getTutorialChampion();
    if (!tutorial)
        return nullptr;
    const std::string championId = tutorial->id();
    for (const auto& deck : getDecks())
        if (deck && deck->championId == championId)
            return deck;
    return nullptr;
}

void DecksManager::selectTutorialDeck() {
    if (const auto deck = getTutorialDeck())
        selectedDeck(deck->idString);
}

std::vector<std::shared_ptr<UserDeck>> DecksManager::getDecksChampion(std::string_view championId) {
    std::vector<std::shared_ptr<UserDeck>> out;
    for (const auto& deck : getDecks())
        if (deck && deck->championId == championId)
            out.push_back(deck);
    return out;
}

std::vector<std::shared_ptr<UserDeck>> DecksManager::getChampionDecks(std::string_view championId) {
    return getDecksChampion(championId);
}

std::shared_ptr<DeckForEdit> DecksManager::getSelectedDeckForEdit() {
    const auto deck = getSelectedDeck();
    return deck ? std::make_shared<DeckForEdit>(deck, deck->championId) : nullptr;
}

std::shared_ptr<DeckForEdit> DecksManager::getDeckForEdit(std::string_view id) {
    const auto deck = getDeck(id);
    return deck ? std::make_shared<DeckForEdit>(deck, deck->championId) : nullptr;
}

std::vector<std::shared_ptr<DeckForEdit>> DecksManager::getDecksForEdit() {
    std::vector<std::shared_ptr<DeckForEdit>> out;
    for (const auto& deck : getDecks())
        if (deck)
            out.push_back(std::make_shared<DeckForEdit>(deck, deck->championId));
    sortDeckForEdit(out, sortDeckScreenSelected_);
    return out;
}

// Reaches two of the three screens: 64 gives Collection, and another view type, such as 70, gives
// Default.
void DecksManager::setSortScreen(int viewType) {
    sortDeckScreenSelected_ =
        viewType == VIEW_COLLECTION ? sortDeckScreen::Collection : sortDeckScreen::Default;
}

SortDeckBy DecksManager::getSortMode() {
    init();
    const auto it = currentSortDeckBy_.find(sortDeckScreenSelected_);
    return it == currentSortDeckBy_.end() ? SortDeckBy::Alphabetically : it->second;
}

// Stores the mode's name, the text loadSort() compares with. The entry in memory is set even if
// init() has not run yet; loadSort() then leaves it alone.
void DecksManager::selectSortMode(SortDeckBy mode) {
    UserPrefs::SetString(getDeckSortPrefSave(sortDeckScreenSelected_), enumName(mode));
    UserPrefs::Save();
    currentSortDeckBy_[sortDeckScreenSelected_] = mode;
}

void DecksManager::sortDeckForEdit(std::vector<std::shared_ptr<DeckForEdit>>& decks,
                                   sortDeckScreen screen) {
    init();
    const auto it = currentSortDeckBy_.find(screen);
    const SortDeckBy mode =
        it == currentSortDeckBy_.end() ? SortDeckBy::Alphabetically : it->second;
    switch (mode) {
        case SortDeckBy::Champion: {
            // Each translated name is looked up once, before sorting, and not in each comparison.
            // Deck names break ties, so the decks of two champions with equal translated names are
            // ordered together by deck name.
            std::vector<std::pair<std::string, std::shared_ptr<DeckForEdit>>> keyed;
            for (auto& deck : decks)
                keyed.emplace_back(championName(deck->championId()), deck);
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
                if (const int order = cultureCompare(a.first, b.first); order != 0)
                    return order < 0;
                return cultureCompare(a.second->name, b.second->name) < 0;
            });
            // The pairs hold their own pointers, so overwriting the slots one by one loses no
            // deck.
            for (std::size_t i = 0; i < keyed.size(); ++i)
                decks[i] = keyed[i].second;
            break;
        }
        case SortDeckBy::Chronologically:
            DeckForEdit::sortByLastModified(decks);
            break;
        default:
            DeckForEdit::sortByName(decks);
            break;
    }
}

// A deck holding exactly contCardsNow copies stays out: with 2 copies left, a deck with 3 is
// returned and one with 2 is not.
std::vector<std::shared_ptr<UserDeck>> DecksManager::getDecksWithMoreCard(std::string_view idCard,
                                                                          int contCardsNow) {
    std::vector<std::shared_ptr<UserDeck>> out;
    for (const auto& deck : getDecks())
        if (deck && deck->getCountCardsOfId(idCard) > contCardsNow)
            out.push_back(deck);
    if (!editDeck)
        return out;
    const auto& edited = editDeck->getDeck();
    // The deck in the editor can be a stored one or one that is not in the list yet. The same
    // object or the same id counts as listed, so it is not returned twice and does not lose two
    // copies.
    const bool listed = std::any_of(out.begin(), out.end(), [&](const auto& deck) {
        return deck == edited || deck->idString == edited->idString;
    });
    if (!listed && edited->getCountCardsOfId(idCard) > contCardsNow)
        out.push_back(edited);
    return out;
}

// Expects the card's count to be lowered already. When 2 owned copies have become 1, a deck with 2
// is above the count and gives one up.
void DecksManager::onRemovedCard(const Card& card) {
    const int contCardsNow = card.getUserCount();
    const auto decks = getDecksWithMoreCard(card.idString, contCardsNow);
    brokeCardsOnDecks(decks, card.idString);
    if (!decks.empty())
        NotificationManager::post(NotificationManager::REMOVED_CARDS_FROM_DECK);
}

void DecksManager::brokeCardsOnDecks(const std::vector<std::shared_ptr<UserDeck>>& decks,
                                     std::string_view idCard) {
    for (const auto& deck : decks)
        if (deck)
            deck->removeCard(idCard);
}

std::string DecksManager::getDeckIdPrefSave() {
    return "selected_deck_id " + userId();
}

std::string DecksManager::getDeckSoloIdPrefSave() {
    return "selected_deck_id_Solo " + userId();
}

std::string DecksManager::getDeckSortPrefSave(sortDeckScreen screen) {
    return "DeckSort " + userId() + " " + std::string(enumName(screen));
}

void DecksManager::saveCurrentDeck(const std::string& id) {
    UserPrefs::SetString(getDeckIdPrefSave(), id);
    UserPrefs::Save();
    // This works before init() too: the loader finds a non-empty id and does not overwrite it.
    currentDeckId_ = id;
}

void DecksManager::saveCurrentDeckSolo(const std::string& id) {
    UserPrefs::SetString(getDeckSoloIdPrefSave(), id);
    UserPrefs::Save();
    currentDeckSoloId_ = id;
}

void DecksManager::loadCurrentDeck() {
    if (currentDeckId_.empty())
        currentDeckId_ = UserPrefs::GetString(getDeckIdPrefSave());
}

void DecksManager::loadCurrentSoloDeck() {
    if (currentDeckSoloId_.empty())
        currentDeckSoloId_ = UserPrefs::GetString(getDeckSoloIdPrefSave());
}

void DecksManager::loadSort() {
    for (const auto& entry : enumEntries<sortDeckScreen>()) {
        const auto screen = static_cast<sortDeckScreen>(entry.value);
        // A mode already read or chosen in this run wins over the stored text.
        if (currentSortDeckBy_.contains(screen))
            continue;
        const std::string stored = UserPrefs::GetString(getDeckSortPrefSave(screen));
        SortDeckBy mode = SortDeckBy::Alphabetically;
        for (const auto& name : enumEntries<SortDeckBy>())
            if (name.name == stored)
                mode = static_cast<SortDeckBy>(name.value);
        currentSortDeckBy_[screen] = mode;
    }
}

// Clears memory but not the preferences, so the next init() reads the saved choices again. The
// list stored in the session also stays, unlike in removeDecks().
void DecksManager::restoreDefaults() {
    decks_.reset();
    decksById_.reset();
    currentDeckId_.clear();
    currentDeckSoloId_.clear();
    init_ = false;
    currentSortDeckBy_.clear();
    sortDeckScreenSelected_ = sortDeckScreen::Default;
    editDeck.reset();
}

}  // namespace qm
