#pragma once
// The collection, deck, crafting, pack, item, cosmetic and offer requests (backend_request.h).
// Those with a completion callback are awaited (an "id", failures to the error popups); those
// without one are sent unanswered. None reads the reply's content.
//
// The deck body, after the body separator: "championId" for a new deck or "deckId" for an
// existing one, "cardBackId" and "skinId" (empty texts when the deck has none), "name" as Base64
// of its UTF-8 bytes, and "cards", one {"id":..,"amount":..} per distinct card in the deck's order.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/message_handler.h"

namespace qm {

class Item;
class JsonBuilder;
class MonetizationPack;
class NodeConnector;
class UserDeck;

class SaveDeckService : public WebsocketServiceBase {
  public:
    // One line of the deck's card list as the server reads it.
    class UserDeckCardToSend {
      public:
        std::string id;
        int amount = 0;
        // Compact JSON, keys in this order: [{"id":"a1","amount":2}].
        static std::string listText(const std::vector<UserDeckCardToSend>& cards);
    };

    // The deck's lines merged by card id in the order each card first appears, with their
    // copies (glimmer ones included); lines without copies are left out.
    static std::vector<UserDeckCardToSend> cardsToSend(const UserDeck& deck);
    static JsonBuilder deckBody(const UserDeck& deck);
    // "NewDeck" when the deck is new, else "SaveDeck".
    static void saveDeck(const UserDeck& userDeck, std::function<void()> onSuccess);
};

class RemoveDeckService : public WebsocketServiceBase {
  public:
    static void sendRemoveDeckMessage(const std::string& deckId, const std::string& championId);
};

class CraftService : public WebsocketServiceBase {
  public:
    void sendCraftCardMessage(const std::string& cardId, std::function<void()> onDone);
};

class BreakMassiceService : public WebsocketServiceBase {
  public:
    // "BreakMass" with "list" as a JSON array of the ids.
    static void sendBreakMassiceServiceMessage(const std::vector<std::string>& userCardIdsList,
                                               std::function<void()> onDone);
    void sendBreakCardServiceMessage(const std::string& cardId);
};

class MarkCardSeenService : public WebsocketServiceBase {
  public:
    static void init(NodeConnector&) {}
    static void sendMarkAsSeen(const std::string& idCard);
};

class OpenCardPackService : public WebsocketServiceBase {
  public:
    // On success posts "PACK_OPENED" with the pack definition, then calls `onSuccess` with no
    // text; a failure does neither. A missing pack is not sent (an error line).
    static void sendOpenPackMessage(std::shared_ptr<Item> pack, ServiceSuccessCallback onSuccess);
};

class ItemService : public WebsocketServiceBase {
  public:
    // "useItem" "itemId", "toId"; `onSuccess` gets no text. A missing item is not sent.
    static void useItem(const std::shared_ptr<Item>& item, const std::string& toId,
                        ServiceSuccessCallback onSuccess);
};

class MarkFavoriteCosmeticService : public WebsocketServiceBase {
  public:
    static void init(NodeConnector&) {}
    static void sendMarkAsFavorite(const std::string& cosmeticId);
};

class MarkMonetizationPacksSeenService : public WebsocketServiceBase {
  public:
    // "packIds": ["a", "b"] (ids quoted, joined by ", "), [] for none.
    static std::string packIdsText(const std::vector<std::shared_ptr<MonetizationPack>>& packs);
    static void sendMarkAsSeen(const std::vector<std::shared_ptr<MonetizationPack>>& packs);
};

}  // namespace qm
