#pragma once
// What the user records ask of managers built in areas above them: the item, pack, cosmetic and
// offer catalogues, the collection and deck managers, the quest manager, and the login, feature
// flag and pending-action code of the shell. Each is an interface; the defaults keep what they
// are handed, answer simply and write every call that changes something to ManagerCallLog. The
// owning areas install their own with UserServices::set* at start-up. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/content/item.h"
#include "core/content/record_mapping.h"

namespace qm {

class Card;
class Reward;
class UserCardInfo;
class UserCollection;
class UserDeck;
class UserDeckCard;
class UserQuest;
class UserTutorialProgression;

// The manager calls made so far, one "Manager.method(arguments)" line each, in order.
class ManagerCallLog {
  public:
    static void record(std::string line);
    static std::vector<std::string> calls();
    static void clear();
};

// What the user's offer state reads of a market offer definition.
class OfferTerms {
  public:
    virtual ~OfferTerms() = default;
    virtual int maxPurchases() const = 0;
    // The offer's reward; null when it has none.
    virtual const Reward* reward() const = 0;
    // Whether the offer has a price record.
    virtual bool hasMonetization() const = 0;
};

// Cosmetic kinds as the cosmetic manager numbers them.
enum class CosmeticKind : int { CardBack = 0, Skin = 1, Badge = 2 };

// ItemsManager, CardPackManager, CosmeticManager and MonetizationPackManager lookups.
class ItemCatalogue {
  public:
    virtual ~ItemCatalogue() = default;
    // Exact id; null when unknown.
    virtual std::shared_ptr<Item> getItem(std::string_view id) const = 0;
    // The first item of that kind whose name equals `name` exactly.
    virtual std::shared_ptr<Item> getItemByName(std::string_view name, ItemType type) const = 0;
    virtual std::shared_ptr<Item> getPackDefinition(std::string_view id) const = 0;
    // Null for an empty id or no match.
    virtual std::shared_ptr<Item> getCosmetic(std::string_view id) const = 0;
    // The user's favourite of that kind (and champion), else the default one.
    virtual std::shared_ptr<Item> getSelectedFavorite(CosmeticKind kind,
                                                      std::string_view championId) const = 0;
    virtual std::shared_ptr<const OfferTerms> getMonetizationPack(std::string_view id) const = 0;
};

// A catalogue over the items added to it.
class SimpleItemCatalogue : public ItemCatalogue {
  public:
    void add(std::shared_ptr<Item> item);
    void addOffer(std::string id, std::shared_ptr<const OfferTerms> offer);
    void setFavorite(CosmeticKind kind, std::string championId, std::shared_ptr<Item> cosmetic);
    std::size_t size() const { return items_.size(); }

    std::shared_ptr<Item> getItem(std::string_view id) const override;
    std::shared_ptr<Item> getItemByName(std::string_view name, ItemType type) const override;
    std::shared_ptr<Item> getPackDefinition(std::string_view id) const override;
    std::shared_ptr<Item> getCosmetic(std::string_view id) const override;
    std::shared_ptr<Item> getSelectedFavorite(CosmeticKind kind,
                                              std::string_view championId) const override;
    std::shared_ptr<const OfferTerms> getMonetizationPack(std::string_view id) const override;

  private:
    std::vector<std::shared_ptr<Item>> items_;
    std::unordered_map<std::string, std::shared_ptr<Item>> byId_;
    std::map<std::string, std::shared_ptr<const OfferTerms>, std::less<>> offers_;
    std::map<std::pair<int, std::string>, std::shared_ptr<Item>> favorites_;
};

// CardsManager and DecksManager.
class CollectionManager {
  public:
    using Lines = std::vector<std::shared_ptr<UserDeckCard>>;
    using Decks = JsonList<UserDeck>;

    virtual ~CollectionManager() = default;
    virtual void updateCollection(std::shared_ptr<UserCollection> collection) = 0;
    virtual void removeCollection() = 0;
    // The user's owned cards; null until a collection has arrived.
    virtual const std::vector<std::shared_ptr<UserCardInfo>>* userCards() const = 0;
    virtual std::shared_ptr<UserCardInfo> getUserCard(std::string_view cardId) const = 0;
    // Each line's card definition repeated as many times as the line's total.
    virtual std::vector<std::shared_ptr<Card>> getCards(const Lines& lines) const = 0;
    // A listing of the lines for logs.
    virtual std::string getCardsString(const Lines& lines) const = 0;
    virtual void updateDecks(std::shared_ptr<Decks> decks) = 0;
    virtual void removeDecks() = 0;
    virtual void addDeck(std::shared_ptr<UserDeck> deck) = 0;
    virtual std::shared_ptr<UserDeck> getSelectedDeck() const = 0;
    virtual void decksLog(std::string_view text) const = 0;
};

// Keeps the collection and the decks in the session as the managers do, without their screens.
class RecordingCollectionManager : public CollectionManager {
  public:
    void updateCollection(std::shared_ptr<UserCollection> collection) override;
    void removeCollection() override;
    const std::vector<std::shared_ptr<UserCardInfo>>* userCards() const override;
    std::shared_ptr<UserCardInfo> getUserCard(std::string_view cardId) const override;
    std::vector<std::shared_ptr<Card>> getCards(const Lines& lines) const override;
    std::string getCardsString(const Lines& lines) const override;
    void updateDecks(std::shared_ptr<Decks> decks) override;
    void removeDecks() override;
    void addDeck(std::shared_ptr<UserDeck> deck) override;
    std::shared_ptr<UserDeck> getSelectedDeck() const override;
    void decksLog(std::string_view) const override {}

    // The deck getSelectedDeck prefers.
    std::string currentDeckId;

  private:
    std::shared_ptr<UserCollection> collection_;
    std::unordered_map<std::string, std::shared_ptr<UserCardInfo>> cardsById_;
    std::shared_ptr<Decks> decks_;
};

// QuestManager.
class QuestService {
  public:
    virtual ~QuestService() = default;
    // Whether the quest definitions are loaded (the status hands the quests over only then).
    virtual bool hasQuestDefinitions() const = 0;
    virtual void updateQuests(std::shared_ptr<JsonList<UserQuest>> quests) = 0;
    // The quest manager's list; default: the session's (what updateQuests stored), null when
    // none arrived.
    virtual std::shared_ptr<JsonList<UserQuest>> getQuests() const;
};

// Stores the quests in the session and posts "QUESTS_CHANGED".
class RecordingQuestService : public QuestService {
  public:
    bool questDefinitions = true;
    bool hasQuestDefinitions() const override { return questDefinitions; }
    void updateQuests(std::shared_ptr<JsonList<UserQuest>> quests) override;
};

// LoginManager, FeaturesActivator and NotificationActionLoader.
class AccountHooks {
  public:
    // The preference key of the session token (the environment's token key).
    static inline std::string tokenKey = "token-p";
    // The features switched by the server.
    static inline std::map<std::string, bool> serverFlags;

    virtual ~AccountHooks() = default;
    // Deletes "token", the environment's token key and "lastUserName", then saves.
    virtual void clearAccountDataFromGamePrefs();
    virtual void setServerFlags(const std::map<std::string, bool>& flags);
    // The pending-action loader's reaction to the tutorial progress (may be null).
    virtual void addNotifications(std::shared_ptr<UserTutorialProgression> progression);
};

class UserServices {
  public:
    static const ItemCatalogue& items();
    static CollectionManager& collection();
    static QuestService& quests();
    static AccountHooks& account();

    // A null service restores the default.
    static void setItems(std::shared_ptr<const ItemCatalogue> service);
    static void setCollection(std::shared_ptr<CollectionManager> service);
    static void setQuests(std::shared_ptr<QuestService> service);
    static void setAccount(std::shared_ptr<AccountHooks> service);
    static void restoreDefaults();

    // Points the card records' collection, champion and ascension lookups at the user records.
    static void installCardServices();
};

}  // namespace qm
