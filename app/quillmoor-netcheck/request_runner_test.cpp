#include "request_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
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

std::string withoutIds(const std::string& frame) {
    return std::regex_replace(frame, std::regex(R"("id":\d+)"), R"("id":N)");
}

// One operation of the runner file: what it prints and the frame the server receives for it
// (none for an operation refused before sending).
struct Case {
    json op;
    std::string line;
    std::string frame;
};

std::vector<Case> oneOfEachService() {
    const std::string envelope = R"({"message":"backendMessage", )";
    return {
        {{{"op", "SignUpService.signUp"},
          {"username", "Rowan"},
          {"email", "r@x.io"},
          {"password", "pw1"}},
         "SignUpService.signUp: success",
         R"({"message":"signUp", "id":N, "username":"Rowan", "email":"r@x.io", "password":"pw1"})"},
        {{{"op", "VerifyEmailService.verifyEmail"},
          {"email", "r@x.io"},
          {"password", "pw1"},
          {"code", "123456"}},
         "VerifyEmailService.verifyEmail: success",
         R"({"message":"verifyEmail", "id":N, "email":"r@x.io", "password":"pw1", "code":"123456"})"},
        {{{"op", "RequestEmailCodeService.requestEmailCode"}, {"email", "nobody@x.io"}},
         "RequestEmailCodeService.requestEmailCode: error 9 EmailDoesntExist",
         R"({"message":"requestEmailCode", "id":N, "email":"nobody@x.io"})"},
        {{{"op", "RequestPasswordResetService.requestPasswordReset"}, {"email", "r@x.io"}},
         "RequestPasswordResetService.requestPasswordReset: success",
         R"({"message":"requestPasswordReset", "id":N, "email":"r@x.io"})"},
        {{{"op", "ResetPasswordService.resetPassword"},
          {"email", "r@x.io"},
          {"password", "pw2"},
          {"code", "654321"}},
         "ResetPasswordService.resetPassword: success",
         R"({"message":"resetPassword", "id":N, "email":"r@x.io", "password":"pw2", "code":"654321"})"},
        {{{"op", "ChangePasswordService.changePassword"},
          {"email", "r@x.io"},
          {"password", "pw2"},
          {"newPassword", "pw3"}},
         "ChangePasswordService.changePassword: success",
         R"({"message":"changePassword", "id":N, "email":"r@x.io", "password":"pw2", "newPassword":"pw3"})"},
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

class RequestRunnerTest : public ::testing::Test {
  protected:
    std::string write(const std::string& name, const json& content) {
        // Beside the data folder, which the session makes itself.
        const auto path = folder.root().parent_path() / name;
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
        serverArgs.insert(serverArgs.end(), {"--frames", framesPath().string()});
        ServerProcess server(serverArgs);
        const auto url = server.line();
        if (!url)
            return {"no server"};
        RequestRunOptions options;
        options.session.url = *url;
        options.session.dataDir = folder.root().string();
        options.session.presses = std::move(presses);
        options.file = write("operations.json", operations);
        options.operationSeconds = seconds;
        options.events = std::move(events);
        std::ostringstream out, err;
        std::thread side([&] {
            if (meanwhile)
                meanwhile(server);
        });
        code = runRequests(options, out, err);
        side.join();
        errors = err.str();
        server.stop();
        return linesOf(out.str());
    }
    std::filesystem::path framesPath() const { return folder.root().parent_path() / "frames.log"; }
    std::vector<std::string> serverFrames() const {
        std::ifstream in(framesPath());
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(withoutIds(line));
        return out;
    }
    // The client's lines that report an operation or a popup (the login's own lines left out).
    static std::vector<std::string> reports(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.find("Service.") != std::string::npos || line.starts_with("popup ") ||
                line.starts_with("press "))
                out.push_back(line);
        return out;
    }

    platform::TestDataFolder folder;
    int code = -1;
    std::string errors;
};

TEST_F(RequestRunnerTest, OneOperationOfEachServicePrintsItsOutcomeAndTheServerLogsItsExactFrame) {
    const auto cases = oneOfEachService();
    json operations = json::array();
    for (const auto& c : cases)
        operations.push_back(c.op);
    const std::string script = write(
        "script.json",
        {
            {"requestEmailCode", {{"result", "EmailDoesntExist"}, {"resultCode", 9}}},
            {"backend/ChangeUsername", {{"result", "UsernameAlreadyExists"}, {"resultCode", 14}}},
        });
    const auto lines = reports(run(operations, {"--script", script}));
    EXPECT_EQ(code, 0) << errors;
    std::vector<std::string> expected;
    for (const auto& c : cases)
        expected.push_back(c.line);
    EXPECT_EQ(lines, expected);
    // Every frame after the login, in order.
    auto frames = serverFrames();
    const auto first = std::find_if(frames.begin(), frames.end(), [](const std::string& f) {
        return f.starts_with(R"({"message":"signUp")");
    });
    ASSERT_NE(first, frames.end());
    frames.erase(frames.begin(), first);
    std::erase_if(frames,
                  [](const std::string& f) { return f.find("\"pong\"") != std::string::npos; });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        ASSERT_LT(i, frames.size());
        EXPECT_EQ(frames[i], cases[i].frame);
    }
    EXPECT_EQ(frames.size(), cases.size());
}

TEST_F(RequestRunnerTest, FailuresLeftToTheErrorHandlingShowTheirPopupAndRetryResendsTheFrame) {
    const std::string script =
        write("script.json",
              {
                  {"backend/CraftCard",
                   json::array({{{"result", "InternalError"}, {"resultCode", 1}}, json::object()})},
                  {"backend/OpenPack", {{"result", "InternalError"}, {"resultCode", 1}}},
                  {"backend/RerollQuest", {{"content", R"({"message":"RerollQuestResult"})"}}},
              });
    const json operations = {
        {{"op", "CraftService.sendCraftCardMessage"}, {"cardId", "a1"}},
        {{"op", "OpenCardPackService.sendOpenPackMessage"}, {"pack", {{"idString", "pk_core"}}}},
        {{"op", "RerollQuestService.sendRerollQuestMessage"}, {"userQuest", {{"questId", "q"}}}},
        {{"op", "CraftService.sendCraftCardMessage"}},
        {{"op", "NoSuchService.operation"}},
    };
    const auto lines = reports(run(operations, {"--script", script}, {"Retry"}, 2));
    EXPECT_EQ(code, 0) << errors;
    ASSERT_EQ(lines.size(), 7u) << ::testing::PrintToString(lines);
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
    EXPECT_EQ(
        std::count(
            frames.begin(), frames.end(),
            R"({"message":"backendMessage", "id":N, "content":{"message":"CraftCard", "cardId":"a1"}})"),
        2);
}

TEST_F(RequestRunnerTest, AVerifiedRegistrationPushedByTheServerIsAnnouncedOnTheBus) {
    const std::string script = write("script.json", {{"backend/RefreshQuest", "silent"}});
    const json operations = {{{"op", "RefreshQuestService.sendRefreshQuestMessage"}}};
    const auto lines =
        run(operations, {"--script", script}, {}, 3, {"ACCOUNT_REGISTRATION_COMPLETE"},
            [this](ServerProcess& server) {
                // Once the client waits for its silent request, the server pushes.
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (std::chrono::steady_clock::now() < end) {
                    const auto frames = serverFrames();
                    if (std::any_of(frames.begin(), frames.end(), [](const std::string& f) {
                            return f.find("RefreshQuest") != std::string::npos;
                        }))
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                server.command(R"(push {"message":"userEmailVerifiedResult","result":"OK"})");
            });
    EXPECT_EQ(code, 0) << errors;
    const auto at = std::find(lines.begin(), lines.end(), "event: ACCOUNT_REGISTRATION_COMPLETE");
    ASSERT_NE(at, lines.end()) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "event: ACCOUNT_REGISTRATION_COMPLETE"), 1);
    EXPECT_EQ(lines.back(), "RefreshQuestService.sendRefreshQuestMessage: no outcome");
}

TEST(RequestRunnerArguments, TheFileIsThePositionalArgumentAndTheRestIsTheNetworkChecks) {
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
    EXPECT_EQ(options.events, (std::vector<std::string>{"PACK_OPENED", "QUESTS_CHANGED"}));
    RequestRunOptions none;
    EXPECT_FALSE(parseRequestRunArguments(6, argv, none, error));
    EXPECT_EQ(error, "missing the operations FILE");
}

}  // namespace
}  // namespace qm
