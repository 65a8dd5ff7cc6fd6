/*
 * Checks the collection requests by the frames they write and by what happens when replies come
 * in. A test calls a service, flushes the connector so that the frame is written, then answers
 * through the fixture and looks at callbacks, notifications, popups or the log. Saved decks are
 * compared as whole frames, while id lists are parsed back as JSON. The flush has to come before
 * the answer, because a reply is matched to the id of a written request.
 */
#include "net/requests/collection_requests.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/content/item.h"
#include "core/content/monetization_pack.h"
#include "core/services/notification_manager.h"
#include "core/user/user_deck.h"
#include "net/requests/request_test_fixture.h"

namespace qm {
namespace {

using nlohmann::json;

// Ordinary and glimmer copies are stored separately on the card; the deck request sends their sum.
std::shared_ptr<UserDeckCard> line(const std::string& id, int amount, int glimmer = 0) {
    auto card = std::make_shared<UserDeckCard>(id, amount);
    card->glimmerAmount = glimmer;
    return card;
}

class CollectionRequestsTest : public testing::RequestTest {};

TEST_F(CollectionRequestsTest, ADeckTravelsAsItsBodyNamedForWhetherItIsNew) {
    struct Case {
        const char* name;
        UserDeck deck;
        std::string frame;
    };
    UserDeck fresh(true, "c1", "");
    fresh.setName("My Deck");
    fresh.addCard(line("a1", 2));
    UserDeck stored(false, "c1", "deck_7");
    // The quotes and the two-byte letters check that UTF-8 bytes are encoded: Ü is C3 9C, which
    // with the n (6E) gives the leading w5xu of the expected name.
    stored.setName("Ünïcode \"quoted\"");
    stored.cardBackId = "cb_gold";
    stored.skinId = "sk_1";
    // Lines of one card merge where that card first appears; an empty line is left out.
    stored.addCard(line("b2", 1));
    // One ordinary and one glimmer copy, hence the expected amount of 2 for a1.
    stored.addCard(line("a1", 1, 1));
    stored.addCard(line("z9", 0));
    stored.addCard(line("b2", 1));
    const Case cases[] = {
        {.name = "a new deck names its champion",
         .deck = fresh,
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"NewDeck"}}#BODY_SEPARATOR#{"championId":"c1", "cardBackId":"", "skinId":"", "name":"TXkgRGVjaw==", "cards":[{"id":"a1","amount":2}]})"},
        {.name = "a stored deck names itself, never its champion",
         .deck = stored,
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"SaveDeck"}}#BODY_SEPARATOR#{"deckId":"deck_7", "cardBackId":"cb_gold", "skinId":"sk_1", "name":"w5xuw69jb2RlICJxdW90ZWQi", "cards":[{"id":"b2","amount":2},{"id":"a1","amount":2}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The frames are compared as a complete list, so those of the previous case must go first.
        // The expected text has N where the request id stands, which keeps it independent of the
        // numbering.
        written.clear();
        int saved = 0;
        SaveDeckService::saveDeck(c.deck, [&] { ++saved; });
        flush();
        ASSERT_EQ(frames(), std::vector<std::string>{c.frame});
        answerLast(c.deck.isNew ? "NewDeck" : "SaveDeck");
        EXPECT_EQ(saved, 1);
    }
    // Saving without a callback still waits for the reply, so its failure can show.
    SaveDeckService::saveDeck(fresh, nullptr);
    flush();
    // Both earlier saves were answered, so the one request still waiting is the save without a
    // callback.
    EXPECT_EQ(connector.waiting().size(), 1u);
}

TEST_F(CollectionRequestsTest, AnOpenedPackIsAnnouncedBeforeTheCallerHearsAndAFailureDoesNeither) {
    auto pack = std::make_shared<Item>();
    pack->idString = "pk_core";
    std::vector<std::string> order;
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so a mismatch
    // shows up as "PACK_OPENED ?". Comparing the pointers also proves that the very same pack
    // object is delivered.
    NotificationCallback onOpened([&](const std::any& argument) {
        const auto* opened = std::any_cast<std::shared_ptr<Item>>(&argument);
        order.push_back(opened && *opened == pack ? "PACK_OPENED pk_core" : "PACK_OPENED ?");
    });
    NotificationManager::Instance()->addObserver(NotificationManager::PACK_OPENED, onOpened);
    const auto callback = [&](const std::optional<std::string>& text) {
        order.push_back(text ? "callback with text" : "callback");
    };

    OpenCardPackService::sendOpenPackMessage(pack, callback);
    flush();
    answerLast("OpenPack");
    EXPECT_EQ(order, (std::vector<std::string>{"PACK_OPENED pk_core", "callback"}));

    // Emptied so that entries left from the successful round cannot hide or fake a call in the
    // failing one.
    order.clear();
    OpenCardPackService::sendOpenPackMessage(pack, callback);
    flush();
    answerLast("OpenPack", "InternalError", 1);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(popups, std::vector<std::string>{"InternalError"});
    // The manager is shared through Instance() and the observer refers to locals of this test, so
    // it has to be removed before they go out of scope.
    NotificationManager::Instance()->removeObserver(NotificationManager::PACK_OPENED, onOpened);
}

TEST_F(CollectionRequestsTest, TwoPacksInFlightEachHearTheirOwnReplyOnce) {
    auto pack = std::make_shared<Item>();
    pack->idString = "pk_core";
    int first = 0, second = 0;
    OpenCardPackService::sendOpenPackMessage(pack, [&](const auto&) { ++first; });
    OpenCardPackService::sendOpenPackMessage(pack, [&](const auto&) { ++second; });
    flush();
    ASSERT_EQ(writtenIds.size(), 2u);
    // The second request is answered first on purpose: matching replies by sending order would
    // raise first here instead of second.
    answer(writtenIds[1], {{"message", "OpenPackResult"}});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    answer(writtenIds[0], {{"message", "OpenPackResult"}});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(CollectionRequestsTest, MissingPackOrItemIsNotSent) {
    OpenCardPackService::sendOpenPackMessage(nullptr, nullptr);
    ItemService::useItem(nullptr, "c1", nullptr);
    EXPECT_TRUE(connector.queued().empty());
    EXPECT_TRUE(log.contains("OpenPack without a pack definition is not sent"));
    EXPECT_TRUE(log.contains("useItem without an item is not sent"));
}

// The ids hold a quote and a backslash, the characters that would end or distort a JSON string if
// written raw. Parsing throws on malformed text, and comparing the parsed arrays shows that the
// ids survive unchanged. These frames have no separate body, so the whole written text can be
// parsed.
TEST_F(CollectionRequestsTest, IdListsAreValidJsonWhateverTheIdsHold) {
    BreakMassiceService::sendBreakMassiceServiceMessage({"a\"b", "c\\d"}, nullptr);
    auto odd = std::make_shared<MonetizationPack>();
    odd->idString = "x\"y";
    MarkMonetizationPacksSeenService::sendMarkAsSeen({odd});
    flush();
    ASSERT_EQ(written.size(), 2u);
    const auto mass = json::parse(written[0]);
    EXPECT_EQ(mass["content"]["list"], json::array({"a\"b", "c\\d"}));
    const auto offers = json::parse(written[1]);
    EXPECT_EQ(offers["content"]["packIds"], json::array({"x\"y"}));
}

}  // namespace
}  // namespace qm
