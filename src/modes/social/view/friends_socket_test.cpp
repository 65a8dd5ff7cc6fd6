// The friend requests and a challenge over loopback: the client's script runner against the
// local server, whose friend lists come from the status it is given.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "collection/collection_managers.h"
#include "modes/mode_managers.h"
#include "modes/modes_hooks.h"
#include "modes/script/script_runner.h"
#include "modes/social/challenge_manager.h"
#include "modes/social/social_friends_manager.h"
#include "net/login_data.h"
#include "net/session_test_support.h"
#include "server/friend_records.h"
#include "server/mode_records.h"

namespace qm {
namespace {

using nlohmann::json;

// User 2001 starts as a friend and user 2003 as a received request. The test relies on this split:
// accepting 2003 has to move it into the friend list.
const json kLists = {
    {"friendships", {{{"userId", "2001"}, {"username", "Tamsin"}, {"status", "ONLINE"},
                      {"playerId", "p2001"}, {"type", "FRIEND"}}}},
    {"requestsReceived", {{{"userId", "2003"}, {"username", "Sefa"}, {"status", "ONLINE"},
                           {"friendRequestId", "fr-2003"}, {"type", "RECEIVED"}}}}};

class FriendsSocketTest : public testing::SessionTest {
  protected:
    // The lists and both record handlers are in place before connecting, because the login already
    // talks to the server. The mode managers are unloaded and the hooks reset before installing,
    // so nothing left by an earlier test carries over. The challenge and friends managers start
    // only once the login has been confirmed.
    void SetUp() override {
        SessionTest::SetUp();
        server.setStatusOverlay({{"userFriends", kLists}});
        friends.install(server);
        records.install(server);
        ModeManagers::unload();
        ModesHooks::restoreDefaults();
        ModeManagers::install();
        CollectionManagers::install();
        startSession();
        ASSERT_TRUE(connect());
        session->loginManager().doGuestLogin(false);
        ASSERT_TRUE(pump([&] { return session->loginManager().status == LoginManagerStatus::LOGGED_IN; }));
        ChallengeManager::init();
        SocialFriendsManager::init();
    }
    // Collections go before the mode managers, the reverse of their installation, and the base
    // fixture closes last.
    void TearDown() override {
        CollectionManagers::uninstall();
        ModeManagers::unload();
        ModesHooks::restoreDefaults();
        SessionTest::TearDown();
    }
    // Runs a script and returns just the output lines the test compares: message frames sent,
    // operation results and opened views. Each call makes a new runner on the same engine, so what
    // the managers learned in one call is still there in the next. Parse errors, a non-zero result
    // or error output are recorded as failures without ending the test.
    std::vector<std::string> run(const std::string& script) {
        std::ostringstream out, err;
        ScriptRunner runner(world.engine, out, err, ScriptRunOptions{});
        const auto parsed = parseScript(script);
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(runner.run(parsed.steps), 0);
        EXPECT_EQ(err.str(), "");
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("sent: {\"message\":\"") || line.starts_with("op ") ||
                line.starts_with("open: "))
                lines.push_back(std::regex_replace(line, std::regex(R"("id":\d+)"), R"("id":N)"));
        // Numeric message ids are replaced, so "id":17 becomes "id":N. A key such as "userId"
        // stays as it is, since the pattern needs the quote right before id.
        return lines;
    }

    // Built from the same lists as the status overlay, so the status and the friend handler start
    // out in agreement. As fixture members, both record objects exist before SetUp and last until
    // TearDown is over.
    testing::FriendRecords friends{kLists};
    testing::ModeRecords records{{.seekWaitSeconds = 75, .seekMatchSeconds = std::nullopt, .champions = {"c1"}}};
};

TEST_F(FriendsSocketTest, AddAcceptAndChallengeAFriend) {
    // The waits leave time for each reply to arrive before the next step reads or changes the
    // lists.
    std::vector<std::string> lines = run(R"js([
        {"op":"FriendsManager.sendRequestFriend","text":"12345","idType":"userId"},{"wait":0.3},
        {"op":"FriendsManager.sendAcceptInvitation","userId":"2003"},{"wait":0.3},
        {"op":"FriendsManager.getFriends","type":"FRIEND"},
        {"op":"FriendsManager.getFriends","type":"SENT"},
        {"op":"ChallengeManager.createChallange","userId":"2001"},{"wait":0.3},
        {"push":{"message":"challengeAccepted"}},{"wait":0.3}])js");
    // Frames that the mode records have queued are delivered by hand between the two runs. The
    // second script then waits half a second before it asks for the state, so the client can
    // handle them first.
    for (const auto& frame : records.takePushes())
        server.push(frame);
    const auto more = run(R"js([{"wait":0.5},{"op":"ChallengeManager.getState"}])js");
    lines.insert(lines.end(), more.begin(), more.end());
    const std::string all = [&] {
        std::string joined;
        for (const auto& l : lines)
            joined += l + "\n";
        return joined;
    }();
    const std::string token = LoginData::token().value_or("");
    // Without a token the search below would prove nothing, so the test ends here.
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(all.find(token), std::string::npos) << "tokens are masked\n" << all;
    EXPECT_NE(lines.at(0).find(R"("token":"***")"), std::string::npos) << all;
    std::vector<std::string> names;
    for (const auto& l : lines)
        if (l.starts_with("sent: "))
            names.push_back(l.substr(0, l.find("\", ") + 1));
        else
            names.push_back(l);
    // Sent frames are cut after the message name: sent: {"message":"createChallenge", followed by
    // more fields becomes sent: {"message":"createChallenge". A frame with no further field would
    // give an empty entry, as npos + 1 wraps to 0, and the comparison would fail. The order counts
    // too: 2003 is listed as a friend only after the accept, 12345 appears as sent, and the state
    // moves from SentChallenge to WaitingStartChallenge.
    EXPECT_EQ(names, (std::vector<std::string>{
                         R"(sent: {"message":"sendFriendRequest")",
                         "op FriendsManager.sendRequestFriend: sent",
                         R"(sent: {"message":"acceptFriendRequest")",
                         "op FriendsManager.sendAcceptInvitation: sent",
                         "op FriendsManager.getFriends: 2001,2003",
                         "op FriendsManager.getFriends: 12345",
                         "open: CHALLENGE",
                         R"(sent: {"message":"createChallenge")",
                         "op ChallengeManager.createChallange: SentChallenge",
                         "open: SELECT_DECK",
                         "op ChallengeManager.getState: WaitingStartChallenge",
                     }))
        << all;
}

}  // namespace
}  // namespace qm
