/*
 * Runs one table of backend requests, everyBackendRequest, through two tests: the first compares
 * the written frames and answers the awaited ones with success, the second answers with a failure.
 * A case says whether its request awaits a reply, and from that flag follow the expected handler,
 * waiting entry, completion count and popup. The last two tests cover what the table doesn't: a
 * reply that never comes and a missing request controller. A new backend request is covered by
 * both loops once it has a case here.
 */
#include "net/requests/backend_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "core/content/item.h"
#include "core/content/monetization_pack.h"
#include "core/content/popup_definition.h"
#include "core/content/user_progress.h"
#include "core/user/user_deck.h"
#include "net/requests/account_requests.h"
#include "net/requests/collection_requests.h"
#include "net/requests/data_requests.h"
#include "net/requests/progression_requests.h"
#include "net/requests/request_test_fixture.h"

namespace qm {
namespace {

using nlohmann::json;

std::shared_ptr<Item> itemWithId(const std::string& id) {
    auto item = std::make_shared<Item>();
    item->idString = id;
    return item;
}

std::shared_ptr<PopupDefinition> newsEntry(const std::string& id) {
    auto news = std::make_shared<PopupDefinition>();
    news->idString = id;
    return news;
}

// One backend request: how a caller sends it, and whether it waits for a reply (then `done`
// counts its completions).
struct Case {
    const char* name;
    // `done` belongs to the running test and is captured by reference, so it must live until the
    // reply has come.
    std::function<void(int& done)> send;
    // The whole frame as written, with N for the id. A body, where there is one, follows the
    // envelope after the separator.
    std::string frame;
    bool answered;
};

std::vector<Case> everyBackendRequest() {
    // Turns a counter into a completion callback. The cases copy this lambda with [=] because they
    // are called after the function has returned; a reference to it would dangle.
    const auto count = [](int& done) { return [&done] { ++done; }; };
    return {
        {.name = "refresh the glory path",
         .send =
             [=](int& d) {
                 // The refresh data stands outside the envelope's JSON, as a body of its own:
                 // {"gloryPath":true} here, and {} in the next case, so an empty selection still
                 // sends a body.
                 RefreshDataService::refreshData(RefreshDataDTO::refreshGloryPath(), count(d));
             },
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"refreshData"}}#BODY_SEPARATOR#{"gloryPath":true})",
         .answered = true},
        {.name = "refresh nothing",
         .send = [=](int& d) { RefreshDataService::refreshData(RefreshDataDTO(), count(d)); },
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"refreshData"}}#BODY_SEPARATOR#{})",
         .answered = true},
        {.name = "a preference",
         .send =
             [=](int& d) { ChangeUserPreferenceService::updatereference("music", "0", count(d)); },
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"UpdateUserPreference", "id":"music", "value":"0"}})",
         .answered = true},
        {.name = "the review",
         .send = [](int&) { UserReviewService::sendUserReviewService(); },
         .frame = R"({"message":"backendMessage", "content":{"message":"UserReview"}})",
         .answered = false},
        {.name = "a user name",
         .send = [=](int& d) { ChangeUsernameService::changeUsername("Rowan", count(d), nullptr); },
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"ChangeUsername", "username":"Rowan"}})",
         .answered = true},
        {.name = "remove a deck",
         .send = [](int&) { RemoveDeckService::sendRemoveDeckMessage("d1", "c1"); },
         .frame =
             R"({"message":"backendMessage", "content":{"message":"RemoveDeck", "deckId":"d1", "championId":"c1"}})",
         .answered = false},
        {.name = "craft",
         .send = [=](int& d) { CraftService().sendCraftCardMessage("a1", count(d)); },
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"CraftCard", "cardId":"a1"}})",
         .answered = true},
        {.name = "break many",
         .send =
             [=](int& d) {
                 // Two cards go as one awaited request with a list; the single break below uses
                 // another message name and is not awaited.
                 BreakMassiceService::sendBreakMassiceServiceMessage({"a", "b"}, count(d));
             },
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"BreakMass", "list":["a","b"]}})",
         .answered = true},
        {.name = "break one",
         .send = [](int&) { BreakMassiceService().sendBreakCardServiceMessage("a1"); },
         .frame =
             R"({"message":"backendMessage", "content":{"message":"BreakCard", "cardId":"a1"}})",
         .answered = false},
        {.name = "a card seen",
         .send = [](int&) { MarkCardSeenService::sendMarkAsSeen("a2"); },
         .frame =
             R"({"message":"backendMessage", "content":{"message":"MarkAsSeen", "idCard":"a2"}})",
         .answered = false},
        {.name = "open a pack",
         .send =
             [](int& d) {
                 // This callback takes an argument, which the shared counter lambda doesn't
                 // accept, so the case brings its own.
                 OpenCardPackService::sendOpenPackMessage(itemWithId("pk_core"),
                                                          [&d](const auto&) { ++d; });
             },
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"OpenPack", "packId":"pk_core"}})",
         .answered = true},
        {.name = "use an item",
         .send =
             [](int& d) {
                 ItemService::useItem(itemWithId("elixir"), "c1", [&d](const auto&) { ++d; });
             },
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"useItem", "itemId":"elixir", "toId":"c1"}})",
         .answered = true},
        {.name = "a favourite cosmetic",
         .send = [](int&) { MarkFavoriteCosmeticService::sendMarkAsFavorite("cb_gold"); },
         .frame =
             R"({"message":"backendMessage", "content":{"message":"SetCosmeticGlobalFavorite", "cosmeticId":"cb_gold"}})",
         .answered = false},
        {.name = "offers seen",
         .send =
             [](int&) {
                 // The null between the two packs is skipped: the frame lists "a" and "b" without
                 // a gap. With no packs at all, the next case, the list is sent empty rather than
                 // the request left out.
                 auto a = std::make_shared<MonetizationPack>(),
                      b = std::make_shared<MonetizationPack>();
                 a->idString = "a";
                 b->idString = "b";
                 MarkMonetizationPacksSeenService::sendMarkAsSeen({a, nullptr, b});
             },
         .frame =
             R"({"message":"backendMessage", "content":{"message":"MarkMonetizationPackSeen", "packIds":["a", "b"]}})",
         .answered = false},
        {.name = "no offers seen",
         .send = [](int&) { MarkMonetizationPacksSeenService::sendMarkAsSeen({}); },
         .frame =
             R"({"message":"backendMessage", "content":{"message":"MarkMonetizationPackSeen", "packIds":[]}})",
         .answered = false},
        {.name = "refresh the quests",
         .send = [=](int& d) { RefreshQuestService::sendRefreshQuestMessage(count(d)); },
         .frame = R"({"message":"backendMessage", "id":N, "content":{"message":"RefreshQuest"}})",
         .answered = true},
        {.name = "collect the quests",
         .send = [](int&) { CollectAllQuestsService().sendCollectAllQuestMessage(); },
         .frame = R"({"message":"backendMessage", "content":{"message":"CollectAllQuest"}})",
         .answered = false},
        {.name = "a quest viewed",
         .send = [](int&) { MarkUserQuestAsViewedService::sendMarkAsViewed("uq1"); },
         .frame =
             R"({"message":"backendMessage", "content":{"message":"MarkUserQuestViewed", "userQuestId":"uq1"}})",
         .answered = false},
        {.name = "the next glory season",
         .send = [=](int& d) { GloryPathService::progressGloryPath(count(d)); },
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"ProgressGloryPath"}})",
         .answered = true},
        {.name = "claim the glory path",
         .send = [=](int& d) { GloryPathService::claimAllRewards(count(d)); },
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"ClaimAllGloryPathRewards"}})",
         .answered = true},
        {.name = "news viewed",
         .send = [](int&) { NewsService::sendMarkNewsViewedMessage(newsEntry("n1")); },
         .frame =
             R"({"message":"backendMessage", "content":{"message":"markNewsViewed", "newsId":"n1"}})",
         .answered = false},
        {.name = "news claimed",
         .send = [=](int& d) { NewsService::sendClaimNewsMessage(newsEntry("n2"), count(d)); },
         .frame =
             R"({"message":"backendMessage", "id":N, "content":{"message":"claimNews", "newsId":"n2"}})",
         .answered = true},
        {.name = "a favourite badge",
         .send = [](int&) { BadgeService::setFavoriteBadge("b\"1"); },
         .frame =
             R"({"message":"backendMessage", "content":{"message":"setFavoriteBadge", "badgeId":"b\"1"}})",
         .answered = false},
    };
}

std::string innerName(const std::string& frame) {
    // Just the part before the separator is parsed, for the body after it would make the text
    // invalid JSON. Without a separator find gives npos, and substr then takes the whole frame. A
    // refresh with a body yields "refreshData".
    const auto envelope = json::parse(frame.substr(0, frame.find("#BODY_SEPARATOR#")));
    return envelope["content"]["message"];
}

class BackendRequestTest : public testing::RequestTest {};

TEST_F(BackendRequestTest, EachRequestWritesItsExactFrameAndOnlyAwaitedOnesGetAnIdAndAHandler) {
    for (const auto& c : everyBackendRequest()) {
        SCOPED_TRACE(c.name);
        int done = 0;
        // Emptied for each case, so that frames() must equal exactly one frame: a request that
        // wrote twice would fail.
        written.clear();
        c.send(done);
        flush();
        ASSERT_EQ(frames(), std::vector<std::string>{c.frame});
        // Built from the frame itself: "CraftCard" gives "backend/CraftCardResult".
        const std::string reply = "backend/" + innerName(written.back()) + "Result";
        // An unawaited case must not share its inner name with an awaited one before it, whose
        // handler might still be found here.
        EXPECT_EQ(connector.handlerFor(reply) != nullptr, c.answered);
        // Expects one waiting entry at most, which holds because each awaited case is answered
        // before the next one is sent.
        EXPECT_EQ(connector.waiting().size(), c.answered ? 1u : 0u);
        if (c.answered) {
            answerLast(innerName(written.back()));
            EXPECT_EQ(done, 1);
            EXPECT_TRUE(connector.waiting().empty());
        }
        EXPECT_EQ(done, c.answered ? 1 : 0);
    }
    EXPECT_TRUE(popups.empty());
}

TEST_F(BackendRequestTest, AFailedAwaitedRequestGoesToThePopupsAndAnUnawaitedOneIsNeverReported) {
    for (const auto& c : everyBackendRequest()) {
        SCOPED_TRACE(c.name);
        int done = 0;
        popups.clear();
        c.send(done);
        flush();
        // Used for awaited cases alone; the frames of the others have no id of their own.
        const int id = writtenIds.back();
        // Only a reply matched by id can reach an unawaited request; nothing waits for it.
        answer(c.answered ? id : 9999, {{"message", innerName(written.back()) + "Result"}},
               "InternalError", 1);
        EXPECT_EQ(done, 0);
        // The failure of an awaited request opens one popup with the error's text; the completion
        // callback isn't run in either case.
        EXPECT_EQ(popups, c.answered ? std::vector<std::string>{"InternalError"}
                                     : std::vector<std::string>{});
    }
    // The replies to the unawaited cases did come in: they are logged as matching no message, so
    // the missing popup isn't due to a lost reply.
    EXPECT_TRUE(log.contains("Message with id 9999 not found"));
}

TEST_F(BackendRequestTest, ANoReplyWithinThirtySecondsIsATimeOutPopup) {
    int done = 0;
    CraftService().sendCraftCardMessage("a1", [&] { ++done; });
    flush();
    ASSERT_EQ(connector.waiting().size(), 1u);
    // The time is given, not waited for: 30.5 s after the start is just past the 30 s limit.
    connector.waiting().front()->Update(connector.waiting().front()->startTime + 30.5);
    EXPECT_EQ(done, 0);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(popups[0].find("Timeout waiting for"), std::string::npos) << popups[0];
}

TEST_F(BackendRequestTest, WithoutARequestControllerNothingIsSentAndTheRequestIsNamedInTheLog) {
    // With an empty source the controller lookup yields null, the state in which dispatch logs and
    // returns false.
    WSController::setInstanceSource({});
    int done = 0;
    // One awaited and one unawaited request: both go through dispatch, and each must be named in
    // its own error line.
    GloryPathService::claimAllRewards([&] { ++done; });
    UserReviewService::sendUserReviewService();
    // Refused before any controller is called, so nothing is left in the queue to go out later.
    EXPECT_TRUE(connector.queued().empty());
    EXPECT_TRUE(log.contains("No request controller: ClaimAllGloryPathRewards is not sent"));
    EXPECT_TRUE(log.contains("No request controller: UserReview is not sent"));
}

}  // namespace
}  // namespace qm
