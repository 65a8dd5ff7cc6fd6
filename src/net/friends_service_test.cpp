/*
 * Drives the friends service through a test connector: requests are queued and flushed, replies
 * and pushes are fed in as JSON, and the outcome is read from the session's friends record, the
 * counted notifications, the popups and the recorded toasts. The fixture registers the push
 * handler and fixes the logged-in user for each test; its helpers build records, seed the lists
 * and answer the last frame written. A test that replies must flush first, because the reply takes
 * its name and id from what was written. The largest test is a table with one push per row and the
 * lists expected afterwards.
 */
#include "net/friends_service.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/content/record_json.h"
#include "core/user/user.h"
#include "core/user/user_progress.h"
#include "engine/recorder.h"
#include "net/battle_bridge.h"
#include "net/frame_log.h"
#include "net/social_test_fixture.h"

namespace qm {
namespace {

using nlohmann::json;
using Type = FriendData::Type;

// Derives the other members from the user id: "5" gives the username "U5" and the friendRequestId
// "fr-5". requestId stays empty unless given, so the two request ids never coincide by accident.
json friendJson(const std::string& userId, const std::string& status = "OFFLINE",
                const std::string& requestId = "") {
    return {{"userId", userId}, {"username", "U" + userId}, {"status", status},
            {"requestId", requestId}, {"friendRequestId", "fr-" + userId}};
}

std::shared_ptr<FriendData> friendOf(const std::string& userId, const std::string& status,
                                     const std::string& requestId = "") {
    // Goes through JSON text and the same reader the service uses, so seeded records are built
    // like received ones.
    auto f = std::make_shared<FriendData>(fromJsonText<FriendData>(
        friendJson(userId, status, requestId).dump()));
    return f;
}

// The user ids of one list, in order.
std::vector<std::string> idsOf(const std::vector<std::shared_ptr<FriendData>>& list) {
    std::vector<std::string> out;
    // A null record shows up as "null" in a failed comparison instead of crashing the test.
    for (const auto& f : list)
        out.push_back(f ? f->userId : "null");
    return out;
}

// Holds the friends setup shared by the tests below. User 7 is logged in throughout, which decides
// who counts as the opponent in the battle cases.
class FriendsServiceTest : public testing::SocialTest {
  protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Registers the push handler on this test's connector; without it the frames from push
        // would reach no friends code.
        FriendsService::init(connector);
        watch("FRIEND_STATE_UPDATED");
        watch("CREATEAD_CHALLANGE");
        watch("FRIEND_NOTIFICATION");
        // The current user is static, so it is saved here and put back in TearDown, or user 7
        // would leak into later tests.
        previousUser = User::currentUserId;
        User::currentUserId = 7;
    }
    void TearDown() override {
        User::currentUserId = previousUser;
        // Also static: a test that turns the switch on would otherwise leave toasts on for the
        // next one.
        FriendsService::debugEnable = false;
        SocialTest::TearDown();
    }
    // A friends record with one friend (ONLINE unless told), one sent request (request id
    // "r-3") and one received request.
    std::shared_ptr<UserFriends> seed(const std::string& friendStatus = "ONLINE") {
        auto friends = std::make_shared<UserFriends>();
        friends->friendships.push_back(friendOf("2", friendStatus));
        friends->requestsSent.push_back(friendOf("3", "OFFLINE", "r-3"));
        friends->requestsReceived.push_back(friendOf("4", "OFFLINE"));
        // The tests keep the returned pointer and see the service's changes through it, because
        // the session holds this same record.
        DataStore::session().UpdateOrAddData(friends);
        return friends;
    }
    void push(const json& frame) {
        // Works on a copy, so a table row's frame stays as written while the message name is
        // added.
        json full = frame;
        full["message"] = "friendNotification";
        receive(full);
    }
    // Answers the latest frame with success: "sendFriendRequest" is answered as
    // "sendFriendRequestResult" under the same id. Empty members are a JSON null, which the first
    // keyed assignment turns into an object.
    void replyToLast(const json& members) {
        json frame = members;
        frame["message"] = std::string(json::parse(written.back())["message"]) + "Result";
        frame["id"] = writtenIds.back();
        frame["result"] = "OK";
        frame["resultCode"] = 0;
        receive(frame);
    }
    std::int64_t previousUser = -1;
};

// Compares whole frames as text, so the order of the fields is checked along with their values,
// and the token must come last. N stands in the expected text for the id, which differs from frame
// to frame.
TEST_F(FriendsServiceTest, EachRequestIsADirectFrameEndingWithTheStoredToken) {
    FriendData request;
    request.userId = "42";
    // The two request ids differ on purpose: the accept, reject and delete frames must carry
    // "fr-9", and "r-1" must not appear.
    request.friendRequestId = "fr-9";
    request.requestId = "r-1";
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string frame;
    } cases[] = {
        {"the list", [] { FriendsService::getUserFriends(); },
         R"({"message":"getUserFriends", "id":N, "token":"tok-51"})"},
        {"by e-mail, lower-cased",
         [] {
             FriendsService::sendFriendRequest("Ana.B@Example.COM",
                                               FriendsService::RequestIdType::email, {}, {});
         },
         R"({"message":"sendFriendRequest", "id":N, "email":"ana.b@example.com", "token":"tok-51"})"},
        {"by id",
         [] { FriendsService::sendFriendRequest("77", FriendsService::RequestIdType::userId, {}, {}); },
         R"({"message":"sendFriendRequest", "id":N, "userId":"77", "token":"tok-51"})"},
        {"accept", [&] { FriendsService::acceptFriendRequest(request, {}, {}); },
         R"({"message":"acceptFriendRequest", "id":N, "userId":"42", "requestId":"fr-9", "token":"tok-51"})"},
        {"reject", [&] { FriendsService::rejectFriendRequest(request, {}, {}); },
         R"({"message":"rejectFriendRequest", "id":N, "userId":"42", "requestId":"fr-9", "token":"tok-51"})"},
        {"delete", [&] { FriendsService::deleteFriendRequest(request, {}, {}); },
         R"({"message":"deleteFriendRequest", "id":N, "userId":"42", "requestId":"fr-9", "token":"tok-51"})"},
        {"remove", [&] { FriendsService::removeFriend(request, {}, {}); },
         R"({"message":"removeFriend", "id":N, "userId":"42", "token":"tok-51"})"},
        {"online status without token",
         [] { FriendsService::updateOnlineStatus(FriendData::OnlineStatus::ONLINE, {}, {}); },
         R"({"message":"updateOnlineStatus", "id":N, "status":"ONLINE"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        // Exactly one message may wait here, which also shows that the flush of the previous round
        // emptied the queue.
        ASSERT_EQ(connector.queued().size(), 1u);
        EXPECT_EQ(connector.queued().front()->level, WSMessageLevel::USER);
        // Drops the frames of earlier rounds, so the comparison below sees a single frame.
        written.clear();
        flush();
        EXPECT_EQ(frames(), std::vector<std::string>{c.frame});
    }
}

// Logs the queued message directly instead of flushing it, then searches the resulting line for
// the token.
TEST_F(FriendsServiceTest, TheSendLogHidesTheToken) {
    FriendsService::sendFriendRequest("77", FriendsService::RequestIdType::userId, {}, {});
    ASSERT_EQ(connector.queued().size(), 1u);
    FrameLog::logOutgoing("WS", *connector.queued().front());
    const auto lines = log.lines();
    const auto sendLine = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("sendFriendRequest") != std::string::npos;
    });
    // Without this check a missing line would be dereferenced, and a log that never mentioned the
    // request could not be told from one that hides the token.
    ASSERT_NE(sendLine, lines.end());
    EXPECT_EQ(sendLine->find(kToken), std::string::npos) << *sendLine;
}

// The callback copies the sent list while it runs. If the service called it before applying the
// reply, the copy would be empty instead of holding "77".
TEST_F(FriendsServiceTest, AReplyUpdatesTheRecordBeforeTheCallbackRuns) {
    std::vector<std::string> sentSeen;
    FriendsService::sendFriendRequest(
        "77", FriendsService::RequestIdType::userId,
        [&] { sentSeen = idsOf(FriendsManager::userFriends()->requestsSent); }, {});
    flush();
    // No record was seeded, so the one the reply changes is made on demand and "77" is its only
    // sent request.
    replyToLast({{"receiverRequest", friendJson("77")}});
    EXPECT_EQ(sentSeen, std::vector<std::string>{"77"});
    EXPECT_EQ(postCount["FRIEND_STATE_UPDATED"], 1);
    EXPECT_EQ(postCount["CREATEAD_CHALLANGE"], 1);
    // Accepting a received request: the reply names the new friend.
    int accepted = 0;
    FriendsService::acceptFriendRequest(*friendOf("4", "ONLINE"), [&] { ++accepted; }, {});
    flush();
    // Here the list field alone adds the friend: the reply has no type and no payload.
    replyToLast({{"acceptedFriend", friendJson("4", "ONLINE")}});
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(idsOf(FriendsManager::userFriends()->friendships), std::vector<std::string>{"4"});
    // Replies are applied with the debug flag off, so they show no toast.
    EXPECT_TRUE(engine::Recorder::current().eventsNamed("toast").empty());
}

// Three parts: a failed list request, a successful one, and a removal that fails twice with the
// caller's callback giving a different answer each time.
TEST_F(FriendsServiceTest, TheListsOwnFailureOpensNoPopupWhileARequestsFollowsItsCallback) {
    FriendsService::getUserFriends();
    EXPECT_TRUE(FriendsService::_firstCallRequesteFriends);
    flush();
    // The service's own error handler returns false, so there is no popup, and nothing is posted
    // because the success handler does not run.
    receive({{"message", "getUserFriendsResult"}, {"id", writtenIds.back()},
             {"result", "InternalError"}, {"resultCode", 1}});
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(postCount["FRIEND_STATE_UPDATED"], 0);

    FriendsService::getUserFriends();
    flush();
    // Cleared by hand, since getUserFriends had already set it; only the reply can make it true
    // again.
    FriendsService::_firstCallRequesteFriends = false;
    replyToLast({});
    EXPECT_TRUE(FriendsService::_firstCallRequesteFriends);
    EXPECT_EQ(postCount["FRIEND_STATE_UPDATED"], 1);
    // Stays at zero because the list's reply bypasses updateUserFriends, which is what posts this
    // one.
    EXPECT_EQ(postCount["CREATEAD_CHALLANGE"], 0);

    std::vector<int> codes;
    const auto failWith = [&](bool popupsFollow) {
        // The success callback must not run on a failure, so reaching it fails the test.
        FriendsService::removeFriend(*friendOf("2", "ONLINE"), [] { ADD_FAILURE(); },
                                     [&, popupsFollow](const std::string&, int code) {
                                         codes.push_back(code);
                                         return popupsFollow;
                                     });
        flush();
        receive({{"message", "removeFriendResult"}, {"id", writtenIds.back()},
                 {"result", "PlayerNotFound"}, {"resultCode", 11}});
    };
    // The callback's return value decides: false keeps the popup away, true lets "PlayerNotFound"
    // open. The code 11 reaches the callback both times.
    failWith(false);
    EXPECT_TRUE(popups.empty());
    failWith(true);
    EXPECT_EQ(codes, (std::vector<int>{11, 11}));
    EXPECT_EQ(popups, std::vector<std::string>{"PlayerNotFound"});
}

// Each row starts from the same seed: friend 2, sent request 3 with request id "r-3", received
// request 4. The rejection rows show which id counts: a payload user id of "r-3" removes the sent
// request, while "3" leaves it in place.
TEST_F(FriendsServiceTest, APushChangesTheListsByItsType) {
    // The defaults mean "empty afterwards", so a row that leaves out a list expects nobody in it.
    // friendStatus is the seeded friend's status before the push; an empty friendStatusAfter skips
    // the status check.
    struct Case {
        const char* name;
        json push;
        std::string friendStatus = "ONLINE";
        std::vector<std::string> friends = {};
        std::vector<std::string> sent = {};
        std::vector<std::string> received = {};
        std::vector<std::string> recent = {};
        int notifications = 0;
        std::string friendStatusAfter = "";
    } cases[] = {
        {.name = "a request received is listed and notified",
         .push = {{"type", "REQUEST_RECEIVED"}, {"payload", friendJson("5")}},
         .friends = {"2"}, .sent = {"3"}, .received = {"4", "5"}, .notifications = 1},
        {.name = "an accepted request turns into a friend",
         .push = {{"type", "REQUEST_ACCEPTED"}, {"payload", friendJson("3", "ONLINE")}},
         .friends = {"2", "3"}, .received = {"4"}},
        {.name = "a rejection names the request id in the user id",
         .push = {{"type", "REQUEST_REJECTED"}, {"payload", friendJson("r-3")}},
         .friends = {"2"}, .received = {"4"}},
        {.name = "a rejection by user id matches nothing",
         .push = {{"type", "REQUEST_REJECTED"}, {"payload", friendJson("3")}},
         .friends = {"2"}, .sent = {"3"}, .received = {"4"}},
        {.name = "a removed friend goes",
         .push = {{"type", "FRIEND_REMOVED"}, {"payload", friendJson("2")}},
         .sent = {"3"}, .received = {"4"}},
        {.name = "coming online from offline is notified",
         .push = {{"type", "STATUS_UPDATED"}, {"payload", friendJson("2", "ONLINE")}},
         .friendStatus = "OFFLINE", .friends = {"2"}, .sent = {"3"}, .received = {"4"},
         .notifications = 1, .friendStatusAfter = "ONLINE"},
        {.name = "online again while online is notified too",
         .push = {{"type", "STATUS_UPDATED"}, {"payload", friendJson("2", "ONLINE")}},
         .friends = {"2"}, .sent = {"3"}, .received = {"4"}, .notifications = 1,
         .friendStatusAfter = "ONLINE"},
        {.name = "back online after a battle is not",
         .push = {{"type", "STATUS_UPDATED"}, {"payload", friendJson("2", "ONLINE")}},
         .friendStatus = "PLAYING", .friends = {"2"}, .sent = {"3"}, .received = {"4"},
         .friendStatusAfter = "ONLINE"},
        {.name = "going into a battle is copied without a notice",
         .push = {{"type", "STATUS_UPDATED"}, {"payload", friendJson("2", "PLAYING")}},
         .friends = {"2"}, .sent = {"3"}, .received = {"4"}, .friendStatusAfter = "PLAYING"},
        {.name = "the status of an unknown user changes nothing",
         .push = {{"type", "STATUS_UPDATED"}, {"payload", friendJson("99", "ONLINE")}},
         .friends = {"2"}, .sent = {"3"}, .received = {"4"}, .friendStatusAfter = "ONLINE"},
        {.name = "a lower-case type only appends the list fields",
         .push = {{"type", "request_received"},
                  {"payload", friendJson("5")},
                  {"receiverRequest", friendJson("6")},
                  {"acceptedFriend", friendJson("8")}},
         .friends = {"2", "8"}, .sent = {"3", "6"}, .received = {"4"}},
        {.name = "without a payload the type is not read",
         .push = {{"type", "FRIEND_REMOVED"}, {"acceptedFriend", friendJson("8")}},
         .friends = {"2", "8"}, .sent = {"3"}, .received = {"4"}},
        {.name = "a battle with a stranger lists the other side",
         .push = {{"challengerFriend", friendJson("7")}, {"challengedFriend", friendJson("9")}},
         .friends = {"2"}, .sent = {"3"}, .received = {"4"}, .recent = {"9"}},
        {.name = "a battle with a friend lists nobody",
         .push = {{"challengerFriend", friendJson("2")}, {"challengedFriend", friendJson("7")}},
         .friends = {"2"}, .sent = {"3"}, .received = {"4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every row from a fresh session, so changes made by one push cannot reach the next
        // row.
        DataStore::session().clear();
        // Goes back to the default manager; the count of pending notifications below relies on
        // none being left over from the row before.
        FriendsManager::set(nullptr);
        const auto friends = seed(c.friendStatus);
        // Reset after seeding, so the counts below belong to this push alone.
        postCount.clear();
        push(c.push);
        EXPECT_EQ(idsOf(friends->friendships), c.friends);
        EXPECT_EQ(idsOf(friends->requestsSent), c.sent);
        EXPECT_EQ(idsOf(friends->requestsReceived), c.received);
        EXPECT_EQ(idsOf(friends->recentlyPlayed), c.recent);
        EXPECT_EQ(FriendsManager::current().notifications().size(),
                  static_cast<std::size_t>(c.notifications));
        EXPECT_EQ(postCount["FRIEND_NOTIFICATION"], c.notifications);
        // One post comes from the service for each push that reads, and addFriendNotification adds
        // another. A received request therefore gives 2, a rejection 1.
        EXPECT_EQ(postCount["FRIEND_STATE_UPDATED"], 1 + c.notifications);
        // Independent of the outcome: even the status of an unknown user posts it once.
        EXPECT_EQ(postCount["CREATEAD_CHALLANGE"], 1);
        // The row that removes friend 2 leaves the list empty, and front() on an empty vector is
        // undefined.
        if (!c.friendStatusAfter.empty() && !friends->friendships.empty()) {
            EXPECT_EQ(std::string(enumName(friends->friendships.front()->getStatus())),
                      c.friendStatusAfter);
        }
    }
}

// Covers a number as payload, a text where a record belongs, and an array as user id. All three
// pushes hit the same seeded record, so a change by an earlier one would also show up in later
// rounds.
TEST_F(FriendsServiceTest, APushThatDoesNotReadChangesNothing) {
    const auto friends = seed();
    for (const json& bad : {json{{"type", "REQUEST_RECEIVED"}, {"payload", 5}},
                            json{{"acceptedFriend", "not a record"}},
                            json{{"receiverRequest", {{"userId", {1, 2}}}}}}) {
        SCOPED_TRACE(bad.dump());
        push(bad);
        EXPECT_EQ(idsOf(friends->friendships), std::vector<std::string>{"2"});
        EXPECT_EQ(idsOf(friends->requestsSent), std::vector<std::string>{"3"});
        EXPECT_EQ(idsOf(friends->requestsReceived), std::vector<std::string>{"4"});
    }
    // Checked after the loop, so the zero covers all three pushes.
    EXPECT_EQ(postCount["FRIEND_STATE_UPDATED"], 0);
    EXPECT_EQ(postCount["CREATEAD_CHALLANGE"], 0);
    EXPECT_TRUE(log.contains("A friends update that does not read"));
}

TEST_F(FriendsServiceTest, TheRecordIsMadeWhenMissingAndTheDebugSwitchShowsAToast) {
    // Makes sure the session really starts without a record, so the one found later was made by
    // the push.
    ASSERT_EQ(DataStore::session().GetData<UserFriends>(), nullptr);
    // Set after init has run in SetUp; it still takes effect because the switch is read when the
    // push arrives.
    FriendsService::debugEnable = true;
    push({{"type", "REQUEST_RECEIVED"}, {"payload", friendJson("5")}});
    const auto friends = DataStore::session().GetData<UserFriends>();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(idsOf(friends->requestsReceived), std::vector<std::string>{"5"});
    const auto* toast = engine::Recorder::current().last("toast");
    ASSERT_NE(toast, nullptr);
    // The text is joined without a separator before the id, hence "userId5".
    EXPECT_EQ(toast->payload, "Friends update received type:REQUEST_RECEIVED userId5");
}

// The logged-in user 7 is the challenger, so the challenged side, 12, is the one that joins the
// recently played list.
TEST_F(FriendsServiceTest, AGameStartedFrameListsTheOpponentThroughTheDefaultBridge) {
    const json frame = {{"message", "gameStarted"},
                        {"challengerFriend", friendJson("7")},
                        {"challengedFriend", friendJson("12")}};
    // The frame goes in both parsed and as text; the friends service reads only the text.
    BattleBridge::current().onGameStartedForFriends(frame, frame.dump());
    EXPECT_EQ(idsOf(FriendsManager::userFriends()->recentlyPlayed), std::vector<std::string>{"12"});
    // Just one post: joining the recently played list raises no friend notification, which would
    // have added a second.
    EXPECT_EQ(postCount["FRIEND_STATE_UPDATED"], 1);
}

TEST_F(FriendsServiceTest, AReconnectionAsksForTheListOnlyWithAToken) {
    FriendsService::onReconnected();
    EXPECT_EQ(sentNamed("getUserFriends").size(), 1u);
    // With the token gone the second reconnection sends nothing, so the count stays at the one
    // request from before.
    LoginData::clearData();
    FriendsService::onReconnected();
    EXPECT_EQ(sentNamed("getUserFriends").size(), 1u);
}

}  // namespace
}  // namespace qm
