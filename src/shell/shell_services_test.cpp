// The shell behind the session: a login through the local server fetches the remote
// configuration for the user, starts the analytics session and records its events as JSON lines
// in the data folder, and the flags follow the server's and the remote values.
#include "shell/shell_services.h"

#include <gtest/gtest.h>

#include "battle/rules/state/game_over_notification.h"
#include "core/content/app_config.h"
#include "net/battle_notification.h"
#include "net/check_client_version_service.h"
#include "net/end_battle_service.h"
#include "net/session_hooks.h"
#include "net/session_test_support.h"
#include "platform/call_log.h"
#include "shell/analytics_controller.h"
#include "shell/shell_settings.h"
#include "shell/shell_test_fixture.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using nlohmann::json;
using testing::TestGameServer;
using Feature = FeaturesActivator::Feature;

// Puts the real shell behind the session tests: each test starts from cleared static state with
// the hooks installed, and tear-down gives the defaults back so that nothing carries over to the
// next test.
class ShellSessionTest : public testing::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        testing::resetShellState();
        ShellServices::install();
    }
    void TearDown() override {
        // The session ends first, while the real hooks are still in place; the hooks go next, and
        // the static state they wrote to is cleared last.
        SessionTest::TearDown();
        ShellServices::uninstall();
        testing::resetShellState();
    }
    static std::vector<json> lines(std::string_view file) {
        std::vector<json> out;
        std::istringstream in(platform::DataFolder::readFile(file).value_or(""));
        for (std::string line; std::getline(in, line);)
            out.push_back(json::parse(line));
        return out;
    }
    // Names keep the file's order and their duplicates, so the size of the result is the number of
    // events recorded so far. The tests compare that size before and after a call.
    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        for (const auto& e : lines(platform::AnalyticsClient::FILE))
            out.push_back(e["event"]);
        return out;
    }
    // Returns true only once the login manager has reached LOGGED_IN. A failed connection returns
    // false before any login is tried, and a pump that gives up returns false too, so callers wrap
    // this in ASSERT_TRUE.
    bool logIn() {
        startSession({"LOGIN_SUCCESS"});
        if (!connect())
            return false;
        session->loginManager().doGuestLogin(true);
        return pump(
            [&] { return session->loginManager().status == LoginManagerStatus::LOGGED_IN; });
    }

    // As a member it exists before SetUp runs and outlives TearDown, so every read and write of a
    // test, including those during tear-down, finds the folder in place.
    platform::TestDataFolder folder;
};

TEST_F(ShellSessionTest, ALoginFetchesTheUsersConfigurationAndStartsItsAnalyticsSession) {
    // The configuration has to be on disk before the login, since the login is what starts the
    // fetch that reads it.
    ASSERT_TRUE(platform::DataFolder::writeFile(
        platform::RemoteConfigClient::FILE,
        R"({"origin": 2, "values": {"EnableRateUs": true, "EnableForceLowMemory": true,
                                     "UrlReviewAndroid": "https://example.org/review"},
            "assignmentId": "as-42"})"));
    ASSERT_TRUE(logIn());
    ASSERT_NE(AnalyticsController::current(), nullptr) << "attached to the session object";
    // Being logged in does not mean the values have arrived: the fetch finishes on a later frame,
    // and the checks below depend on its result.
    ASSERT_TRUE(pump([] { return RemoteConfigManager::hasFinishedFetch(); }, 1.0 / 60));
    const auto user = DataStore::session().GetData<User>();
    ASSERT_NE(user, nullptr);

    std::string environment, customUser;
    // A later call overwrites an earlier one, so the comparison below is with the last id that was
    // set. Had a call never been made, its string would stay empty and the check would fail.
    for (const auto& c : lines(platform::CallLog::FILE)) {
        if (c["service"] == "remoteConfig" && c["call"] == "setEnvironmentId")
            environment = c["args"]["id"];
        if (c["service"] == "remoteConfig" && c["call"] == "setCustomUserId")
            customUser = c["args"]["id"];
    }
    EXPECT_EQ(environment, ShellSettings::get().remoteConfigEnvironments.prod);
    EXPECT_EQ(customUser, std::to_string(user->id));
    EXPECT_EQ(RemoteConfigManager::assignmentId(), "as-42");

    // The flags take their values at init, so it has to follow the fetch. PreloadAssets is on
    // although the configuration written above does not name it.
    FeaturesActivator::init();
    EXPECT_TRUE(FeaturesActivator::isEnableFeature(Feature::RateUs));
    EXPECT_TRUE(FeaturesActivator::isEnableFeature(Feature::ForceLowMemory));
    EXPECT_TRUE(FeaturesActivator::isEnableFeature(Feature::PreloadAssets));

    const auto names = eventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "gameStarted"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "clientDevice"), names.end());
    EXPECT_EQ(platform::AnalyticsClient::instance()->userId(), std::to_string(user->id));
    // This loop alone would pass with no gameStarted event at all; the search in the names above
    // rules that out. The parameter called userLevel carries the user's xp.
    for (const auto& e : lines(platform::AnalyticsClient::FILE))
        if (e["event"] == "gameStarted") {
            EXPECT_EQ(e["params"]["userLevel"], user->xp);
        }

    // The client-version check reads its store addresses from the remote values now.
    ASSERT_TRUE(CheckClientVersionService::remoteValue);
    EXPECT_EQ(CheckClientVersionService::remoteValue("UrlReviewAndroid"),
              "https://example.org/review");
    // A key that the configuration lacks comes back as nullopt, not as an empty address.
    EXPECT_EQ(CheckClientVersionService::remoteValue("UrlStoreAndroid"), std::nullopt);
    EXPECT_EQ(platform::CrashReport::metadata("environment"), "PROD");

    // The card views' platform questions reach the platform.
    platform::SoftKeyboard::set({.visible = true, .keyboardHeight = 300});
    EXPECT_TRUE(UiHooks::current().keyboardVisible());
    UiHooks::current().openUrl("https://example.org/help");
    // Only the https address may show up in the call log; the file: address must leave no url
    // entry, which the comparison with a one-element list proves.
    UiHooks::current().openUrl("file:///etc/passwd");
    std::vector<std::string> opened;
    for (const auto& c : lines(platform::CallLog::FILE))
        if (c["service"] == "url")
            opened.push_back(c["args"]["url"]);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/help"});
}

TEST_F(ShellSessionTest, TheServersFlagsWinFromTheNextInit) {
    // The remote value says true and the server will say false, so the last check can tell which
    // source wins.
    ASSERT_TRUE(platform::DataFolder::writeFile(
        platform::RemoteConfigClient::FILE,
        R"({"origin": 2, "values": {"EnablePreloadAssets": true}})"));
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(pump([] { return RemoteConfigManager::hasFinishedFetch(); }, 1.0 / 60));
    FeaturesActivator::init();
    EXPECT_TRUE(FeaturesActivator::isEnableFeature(Feature::PreloadAssets));

    TestGameServer::Account account;
    // The pushed status must carry the id of the user who is logged in, so it is read back from
    // the session's data.
    account.id = DataStore::session().GetData<User>()->id;
    account.nickname = "Flagged";
    json status = TestGameServer::fullStatusFor(account);
    status["serverFlags"] = {{"EnablePreloadAssets", false}};
    server.pushStatus(status, true);
    // Waiting for the flag to arrive makes the next check meaningful: the server's false is
    // already stored, yet the feature stays on because init has not run again.
    ASSERT_TRUE(pump([] { return AccountHooks::serverFlags.count("EnablePreloadAssets") == 1; }));
    EXPECT_TRUE(FeaturesActivator::isEnableFeature(Feature::PreloadAssets))
        << "until the next init";
    // Both sources now hold a value for this feature, true from the remote configuration and false
    // from the server, and init takes the server's.
    FeaturesActivator::init();
    EXPECT_FALSE(FeaturesActivator::isEnableFeature(Feature::PreloadAssets));
}

TEST_F(ShellSessionTest, TheEndOfABattleReachesTheAnalyticsController) {
    ASSERT_TRUE(logIn());
    // The login has already recorded events of its own, so the checks count from here and not from
    // zero.
    const auto before = eventNames().size();
    BattleNotification battle;
    battle.missionType = "TUTORIAL_MISSION";
    GameOverNotification gameOver;
    EndBattleHooks::current().sendMissionComplete(gameOver, battle, nullptr);
    EXPECT_EQ(eventNames().size(), before) << "a tutorial battle has no missionCompleted";
    EndBattleHooks::current().sendTutorialStep("sendTutorialStep02b");
    const auto names = eventNames();
    ASSERT_EQ(names.size(), before + 1);
    // The step's id is not what gets recorded: sendTutorialStep02b turns into this readable name
    // in the UIName parameter.
    EXPECT_EQ(lines(platform::AnalyticsClient::FILE).back()["params"]["UIName"],
              "Mission Complete - Pixie Queen");
}

TEST_F(ShellSessionTest, PurchasesWithTheGamesCurrenciesReachTheAnalyticsController) {
    ASSERT_TRUE(logIn());
    auto& hooks = SessionHooks::current();
    const auto before = eventNames().size();
    hooks.sendIngamePurchase("CHAMPION", "Pixie Queen", 500, "Gold");
    // An ASSERT, because the next line takes the last event and would otherwise read an older one.
    ASSERT_EQ(eventNames().size(), before + 1);
    const json champion = lines(platform::AnalyticsClient::FILE).back()["params"];
    // The transaction name joins the kind and the item with a colon, and the price goes into the
    // first entry of the virtual currencies spent.
    EXPECT_EQ(champion["transactionName"], "CHAMPION:Pixie Queen");
    const json& spent = champion["productsSpent"]["virtualCurrencies"][0]["virtualCurrency"];
    EXPECT_EQ(spent["virtualCurrencyName"], "Gold");
    EXPECT_EQ(spent["virtualCurrencyAmount"], 500);

    hooks.sendIngamePurchase("CHAMPION", "Pixie Queen", 500, "Pebbles");
    EXPECT_EQ(eventNames().size(), before + 1) << "an unknown currency sends nothing";

    AppConfig config;
    // The currency's name is derived from the monetization type here, Emeralds giving "Emeralds",
    // whereas the purchase above passed it as text.
    config.monetization = Monetization{.price = 20, .type = MonetizationType::Emeralds};
    hooks.buyChangeUsernameInGamePuchase(config);
    ASSERT_EQ(eventNames().size(), before + 2);
    const json rename = lines(platform::AnalyticsClient::FILE).back()["params"];
    EXPECT_EQ(rename["transactionName"], "Change Username:Change Username");
    EXPECT_EQ(
        rename["productsSpent"]["virtualCurrencies"][0]["virtualCurrency"]["virtualCurrencyName"],
        "Emeralds");
}

}  // namespace
}  // namespace qm
