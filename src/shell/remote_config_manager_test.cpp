/*
 * Drives the remote-configuration manager and the feature flags built on it against a client whose
 * answers come from a file the tests write. A test sets the server, user or file first, starts a
 * fetch directly or by a login notification, lets a frame pass, and then checks state, values,
 * recorded client calls and log lines. The manager and the flags keep static state, so the order
 * within a test matters: new flag sources count only from the next init(), and the file must be in
 * place before the fetch that is to use it.
 */
#include "shell/remote_config_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "shell/features_activator.h"
#include "shell/shell_settings.h"
#include "shell/shell_test_fixture.h"

namespace qm {
namespace {

using platform::DataFolder;
using platform::RemoteConfigClient;
using Feature = FeaturesActivator::Feature;

class RemoteConfigTest : public testing::ShellTest {
  protected:
    // The text may be broken JSON on purpose. A failed ASSERT leaves only this helper, not the
    // calling test.
    void remoteFile(const std::string& text) {
        ASSERT_TRUE(DataFolder::writeFile(RemoteConfigClient::FILE, text));
    }
    // A fetch and the frame that answers it.
    void fetchAndAnswer() {
        RemoteConfigManager::fetchConfig();
        frame();
        RemoteConfigManager::poll();
    }
};

TEST_F(RemoteConfigTest, TheGameServerPicksTheServiceEnvironment) {
    using E = HMConfig::eServer;
    struct Case {
        E server;
        std::string expected;
    };
    const auto& ids = ShellSettings::get().remoteConfigEnvironments;
    // Blank ids would make every comparison below hold, so one is checked first.
    ASSERT_EQ(ids.dev.size(), 36u);
    const Case cases[] = {
        {.server = E::DEV, .expected = ids.dev},       {.server = E::DEV2, .expected = ids.prod},
        {.server = E::DEV3, .expected = ids.prod},     {.server = E::TEST, .expected = ids.test},
        {.server = E::EXPERIMENT, .expected = ids.prod}, {.server = E::STAGE, .expected = ids.stage},
        {.server = E::LOCAL, .expected = ids.prod},    {.server = E::PROD, .expected = ids.prod},
        {.server = E::LOADTEST, .expected = ids.prod},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(HMConfig::name(c.server)));
        HMConfig::server = c.server;
        EXPECT_EQ(RemoteConfigManager::getEnvironment(), c.expected);
    }
    // The server in use is production, so the test id can come only from the forced server.
    HMConfig::server = E::PROD;
    RemoteConfigManager::setForceServer(E::TEST);
    EXPECT_EQ(RemoteConfigManager::getEnvironment(), ids.test) << "the forced server wins";
}

TEST_F(RemoteConfigTest, TheForcedEnvironmentWinsEverywhereButOnProduction) {
    RemoteConfigManager::setForceEnvironment("forced-environment");
    EXPECT_EQ(UserPrefs::GetString(RemoteConfigManager::PREF_FORCE), "forced-environment")
        << "stored at once";
    // DEV2 would otherwise get the production id, so the forced text shows that the preference was
    // used.
    HMConfig::server = HMConfig::eServer::DEV2;
    EXPECT_EQ(RemoteConfigManager::getEnvironment(), "forced-environment");
    EXPECT_TRUE(log.contains("Loaded Forced Environments"));
    // The preference is still stored; only the server has changed, which is enough to ignore it.
    HMConfig::server = HMConfig::eServer::PROD;
    EXPECT_EQ(RemoteConfigManager::getEnvironment(), ShellSettings::get().remoteConfigEnvironments.prod);
}

TEST_F(RemoteConfigTest, AFetchSendsTheEnvironmentAndTheUserIdAndAnswersOnTheNextFrame) {
    auto user = std::make_shared<User>();
    user->id = 4242;
    // The user must be in the session before the fetch, which reads the id while preparing the
    // request.
    DataStore::session().UpdateOrAddData(user);
    HMConfig::server = HMConfig::eServer::TEST;
    RemoteConfigManager::fetchConfig();
    EXPECT_EQ(RemoteConfigManager::state(), RemoteConfigManager::State::Fetching);
    // A poll in the frame of the request must deliver nothing.
    RemoteConfigManager::poll();
    EXPECT_FALSE(RemoteConfigManager::hasFinishedFetch());
    frame();
    RemoteConfigManager::poll();
    EXPECT_TRUE(RemoteConfigManager::hasFinishedFetch());
    EXPECT_TRUE(log.contains("No settings loaded this session; using default values."));
    const auto lines = calls();
    // The exact count and order matter: environment and user id have to reach the client before
    // the fetch that uses them.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["call"], "setEnvironmentId");
    EXPECT_EQ(lines[0]["args"]["id"], ShellSettings::get().remoteConfigEnvironments.test);
    EXPECT_EQ(lines[1]["call"], "setCustomUserId");
    EXPECT_EQ(lines[1]["args"]["id"], "4242");
    EXPECT_EQ(lines[2]["call"], "fetch");
}

TEST_F(RemoteConfigTest, TwoLoginsBeforeTheFirstAnswerFinishOnlyWithTheSecondAnswer) {
    engine::GameObject* object = engine::GameObject::create("Config");
    object->addComponent<RemoteConfigManager>();
    remoteFile(R"({"origin": 2, "values": {"EnableRateUs": true}, "assignmentId": "as-1"})");
    // Both posts run before any frame, so each starts a fetch while no answer has lowered the
    // count.
    NotificationManager::post("LOGIN_SUCCESS");
    NotificationManager::post("LOGIN_SUCCESS");
    EXPECT_EQ(RemoteConfigManager::fetchCalls(), 2);
    // The two answers come in one frame here; a late second answer is the next case.
    RemoteConfigClient& client = RemoteConfigClient::instance();
    EXPECT_EQ(client.pendingAnswers(), 2u);
    // No poll() by hand: the component's update() delivers the answers in this frame.
    frame();
    EXPECT_TRUE(RemoteConfigManager::hasFinishedFetch());
    EXPECT_EQ(RemoteConfigManager::assignmentId(), "as-1");
    EXPECT_TRUE(log.contains("EnableRate:True"));
    engine::Object::destroy(object);
    frame();
    // The count was back at 0 after the two answers, so a listener left behind would show as 1.
    NotificationManager::post("LOGIN_SUCCESS");
    EXPECT_EQ(RemoteConfigManager::fetchCalls(), 0) << "no longer listening once destroyed";
}

TEST_F(RemoteConfigTest, AFetchStillOpenKeepsTheStateFetching) {
    remoteFile(R"({"origin": 1})");
    RemoteConfigManager::fetchConfig();
    // The file is replaced between the fetches, so the first answers with origin 1 and the second
    // stays open: the count goes to 2, then back to 1, and does not reach 0.
    remoteFile(R"({"noAnswer": true})");
    RemoteConfigManager::fetchConfig();
    frame();
    RemoteConfigManager::poll();
    EXPECT_EQ(RemoteConfigManager::fetchCalls(), 1);
    EXPECT_FALSE(RemoteConfigManager::hasFinishedFetch());
    EXPECT_TRUE(log.contains("using cached values from a previous session"));
}

TEST_F(RemoteConfigTest, ValuesOfTheWrongTypeGiveTheDefaultWithOneLine) {
    remoteFile(R"({"origin": 2, "values": {"EnableRateUs": "yes", "UrlStoreAndroid": 5,
                                         "UrlReviewIOS": "", "TestMessage": "hello"}})");
    fetchAndAnswer();
    // The origin 2 answer has already logged lines, among them a warning for EnableRateUs, so the
    // count starts from an empty log.
    log.clear();
    EXPECT_FALSE(RemoteConfigManager::isEnableFlag("EnableRateUs"));
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(RemoteConfigManager::getString("UrlStoreAndroid", "store"), "store");
    EXPECT_EQ(log.size(), 2u);
    // Empty and absent texts give the default silently, which is why the count is still 2 after
    // three more reads.
    EXPECT_EQ(RemoteConfigManager::getString("UrlReviewIOS", "review"), "review") << "empty";
    EXPECT_EQ(RemoteConfigManager::getString("Absent", "d"), "d");
    EXPECT_EQ(RemoteConfigManager::getString("TestMessage", "d"), "hello");
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(RemoteConfigManager::hasKey("TestMessage"));
}

TEST_F(RemoteConfigTest, ABrokenFileAnswersTheDefaults) {
    remoteFile("{not json");
    // A file that cannot be parsed still counts as an answer, with the default values, so the
    // fetch does not stay open.
    fetchAndAnswer();
    EXPECT_TRUE(RemoteConfigManager::hasFinishedFetch());
    EXPECT_TRUE(log.contains("using default values"));
}

// --- Feature flags ---------------------------------------------------------------------------

TEST_F(RemoteConfigTest, EveryFlagIsFalseBeforeInit) {
    // Three features default to true, so false here shows that the defaults are applied by init()
    // and not earlier.
    for (int f = 0; f <= 4; ++f)
        EXPECT_FALSE(FeaturesActivator::isEnableFeature(static_cast<Feature>(f))) << f;
}

TEST_F(RemoteConfigTest, FlagsTakeTheServerThenTheFinishedRemoteThenTheDefault) {
    struct Case {
        const char* name;
        std::map<std::string, bool> server = {};
        const char* remote = nullptr;  // null: no fetch finished
        std::map<Feature, bool> expected = {};
    };
    const std::map<Feature, bool> defaults{{Feature::RateUs, false},
                                           {Feature::PreloadAssets, true},
                                           {Feature::LowMemoryCheck, true},
                                           {Feature::ForceLowMemory, false},
                                           {Feature::PreloadMenuBattleAssets, true}};
    // Each case names only the flags that differ; the rest are expected at their defaults, so a
    // change that leaks into another flag fails too.
    auto with = [&](std::map<Feature, bool> changes) {
        auto out = defaults;
        for (auto [f, v] : changes)
            out[f] = v;
        return out;
    };
    // The wrong-type case sends 0 for a flag whose default is true: reading 0 as false would
    // switch it off and be noticed.
    const Case cases[] = {
        {.name = "no answer: the defaults, whatever the file would say",
         .remote = nullptr,
         .expected = defaults},
        {.name = "a finished remote answer switches flags",
         .remote = R"({"origin":2,"values":{"EnableRateUs":true,"EnablePreloadAssets":false}})",
         .expected = with({{Feature::RateUs, true}, {Feature::PreloadAssets, false}})},
        {.name = "the server wins over the remote value",
         .server = {{"EnablePreloadAssets", false}},
         .remote = R"({"origin":2,"values":{"EnablePreloadAssets":true}})",
         .expected = with({{Feature::PreloadAssets, false}})},
        {.name = "the server counts without a finished fetch",
         .server = {{"EnableForceLowMemory", true}},
         .remote = nullptr,
         .expected = with({{Feature::ForceLowMemory, true}})},
        {.name = "a remote value of the wrong type is the default",
         .remote = R"({"origin":2,"values":{"EnableLowMemoryCheck":0}})",
         .expected = defaults},
        {.name = "a finished fetch without the key is the default",
         .remote = R"({"origin":0})",
         .expected = defaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags, fetch count and state are static; without this a finished fetch of one case would
        // count in the next.
        testing::resetShellState();
        FeaturesActivator::setServerFlags(c.server);
        if (c.remote) {
            remoteFile(c.remote);
            fetchAndAnswer();
            ASSERT_TRUE(RemoteConfigManager::hasFinishedFetch());
        }
        log.clear();
        FeaturesActivator::init();
        EXPECT_EQ(log.contains("RemoteConfigManager has not finish fetching"), c.remote == nullptr);
        for (const auto& [feature, value] : c.expected)
            EXPECT_EQ(FeaturesActivator::isEnableFeature(feature), value)
                << FeaturesActivator::featureName(feature);
    }
}

TEST_F(RemoteConfigTest, FlagsAreSetInTheirOrderAndLoggedWithTheirSource) {
    FeaturesActivator::setServerFlags({{"EnableRateUs", true}});
    FeaturesActivator::init();
    // Each key is cut from between its quotes: in server'EnableRateUs':True the text starts after
    // the first quote and its length is the distance to the second less one, here 13 - 1 = 12.
    std::vector<std::string> keys;
    for (const auto& line : log.lines())
        if (const auto at = line.find("'Enable"); at != std::string::npos)
            keys.push_back(line.substr(at + 1, line.find('\'', at + 1) - at - 1));
    EXPECT_EQ(keys, (std::vector<std::string>{"EnableRateUs", "EnableLowMemoryCheck",
                                              "EnableForceLowMemory", "EnablePreloadAssets",
                                              "EnablePreloadMenuBattleAssets"}));
    EXPECT_TRUE(log.contains(
        "<color=green> LOADING GAME FeaturesActivator Config from server'EnableRateUs':True</color>"));
}

TEST_F(RemoteConfigTest, ServerFlagsAndLaterAnswersCountFromTheNextInit) {
    FeaturesActivator::init();
    EXPECT_TRUE(FeaturesActivator::isEnableFeature(Feature::PreloadAssets));
    FeaturesActivator::setServerFlags({{"EnablePreloadAssets", false}});
    remoteFile(R"({"origin":2,"values":{"EnableRateUs":true}})");
    fetchAndAnswer();
    // Both sources have changed, but the flags still hold what the first init() gave them.
    EXPECT_TRUE(FeaturesActivator::isEnableFeature(Feature::PreloadAssets));
    EXPECT_FALSE(FeaturesActivator::isEnableFeature(Feature::RateUs));
    FeaturesActivator::init();
    EXPECT_FALSE(FeaturesActivator::isEnableFeature(Feature::PreloadAssets));
    EXPECT_TRUE(FeaturesActivator::isEnableFeature(Feature::RateUs));
    // Set by hand, a flag changes at once, without another init() and although the remote value is
    // true.
    FeaturesActivator::enableFeature(Feature::RateUs, false);
    EXPECT_FALSE(FeaturesActivator::isEnableFeature(Feature::RateUs));
    EXPECT_TRUE(log.contains("EnableFeature RateUs:False"));
}

}  // namespace
}  // namespace qm
