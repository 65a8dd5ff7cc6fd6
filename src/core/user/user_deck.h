#pragma once
// A deck of the user: a champion, up to 24 cards, a third realm, a card back and a skin, with the
// deck rules that live in the record itself.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/champion.h"
#include "core/user/card_count.h"

namespace qm {

class UserDeck {
  public:
    static constexpr int CardsPerDeck = 24;
    static constexpr std::string_view defaultNameServer = "First Deck";

    std::string idString;
    std::string name;  // Base64 (UTF-8) on the wire, decoded once
    std::string championId;
    std::string legacyId;
    std::int64_t date = 0;  // last change, milliseconds
    std::vector<std::shared_ptr<UserDeckCard>> cards;
    bool isNew = false;
    std::string thirdRealm;
    std::string cardBackId;
    std::string skinId;

    UserDeck() = default;
    // A deck made in code: its name is not encoded.
    UserDeck(bool created, std::string champion, std::string id)
        : idString(std::move(id)),
          championId(std::move(champion)),
          isNew(created),
          _toDecodeName(false) {}

    std::int64_t lastModified() const { return date; }
    std::shared_ptr<Champion> champion() const;
    // The cosmetic of cardBackId; the favourite card back when the id is empty.
    std::shared_ptr<Item> cardBack() const;
    // The cosmetic of skinId; the champion's favourite skin when there is none.
    std::shared_ptr<Item> skin() const;
    std::vector<std::shared_ptr<Card>> cardsInstance() const;

    void setName(std::string value) { name = std::move(value); }
    // The champion's translated name for an empty or server-default name of a deck with a champion.
    std::string getName() const;
    // Copies counted with their glimmer copies.
    int getCountCards() const;
    bool isComplete() const { return getCountCards() == CardsPerDeck; }
    int getCountCardsOfId(std::string_view id) const;
    std::shared_ptr<UserDeckCard> getCard(std::string_view id) const;
    std::vector<std::shared_ptr<UserDeckCard>> getCards() const { return cards; }
    // How many more copies the deck may take: the smaller of the deck limit and the owned copies,
    // less those in the deck; 0 or negative when none.
    int amountCanAdd(const Card& card) const;
    // One more copy; the line, or null when refused.
    std::shared_ptr<UserDeckCard> addCard(std::string_view id);
    // Appends the line as it is.
    void addCard(std::shared_ptr<UserDeckCard> line) { cards.push_back(std::move(line)); }
    void removeCard(std::string_view id);
    void removeAllCards() { cards.clear(); }
    void updateCards(const std::vector<std::shared_ptr<Card>>& definitions);
    // The owned cards that fit the deck's realms, each as often as it may still be added; null
    // without the user's cards.
    std::shared_ptr<std::vector<std::shared_ptr<Card>>> getCardsCanAdd() const;
    // The deck's realm ids: the champion's, then thirdRealm, then the realm named "Neutral".
    std::vector<std::string> validRealms() const;
    void decodeNames();
    void log(std::string_view text) const;
    std::string ToString() const;

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("name", name);
        v("championId", championId);
        v("legacyId", legacyId);
        v("date", date);
        v("cards", cards);
        v("isNew", isNew);
        v("thirdRealm", thirdRealm);
        v("_toDecodeName", _toDecodeName);
        v("cardBackId", cardBackId);
        v("skinId", skinId);
    }

  private:
    bool _toDecodeName = true;
};

}  // namespace qm
