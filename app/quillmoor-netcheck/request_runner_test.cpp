/*
 * Runs the request mode from end to end: a test lists operations as JSON, a real server program
 * answers them, and the expectations cover both the lines the client prints and the frames the
 * server logs. The fixture's run() ties this together: it starts the server, writes the operations
 * file, calls runRequests in the test's own process and stops the server, leaving the exit code
 * and error text in the fixture. The frames are read back from a log file afterwards, or during
 * the run by a side thread that waits for a frame before making the server push something. Servers
 * either answer by themselves or follow a script file that fixes the reply to chosen messages. One
 * further test checks the command line alone, without a server.
 */
#include "request_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/test_data_folder.h"
#include "server_process.h"

namespace qm {
namespace {

using nlohmann::json;

// Request ids differ from frame to frame, so they are blanked before frames are compared with
// fixed text: "id":17 becomes "id":N. The pattern needs a bare number after the colon, so a quoted
// id such as "id":"music" stays and is still compared.
std::string withoutIds(const std::string& frame) {
    return std::regex_replace(frame, std::regex(R"("id":\d+)"), R"("id":N)");
}

// One operation of the runner file: what it prints and the frame the server receives for it
// (none for an operation refused before sending), as the server's frames file records it: its
// passwords masked.
struct Case {
    // Goes into the operations file unchanged, so its keys must be the argument names the
    // operation reads.
    json op;
    // The whole line, compared for equality; for an error that includes the code and the text.
    std::string line;
    // Written with N for the request id, because it is compared after withoutIds has run over the
    // log.
    std::string frame;
};

// The cases share one server session and run in this order, which matters for the account ones:
// the sign-up comes before the verification of the same address, and the reset to pw2 comes before
// the change from pw2 to pw3. In this table an operation that ends in success or error has an id
// in its frame, and one that ends in "sent" has none, since no reply has to be matched to it.
std::vector<Case> oneOfEachService() {
    // The common start of the frames that wrap their message in "content". It stops before the id
    // so that the same prefix serves frames with an id and frames without one.
    const std::string envelope = R"({"message":"backendMessage", )";
    return {
        {{{"op", "SignUpService.signUp"},
          {"username", "Rowan"},
          {"email", "r@x.io"},
          {"password", "pw1"}},
         "SignUpService.signUp: success",
         R"({"message":"signUp", "id":N, "username":"Rowan", "email":"r@x.io", "password":"***"})"},
        {{{"op", "VerifyEmailService.verifyEmail"},
          {"email", "r@x.io"},
          {"password", "pw1"},
          {"code", "ABC123"}},  // the code the local server mails
         "VerifyEmailService.verifyEmail: success",
         R"({"message":"verifyEmail", "id":N, "email":"r@x.io", "password":"***", "code":"ABC123"})"},
        {{{"op", "RequestEmailCodeService.requestEmailCode"}, {"email", "nobody@x.io"}},
         "RequestEmailCodeService.requestEmailCode: error 9 EmailDoesntExist",
         R"({"message":"requestEmailCode", "id":N, "email":"nobody@x.io"})"},
        {{{"op", "RequestPasswordResetService.requestPasswordReset"}, {"email", "r@x.io"}},
         "RequestPasswordResetService.requestPasswordReset: success",
         R"({"message":"requestPasswordReset", "id":N, "email":"r@x.io"})"},
        {{{"op", "ResetPasswordService.resetPassword"},
          {"email", "r@x.io"},
          {"password", "pw2"},
          {"code", "ABC123"}},
         "ResetPasswordService.resetPassword: success",
         R"({"message":"resetPassword", "id":N, "email":"r@x.io", "password":"***", "code":"ABC123"})"},
        {{{"op", "ChangePasswordService.changePassword"},
          {"email", "r@x.io"},
          {"password", "pw2"},
          {"newPassword", "pw3"}},
         "ChangePasswordService.changePassword: success",
         R"({"message":"changePassword", "id":N, "email":"r@x.io", "password":"***", "newPassword":"***"})"},
        {{{"op", "ChangeUsernameService.changeUsername"}, {"username", "Taken"}},
         "ChangeUsernameService.changeUsername: error 14 UsernameAlreadyExists",
         envelope + R"("id":N, "content":{"message":"ChangeUsername", "username":"Taken"}})"},
        {{{"op", "UnlinkUIDService.unlinkUID"}, {"provider", "android"}},
         "UnlinkUIDService.unlinkUID: sent",
         R"({"message":"unlinkUID", "provider":"android"})"},
        {{{"op", "RefreshDataService.refreshData"}, {"request", {{"gloryPath", true}}}},
         "RefreshDataService.refreshData: success",
         envelope +
             R"("id":N, "content":{"message":"refreshData"}}#BODY_SEPARATOR#{"gloryPath":true})"},
        {{{"op", "ChangeUserPreferenceService.updatereference"}, {"id", "music"}, {"value", "0"}},
         "ChangeUserPreferenceService.updatereference: success",
         envelope +
             R"("id":N, "content":{"message":"UpdateUserPreference", "id":"music", "value":"0"}})"},
        {{{"op", "UserReviewService.sendUserReviewService"}},
         "UserReviewService.sendUserReviewService: sent",
         envelope + R"("content":{"message":"UserReview"}})"},
        {{{"op", "SaveDeckService.saveDeck"},
          {"userDeck",
           {{"idString", ""},
            {"name", "TXkgRGVjaw=="},
            {"championId", "c1"},
            {"isNew", true},
            {"cards", {{{"id", "a1"}, {"amount", 2}}}}}}},
         "SaveDeckService.saveDeck: success",
         envelope +
             R"("id":N, "content":{"message":"NewDeck"}}#BODY_SEPARATOR#{"championId":"c1", "cardBackId":"", "skinId":"", "name":"TXkgRGVjaw==", "cards":[{"id":"a1","amount":2}]})"},
        {{{"op", "RemoveDeckService.sendRemoveDeckMessage"},
          {"deckId", "d1"},
          {"championId", "c1"}},
         "RemoveDeckService.sendRemoveDeckMessage: sent",
         envelope + R"("content":{"message":"RemoveDeck", "deckId":"d1", "championId":"c1"}})"},
        {{{"op", "CraftService.sendCraftCardMessage"}, {"cardId", "a1"}},
         "CraftService.sendCraftCardMessage: success",
         envelope + R"("id":N, "content":{"message":"CraftCard", "cardId":"a1"}})"},
        {{{"op", "BreakMassiceService.sendBreakMassiceServiceMessage"},
          {"userCardIdsList", {"a", "b"}}},
         "BreakMassiceService.sendBreakMassiceServiceMessage: success",
         envelope + R"("id":N, "content":{"message":"BreakMass", "list":["a","b"]}})"},
        {{{"op", "BreakMassiceService.sendBreakCardServiceMessage"}, {"cardId", "a2"}},
         "BreakMassiceService.sendBreakCardServiceMessage: sent",
         envelope + R"("content":{"message":"BreakCard", "cardId":"a2"}})"},
        {{{"op", "MarkCardSeenService.sendMarkAsSeen"}, {"idCard", "s1"}},
         "MarkCardSeenService.sendMarkAsSeen: sent",
         envelope + R"("content":{"message":"MarkAsSeen", "idCard":"s1"}})"},
        {{{"op", "OpenCardPackService.sendOpenPackMessage"}, {"pack", {{"idString", "pk_core"}}}},
         "OpenCardPackService.sendOpenPackMessage: success",
         envelope + R"("id":N, "content":{"message":"OpenPack", "packId":"pk_core"}})"},
        {{{"op", "ItemService.useItem"}, {"item", {{"idString", "elixir"}}}, {"toId", "c1"}},
         "ItemService.useItem: success",
         envelope + R"("id":N, "content":{"message":"useItem", "itemId":"elixir", "toId":"c1"}})"},
        {{{"op", "MarkFavoriteCosmeticService.sendMarkAsFavorite"}, {"cosmeticId", "cb_gold"}},
         "MarkFavoriteCosmeticService.sendMarkAsFavorite: sent",
         envelope +
             R"("content":{"message":"SetCosmeticGlobalFavorite", "cosmeticId":"cb_gold"}})"},
        {{{"op", "MarkMonetizationPacksSeenService.sendMarkAsSeen"},
          {"packs", {{{"idString", "a"}}, {{"idString", "b"}}}}},
         "MarkMonetizationPacksSeenService.sendMarkAsSeen: sent",
         envelope + R"("content":{"message":"MarkMonetizationPackSeen", "packIds":["a", "b"]}})"},
        {{{"op", "RerollQuestService.sendRerollQuestMessage"},
          {"userQuest", {{"idString", "uq1"}, {"questId", "q_daily"}}}},
         "RerollQuestService.sendRerollQuestMessage: success",
         envelope + R"("id":N, "content":{"message":"RerollQuest", "questId":"q_daily"}})"},
        {{{"op", "RefreshQuestService.sendRefreshQuestMessage"}},
         "RefreshQuestService.sendRefreshQuestMessage: success",
         envelope + R"("id":N, "content":{"message":"RefreshQuest"}})"},
        {{{"op", "CollectAllQuestsService.sendCollectAllQuestMessage"}},
         "CollectAllQuestsService.sendCollectAllQuestMessage: sent",
         envelope + R"("content":{"message":"CollectAllQuest"}})"},
        {{{"op", "MarkUserQuestAsViewedService.sendMarkAsViewed"}, {"userQuestId", "uq1"}},
         "MarkUserQuestAsViewedService.sendMarkAsViewed: sent",
         envelope + R"("content":{"message":"MarkUserQuestViewed", "userQuestId":"uq1"}})"},
        {{{"op", "GloryPathService.progressGloryPath"}},
         "GloryPathService.progressGloryPath: success",
         envelope + R"("id":N, "content":{"message":"ProgressGloryPath"}})"},
        {{{"op", "GloryPathService.claimAllRewards"}},
         "GloryPathService.claimAllRewards: success",
         envelope + R"("id":N, "content":{"message":"ClaimAllGloryPathRewards"}})"},
        {{{"op", "NewsService.sendMarkNewsViewedMessage"}, {"news", {{"idString", "n1"}}}},
         "NewsService.sendMarkNewsViewedMessage: sent",
         envelope + R"("content":{"message":"markNewsViewed", "newsId":"n1"}})"},
        {{{"op", "NewsService.sendClaimNewsMessage"},
          {"news", {{"idString", "n1"}, {"expiresWhenCollected", true}}}},
         "NewsService.sendClaimNewsMessage: success",
         envelope + R"("id":N, "content":{"message":"claimNews", "newsId":"n1"}})"},
        {{{"op", "BadgeService.setFavoriteBadge"}, {"badgeId", "badge_1"}},
         "BadgeService.setFavoriteBadge: sent",
         envelope + R"("content":{"message":"setFavoriteBadge", "badgeId":"badge_1"}})"},
    };
}

// GoogleTest builds a new fixture object for each test, so the folder, the exit code and the
// content start fresh. A test that needs content must set it before calling run(), which copies it
// into the options.
class RequestRunnerTest : public ::testing::Test {
  protected:
    // Returns the path as text because callers pass it on as a command-line argument or an option.
    // A second call with the same name replaces the earlier file.
    std::string write(const std::string& name, const json& content) {
        // Beside the data folder, which the session makes itself.
        const auto path = folder.root().parent_path() / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the server or the client opens it.
        std::ofstream(path) << content.dump();
        return path.string();
    }
    // Runs the file's operations against the server program started with `serverArgs`; the
    // client's lines, and the server's frames once it stopped.
    // `meanwhile` runs beside the client, on a thread of its own.
    std::vector<std::string> run(const json& operations, std::vector<std::string> serverArgs,
                                 std::vector<std::string> presses = {}, double seconds = 35,
                                 std::vector<std::string> events = {},
                                 std::function<void(ServerProcess&)> meanwhile = {}) {
        // Added to whatever the test asked for, so every run leaves a log that serverFrames can
        // read.
        serverArgs.insert(serverArgs.end(), {"--frames", framesPath().string()});
        ServerProcess server(serverArgs);
        // The line read from the server is the address the client connects to, so this also waits
        // until the server has one to give.
        const auto url = server.line();
        // Without an address nothing is run: code keeps its -1, and the single line returned
        // matches no expected output, so the test fails with a readable reason.
        if (!url)
            return {"no server"};
        RequestRunOptions options;
        options.session.url = *url;
        options.session.dataDir = folder.root().string();
        // The presses are used up across the whole run, not per operation: with one "Retry", the
        // first popup takes it and a later popup stays up.
        options.session.presses = std::move(presses);
        options.file = write("operations.json", operations);
        // Bounds the wait of each operation. Tests that expect "no outcome" pass a few seconds so
        // that they need not sit through the default 35.
        options.operationSeconds = seconds;
        options.events = std::move(events);
        options.content = content;
        std::ostringstream out, err;
        // Started before the client because runRequests blocks this thread until the last
        // operation has ended. The thread uses the local server and meanwhile by reference, so it
        // must be joined before run() returns. With no meanwhile it ends at once.
        std::thread side([&] {
            if (meanwhile)
                meanwhile(server);
        });
        // Called as a function rather than as a program, so its return value is what the program's
        // exit code would be.
        code = runRequests(options, out, err);
        // Joined before the server is stopped, since the side thread may still be sending it
        // commands.
        side.join();
        errors = err.str();
        server.stop();
        return linesOf(out.str());
    }
    // The one place that names the log: run() hands it to the server, and serverFrames reads the
    // same path.
    std::filesystem::path framesPath() const { return folder.root().parent_path() / "frames.log"; }
    // Reads the file anew on each call, so it can be used during a run as well as after it. A log
    // that does not exist yet gives an empty list, because the first getline fails.
    std::vector<std::string> serverFrames() const {
        std::ifstream in(framesPath());
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(withoutIds(line));
        return out;
    }
    // Until the server has logged a frame holding `text` (10 s at most).
    void waitForFrame(const std::string& text) const {
        // The steady clock keeps the limit right when the system time is changed. Running out of
        // time returns without failing anything; the caller carries on, and the test's own
        // expectations show what did not happen.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            const auto frames = serverFrames();
            if (std::any_of(frames.begin(), frames.end(), [&](const std::string& f) {
                    return f.find(text) != std::string::npos;
                }))
                return;
            // A short pause between readings, so that the wait does not keep a core busy while the
            // client and the server work.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The client's lines that report an operation or a popup (the login's own lines left out).
    static std::vector<std::string> reports(const std::vector<std::string>& lines) {
        // The filter goes by the text "Service.", so lines of the managers, "session.dump",
        // "event:" and "analytics" are dropped too. Tests about those lines filter the output of
        // run() themselves.
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.find("Service.") != std::string::npos || line.starts_with("popup ") ||
                line.starts_with("press "))
                out.push_back(line);
        return out;
    }

    // Its root is the client's data folder; the operations file, the script and the frame log lie
    // in the parent directory.
    platform::TestDataFolder folder;
    // A value that stays only when runRequests was never reached, so checking for 0 also catches a
    // server that did not start.
    int code = -1;
    // What the client wrote to its error stream, shown next to a wrong exit code.
    std::string errors;
    // The content the progression managers read; none by default.
    std::string content;
};

// One run covers the whole table, so a wrong line or frame also shows when an earlier operation
// disturbs a later one.
TEST_F(RequestRunnerTest, OneOperationOfEachServicePrintsItsOutcomeAndTheServerLogsItsExactFrame) {
    const auto cases = oneOfEachService();
    json operations = json::array();
    for (const auto& c : cases)
        operations.push_back(c.op);
    // Only the two expected errors are scripted; the other messages get the server's own replies.
    // A message sent on its own is keyed by its name, and one wrapped in "backendMessage" by
    // "backend/" and the name inside its content.
    const std::string script = write(
        "script.json",
        {
            {"requestEmailCode", {{"result", "EmailDoesntExist"}, {"resultCode", 9}}},
            {"backend/ChangeUsername", {{"result", "UsernameAlreadyExists"}, {"resultCode", 14}}},
        });
    const auto lines = reports(run(operations, {"--script", script}));
    // The two operations that end in an error do not change the exit code, which tells only of the
    // file and the login.
    EXPECT_EQ(code, 0) << errors;
    std::vector<std::string> expected;
    for (const auto& c : cases)
        expected.push_back(c.line);
    EXPECT_EQ(lines, expected);
    // Every frame after the login, in order.
    auto frames = serverFrames();
    // The login sends frames of its own first. The table starts with signUp, so the first such
    // frame marks where the comparison begins.
    const auto first = std::find_if(frames.begin(), frames.end(), [](const std::string& f) {
        return f.starts_with(R"({"message":"signUp")");
    });
    // Must stop the test here: with no signUp frame, the erase below would empty the list and hide
    // the real cause.
    ASSERT_NE(first, frames.end());
    frames.erase(frames.begin(), first);
    // Pongs answer the connection's pings, whose timing does not depend on the operations, so they
    // could turn up between any two frames and shift the indexes.
    std::erase_if(frames,
                  [](const std::string& f) { return f.find("\"pong\"") != std::string::npos; });
    // Compared one by one rather than as whole lists, so a failure names its operation. The check
    // on i ends the test before a missing frame would be read past the end.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        ASSERT_LT(i, frames.size());
        EXPECT_EQ(frames[i], cases[i].frame);
    }
    // The loop looks at as many frames as there are cases; this catches an extra one sent after
    // them, such as an unwanted repeat.
    EXPECT_EQ(frames.size(), cases.size());
}

// Covers the ways an operation can end other than by its own callback: a popup answered by a
// press, a popup left up, a reply that leads to nothing, a missing argument and an unknown name.
TEST_F(RequestRunnerTest, FailuresLeftToTheErrorHandlingShowTheirPopupAndRetryResendsTheFrame) {
    // A list of replies is used up in order: the first CraftCard gets the error, and the retried
    // one gets the empty object, which counts as success. OpenPack has a single reply, the error.
    const std::string script =
        write("script.json",
              {
                  {"backend/CraftCard",
                   json::array({{{"result", "InternalError"}, {"resultCode", 1}}, json::object()})},
                  {"backend/OpenPack", {{"result", "InternalError"}, {"resultCode", 1}}},
                  {"backend/RerollQuest", {{"content", R"({"message":"RerollQuestResult"})"}}},
              });
    // These five operations give seven lines: the first prints a popup, a press and its success,
    // and the other four print one line each.
    const json operations = {
        {{"op", "CraftService.sendCraftCardMessage"}, {"cardId", "a1"}},
        {{"op", "OpenCardPackService.sendOpenPackMessage"}, {"pack", {{"idString", "pk_core"}}}},
        {{"op", "RerollQuestService.sendRerollQuestMessage"}, {"userQuest", {{"questId", "q"}}}},
        {{"op", "CraftService.sendCraftCardMessage"}},
        {{"op", "NoSuchService.operation"}},
    };
    // The single press is spent on the first popup, which leaves none for OpenPack. The limit of 2
    // seconds is what ends the reroll.
    const auto lines = reports(run(operations, {"--script", script}, {"Retry"}, 2));
    EXPECT_EQ(code, 0) << errors;
    // An assertion, not an expectation, because the lines are read by index below.
    ASSERT_EQ(lines.size(), 7u) << ::testing::PrintToString(lines);
    // Only the kind of popup and its buttons are fixed; the fields between them may change without
    // breaking the test.
    EXPECT_TRUE(std::regex_match(lines[0],
                                 std::regex(R"(popup error \{.*"buttons":\["Retry","Reload"\]\})")))
        << lines[0];
    EXPECT_EQ(lines[1], "press Retry");
    EXPECT_EQ(lines[2], "CraftService.sendCraftCardMessage: success");
    // No press left: the operation ends with its popup up.
    EXPECT_TRUE(lines[3].starts_with("popup error")) << lines[3];
    // A reroll reply without a new quest calls nothing.
    EXPECT_EQ(lines[4], "RerollQuestService.sendRerollQuestMessage: no outcome");
    EXPECT_EQ(lines[5], R"(CraftService.sendCraftCardMessage: bad arguments: missing "cardId")");
    EXPECT_EQ(lines[6], "NoSuchService.operation: unknown operation");
    const auto frames = serverFrames();
    // The first send and the one made by Retry, which look the same once their ids are blanked.
    // The craft without a cardId must not add a frame.
    EXPECT_EQ(
        std::count(
            frames.begin(), frames.end(),
            R"({"message":"backendMessage", "id":N, "content":{"message":"CraftCard", "cardId":"a1"}})"),
        2);
}

TEST_F(RequestRunnerTest, AVerifiedRegistrationPushedByTheServerIsAnnouncedOnTheBus) {
    // "silent" leaves the request unanswered, which keeps the client waiting for the full 3
    // seconds and so gives the push time to arrive in the middle of an operation.
    const std::string script = write("script.json", {{"backend/RefreshQuest", "silent"}});
    // The three pairs of braces make a list holding one object. With two pairs nlohmann::json
    // would build the bare object, and the runner accepts only a list.
    const json operations = {{{"op", "RefreshQuestService.sendRefreshQuestMessage"}}};
    // Uses the lines of run() directly, because reports() would drop the "event:" line this test
    // is about.
    const auto lines =
        run(operations, {"--script", script}, {}, 3, {"ACCOUNT_REGISTRATION_COMPLETE"},
            [this](ServerProcess& server) {
                // Once the client waits for its silent request, the server pushes.
                waitForFrame("RefreshQuest");
                server.command(R"(push {"message":"userEmailVerifiedResult","result":"OK"})");
            });
    EXPECT_EQ(code, 0) << errors;
    const auto at = std::find(lines.begin(), lines.end(), "event: ACCOUNT_REGISTRATION_COMPLETE");
    ASSERT_NE(at, lines.end()) << ::testing::PrintToString(lines);
    // The find above proves that the event was posted; the count proves that one push does not
    // post it twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "event: ACCOUNT_REGISTRATION_COMPLETE"), 1);
    // The push must not be taken for the reply to the open request: the operation still ends by
    // running out of time, and its line comes last.
    EXPECT_EQ(lines.back(), "RefreshQuestService.sendRefreshQuestMessage: no outcome");
}

// The user ids of each list of a "session.dump: UserFriends: {...}" line.
std::map<std::string, std::vector<std::string>> friendListsOf(const std::string& line) {
    // For example, the prefix followed by {"friendships":[{"userId":"2001"}],"requestsSent":[]}
    // gives one key, "friendships", with "2001". An empty list leaves no key, since the map entry
    // is made when the first user is added; expected maps therefore name only lists with someone
    // in them.
    const std::string prefix = "session.dump: UserFriends: ";
    std::map<std::string, std::vector<std::string>> out;
    if (!line.starts_with(prefix))
        return out;
    // The last argument turns exceptions off: unreadable text gives a discarded value, which is
    // not an object, and so ends in an empty map like a wrong prefix does.
    const auto record = json::parse(line.substr(prefix.size()), nullptr, false);
    if (!record.is_object())
        return out;
    // An entry without a userId shows as "?" instead of vanishing, so the comparison still notices
    // it. The entries must be objects, because value() throws on anything else.
    for (const auto& [list, entries] : record.items())
        for (const auto& entry : entries)
            out[list].push_back(entry.value("userId", "?"));
    return out;
}

// Runs without a script, so the replies and the friends listed are the server's own. The friend
// list is dumped before and after the requests to show what they changed in the client's record.
TEST_F(RequestRunnerTest, FriendsChatAndPurchasesPrintTheirFramesRecordChangesAndAnalytics) {
    // Has two Gold prices, 300 and 500, with one in Emeralds between them. The analytics line
    // below expects 500.0, so neither the first Gold price nor the price in the other currency may
    // be reported.
    const json champion = {{"idString", "ch1"},
                           {"name", "Brann"},
                           {"monetizations",
                            {{{"price", 300}, {"type", "Gold"}},
                             {{"price", 20}, {"type", "Emeralds"}},
                             {{"price", 500}, {"type", "Gold"}}}}};
    // The order carries the test: the list must be loaded before the first dump, and the second
    // dump must follow the request and the acceptance it is to show. The last entry asks for a
    // record that cannot be dumped.
    const json operations = {
        {{"op", "FriendsService.getUserFriends"}},
        {{"op", "session.dump"}, {"record", "UserFriends"}},
        {{"op", "FriendsService.sendFriendRequest"}, {"userId", "Brenna@Example.com"},
         {"idType", "email"}},
        {{"op", "FriendsService.acceptFriendRequest"},
         {"friendRequest", {{"userId", "2003"}, {"friendRequestId", "fr-2003"}}}},
        {{"op", "FriendsService.updateOnlineStatus"}, {"status", "ONLINE"}},
        {{"op", "ChatService.sendChat"}, {"text", "gg wp"}, {"context", "CHATROOM"}},
        {{"op", "ChatService.sendEmote"}, {"emote", "emote_wave"}},
        {{"op", "RecruitFriendService.sendRecruitFriendServiceMessage"}},
        {{"op", "InGamePurchaseService.buyChampion"}, {"champion", champion},
         {"monetizationType", "Gold"}},
        {{"op", "InGamePurchaseService.buy"}, {"type", "SEASON_PASS"}, {"id", "sp1"}},
        {{"op", "session.dump"}, {"record", "UserFriends"}},
        {{"op", "session.dump"}, {"record", "UserDecks"}},
    };
    const auto lines = run(operations, {}, {}, 5, {"PURCHASE_CHAMPION_EVENT"});
    EXPECT_EQ(code, 0) << errors;
    // Filtered here and not by reports(), which would lose the dumps, the analytics line and the
    // event.
    std::vector<std::string> reported;
    for (const auto& line : lines)
        if (line.find("Service.") != std::string::npos || line.starts_with("session.dump") ||
            line.starts_with("analytics ") || line == "event: PURCHASE_CHAMPION_EVENT")
            reported.push_back(line);
    // Twelve operations print a line each, and the champion purchase adds its event and its
    // analytics line, which makes fourteen. The indexes used below rely on this.
    ASSERT_EQ(reported.size(), 14u) << ::testing::PrintToString(reported);
    EXPECT_EQ(reported[0], "FriendsService.getUserFriends: success");
    using Lists = std::map<std::string, std::vector<std::string>>;
    // The list arrives with the status pushed before the reply.
    EXPECT_EQ(friendListsOf(reported[1]), (Lists{{"friendships", {"2001", "2002"}},
                                                 {"requestsReceived", {"2003"}}}));
    // Also fixes the order within the champion purchase: the event, then the analytics line, then
    // the success. The second dump is compared with itself here only to hold its place; its
    // content is checked separately below.
    EXPECT_EQ(std::vector<std::string>(reported.begin() + 2, reported.end()),
              (std::vector<std::string>{
                  "FriendsService.sendFriendRequest: success",
                  "FriendsService.acceptFriendRequest: success",
                  "FriendsService.updateOnlineStatus: success",
                  "ChatService.sendChat: sent",
                  "ChatService.sendEmote: sent",
                  "RecruitFriendService.sendRecruitFriendServiceMessage: success",
                  "event: PURCHASE_CHAMPION_EVENT",
                  R"(analytics sendIngamePurchase {"currency":"Gold","itemName":"Brann","itemType":"Champion","price":500.0})",
                  "InGamePurchaseService.buyChampion: success",
                  "InGamePurchaseService.buy: success",
                  reported[12],
                  R"(session.dump: bad arguments: no dump of the record "UserDecks")",
              }));
    // After the acceptance 2003 is among the friends and is still listed as a received request.
    // The request went out by e-mail address, so 3001 is an id that the operations file does not
    // contain.
    EXPECT_EQ(friendListsOf(reported[12]), (Lists{{"friendships", {"2001", "2002", "2003"}},
                                                  {"requestsReceived", {"2003"}},
                                                  {"requestsSent", {"3001"}}}));
    // Unlike the prefix in oneOfEachService, this one includes the id and the "content" key,
    // because both wrapped messages here expect a reply.
    const std::string envelope = R"({"message":"backendMessage", "id":N, "content":)";
    const std::vector<std::string> expectedFrames = {
        R"({"message":"getUserFriends", "id":N, "token":")",
        R"({"message":"sendFriendRequest", "id":N, "email":"brenna@example.com", "token":")",
        R"({"message":"acceptFriendRequest", "id":N, "userId":"2003", "requestId":"fr-2003", "token":")",
        R"({"message":"updateOnlineStatus", "id":N, "status":"ONLINE"})",
        R"({"message":"sendChat", "text":"Z2cgd3A=", "context":"CHATROOM"})",
        R"({"message":"sendChat", "emote":"emote_wave", "context":"CHATROOM"})",
        envelope + R"({"message":"recruitFriends"}})",
        envelope + R"({"message":"buy", "purchase":{"type":"CHAMPION", "id":"ch1", "platform":"ANDROID", "purchaseWith":"Gold"}}})",
        envelope + R"({"message":"buy", "purchase":{"type":"SEASON_PASS", "id":"sp1", "platform":"ANDROID"}}})",
    };
    auto frames = serverFrames();
    // Skips the login's frames by looking for the first operation's message, then drops the pongs,
    // as in the table test.
    const auto first = std::find_if(frames.begin(), frames.end(), [](const std::string& f) {
        return f.starts_with(R"({"message":"getUserFriends")");
    });
    ASSERT_NE(first, frames.end());
    frames.erase(frames.begin(), first);
    std::erase_if(frames,
                  [](const std::string& f) { return f.find("\"pong\"") != std::string::npos; });
    // Stops the test on a wrong count, because the loop below uses one index for both lists.
    ASSERT_EQ(frames.size(), expectedFrames.size()) << ::testing::PrintToString(frames);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(expectedFrames[i]);
        EXPECT_TRUE(frames[i].starts_with(expectedFrames[i])) << frames[i];
    }
    // The token is the stored login token, a text, and the last field.
    EXPECT_TRUE(std::regex_match(frames[0], std::regex(R"(.*"token":"[^"]+"\}$)"))) << frames[0];
}

// Shows that messages the client never asked for still reach the friend record and the bus while
// some other operation is waiting.
TEST_F(RequestRunnerTest, FriendAndChatPushesFromTheServerChangeTheRecordAndPostTheirEvents) {
    // The middle operation serves only to hold the session open. The list is loaded before it, so
    // the pushes have a record to change, and the dump after it shows the result.
    const json operations = {
        {{"op", "FriendsService.getUserFriends"}},
        {{"op", "RefreshQuestService.sendRefreshQuestMessage"}},
        {{"op", "session.dump"}, {"record", "UserFriends"}},
    };
    const std::string script = write("script.json", {{"backend/RefreshQuest", "silent"}});
    const auto lines = run(
        operations, {"--script", script}, {}, 3,
        {"FRIEND_NOTIFICATION", "CHATROOM_CHAT_RECEIVED_NOTIFICATION", "WS_SIGN_OUT"},
        [this](ServerProcess& server) {
            // Operations run one after another, so once this frame is logged the friend list
            // request has already ended.
            waitForFrame("RefreshQuest");
            server.command(
                R"(push {"message":"friendNotification","type":"STATUS_UPDATED","payload":{"userId":"2002","status":"ONLINE"}})");
            server.command(
                R"(push {"message":"friendNotification","type":"REQUEST_RECEIVED","payload":{"userId":"4004","username":"Ysolde"}})");
            server.command(R"(push {"message":"chat","context":"CHATROOM","text":"gg","userId":"2001"})");
            // A chat message with another context: it must not count as a chat room message, which
            // is why that event is expected once for two chat pushes.
            server.command(R"(push {"message":"chat","context":"SYSTEM","title":"Maintenance","text":"soon"})");
        });
    EXPECT_EQ(code, 0) << errors;
    // Maren comes back from a battle: no notice; Ysolde's request is one.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "event: FRIEND_NOTIFICATION"), 1)
        << ::testing::PrintToString(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "event: CHATROOM_CHAT_RECEIVED_NOTIFICATION"),
              1);
    // Watched to show that none of the four pushes signs the client out.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "event: WS_SIGN_OUT"), 0);
    ASSERT_FALSE(lines.empty());
    const auto lists = friendListsOf(lines.back());
    // Checked first because at() below throws when the key is missing, which would hide the dump
    // line printed here.
    ASSERT_EQ(lists.count("requestsReceived"), 1u) << lines.back();
    // 2003 was there from the start, and the pushed request of 4004 is added behind it.
    EXPECT_EQ(lists.at("requestsReceived"), (std::vector<std::string>{"2003", "4004"}));
    // The text before the record holds no brace, so the first one starts the JSON. The second
    // friendship is user 2002, whose pushed status must have replaced the earlier one.
    const auto record = json::parse(lines.back().substr(lines.back().find('{')));
    EXPECT_EQ(record["friendships"][1]["status"], "ONLINE");
}

// Needs neither a server nor a folder, so it does not use the fixture.
TEST(RequestRunnerArguments, TheFileIsThePositionalArgumentAndTheRestIsTheNetworkChecks) {
    // The file name stands between options on purpose: it must be found by being no option and no
    // option's value, not by its position.
    const char* argv[] = {"quillmoor-netcheck",
                          "requests",
                          "--url",
                          "ws://127.0.0.1:1/C/",
                          "--data",
                          "/tmp/d",
                          "ops.json",
                          "--press",
                          "Retry",
                          "--events",
                          "PACK_OPENED,,QUESTS_CHANGED"};
    RequestRunOptions options;
    std::string error;
    ASSERT_TRUE(parseRequestRunArguments(11, argv, options, error)) << error;
    EXPECT_EQ(options.file, "ops.json");
    EXPECT_EQ(options.session.url, "ws://127.0.0.1:1/C/");
    EXPECT_EQ(options.session.presses, std::vector<std::string>{"Retry"});
    // The empty name between the two commas is dropped rather than kept as an event without a
    // name.
    EXPECT_EQ(options.events, (std::vector<std::string>{"PACK_OPENED", "QUESTS_CHANGED"}));
    // Fresh options, so that the file name read above cannot stand in for the missing one.
    RequestRunOptions none;
    // A count of 6 cuts the same list off after "/tmp/d", just before ops.json.
    EXPECT_FALSE(parseRequestRunArguments(6, argv, none, error));
    EXPECT_EQ(error, "missing the operations FILE");
}

}  // namespace
TEST_F(RequestRunnerTest, ProgressionOperationsReportThePendingRewardsAndResourcesTheyLeave) {
    // A path set by the build. The managers look up their definitions there, and it must be set
    // before run(), which passes it on.
    content = QM_NETCHECK_CONTENT;
    // Four operations that can run on a new account, followed by three that name a reward, a quest
    // and a step it does not have.
    const json operations = {
        {{"op", "RewardsManager.checkShowPendingLoginRewardDialog"}},
        {{"op", "GloryPathManager.claimAllRewards"}},
        {{"op", "QuestManager.refreshQuest"}},
        {{"op", "QuestManager.checkForCompletedQuests"}},
        {{"op", "RewardsManager.claimPendingReward"}, {"rewardId", "nope"}},
        {{"op", "QuestManager.rerollQuest"}, {"idString", "uq_none"}},
        {{"op", "GloryPathManager.claimGloryReward"}, {"order", "1"}},
    };
    const auto lines = run(operations, {});
    EXPECT_EQ(code, 0) << errors;
    // The state printed after each operation that runs. It is the same text four times because a
    // new account has nothing to claim, so no operation may change a resource.
    const std::string guest =
        "pending [] resources {CraftingEssence: 120, Emeralds: 15, Glory: 0, Gold: 250, Shards: 40}";
    // The managers' names do not contain "Service.", so reports() would return none of these
    // lines.
    std::vector<std::string> got;
    for (const auto& line : lines)
        if (line.starts_with("RewardsManager.") || line.starts_with("GloryPathManager.") ||
            line.starts_with("QuestManager."))
            got.push_back(line);
    // A refused operation ends with its reason and prints no state after it.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "RewardsManager.checkShowPendingLoginRewardDialog: no dialog; " + guest,
                       "GloryPathManager.claimAllRewards: success; " + guest,
                       "QuestManager.refreshQuest: success 0 quests; " + guest,
                       "QuestManager.checkForCompletedQuests: sent; " + guest,
                       "RewardsManager.claimPendingReward: bad arguments: no pending reward nope",
                       "QuestManager.rerollQuest: bad arguments: no quest uq_none in the quest "
                       "manager's list",
                       "GloryPathManager.claimGloryReward: bad arguments: no step 1 on the current "
                       "glory path",
                   }));
    const auto frames = serverFrames();
    // Looked up anywhere in the log, since these two are the requests that must leave even when
    // there is nothing to gain from them.
    for (const char* frame :
         {R"({"message":"backendMessage", "id":N, "content":{"message":"ClaimAllGloryPathRewards"}})",
          R"({"message":"backendMessage", "id":N, "content":{"message":"RefreshQuest"}})"}) {
        SCOPED_TRACE(frame);
        EXPECT_NE(std::find(frames.begin(), frames.end(), frame), frames.end())
            << ::testing::PrintToString(frames);
    }
    // checkForCompletedQuests prints "sent" although no frame goes out, so its line alone would
    // not show this.
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](const std::string& f) {
                                // The quotes around claim matter: they match a message with
                                // exactly that name and leave out ClaimAllGloryPathRewards, which
                                // this run does send.
                                return f.find("\"claim\"") != std::string::npos ||
                                       f.find("CollectAllQuest") != std::string::npos;
                            }),
              0)
        << "nothing to claim or collect: nothing sent";
}

TEST_F(RequestRunnerTest, MarketOperationsBuyAnOfferAndSendTheCosmeticChoices) {
    content = QM_NETCHECK_CONTENT;
    // The purchase comes first because marking an offer as seen needs a record of it.
    // offer_packs_1 has one from the purchase, while offer_packs_4 was never bought here and is
    // refused.
    const json operations = {
        {{"op", "MonetizationPackManager.purchase"}, {"offerId", "offer_packs_1"}},
        {{"op", "MonetizationPackManager.purchase"}, {"offerId", "offer_nowhere"}},
        {{"op", "MonetizationPackManager.markPacksAsViewed"}, {"offerIds", json::array()}},
        {{"op", "MonetizationPackManager.markPacksAsViewed"}, {"offerIds", {"offer_packs_1"}}},
        {{"op", "MonetizationPackManager.markPacksAsViewed"}, {"offerIds", {"offer_packs_4"}}},
        {{"op", "CosmeticManager.setFavorite"}, {"cosmeticId", "cardback_royal"}},
        {{"op", "CosmeticManager.setFavorite"}, {"cosmeticId", "skin_vessa_frost"}},
        {{"op", "CosmeticManager.setBadge"}, {"cosmeticId", "badge_dragon"}},
        {{"op", "CosmeticManager.setBadge"}, {"cosmeticId", "badge_nowhere"}},
    };
    const auto lines = run(operations, {});
    EXPECT_EQ(code, 0) << errors;
    std::vector<std::string> got;
    for (const auto& line : lines)
        if (line.starts_with("MonetizationPackManager.") || line.starts_with("CosmeticManager."))
            got.push_back(line);
    // The second favourite joins the first instead of replacing it, as the two are different kinds
    // of cosmetic. The empty list of offers still prints "sent", so the frame count at the end is
    // what tells the two cases apart.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "MonetizationPackManager.purchase: success ''; purchased 1",
                       "MonetizationPackManager.purchase: bad arguments: no offer offer_nowhere",
                       "MonetizationPackManager.markPacksAsViewed: sent; new special offers no",
                       "MonetizationPackManager.markPacksAsViewed: sent; new special offers no",
                       "MonetizationPackManager.markPacksAsViewed: bad arguments: no record of "
                       "offer offer_packs_4",
                       "CosmeticManager.setFavorite: sent; favourites [cardback_royal]",
                       "CosmeticManager.setFavorite: sent; favourites [cardback_royal, "
                       "skin_vessa_frost]",
                       "CosmeticManager.setBadge: sent; badge badge_dragon",
                       "CosmeticManager.setBadge: bad arguments: no cosmetic badge_nowhere",
                   }));
    const auto frames = serverFrames();
    // Checked without regard to order. The purchase waits for a reply and carries an id; the other
    // three expect none and have no id.
    for (const char* frame : {
             R"({"message":"backendMessage", "id":N, "content":{"message":"buy", "purchase":{"type":"MONETIZATION_PACK", "id":"offer_packs_1", "platform":"ANDROID"}}})",
             R"({"message":"backendMessage", "content":{"message":"SetCosmeticGlobalFavorite", "cosmeticId":"skin_vessa_frost"}})",
             R"({"message":"backendMessage", "content":{"message":"setFavoriteBadge", "badgeId":"badge_dragon"}})",
             R"({"message":"backendMessage", "content":{"message":"MarkMonetizationPackSeen", "packIds":["offer_packs_1"]}})"}) {
        SCOPED_TRACE(frame);
        EXPECT_NE(std::find(frames.begin(), frames.end(), frame), frames.end())
            << ::testing::PrintToString(frames);
    }
    // Three mark operations ran, but one had an empty list and one was refused before sending, so
    // exactly one frame may be logged.
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](const std::string& f) {
                                return f.find("MarkMonetizationPackSeen") != std::string::npos;
                            }),
              1)
        << "an empty list sends no seen mark; the record the purchase made gets one";
}

}  // namespace qm
