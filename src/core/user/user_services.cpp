/*
 * Keeps the current implementation of each user service in a static pointer, which the
 * UserServices accessors dereference and the setters replace. The default implementations work
 * from memory and the session, and the calls that change collections, decks, quests or account
 * state add a line to one shared call log. The collection manager holds its own pointers beside
 * the session's, so its update and remove methods have to change both together. The adapters at
 * the end let card code reach the user's cards, champions and ascension records, and they look up
 * the current source on every call.
 */
#include "core/user/user_services.h"

#include "core/content/card_services.h"
#include "core/content/json_cards_manager.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/services/user_prefs.h"
#include "core/user/card_count.h"
#include "core/user/user_deck.h"
#include "core/user/user_progress.h"
#include "core/user/user_resources.h"

namespace qm {

namespace {

// A function-local static is built on first use, so recording works even from another file's
// static initialisation.
std::vector<std::string>& callLines() {
    static std::vector<std::string> lines;
    return lines;
}

// There is one static pointer per pair of template arguments. An accessor and its setter must
// therefore name the same pair, or they would work on two different pointers.
template <class S, class Default = S>
std::shared_ptr<S>& slot() {
    static std::shared_ptr<S> service = std::make_shared<Default>();
    return service;
}

// A null service yields a newly made default, not the earlier one, so whatever the old default
// held is dropped. References obtained from an accessor before the swap may dangle afterwards,
// since the slot can have been the last owner.
template <class S, class Default>
void install(std::shared_ptr<S> service) {
    slot<S, Default>() = service ? std::move(service) : std::make_shared<Default>();
}

std::string countText(std::size_t n, std::string_view what) {
    return std::to_string(n) + " " + std::string(what);
}

}  // namespace

void ManagerCallLog::record(std::string line) {
    callLines().push_back(std::move(line));
}
// Returns a copy, so lines recorded later do not appear in a list already taken.
std::vector<std::string> ManagerCallLog::calls() {
    return callLines();
}
void ManagerCallLog::clear() {
    callLines().clear();
}

// For a repeated id the index keeps the first item, while the list takes both. After adding two
// items with id x, getItem gives the first, size() is 2, and the second can still be found by
// name. The index entry is made first because the push moves the pointer away.
void SimpleItemCatalogue::add(std::shared_ptr<Item> item) {
    if (!item)
        return;
    byId_.try_emplace(item->idString, item);
    items_.push_back(std::move(item));
}

void SimpleItemCatalogue::addOffer(std::string id, std::shared_ptr<const OfferTerms> offer) {
    // A second offer under the same id replaces the first, unlike add().
    offers_[std::move(id)] = std::move(offer);
}

void SimpleItemCatalogue::setFavorite(CosmeticKind kind, std::string championId,
                                      std::shared_ptr<Item> cosmetic) {
    // The key is the kind together with the champion id, so each champion can have its own
    // favourite of a kind; setting the same pair again overwrites it.
    favorites_[{static_cast<int>(kind), std::move(championId)}] = std::move(cosmetic);
}

std::shared_ptr<Item> SimpleItemCatalogue::getItem(std::string_view id) const {
    // This map's default hash takes only std::string, hence the temporary; offers_ compares with
    // std::less<> and can be searched by the view directly.
    const auto it = byId_.find(std::string(id));
    return it == byId_.end() ? nullptr : it->second;
}

std::shared_ptr<Item> SimpleItemCatalogue::getItemByName(std::string_view name,
                                                         ItemType type) const {
    // Items are scanned in the order they were added, so among equal names of one type the
    // earliest wins.
    for (const auto& item : items_)
        if (item->itemType == type && item->name == name)
            return item;
    return nullptr;
}

// An id that belongs to an item of another type gives null, just like an unknown id.
std::shared_ptr<Item> SimpleItemCatalogue::getPackDefinition(std::string_view id) const {
    auto item = getItem(id);
    return item && item->itemType == ItemType::CardPack ? item : nullptr;
}

std::shared_ptr<Item> SimpleItemCatalogue::getCosmetic(std::string_view id) const {
    if (id.empty())
        return nullptr;
    auto item = getItem(id);
    if (!item)
        return nullptr;
    const auto type = item->itemType;
    // Only these three types count as cosmetics; a card pack's id, for example, gives null here
    // although getItem finds it.
    return type == ItemType::Skin || type == ItemType::CardBack || type == ItemType::Badge
               ? item
               : nullptr;
}

std::shared_ptr<Item> SimpleItemCatalogue::getSelectedFavorite(CosmeticKind kind,
                                                               std::string_view championId) const {
    const auto it = favorites_.find({static_cast<int>(kind), std::string(championId)});
    return it == favorites_.end() ? nullptr : it->second;
}

std::shared_ptr<const OfferTerms> SimpleItemCatalogue::getMonetizationPack(
    std::string_view id) const {
    const auto it = offers_.find(id);
    return it == offers_.end() ? nullptr : it->second;
}

void RecordingCollectionManager::updateCollection(std::shared_ptr<UserCollection> collection) {
    if (!collection)
        return;
    auto& session = DataStore::session();
    session.RemoveData<UserCollection>();
    // This edits the caller's collection in place. It also removes the null entries, which the
    // indexing loop below relies on when it dereferences each card.
    std::erase_if(collection->cards,
                  [](const auto& card) { return !card || card->getTotalAmount() == 0; });
    session.UpdateOrAddData(collection);
    collection_ = collection;
    cardsById_.clear();
    // For duplicate ids the first card is indexed. A negative total would pass the filter above
    // and stay in the list, but is kept out of the index here.
    for (const auto& card : collection->cards)
        if (card->getTotalAmount() > 0)
            cardsById_.try_emplace(card->id, card);
    // The count is taken after the filtering: three entries, of which one is null and one has a
    // total of 0, are logged as "1 cards".
    ManagerCallLog::record("CardsManager.updateCollection(" +
                           countText(collection->cards.size(), "cards") + ")");
}

void RecordingCollectionManager::removeCollection() {
    collection_.reset();
    cardsById_.clear();
    DataStore::session().RemoveData<UserCollection>();
    ManagerCallLog::record("CardsManager.removeCollection()");
}

// Points into the held collection, so it should not be kept across updateCollection or
// removeCollection. Null means no collection, while an empty vector means one without cards.
const std::vector<std::shared_ptr<UserCardInfo>>* RecordingCollectionManager::userCards() const {
    return collection_ ? &collection_->cards : nullptr;
}

// Reads the index built by updateCollection; a card appended to the collection afterwards is not
// found until the next update.
std::shared_ptr<UserCardInfo> RecordingCollectionManager::getUserCard(
    std::string_view cardId) const {
    const auto it = cardsById_.find(std::string(cardId));
    return it == cardsById_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Card>> RecordingCollectionManager::getCards(const Lines& lines) const {
    std::vector<std::shared_ptr<Card>> out;
    for (const auto& line : lines) {
        if (!line)
            continue;
        const auto definition = JsonCardsManager::getCard(line->id);
        // An id without a definition adds nothing. Copies are the same pointer repeated: lines
        // with totals 2 and 1 give three entries, the first two sharing one definition.
        for (int n = 0; definition && n < line->getTotalAmount(); ++n)
            out.push_back(definition);
    }
    return out;
}

std::string RecordingCollectionManager::getCardsString(const Lines& lines) const {
    std::string text;
    for (const auto& line : lines)
        if (line)
            text += line->ToString() + "\n";
    return text;
}

void RecordingCollectionManager::updateDecks(std::shared_ptr<Decks> decks) {
    auto& session = DataStore::session();
    session.RemoveData<Decks>();
    // Null is stored as an empty list, where updateCollection ignores it. The session and decks_
    // receive the same list object.
    if (!decks)
        decks = std::make_shared<Decks>();
    session.UpdateOrAddData(decks);
    decks_ = decks;
    for (const auto& deck : *decks)
        if (deck)
            deck->decodeNames();
    ManagerCallLog::record("DecksManager.updateDecks(" + countText(decks->size(), "decks") + ")");
}

void RecordingCollectionManager::removeDecks() {
    decks_.reset();
    DataStore::session().RemoveData<Decks>();
    ManagerCallLog::record("DecksManager.removeDecks()");
}

void RecordingCollectionManager::addDeck(std::shared_ptr<UserDeck> deck) {
    if (!deck)
        return;
    // Recorded before the id is checked, so a refused deck leaves a line too.
    ManagerCallLog::record("DecksManager.addDeck(" + deck->idString + ")");
    if (deck->idString.empty())
        return;  // the decks manager refuses a deck without an id
    if (!decks_) {
        decks_ = std::make_shared<Decks>();
        DataStore::session().UpdateOrAddData(decks_);
    }
    // A deck with a known id is replaced and moves to the end, which can change the front deck:
    // adding a again to [a, b] gives [b, a]. The parameter keeps its own reference, so passing the
    // object already held is fine.
    std::erase_if(*decks_,
                  [&](const auto& held) { return held && held->idString == deck->idString; });
    deck->decodeNames();
    decks_->push_back(std::move(deck));
}

std::shared_ptr<UserDeck> RecordingCollectionManager::getSelectedDeck() const {
    if (!decks_ || decks_->empty())
        return nullptr;
    for (const auto& deck : *decks_)
        if (deck && deck->idString == currentDeckId)
            return deck;
    // With no deck under currentDeckId the first one is used. It may be null if updateDecks was
    // given a list that starts with a null entry.
    return decks_->front();
}

std::shared_ptr<JsonList<UserQuest>> QuestService::getQuests() const {
    return DataStore::session().GetData<JsonList<UserQuest>>();
}

void RecordingQuestService::updateQuests(std::shared_ptr<JsonList<UserQuest>> quests) {
    if (!quests)
        quests = std::make_shared<JsonList<UserQuest>>();
    DataStore::session().UpdateOrAddData(quests);
    ManagerCallLog::record("QuestManager.updateQuests(" + countText(quests->size(), "quests") +
                           ")");
    // Posted after the list is stored, so a listener that calls getQuests finds the new quests.
    NotificationManager::post(NotificationManager::QUESTS_CHANGED_NOTIFICATION);
}

// tokenKey is read at the time of the call, so the environment's key must be set before this runs.
void AccountHooks::clearAccountDataFromGamePrefs() {
    UserPrefs::DeleteKey("token");
    UserPrefs::DeleteKey(tokenKey);
    UserPrefs::DeleteKey("lastUserName");
    UserPrefs::Save();
    ManagerCallLog::record("LoginManager.clearAccountDataFromGamePrefs()");
}

void AccountHooks::setServerFlags(const std::map<std::string, bool>& flags) {
    // The whole map is replaced: a flag missing from the new set disappears instead of keeping its
    // old value. The map is static, so it outlives a change of account service.
    serverFlags = flags;
    ManagerCallLog::record("FeaturesActivator.serverFlags(" + countText(flags.size(), "flags") +
                           ")");
}

void AccountHooks::addNotifications(std::shared_ptr<UserTutorialProgression> progression) {
    ManagerCallLog::record(
        "NotificationActionLoader.addNotifications(" +
        (progression ? "checkpoint " + std::to_string(progression->checkpoint) : "null") + ")");
}

const ItemCatalogue& UserServices::items() {
    return *slot<const ItemCatalogue, SimpleItemCatalogue>();
}
CollectionManager& UserServices::collection() {
    return *slot<CollectionManager, RecordingCollectionManager>();
}
QuestService& UserServices::quests() {
    return *slot<QuestService, RecordingQuestService>();
}
AccountHooks& UserServices::account() {
    // Default falls back to S here, which gives the same slot that setAccount fills.
    return *slot<AccountHooks>();
}

void UserServices::setItems(std::shared_ptr<const ItemCatalogue> s) {
    install<const ItemCatalogue, SimpleItemCatalogue>(std::move(s));
}
void UserServices::setCollection(std::shared_ptr<CollectionManager> s) {
    install<CollectionManager, RecordingCollectionManager>(std::move(s));
}
void UserServices::setQuests(std::shared_ptr<QuestService> s) {
    install<QuestService, RecordingQuestService>(std::move(s));
}
void UserServices::setAccount(std::shared_ptr<AccountHooks> s) {
    install<AccountHooks, AccountHooks>(std::move(s));
}

// Replaces all four services with new defaults. The call log, the static token key and server
// flags, and the records in the session are left as they are, so a full reset has to clear those
// separately.
void UserServices::restoreDefaults() {
    setItems(nullptr);
    setCollection(nullptr);
    setQuests(nullptr);
    setAccount(nullptr);
}

namespace {

// Holds no pointer to the collection manager but asks UserServices each time, so it keeps working
// after setCollection installs another one.
class UserCollectionLookups final : public CardCollectionService {
  public:
    std::shared_ptr<UserCardInfo> getUserCard(std::string_view cardId) const override {
        return UserServices::collection().getUserCard(cardId);
    }
    int getUserCount(std::string_view cardId) const override {
        const auto card = getUserCard(cardId);
        return card ? card->getTotalAmount() : 0;
    }
    // Being listed is enough here; with the default manager that means the total was above 0 at
    // the last update.
    bool hasObtainedCard(const Card& card) const override {
        return getUserCard(card.idString) != nullptr;
    }
};

class UserChampionLookups final : public ChampionService {
  public:
    std::shared_ptr<UserChampion> getUserChampion(std::string_view championId) const override {
        // Champions come from the inventory in the session, not from a replaceable service. Before
        // an inventory arrives the answer is null.
        const auto inventory = DataStore::session().GetData<UserInventory>();
        return inventory ? inventory->GetUserChampion(championId) : nullptr;
    }
};

class AscensionLookups final : public AscensionService {
  public:
    std::optional<int> bloodAbilitiesAtLevel(int level) const override {
        const auto record = ChampionAscension::getChampionAscension(level);
        // An empty optional means no record for that level, which callers can tell apart from a
        // record whose value is 0.
        return record ? std::optional<int>(record->equipments) : std::nullopt;
    }
};

}  // namespace

// The adapters carry no state, so calling this again merely swaps in equivalent ones.
void UserServices::installCardServices() {
    CardServices::setCollection(std::make_shared<UserCollectionLookups>());
    CardServices::setChampions(std::make_shared<UserChampionLookups>());
    CardServices::setAscension(std::make_shared<AscensionLookups>());
}

}  // namespace qm
