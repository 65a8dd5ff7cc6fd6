/*
 * Turns collection actions, from saving a deck to marking offers as seen, into JSON frames and
 * hands them to BackendRequest. Calls that take a callback go through sendAndThen, which holds it
 * until the reply; the others go through sendUnanswered. A deck takes the longest path: its lines
 * are merged by card, written as a list, put in a body and attached to the frame. No state is kept
 * here between calls, so whatever a reply handler needs travels in its capture.
 */
#include "net/requests/collection_requests.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/content/item.h"
#include "core/content/monetization_pack.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/text_utils.h"
#include "core/user/user_deck.h"
#include "net/json_builder.h"
#include "net/requests/backend_request.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "CollectionRequests";
}  // namespace

std::string SaveDeckService::UserDeckCardToSend::listText(
    const std::vector<UserDeckCardToSend>& cards) {
    std::string out = "[";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The comma goes before each entry except the first, so there is no trailing one and an
        // empty list comes out as [].
        if (i)
            out += ',';
        out += "{\"id\":" + JsonBuilder::quote(cards[i].id) +
               ",\"amount\":" + std::to_string(cards[i].amount) + "}";
    }
    return out + "]";
}

// Merges by searching the output built so far, which keeps the order of first appearance that a
// map would lose. Lines b2 x1, a1 x1 plus one glimmer, z9 x0, b2 x1 give b2:2, a1:2.
std::vector<SaveDeckService::UserDeckCardToSend> SaveDeckService::cardsToSend(
    const UserDeck& deck) {
    std::vector<UserDeckCardToSend> out;
    for (const auto& line : deck.cards) {
        // The null test must come first, since the total is read through the pointer. Totals of
        // zero or less are dropped before the search, so they neither create an entry nor lower an
        // existing one.
        if (!line || line->getTotalAmount() <= 0)
            continue;
        const auto same = std::find_if(
            out.begin(), out.end(), [&](const UserDeckCardToSend& c) { return c.id == line->id; });
        if (same != out.end())
            same->amount = addInt32(same->amount, line->getTotalAmount());
        else
            out.push_back({line->id, line->getTotalAmount()});
    }
    return out;
}

JsonBuilder SaveDeckService::deckBody(const UserDeck& deck) {
    JsonBuilder body;
    // Exactly one of the two ids is written: a stored deck sends its own id even though it also
    // holds a champion id.
    if (deck.isNew)
        body.addStringField("championId", deck.championId);
    else
        body.addStringField("deckId", deck.idString);
    body.addStringField("cardBackId", deck.cardBackId);
    body.addStringField("skinId", deck.skinId);
    // Base64 output has no quotes or backslashes, so a player's free text needs no escaping: "My
    // Deck" travels as TXkgRGVjaw==.
    body.addStringField("name", TextUtils::Base64Encode(deck.name));
    // The string_view overload inserts the text as ready JSON; addStringField would turn the array
    // into a quoted string. The view points at a temporary that lives until the end of this
    // statement.
    body.addField("cards", std::string_view(UserDeckCardToSend::listText(cardsToSend(deck))));
    return body;
}

void SaveDeckService::saveDeck(const UserDeck& userDeck, std::function<void()> onSuccess) {
    // The same isNew flag picks the id field in deckBody, so the message name and the body have to
    // change together.
    JsonBuilder frame(userDeck.isNew ? "NewDeck" : "SaveDeck");
    frame.body = deckBody(userDeck).build();
    BackendRequest::sendAndThen(frame, std::move(onSuccess));
}

void RemoveDeckService::sendRemoveDeckMessage(const std::string& deckId,
                                              const std::string& championId) {
    JsonBuilder frame("RemoveDeck");
    frame.addStringField("deckId", deckId);
    frame.addStringField("championId", championId);
    BackendRequest::sendUnanswered(frame);
}

void CraftService::sendCraftCardMessage(const std::string& cardId, std::function<void()> onDone) {
    auto frame = JsonBuilder::ofTexts("CraftCard", {{"cardId", cardId}});
    BackendRequest::sendAndThen(frame, std::move(onDone));
}

void BreakMassiceService::sendBreakMassiceServiceMessage(
    const std::vector<std::string>& userCardIdsList, std::function<void()> onDone) {
    JsonBuilder frame("BreakMass");
    frame.addField("list", nlohmann::json(userCardIdsList));
    BackendRequest::sendAndThen(frame, std::move(onDone));
}

void BreakMassiceService::sendBreakCardServiceMessage(const std::string& cardId) {
    auto frame = JsonBuilder::ofTexts("BreakCard", {{"cardId", cardId}});
    BackendRequest::sendUnanswered(frame);
}

void MarkCardSeenService::sendMarkAsSeen(const std::string& idCard) {
    auto frame = JsonBuilder::ofTexts("MarkAsSeen", {{"idCard", idCard}});
    BackendRequest::sendUnanswered(frame);
}

void OpenCardPackService::sendOpenPackMessage(std::shared_ptr<Item> pack,
                                              ServiceSuccessCallback onSuccess) {
    // Returning here means onSuccess never runs, so a caller cannot rely on it to end a waiting
    // state.
    if (!pack) {
        Logger::error(kPrefix, "OpenPack without a pack definition is not sent");
        return;
    }
    auto frame = JsonBuilder::ofTexts("OpenPack", {{"packId", pack->idString}});
    // Capturing the shared pointer keeps the pack alive until the reply arrives. Observers receive
    // it as a std::any holding std::shared_ptr<Item> and must cast to exactly that type.
    BackendRequest::sendAndThen(frame, [pack, onSuccess = std::move(onSuccess)] {
        NotificationManager::post(NotificationManager::PACK_OPENED, pack);
        if (onSuccess)
            onSuccess(std::nullopt);
    });
}

void ItemService::useItem(const std::shared_ptr<Item>& item, const std::string& toId,
                          ServiceSuccessCallback onSuccess) {
    if (!item) {
        Logger::error(kPrefix, "useItem without an item is not sent");
        return;
    }
    JsonBuilder frame("useItem");
    frame.addStringField("itemId", item->idString);
    frame.addStringField("toId", toId);
    // Bridges two callback shapes: the request layer calls without arguments, while onSuccess
    // expects an optional text. The check inside lets callers pass nullptr.
    BackendRequest::sendAndThen(frame, [onSuccess = std::move(onSuccess)] {
        if (onSuccess)
            onSuccess(std::nullopt);
    });
}

void MarkFavoriteCosmeticService::sendMarkAsFavorite(const std::string& cosmeticId) {
    auto frame = JsonBuilder::ofTexts("SetCosmeticGlobalFavorite", {{"cosmeticId", cosmeticId}});
    BackendRequest::sendUnanswered(frame);
}

std::string MarkMonetizationPacksSeenService::packIdsText(
    const std::vector<std::shared_ptr<MonetizationPack>>& packs) {
    // Quoted through the frame writer's escaping, so an id from the content never breaks the
    // frame.
    std::vector<std::string> quoted;
    // Null packs are skipped, so the list can be shorter than the input; the frame is still sent
    // when nothing is left.
    for (const auto& pack : packs)
        if (pack)
            quoted.push_back(JsonBuilder::quote(pack->idString));
    return "[" + TextUtils::concat(quoted, false) + "]";
}

void MarkMonetizationPacksSeenService::sendMarkAsSeen(
    const std::vector<std::shared_ptr<MonetizationPack>>& packs) {
    JsonBuilder frame("MarkMonetizationPackSeen");
    frame.addField("packIds", std::string_view(packIdsText(packs)));
    BackendRequest::sendUnanswered(frame);
}

}  // namespace qm
