/*
 * Runs the friends manager against a captured socket: tests seed the friend lists, post bus events
 * or feed in server frames, then compare the frames written, the lists, the events and the toasts.
 * The fixture gives each test a manager that was unloaded and initialised again, a stored token
 * and user id 7, and takes all that back afterwards. A test that answers a request collects its
 * frame with sent() first and then calls reply(), which uses the fixture's lastId. Toasts are read
 * from the engine recorder, so a test clears it between cases.
 */
#include "modes/social/social_friends_manager.h"

#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "core/user/user_progress.h"
#include "engine/recorder.h"
#include "engine/test_support.h"
#include "modes/modes_test_fixture.h"
#include "net/login_data.h"
#include "net/ws_connector.h"
#include "shell/menus/menu_hooks.h"
#include "shell/startup/startup_hooks.h"
#include "shell/toast_text.h"

namespace qm {
namespace {

using nlohmann::json;
using Status = FriendData::OnlineStatus;
using Type = FriendData::Type;
using Manager = SocialFriendsManager;

// An entry as the server lists it, its list kind included.
std::shared_ptr<FriendData> entry(const std::string& userId, const std::string& status,
                                  Type type = Type::FRIEND, const std::string& requestId = "") {
    // Goes through JSON text, so status and type are given by name as in a server record. For user
    // "4" this yields username "U4", friendRequestId "fr-4" and playerId "p4"; requestId is a
    // separate field and empty unless passed.
    return std::make_shared<FriendData>(fromJsonText<FriendData>(
        json{{"userId", userId}, {"username", "U" + userId}, {"status", status},
             {"requestId", requestId}, {"friendRequestId", "fr-" + userId},
             {"playerId", "p" + userId}, {"type", enumName(type)}}
            .dump()));
}

// A null entry becomes the word "null", so a hole in a list shows up as a failed comparison and
// not as a crash.
std::vector<std::string> idsOf(const std::vector<std::shared_ptr<FriendData>>& list) {
    std::vector<std::string> out;
    for (const auto& f : list)
        out.push_back(f ? f->userId : "null");
    return out;
}

class SocialFriendsManagerTest : public testing::ModesSocketTest {
  protected:
    void SetUp() override {
        ModesSocketTest::SetUp();
        LoginData::setToken("tok-8");
        // The id is static and would carry over into other tests, so the old value is kept for
        // TearDown. The value 7 is what the challenge test uses as the user's own id.
        previousUser_ = User::currentUserId;
        User::currentUserId = 7;
        toast_ = world_.engine.createObject("Toast")->addComponent<ToastText>();
        FriendsService::init(connector);
        // Queue and status are static members, so what an earlier test left there is dropped
        // before init() registers again.
        Manager::unload();
        Manager::init();
        for (const auto name : {NotificationManager::FRIEND_NOTIFICATION,
                                NotificationManager::FRIEND_STATE_UPDATED,
                                NotificationManager::FRIEND_REMOVED}) {
            // Takes the name by value, because the loop variable is gone by the time an event
            // arrives. The events vector therefore holds the names in the order they were posted.
            NotificationCallback cb([this, name] { events.emplace_back(name); });
            NotificationManager::Instance()->addObserver(name, cb);
            // The callback is kept because removeObserver needs it again in TearDown.
            watchers_.emplace_back(name, cb);
        }
        // Drops what the setup itself recorded, so toasts() starts out empty.
        engine::Recorder::current().clear();
    }
    void TearDown() override {
        // The callbacks hold a pointer to this fixture, so they must leave the bus before it is
        // destroyed.
        for (const auto& [name, cb] : watchers_)
            NotificationManager::Instance()->removeObserver(name, cb);
        Manager::unload();
        User::currentUserId = previousUser_;
        LoginData::clearData();
        ModesSocketTest::TearDown();
    }
    // Friend 2 (ONLINE), friend 5 (PLAYING), friend 6 (OFFLINE), request sent to 3, request
    // received from 4, recently played 2 again and 9.
    std::shared_ptr<UserFriends> seed() {
        // User 2 is in two lists with different statuses, ONLINE as a friend and IDLE as recently
        // played, so a lookup reveals which list it searched.
        auto friends = std::make_shared<UserFriends>();
        friends->friendships = {entry("2", "ONLINE"), entry("5", "PLAYING"), entry("6", "OFFLINE")};
        friends->requestsSent = {entry("3", "OFFLINE", Type::SENT, "r-3")};
        friends->requestsReceived = {entry("4", "OFFLINE", Type::RECEIVED)};
        friends->recentlyPlayed = {entry("2", "IDLE", Type::RECENT_PLAYED),
                                   entry("9", "OFFLINE", Type::RECENT_PLAYED)};
        DataStore::session().UpdateOrAddData(friends);
        // The returned record is the stored one, so a test can change its entries and the manager
        // sees the change.
        return friends;
    }
    // The frames written since the last call, with the request id as N.
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        // Replaces the running number, so "id":12 becomes "id":N and whole frames can be compared
        // as text. Members such as userId are left alone, because the pattern needs the quote
        // right before id and digits after the colon. The result is no longer valid JSON.
        for (const auto& text : flush())
            out.push_back(std::regex_replace(text, std::regex(R"("id":\d+)"), R"("id":N)"));
        return out;
    }
    void reply(const std::string& message, const json& members, const std::string& result = "OK",
               int code = 0) {
        // With empty members the frame starts as a JSON null, and the first assignment by key
        // turns it into an object.
        json frame = members;
        // The answer to "removeFriend" is named "removeFriendResult"; together with lastId this
        // makes it the reply to the latest request.
        frame["message"] = message + "Result";
        frame["id"] = lastId;
        frame["result"] = result;
        frame["resultCode"] = code;
        receive(frame);
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        // Lists the toasts in recorded order, counted since the recorder was last cleared.
        for (const auto& e : engine::Recorder::current().eventsNamed("toast"))
            out.push_back(e.payload);
        return out;
    }

    std::vector<std::string> events;

  private:
    engine::testing::TestWorld world_;
    ToastText* toast_ = nullptr;
    std::vector<std::pair<std::string_view, NotificationCallback>> watchers_;
    std::int64_t previousUser_ = -1;
};

TEST_F(SocialFriendsManagerTest, LookupsFollowTheListOrder) {
    seed();
    const auto found = Manager::getFriend("2");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getStatus(), Status::ONLINE) << "friendships come before recently played";
    // User 9 is in the recently played list alone, so this shows that the search goes on past the
    // first lists.
    EXPECT_EQ(Manager::getFriend("9")->getStatus(), Status::OFFLINE);
    EXPECT_EQ(Manager::getFriend("2", Type::RECENT_PLAYED)->getStatus(), Status::IDLE);
    // User 4 has sent a request, but a lookup with a type does not widen to the other lists.
    EXPECT_FALSE(Manager::getFriend("4", Type::FRIEND));
    EXPECT_FALSE(Manager::getFriend("77"));
    // User 2 appears twice: the lists are joined one after the other without merging.
    EXPECT_EQ(idsOf(Manager::getAllFriendsType()),
              (std::vector<std::string>{"2", "5", "6", "3", "4", "2", "9"}));

    struct Case {
        Status state;
        std::vector<std::string> ids;
    } cases[] = {
        {.state = Status::ONLINE, .ids = {"2", "5"}},
        {.state = Status::PLAYING, .ids = {"5"}},
        {.state = Status::OFFLINE, .ids = {"6"}},
        {.state = Status::IDLE, .ids = {}},
    };
    // IDLE finds nobody although user 2 is IDLE as recently played, because the status filter
    // looks at friendships alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.state)));
        EXPECT_EQ(idsOf(Manager::getFriendsOnState(c.state)), c.ids);
    }
}

TEST_F(SocialFriendsManagerTest, AbsentListsCountAsEmpty) {
    // The text names one list and leaves the other three out; reading them must give nothing, and
    // adding to one of them must still work.
    DataStore::session().UpdateOrAddData(
        std::make_shared<UserFriends>(fromJsonText<UserFriends>(R"({"friendships":[]})")));
    EXPECT_TRUE(Manager::getAllFriendsType().empty());
    EXPECT_TRUE(Manager::getFriendsOnState(Status::ONLINE).empty());
    Manager::addFriend(entry("8", "ONLINE"), Type::RECENT_PLAYED);
    EXPECT_EQ(idsOf(Manager::getFriends(Type::RECENT_PLAYED)), std::vector<std::string>{"8"});
    // User 8 is in another list, so removing it from SENT changes nothing and the total stays at
    // 1.
    Manager::removeFriend("8", Type::SENT);
    EXPECT_EQ(Manager::getAllFriendsType().size(), 1u);
}

TEST_F(SocialFriendsManagerTest, OnlyAStatusChangeIsSent) {
    const std::string playing = R"({"message":"updateOnlineStatus", "id":N, "status":"PLAYING"})";
    const std::string online = R"({"message":"updateOnlineStatus", "id":N, "status":"ONLINE"})";
    Manager::sendGetFriends();
    EXPECT_EQ(sent(), std::vector<std::string>{
                          R"({"message":"getUserFriends", "id":N, "token":"tok-8"})"});
    // No reply has arrived yet: asking for the lists already counts as having told ONLINE.
    EXPECT_EQ(Manager::currentStatusSet(), Status::ONLINE);
    // A second init registers nothing twice (it only forgets the status told).
    Manager::init();
    // The second init() put the status back to NONE. Without this call the first case would send
    // ONLINE and not stay silent.
    Manager::sendGetFriends();
    // Empties the captured frames, so the first case sees just its own.
    sent();
    struct Case {
        std::string_view event;
        std::vector<std::string> frames;
    } cases[] = {
        {.event = NotificationManager::ENTER_MAIN_MENU, .frames = {}},
        {.event = NotificationManager::STARTED_BATTLE, .frames = {playing}},
        {.event = NotificationManager::STARTED_BATTLE, .frames = {}},
        {.event = NotificationManager::FINISH_EXIT_BATTLE, .frames = {online}},
        {.event = NotificationManager::ENTER_MAIN_MENU, .frames = {}},
        {.event = NotificationManager::STARTED_BATTLE, .frames = {playing}},
        {.event = NotificationManager::ENTER_MAIN_MENU, .frames = {online}},
        {.event = WSConnector::WS_ON_CONNECT,
         .frames = {R"({"message":"getUserFriends", "id":N, "token":"tok-8"})"}},
    };
    // The cases form one sequence, each starting from the status the previous one left. A doubled
    // battle listener would go unnoticed, since the second call finds the status unchanged; the
    // reconnection has no such check, so its single frame is what shows that a second init() adds
    // nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event));
        NotificationManager::post(c.event);
        EXPECT_EQ(sent(), c.frames);
    }
    EXPECT_EQ(Manager::currentStatusSet(), Status::ONLINE);
    // Without a stored token a reconnection asks for nothing.
    LoginData::clearData();
    NotificationManager::post(WSConnector::WS_ON_CONNECT);
    EXPECT_TRUE(sent().empty());
}

TEST_F(SocialFriendsManagerTest, AFriendComingOnlineIsQueuedUnlessBackFromABattle) {
    struct Case {
        const char* before;
        bool queued;
    } cases[] = {
        {.before = "OFFLINE", .queued = true}, {.before = "IDLE", .queued = true},
        {.before = "NONE", .queued = true},    {.before = "PLAYING", .queued = false},
        {.before = "ONLINE", .queued = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        auto friends = seed();
        // The NONE case keeps the seeded entry and sets its status in memory; the other cases swap
        // in an entry parsed with their own status.
        friends->friendships[0]->setStatus(FriendData::OnlineStatus::NONE);
        if (std::string(c.before) != "NONE")
            friends->friendships[0] = entry("2", c.before);
        events.clear();
        // The push carries an id and a status but no username, so finding "U2" below proves that
        // the queued entry is the stored one.
        receive({{"message", "friendNotification"},
                 {"type", "STATUS_UPDATED"},
                 {"payload", {{"userId", "2"}, {"status", "ONLINE"}}}});
        // Popped in each case, queued or not, so nothing is left over for the next one.
        const auto first = Manager::popLastFriendNotification();
        if (c.queued) {
            ASSERT_TRUE(first);
            EXPECT_EQ(first, friends->friendships[0]) << "the stored entry, not the payload";
            EXPECT_EQ(first->username, "U2");
            // Queueing posts FRIEND_NOTIFICATION and one FRIEND_STATE_UPDATED. The other
            // FRIEND_STATE_UPDATED belongs to the status push, which is why the case that queues
            // nothing still sees one.
            EXPECT_EQ(events, (std::vector<std::string>{"FRIEND_NOTIFICATION",
                                                        "FRIEND_STATE_UPDATED",
                                                        "FRIEND_STATE_UPDATED"}));
        } else {
            EXPECT_FALSE(first);
            EXPECT_EQ(events, std::vector<std::string>{"FRIEND_STATE_UPDATED"});
        }
        // The stored status changes in both branches; coming back from a battle just skips the
        // notification.
        EXPECT_EQ(friends->friendships[0]->getStatus(), Status::ONLINE);
        EXPECT_FALSE(Manager::popLastFriendNotification());
    }
}

TEST_F(SocialFriendsManagerTest, TheDebugSwitchShowsEachPushAsAToast) {
    struct Case {
        const char* name;
        bool debug;
        json push;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {.name = "switch on, a push with a payload",
         .debug = true,
         .push = {{"message", "friendNotification"}, {"type", "REQUEST_RECEIVED"}, {"payload", {{"userId", "11"}}}},
         .toasts = {"Friends update received type:REQUEST_RECEIVED userId11"}},
        {.name = "switch on, no payload",
         .debug = true,
         .push = {{"message", "friendNotification"}, {"type", "REQUEST_RECEIVED"}},
         .toasts = {}},
        {.name = "switch off",
         .debug = false,
         .push = {{"message", "friendNotification"}, {"type", "REQUEST_RECEIVED"}, {"payload", {{"userId", "12"}}}},
         .toasts = {}},
    };
    // The switch is static, so its value is put back after the loop to keep other tests
    // unaffected.
    const bool wasOn = FriendsService::debugEnable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed();
        engine::Recorder::current().clear();
        FriendsService::debugEnable = c.debug;
        receive(c.push);
        EXPECT_EQ(toasts(), c.toasts);
        // On screen, not only recorded: the toast view itself shows it.
        EXPECT_EQ(ToastText::isShowing(), !c.toasts.empty());
        // Hides the toast again; otherwise the isShowing() check of the next case, which expects
        // none, would still see this one.
        ToastText::instance->gameObject().setActive(false);
    }
    FriendsService::debugEnable = wasOn;
}

TEST_F(SocialFriendsManagerTest, TheQueueGivesTheOldestFirst) {
    EXPECT_FALSE(Manager::popLastFriendNotification()) << "never created";
    Manager::addFriendNotification(entry("11", "ONLINE"));
    Manager::addFriendNotification(entry("12", "ONLINE"));
    // A received request takes the same queue as the two notifications added directly, behind
    // them, and is also entered in the RECEIVED list.
    receive({{"message", "friendNotification"},
             {"type", "REQUEST_RECEIVED"},
             {"payload", {{"userId", "13"}, {"status", "OFFLINE"}}}});
    EXPECT_EQ(idsOf(Manager::getFriends(Type::RECEIVED)), std::vector<std::string>{"13"});
    std::vector<std::string> popped;
    // The loop ends on the null that an empty queue gives.
    while (const auto f = Manager::popLastFriendNotification())
        popped.push_back(f->userId);
    EXPECT_EQ(popped, (std::vector<std::string>{"11", "12", "13"}));
}

TEST_F(SocialFriendsManagerTest, TheOtherPlayerOfAChallengeJoinsRecentlyPlayedOnlyWhenUnknown) {
    seed();
    // The two entries carry nothing but a user id. Id 7 is the user's own, set in SetUp, so the
    // other id is the candidate for the list.
    const auto started = [&](const std::string& challenger, const std::string& challenged) {
        receive({{"message", "friendNotification"},
                 {"challengerFriend", {{"userId", challenger}}},
                 {"challengedFriend", {{"userId", challenged}}}});
    };
    started("7", "4");   // a received request: known
    started("2", "7");   // a friend: known
    started("7", "31");  // new, the user challenged
    started("32", "7");  // new, the user was challenged
    started("31", "7");  // already recently played
    // Users 2 and 9 come from the seed, 31 and 32 follow in order of arrival. User 4 is absent
    // because of the open request, and 31 is not listed twice.
    EXPECT_EQ(idsOf(Manager::getFriends(Type::RECENT_PLAYED)),
              (std::vector<std::string>{"2", "9", "31", "32"}));
}

TEST_F(SocialFriendsManagerTest, AnsweringChangesTheListBeforeTheReplyAndAFailurePutsNothingBack) {
    loadTexts({{"friends_success", "Done!"}, {"error_friends_code_106", "Too many friends"}});
    seed();
    // The expected requestId is "fr-4", the entry's friendRequestId; its requestId field is empty
    // here. The entry's type is RECEIVED, so that is the list it leaves.
    Manager::sendAcceptInvitation(Manager::getFriend("4"));
    EXPECT_EQ(sent(), std::vector<std::string>{
                          R"({"message":"acceptFriendRequest", "id":N, "userId":"4", "requestId":"fr-4", "token":"tok-8"})"});
    EXPECT_TRUE(Manager::getFriends(Type::RECEIVED).empty());
    EXPECT_EQ(events, std::vector<std::string>{"FRIEND_REMOVED"});
    EXPECT_FALSE(Manager::getFriend("4"));
    // The local step just took the request away; the friend is added by this reply, at the end of
    // the friendships.
    reply("acceptFriendRequest", {{"acceptedFriend", {{"userId", "4"}, {"status", "ONLINE"}}}});
    EXPECT_EQ(idsOf(Manager::getFriends(Type::FRIEND)),
              (std::vector<std::string>{"2", "5", "6", "4"}));
    EXPECT_EQ(toasts(), std::vector<std::string>{"Done!"});

    struct Case {
        const char* name;
        void (*send)(const std::shared_ptr<FriendData>&);
        std::string userId;
        Type list;
        std::string message;
    } cases[] = {
        {"remove", Manager::sendSRemoveFriend, "6", Type::FRIEND, "removeFriend"},
        {"withdraw", Manager::sendDeleteFriendRequest, "3", Type::SENT, "deleteFriendRequest"},
        {"decline", Manager::sendDeclineInvitation, "4", Type::FRIEND, "rejectFriendRequest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // User 4 is found among the friendships now, because the acceptance above moved it there.
        // That is why the decline case names FRIEND as its list.
        auto target = Manager::getFriend(c.userId);
        ASSERT_TRUE(target);
        // The removal goes by the entry's own type, so the type is set to the list the entry is in
        // at this point.
        target->type = std::string(enumName(c.list));
        engine::Recorder::current().clear();
        events.clear();
        c.send(target);
        const auto frames = sent();
        // Stops the test on a wrong count, because frames[0] is read next.
        ASSERT_EQ(frames.size(), 1u);
        // The masked id has to become a number again before the text parses. The pattern replaces
        // each capital N in the frame, which is harmless here since the three message names
        // compared contain none.
        EXPECT_EQ(json::parse(std::regex_replace(frames[0], std::regex("N"), "0"))["message"],
                  c.message);
        EXPECT_FALSE(Manager::getFriend(c.userId, c.list));
        EXPECT_EQ(events, std::vector<std::string>{"FRIEND_REMOVED"});
        // The failure carries code 106, for which a text was loaded above, so it ends in that
        // toast.
        reply(c.message, {}, "TooManyFriends", 106);
        EXPECT_FALSE(Manager::getFriend(c.userId, c.list)) << "nothing is put back";
        EXPECT_EQ(toasts(), std::vector<std::string>{"Too many friends"});
        EXPECT_TRUE(globalErrors.empty()) << "no error popup";
    }
}

TEST_F(SocialFriendsManagerTest, ErrorToastsPreferTheCodesOwnText) {
    // A text for code 10000 is loaded on purpose: the silence of the connection case then comes
    // from the code check and not from a missing text. Code 107 has no text, so it falls back to
    // the general one or to nothing.
    loadTexts({{"error_friends_code_106", "Too many friends"}, {"error_general", "Try later"},
               {"error_friends_code_10000", "Offline"}});
    struct Case {
        const char* name;
        int code;
        std::string general;
        std::vector<std::string> toasts;
    } cases[] = {
        {.name = "own text", .code = 106, .general = "error_general", .toasts = {"Too many friends"}},
        {.name = "general text", .code = 107, .general = "error_general", .toasts = {"Try later"}},
        {.name = "no text at all", .code = 107, .general = "", .toasts = {}},
        {.name = "connection error", .code = 10000, .general = "error_general", .toasts = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Recorder::current().clear();
        Manager::showErrorToastText(c.code, c.general);
        EXPECT_EQ(toasts(), c.toasts);
    }
    EXPECT_FALSE(Manager::showError("boom", 106));
    EXPECT_FALSE(Manager::onError("boom", 106));
}

TEST_F(SocialFriendsManagerTest, TheStartUpAndTheHeaderReachTheManager) {
    // Undoes the init() of the fixture, so the registration seen below comes from the start-up
    // hook.
    Manager::unload();
    StartupHooks::current().initFriends();
    EXPECT_EQ(sent(), std::vector<std::string>{
                          R"({"message":"getUserFriends", "id":N, "token":"tok-8"})"});
    // The start-up left the status at ONLINE, so PLAYING is a change and produces a frame.
    NotificationManager::post(NotificationManager::STARTED_BATTLE);
    EXPECT_EQ(sent().size(), 1u) << "registered on the bus";

    // The header's hook takes its banners from the manager's queue and gives nothing while that is
    // empty.
    const auto& next = MenuHooks::current().nextFriendAnnouncement;
    EXPECT_FALSE(next());
    receive({{"message", "friendNotification"},
             {"type", "REQUEST_RECEIVED"},
             {"payload", {{"userId", "13"}, {"username", "Cleo"}, {"type", "RECEIVED"}}}});
    const auto banner = next();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->userName, "Cleo");
    EXPECT_EQ(banner->type, "RECEIVED");
    // One push yields one banner; reading it took it out of the queue.
    EXPECT_FALSE(next());
}

TEST_F(SocialFriendsManagerTest, TheFeatureNeedsASignedInUser) {
    // No user record is stored yet, which counts as disabled just like a guest.
    EXPECT_FALSE(Manager::isEnableFeature());
    auto user = std::make_shared<User>();
    DataStore::session().UpdateOrAddData(user);
    EXPECT_FALSE(Manager::isEnableFeature()) << "a guest";
    // Changes the stored record through the shared pointer, without storing it again. The user
    // counted as a guest until the mail was set.
    user->mail = "a@b.c";
    EXPECT_TRUE(Manager::isEnableFeature());
}

}  // namespace
}  // namespace qm
