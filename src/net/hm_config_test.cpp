#include "net/hm_config.h"

#include <gtest/gtest.h>

#include "core/services/user_prefs.h"

namespace qm {
namespace {

using E = HMConfig::eServer;

class HMConfigTest : public ::testing::Test {
  protected:
    void SetUp() override { HMConfig::restoreDefaults(); }
    void TearDown() override {
        UserPrefs::appendSave.clear();
        HMConfig::onCrashReportMetadata = nullptr;
        HMConfig::restoreDefaults();
    }
};

TEST_F(HMConfigTest, StartsOnProduction) {
    std::string environment;
    UserPrefs::appendSave = "unset";
    HMConfig::onCrashReportMetadata = [&](const std::string& k, const std::string& v) {
        if (k == "environment")
            environment = v;
    };
    EXPECT_EQ(HMConfig::tokenKey, "token-p");
    HMConfig::setup();
    EXPECT_EQ(HMConfig::server, E::PROD);
    EXPECT_EQ(HMConfig::wsControllerUrl, HMConfig::lookup(HMConfig::controllersURL, E::PROD));
    EXPECT_EQ(HMConfig::tokenKey, "token-p");
    EXPECT_EQ(UserPrefs::appendSave, "");
    EXPECT_EQ(environment, "PROD");
    EXPECT_EQ(HMConfig::wsControllerUrl.rfind("wss://", 0), 0u);
    EXPECT_EQ(HMConfig::jsonUrl.rfind("https://", 0), 0u);
    EXPECT_NE(HMConfig::jsonUrl.find("/quillmoor/prod/assets/jsons/all.zip"), std::string::npos);
    EXPECT_NE(HMConfig::serverUrl, HMConfig::lookup(HMConfig::serversURL, E::DEV));
    // The status file is fetched over plain http.
    EXPECT_EQ(HMConfig::maintenancePath("Android").rfind("http://", 0), 0u);
    EXPECT_NE(
        HMConfig::maintenancePath("Android").find("/quillmoor/prod/maintenance/Android/on.json"),
        std::string::npos);
}

TEST_F(HMConfigTest, TheTableSharesWhatItShouldAndFixesSchemesPortsAndPaths) {
    const auto ctl = [](E e) { return HMConfig::lookup(HMConfig::controllersURL, e); };
    const auto srv = [](E e) { return HMConfig::lookup(HMConfig::serversURL, e); };
    const auto key = [](E e) { return HMConfig::lookup(HMConfig::analyticsKeys, e); };
    const auto json = [](E e) { return HMConfig::lookup(HMConfig::jsonsURL, e); };
    EXPECT_EQ(srv(E::LOCAL), "http://localhost:8080");
    EXPECT_EQ(ctl(E::LOCAL), "ws://127.0.0.1:8893/Controller/");
    EXPECT_EQ(json(E::LOCAL), "http://localhost:8080/velmoria/services/gameide/jsons/all.zip");
    for (E e : {E::DEV2, E::DEV3, E::EXPERIMENT})
        EXPECT_EQ(ctl(e), ctl(E::DEV));
    for (E e : {E::DEV, E::TEST, E::STAGE, E::PROD, E::LOADTEST}) {
        EXPECT_EQ(ctl(e).rfind("wss://", 0), 0u);
        EXPECT_EQ(ctl(e).substr(ctl(e).size() - 12), "/Controller/");
    }
    EXPECT_NE(ctl(E::PROD), ctl(E::STAGE));
    for (E e : HMConfig::ALL_SERVERS) {
        SCOPED_TRACE(HMConfig::name(e));
        EXPECT_EQ(key(e).size(), 32u);
        EXPECT_EQ(key(e) == key(E::PROD), e == E::PROD);
        if (e != E::LOCAL) {
            EXPECT_EQ(srv(e).rfind("https://", 0), 0u);
        }
        if (e != E::STAGE && e != E::PROD) {
            EXPECT_EQ(json(e), srv(e) + "/velmoria/services/gameide/jsons/all.zip");
        }
    }
    EXPECT_NE(json(E::STAGE).find("/quillmoor/stage/assets/jsons/all.zip"), std::string::npos);
    // Fill order: LOCAL, DEV, DEV2, DEV3, TEST, STAGE, PROD, EXPERIMENT, LOADTEST.
    std::vector<E> order;
    for (const auto& [e, url] : HMConfig::serversURL)
        order.push_back(e);
    EXPECT_EQ(order, (std::vector<E>{E::LOCAL, E::DEV, E::DEV2, E::DEV3, E::TEST, E::STAGE, E::PROD,
                                     E::EXPERIMENT, E::LOADTEST}));
}

TEST_F(HMConfigTest, RedirectsSwitchEveryEndpointAndTheTokenKey) {
    struct Case {
        E env;
        const char* tokenKey;
        const char* suffix;
    } cases[] = {
        {E::STAGE, "token_s", "STAGE"},
        {E::DEV3, "token_d", "DEV3"},
        {E::LOADTEST, "token_l", "LOADTEST"},
        {E::LOCAL, "token_l", "LOCAL"},
        {E::PROD, "token_p", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(HMConfig::name(c.env));
        HMConfig::restoreDefaults();
        HMConfig::enableServerPref(c.env, true);
        HMConfig::setup();
        EXPECT_EQ(HMConfig::server, c.env);
        EXPECT_EQ(HMConfig::tokenKey, c.tokenKey);
        EXPECT_EQ(UserPrefs::appendSave, c.suffix);
        EXPECT_EQ(HMConfig::wsControllerUrl, HMConfig::lookup(HMConfig::controllersURL, c.env));
        EXPECT_EQ(HMConfig::jsonUrl, HMConfig::lookup(HMConfig::jsonsURL, c.env));
        EXPECT_EQ(HMConfig::analyticsEnvKey, HMConfig::lookup(HMConfig::analyticsKeys, c.env));
    }
}

TEST_F(HMConfigTest, ClearingTheRedirectKeepsSettingsUntilSetupRecomputesTheServer) {
    HMConfig::enableServerPref(E::STAGE, true);
    HMConfig::setup();
    HMConfig::clearServerPref();
    EXPECT_FALSE(HMConfig::redirectServerEnabled);
    EXPECT_EQ(HMConfig::redirectServer, E::LOADTEST);
    EXPECT_EQ(HMConfig::server, E::STAGE);
    HMConfig::setup();
    EXPECT_EQ(HMConfig::server, E::STAGE);
    EXPECT_EQ(HMConfig::tokenKey, "token_s");
    EXPECT_FALSE(HMConfig::isEnabledServerPref(E::STAGE));
}

TEST_F(HMConfigTest, SettingsSelectTheEnvironmentAndPointLocalAtATestServer) {
    const char* argv[] = {"quillmoor", "--server=local", "--local-ws-port=45123", "--other"};
    HMConfig::applySettings(4, argv);
    HMConfig::setup();
    EXPECT_EQ(HMConfig::server, E::LOCAL);
    EXPECT_EQ(HMConfig::wsControllerUrl, "ws://127.0.0.1:45123/Controller/");
    EXPECT_EQ(HMConfig::serverUrl, "http://localhost:8080");

    HMConfig::restoreDefaults();
    HMConfig::applySettings(std::string("nowhere"), std::string("99999"), std::nullopt);
    HMConfig::setup();
    EXPECT_EQ(HMConfig::server, E::PROD);
    EXPECT_EQ(HMConfig::lookup(HMConfig::controllersURL, E::LOCAL),
              "ws://127.0.0.1:8893/Controller/");

    HMConfig::restoreDefaults();
    HMConfig::applySettings(std::string("PROD"), std::nullopt, std::nullopt);
    HMConfig::setup();
    EXPECT_EQ(HMConfig::tokenKey, "token-p");
}

}  // namespace
}  // namespace qm
