#pragma once
// The user's card collection as the server last sent it: the owned entries (the very list of the
// session's UserCollection record, so a local change shows in both), an index by card id built on
// the first lookup after a replacement, and the cards the last collection listed with no copies
// (owned once, no more). Every update replaces the three at once; a full status without a
// collection removes the owned list and keeps the once-owned map. Breaking takes a copy away
// locally (a plain one while any is left, else a glimmer one) and drops the entry at 0 copies,
// then lets the decks give up what the user no longer owns. Unknown ids are no error: lookups
// find nothing. Class-level state for the whole run; main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/user/card_count.h"

namespace qm {

namespace engine {
class Image;
}
class Card;
class CardsBook;
class CardsFilters;
class Cosmetic;

class CardsManager {
  public:
    using Cards = std::vector<std::shared_ptr<Card>>;
    using Entries = std::vector<std::shared_ptr<UserCardInfo>>;

    // Entries of 0 copies or fewer become the once-owned map; the rest is the owned list, stored
    // in the session. A null collection changes nothing.
    static void updateCollection(std::shared_ptr<UserCollection> collection);
    static void removeCollection();

    // The owned entries; empty before the first collection.
    static Entries getUserCards();
    // The session record's own list; null before the first collection and after a removal.
    static Entries* userCards();
    static std::shared_ptr<UserCardInfo> getUserCard(std::string_view cardId);
    // Total copies of the card; 0 without an entry.
    static int getUserCount(std::string_view cardId);

    static Cards getCardsFromUser();
    static Cards getCardsUniqueFromUser();
    // Each record's definition as many times as its total; records of unknown cards give none.
    template <class T>
    static Cards getCards(const std::vector<std::shared_ptr<T>>& records) {
        Cards out;
        for (const auto& record : records)
            appendCopies(record.get(), out);
        return out;
    }
    template <class T>
    static Cards getUniqueCards(const std::vector<std::shared_ptr<T>>& records) {
        Cards out;
        for (const auto& record : records)
            if (auto definition = definitionOf(record.get()))
                out.push_back(std::move(definition));
        return out;
    }

    static bool hadPreviouslyCard(std::string_view cardId);
    static bool hasObtainedCard(const Card& card);
    static bool isNewCard(const Card& card);
    // Sends "MarkAsSeen" for the card; the local entry keeps its mark until the next collection.
    static bool markCardAsSeen(const Card& card);

    static void removeUserCard(std::string_view cardId);
    static void removeUserCards(const Cards& cards);
    // Appends an entry as it is: no merge with one of the same id, the index untouched.
    static void addUserCard(std::string_view cardId, int count);
    // Developer aid: a new collection of every collectible card with 2 copies.
    static void addAllUserCard();

    static std::shared_ptr<CardsBook> getCardsBook(std::shared_ptr<CardsFilters> filters);
    static void setCardBook(std::shared_ptr<CardsBook> book);

    // Sprite names of the asset manager.
    static std::string cardSpriteNormalName(const std::string& nameImage, const Cosmetic* cosmetic);
    static std::string cardDeckSpriteName(const std::string& nameImage);
    static std::string cardBackBattleSpriteName(const Cosmetic& cardBack);
    static void setCardSpriteNormal(const std::string& nameImage, engine::Image* image,
                                    const Cosmetic* cosmetic);
    static void setCardDeckSprite(const std::string& nameImage, engine::Image* image);
    static void setCardBackSpriteBattle(const Cosmetic& cardBack, engine::Image* image);

    // By mana (stable), each record after a blank: " Card id:a name:A amount:2 Card id:..".
    template <class T>
    static std::string getCardsString(const std::vector<std::shared_ptr<T>>& records) {
        std::vector<std::shared_ptr<const CardCount>> counts(records.begin(), records.end());
        return countsString(std::move(counts));
    }
    static std::string getCardsString(const Cards& cards);
    static void printCards(std::string_view message, const Cards& cards);

    static bool requestedUserCards() { return requestedUserCards_; }
    static void setRequestedUserCards(bool requested) { requestedUserCards_ = requested; }
    static void onFinishUserCardsServerRequest() { requestedUserCards_ = false; }

    // Forgets everything (tests and a new run).
    static void restoreDefaults();

  private:
    static std::shared_ptr<Card> definitionOf(const CardCount* record);
    static void appendCopies(const CardCount* record, Cards& out);
    static std::string countsString(std::vector<std::shared_ptr<const CardCount>> counts);
    static const std::unordered_map<std::string, std::shared_ptr<UserCardInfo>>& index();

    static inline std::shared_ptr<UserCollection> collection_;
    static inline std::unique_ptr<std::unordered_map<std::string, std::shared_ptr<UserCardInfo>>>
        index_;
    static inline std::unordered_map<std::string, std::shared_ptr<UserCardInfo>> hadCards_;
    static inline std::shared_ptr<CardsBook> cardBook_;
    static inline bool requestedUserCards_ = false;
};

}  // namespace qm
