/*
 * Runs the controller against the shell fixture's analytics client and checks what it records, as
 * whole JSON events or as single parameters. The base fixture adds the component to a game object,
 * and newEvents returns what was recorded since its last call. Most inputs are placed in the
 * session's DataStore, where the operations look them up, so a test decides which user, champion
 * or campaign exists. A derived fixture prepares a won campaign battle from which the mission
 * tests start. Failures are read from the log, since the controller keeps them from its caller.
 */
#include "shell/analytics_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_over_notification.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/glory_path.h"
#include "core/content/monetization.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "net/battle_notification.h"
#include "shell/shell_settings.h"
#include "shell/shell_test_fixture.h"

namespace qm {
namespace {

using nlohmann::json;
using platform::AnalyticsClient;

// Holds the controller under test and a read position in the event list. Destroying object ends
// the controller too, so a test that does this must not use analytics afterwards.
class AnalyticsTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        object = engine::GameObject::create("Session");
        // Adding the component wakes it at once, so the client is already set up when a test
        // begins. Its start comes with a frame, so a test that needs the stage-mode listener has
        // to call frame() first.
        analytics = object->addComponent<AnalyticsController>();
    }

    // The fixed id 501 comes back as the text "501" in the tests of the client's user id and the
    // attribution call.
    std::shared_ptr<User> addUser(int level = 7, int xp = 1234, std::string mail = "") {
        auto user = std::make_shared<User>();
        user->id = 501;
        user->level = level;
        user->xp = xp;
        user->mail = std::move(mail);
        DataStore::session().UpdateOrAddData(user);
        return user;
    }
    // The events recorded since the last call.
    std::vector<json> newEvents() {
        // events() returns the whole list, and seen marks how much of it was handed out before.
        // With 3 seen and 5 in the list, the last 2 are returned and seen becomes 5. The list must
        // not shrink in between, or the start would lie past the end.
        auto all = events();
        std::vector<json> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return fresh;
    }

    engine::GameObject* object = nullptr;
    AnalyticsController* analytics = nullptr;
    std::size_t seen = 0;
};

// No frame has run yet, so these are the effects of awake alone. The client's automatic events
// have to be off because the controller sends its own under the same names.
TEST_F(AnalyticsTest, SetUpTurnsTheClientsOwnEventsOffAndListensForSessions) {
    const auto settings = AnalyticsClient::instance()->settings();
    EXPECT_TRUE(settings.multipleActionsPerTrigger);
    // One day in seconds: 24 * 60 * 60.
    EXPECT_EQ(settings.sessionTimeoutSeconds, 86400);
    EXPECT_FALSE(settings.automaticNewPlayer);
    EXPECT_FALSE(settings.automaticGameStarted);
    EXPECT_FALSE(settings.automaticClientDevice);
    std::vector<std::string> names;
    for (const auto& c : calls())
        names.push_back(c["call"]);
    // The whole list is compared, so an extra call or another order fails as well.
    EXPECT_EQ(names, (std::vector<std::string>{"setLogLevel", "setPlatform", "applySettings",
                                               "registerForPushNotifications"}));
    EXPECT_EQ(AnalyticsController::current(), analytics);
}

TEST_F(AnalyticsTest, TutorialStepsCarryTheirTextsTheUsersLevelAndTestFlag) {
    // It is the domain of this mail that makes testAccount true in the events below; addUser sets
    // no flag.
    addUser(7, 1234, "Someone" + ShellSettings::get().testAccountMailDomains.at(0));
    struct Case {
        std::string operation, name, action, type, location;
    };
    const Case cases[] = {
        {"sendTutorialStep01a", "Ostravel Loading Page", "Follow Tutorial", "Loading Page",
         "Loading Page"},
        {"sendTutorialStep01b", "Show Crystal", "Follow Tutorial", "Pre-Campaign", "Campaign Map"},
        {"sendTutorialStep02a", "Fight Pixie Queen", "Follow Tutorial", "Pre-Battle Popup",
         "Campaign Map"},
        {"sendTutorialStep02b", "Mission Complete - Pixie Queen", "Follow Tutorial",
         "Post-Battle Popup", "Campaign Map"},
        {"sendTutorialStep03", "Mission Complete - Highwayman", "Follow Tutorial",
         "Post-Battle Popup", "Campaign Map"},
        {"sendTutorialStep04", "Campaign Map - Deranged Servant", "Follow Tutorial",
         "Highlighted Campaign", "Campaign Map"},
        {"sendTutorialStep05", "Mission Complete - Deranged Servant", "Follow Tutorial",
         "Post-Battle Popup", "Campaign Map"},
        {"sendTutorialStep06", "Unlocked Home Screen", "Follow Tutorial", "Home Screen",
         "Home Screen"},
    };
    // Calling each step by its operation name checks the name lookup and the event's texts
    // together. Reading newEvents in each round keeps one step's event from being counted for the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        ASSERT_TRUE(analytics->sendTutorialStep(c.operation));
        const auto fresh = newEvents();
        ASSERT_EQ(fresh.size(), 1u);
        // JSON objects compare by key and value, so the order of the parameters is not checked
        // here; the load-time test covers it through the file.
        EXPECT_EQ(fresh[0], json::parse(R"({"event":"uiInteraction","params":{"platform":"ANDROID",
            "UIName":")" + c.name + R"(","UIAction":")" + c.action + R"(","UIType":")" + c.type +
                                        R"(","UILocation":")" + c.location +
                                        R"(","userLevel":7,"testAccount":true}})"));
    }
    // 17 is one below REALM_DETAILS_WIDGET and sends nothing; 18 sends the text of
    // sendTutorialStep04.
    analytics->handleTutorialStepEvent(17);
    EXPECT_TRUE(newEvents().empty());
    analytics->handleTutorialStepEvent(AnalyticsController::REALM_DETAILS_WIDGET);
    ASSERT_EQ(newEvents().at(0)["params"]["UIName"], "Campaign Map - Deranged Servant");
    EXPECT_FALSE(analytics->sendTutorialStep("sendTutorialStep99"));
}

TEST_F(AnalyticsTest, TheLoadingStepNeedsNoUserAndAStepThatNeedsOneIsDroppedWithOneLine) {
    // No user is stored in this test. This step then reports level 0 and no test account, while
    // sendTutorialStep02a requires the record.
    analytics->sendTutorialStep00b();
    auto fresh = newEvents();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0]["params"]["UIName"], "Start Loading Asset");
    EXPECT_EQ(fresh[0]["params"]["UIAction"], "Follow Loading Game");
    EXPECT_EQ(fresh[0]["params"]["userLevel"], 0);
    EXPECT_EQ(fresh[0]["params"]["testAccount"], false);
    // Clearing the log makes the single error counted below belong to the next call alone.
    log.clear();
    analytics->sendTutorialStep02a();
    EXPECT_TRUE(newEvents().empty());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(log.contains("sendTutorialStep02a failed: no user record"));
}

TEST_F(AnalyticsTest, TheReviewButtonsNameTheirChoice) {
    addUser();
    analytics->reviewDeclined();
    analytics->reviewLater();
    analytics->agreeToReview();
    const auto fresh = newEvents();
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_EQ(fresh[0]["params"]["UIAction"], "Review Declined");
    EXPECT_EQ(fresh[1]["params"]["UIAction"], "Review Later");
    EXPECT_EQ(fresh[2]["params"]["UIAction"], "Agreed");
    // The three events differ in their UIAction; the rest of their text is shared.
    for (const auto& e : fresh) {
        EXPECT_EQ(e["params"]["UIName"], "Viewed Review Popup");
        EXPECT_EQ(e["params"]["UIType"], "Review Popup");
        EXPECT_EQ(e["params"]["UILocation"], "Review Popup");
    }
}

TEST_F(AnalyticsTest, ATestAccountIsFlaggedOrUsesAMakersMailDomain) {
    const auto& domains = ShellSettings::get().testAccountMailDomains;
    // Both entries are indexed below, so ASSERT ends the test before an access past the end.
    ASSERT_EQ(domains.size(), 2u);
    auto upper = [](std::string s) {
        // toupper is undefined for negative values, hence the detour through unsigned char.
        for (auto& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    struct Case {
        std::string name;
        bool flag;
        std::string mail;
        bool expected;
    };
    // Flag and mail are tried apart, which shows that either is enough alone and that an empty
    // mail matches no domain.
    const Case cases[] = {
        {"the flag alone", true, "", true},
        {"an empty mail", false, "", false},
        {"the first domain, any case", false, upper("qa" + domains[0]), true},
        {"the second domain", false, "x" + domains[1], true},
        {"another domain", false, "player@example.org", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User user;
        user.testAccount = c.flag;
        user.mail = c.mail;
        EXPECT_EQ(AnalyticsController::isTestAccount(&user), c.expected);
    }
    // Events that can do without a user, such as purchases and unlocked features, rely on this
    // answer for null.
    EXPECT_FALSE(AnalyticsController::isTestAccount(nullptr));
}

// --- Missions ---------------------------------------------------------------------------------

class MissionTest : public AnalyticsTest {
  protected:
    // Builds a state in which sendMissionComplete succeeds: a user, a champion definition, an
    // owned copy with the same id, and a battle the user has won. The tests then replace the parts
    // they are about.
    void SetUp() override {
        AnalyticsTest::SetUp();
        user = addUser(3, 880);
        // Definition and owned copy are separate records, both found by "champion_oren". The event
        // takes the name from the first, tier and level from the second.
        auto champion = std::make_shared<Champion>();
        champion->idString = "champion_oren";
        champion->name = "Oren";
        DataStore::session().UpdateOrAddData(
            std::make_shared<JsonList<Champion>>(JsonList<Champion>{champion}));
        auto owned = std::make_shared<UserChampion>();
        owned->championReference = std::make_shared<CardReference>("champion_oren");
        // Two unlike numbers, so the expected championTier 2 and championLevel 340 show which
        // field fed which parameter.
        owned->level = 2;
        owned->xp = 340;
        auto inventory = std::make_shared<UserInventory>();
        inventory->userChampions.push_back(owned);
        DataStore::session().UpdateOrAddData(inventory);

        battle.missionID = 1203;
        battle.missionName = "Bridge";
        battle.missionType = "CAMPAIGN_MISSION";
        battle.difficulty = 2;
        battle.missionDefeated = true;
        battle.championID = "champion_oren";
        // The matching id makes this a win and selects winnerReward; tests turn it into a loss
        // with user->id + 1.
        gameOver.winner = std::make_shared<BasicUser>();
        gameOver.winner->id = user->id;
        gameOver.winnerReward = std::make_shared<Reward>();
        gameOver.winnerReward->resources = {{"Gold", 20}};
    }

    std::shared_ptr<User> user;
    BattleNotification battle;
    GameOverNotification gameOver;
};

TEST_F(MissionTest, ACampaignWinSendsItsMissionChampionAndResources) {
    // The game instance may be null, because it is read only to tell a surrender from another
    // loss.
    analytics->sendMissionComplete(gameOver, battle, nullptr);
    const auto fresh = newEvents();
    // An event dropped by the guard leaves its reason in the log, so the log is printed when the
    // count is wrong.
    ASSERT_EQ(fresh.size(), 1u) << ::testing::PrintToString(log.lines());
    // No campaign is stored, so missionName has no prefix, and the three resources that the reward
    // does not name are 0.
    EXPECT_EQ(fresh[0], json::parse(R"({"event":"missionCompleted","params":{
        "platform":"ANDROID","userScore":0,"userLevel":880,"missionID":"1203",
        "missionName":"Bridge:Hard","missionType":"CAMPAIGN","missionResult":"W",
        "missionDifficulty":2,"missionDefeated":true,"emeraldsEarned":0,"goldEarned":20,
        "essenceEarned":0,"shardsEarned":0,"championID":"champion_oren","championName":"Oren",
        "championTier":2,"championLevel":340,"isTutorial":false,"testAccount":false}})"));
}

TEST_F(MissionTest, TheResultTypeAndDifficultyFollowTheBattle) {
    // The type and mission name default to the values of the fixture's campaign battle, so a case
    // gives them only where they differ.
    struct Case {
        std::string name;
        std::string missionType;
        bool won;
        bool surrender;
        int difficulty;
        std::optional<std::string> result = std::nullopt;  // none: no event
        std::string type = "CAMPAIGN";
        std::string missionName = "Bridge:Hard";
    };
    const Case cases[] = {
        {.name = "a loss", .missionType = "CAMPAIGN_MISSION", .won = false, .surrender = false,
         .difficulty = 2, .result = "L"},
        {.name = "a surrender", .missionType = "CAMPAIGN_MISSION", .won = false, .surrender = true,
         .difficulty = 1, .result = "R", .missionName = "Bridge:Normal"},
        {.name = "a win by a surrender of the enemy", .missionType = "CAMPAIGN_MISSION",
         .won = true, .surrender = true, .difficulty = 3, .result = "W",
         .missionName = "Bridge:Fearless"},
        {.name = "an unknown difficulty", .missionType = "CAMPAIGN_MISSION", .won = true,
         .surrender = false, .difficulty = 9, .result = "W", .missionName = "Bridge:Unknown"},
        {.name = "solo", .missionType = "SOLO", .won = true, .surrender = false, .difficulty = 1},
        {.name = "versus", .missionType = "VERSUS", .won = true, .surrender = false, .difficulty = 1},
        {.name = "pvp", .missionType = "PVP", .won = true, .surrender = false, .difficulty = 1},
        {.name = "tutorial", .missionType = "TUTORIAL_MISSION", .won = true, .surrender = false,
         .difficulty = 1},
        {.name = "another type", .missionType = "ARENA", .won = true, .surrender = false,
         .difficulty = 2, .result = "W", .type = "UNKNOWN:ARENA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        battle.missionType = c.missionType;
        battle.difficulty = c.difficulty;
        // With the user at 501 a lost case has the winner 502; any id but the user's would do.
        gameOver.winner->id = c.won ? user->id : user->id + 1;
        // The instance is passed in every case, so the win with surrender set shows that the
        // winner is looked at before the flag.
        GameInstance instance;
        instance.surrender = c.surrender;
        analytics->sendMissionComplete(gameOver, battle, &instance);
        const auto fresh = newEvents();
        ASSERT_EQ(fresh.size(), c.result ? 1u : 0u);
        // No event was recorded, so there is no fresh[0] to read.
        if (!c.result)
            continue;
        EXPECT_EQ(fresh[0]["params"]["missionResult"], *c.result);
        EXPECT_EQ(fresh[0]["params"]["missionType"], c.type);
        EXPECT_EQ(fresh[0]["params"]["missionName"], c.missionName);
        EXPECT_EQ(fresh[0]["params"]["missionDifficulty"], c.difficulty);
    }
}

TEST_F(MissionTest, ALossTakesTheLosersRewardAndALaterResourceReplacesAnEarlierOne) {
    // The winner's 20 gold from SetUp stays in place, so a goldEarned of 0 shows that loserReward
    // was read.
    gameOver.winner->id = user->id + 1;
    gameOver.loserReward = std::make_shared<Reward>();
    // The amounts all differ, so a mix-up between two resources would show.
    gameOver.loserReward->resources = {{"Emeralds", 3}, {"CraftingEssence", 15}, {"Shards", 2}};
    analytics->sendMissionComplete(gameOver, battle, nullptr);
    const auto p = newEvents().at(0)["params"];
    EXPECT_EQ(p["goldEarned"], 0) << "the winner's gold is not the user's";
    EXPECT_EQ(p["emeraldsEarned"], 3);
    EXPECT_EQ(p["essenceEarned"], 15);
    EXPECT_EQ(p["shardsEarned"], 2);
}

TEST_F(MissionTest, AMissionOfACampaignIsNamedAfterIt) {
    auto mission = std::make_shared<Mission>();
    // The same number as battle.missionID, which is what links the battle to the campaign and
    // brings in the prefix "Highlands:".
    mission->id = 1203;
    auto campaign = std::make_shared<Campaign>();
    campaign->name = "Highlands";
    campaign->missions.push_back(mission);
    DataStore::session().UpdateOrAddData(
        std::make_shared<JsonList<Campaign>>(JsonList<Campaign>{campaign}));
    analytics->sendMissionComplete(gameOver, battle, nullptr);
    EXPECT_EQ(newEvents().at(0)["params"]["missionName"], "Highlands:Bridge:Hard");
}

TEST_F(MissionTest, WithoutTheOwnedChampionNothingIsRecordedAndOneLineSaysWhy) {
    // Neither a definition nor an owned copy has this id. The owned copy is checked first, so the
    // message speaks of that one.
    battle.championID = "champion_vessa";
    log.clear();
    analytics->sendMissionComplete(gameOver, battle, nullptr);
    EXPECT_TRUE(newEvents().empty());
    ASSERT_EQ(errors().size(), 1u) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("sendMissionComplete failed: no owned champion champion_vessa"));
}

// --- Transactions -----------------------------------------------------------------------------

TEST_F(AnalyticsTest, AnInGamePurchaseNestsTheItemAndTheCurrency) {
    addUser();
    analytics->sendIngamePurchase("GloryPath", "Season pass", 300, MonetizationType::Emeralds);
    Monetization price;
    price.price = 150;
    price.type = MonetizationType::Gold;
    // This runs through sendIngamePurchase, so the event has the same shape as the one before;
    // only the name and the currency are checked again.
    analytics->buyChangeUsernameInGamePuchase(price);
    const auto fresh = newEvents();
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0], json::parse(R"({"event":"transaction","params":{"platform":"ANDROID",
        "transactionType":"IN-GAME-PURCHASE","transactionName":"GloryPath:Season pass",
        "productsReceived":{"items":[{"item":{"itemName":"Season pass","itemType":"GloryPath",
            "itemAmount":1}}]},
        "productsSpent":{"virtualCurrencies":[{"virtualCurrency":{"virtualCurrencyName":"Emeralds",
            "virtualCurrencyType":"MONETIZED","virtualCurrencyAmount":300.0}}]},
        "testAccount":false}})"));
    // JSON treats 300 and 300.0 as equal, so the comparison above cannot tell how the amount was
    // stored. This checks that it stayed a floating-point number.
    EXPECT_TRUE(fresh[0]["params"]["productsSpent"]["virtualCurrencies"][0]["virtualCurrency"]
                        ["virtualCurrencyAmount"]
                            .is_number_float());
    EXPECT_EQ(fresh[1]["params"]["transactionName"], "Change Username:Change Username");
    EXPECT_EQ(fresh[1]["params"]["productsSpent"]["virtualCurrencies"][0]["virtualCurrency"]
                       ["virtualCurrencyName"],
              "Gold");
}

TEST_F(AnalyticsTest, AClaimedGloryStepSpendsGloryForItsPremiumReward) {
    addUser();
    GloryPathReward step;
    step.order = 4;
    step.glory = 250;
    log.clear();
    analytics->sendRewardClaimedEvent(step);
    EXPECT_TRUE(newEvents().empty()) << "no premium reward: nothing recorded";
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_TRUE(log.contains("sendRewardClaimedEvent failed"));

    // The same step now has a reward. Of its two resources the last one, Gold 75, is reported, and
    // as no glory path is stored the transaction name starts with a colon.
    step.premiumReward = std::make_shared<Reward>();
    step.premiumReward->resources = {{"Emeralds", 5}, {"Gold", 75}};
    analytics->sendRewardClaimedEvent(step);
    const auto fresh = newEvents();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0], json::parse(R"({"event":"transaction","params":{"platform":"ANDROID",
        "transactionType":"REWARD","transactionName":":4:Resource:Gold",
        "productsReceived":{"items":[{"item":{"itemName":"Gold","itemType":"Resource",
            "itemAmount":75}}]},
        "productsSpent":{"items":[{"item":{"itemName":"Glory","itemType":"Premium",
            "itemAmount":250}}]},
        "testAccount":false}})"));

    // An empty reward is not a missing one: it is recorded, with the default type and name.
    step.premiumReward->resources.clear();
    analytics->sendRewardClaimedEvent(step);
    EXPECT_EQ(newEvents().at(0)["params"]["transactionName"], ":4:UnknownType:UnknownName");
}

TEST_F(AnalyticsTest, OnlyTheTwoSpecialOffersAreRecorded) {
    addUser();
    UserMonetizationPack other;
    other.monetizationPackId = "someone-else";
    // An id that is neither special offer is passed over before anything is recorded.
    analytics->sendSeenSpecialOfferDescription(other);
    EXPECT_TRUE(newEvents().empty());
    log.clear();
    UserMonetizationPack special;
    // This id gets through that filter and then fails, so the error line shows that it came
    // further than the other offer did.
    special.monetizationPackId = std::string(AnalyticsController::SPECIAL_OFFER_1);
    analytics->sendSeenSpecialOfferDescription(special);
    EXPECT_TRUE(newEvents().empty()) << "the offer catalogue does not know it here";
    EXPECT_TRUE(log.contains("sendUiInteractionSpecialOffer failed"));
}

// --- Session events ---------------------------------------------------------------------------

TEST_F(AnalyticsTest, TheLocaleFollowsTheInterfaceLanguage) {
    struct Case {
        Languages language;
        const char* locale;
    };
    const Case cases[] = {
        {Languages::English, "en_US"}, {Languages::French, "fr_FR"},
        {Languages::German, "de_DE"},  {Languages::Korean, "ko_KR"},
        {Languages::Portuguese, "pt_BR"}, {Languages::Russian, "ru_RU"},
        {Languages::Spanish, "es_ES"},
    };
    // The locale follows TextManager's language and not the user, so no user is stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        TextManager::setLanguage(c.language);
        EXPECT_EQ(AnalyticsController::translateLangToAnalyticsPrefix(), c.locale);
    }
}

TEST_F(AnalyticsTest, GameStartedHasTheBalancesAndOnlyTheReferrerAndPushIdItHas) {
    auto user = addUser(4, 900);
    user->setNickName("Wren");
    auto resources = std::make_shared<UserResources>();
    // Emeralds and essence have no entry and are expected as 0.
    resources->resources = {{"Gold", 55}, {"Shards", 2}};
    DataStore::session().UpdateOrAddData(resources);
    auto status = std::make_shared<UserLoginStatus>();
    status->user = user;

    // Neither a recruiter nor a registration id is set yet. Comparing the whole event proves that
    // their keys are absent and not merely empty.
    analytics->sendGameStarted(status.get());
    auto fresh = newEvents();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0], json::parse(R"({"event":"gameStarted","params":{"platform":"ANDROID",
        "userLevel":900,"username":"Wren","emeraldBalance":0,"goldBalance":55,"essenceBalance":0,
        "shardBalance":2,"clientVersion":"1.0.20.4","userLocale":"en_US","testAccount":false}})"));

    // With both set, the next call gives two events: first the registration on its own, then
    // "gameStarted" with the two extra keys.
    user->recruiterId = 77;
    AnalyticsClient::instance()->setAndroidRegistrationId("reg-9");
    analytics->sendGameStarted(status.get());
    fresh = newEvents();
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0], json::parse(
                            R"({"event":"notificationServices","params":{"androidRegistrationID":"reg-9"}})"));
    EXPECT_EQ(fresh[1]["params"]["referringUserID"], "77");
    EXPECT_EQ(fresh[1]["params"]["androidRegistrationID"], "reg-9");
}

TEST_F(AnalyticsTest, TheDeviceEventNeverMarksATestAccount) {
    auto user = addUser();
    // The user is marked on purpose, so a device event that read the account would fail the check
    // below.
    user->testAccount = true;
    engine::Screen::setSize(2340, 1080);
    analytics->sendClientDevice();
    const auto p = newEvents().at(0)["params"];
    EXPECT_EQ(p["testAccount"], false);
    EXPECT_EQ(p["reinstall"], false);
    EXPECT_EQ(p["resolutionWidth"], 2340);
    EXPECT_EQ(p["resolutionHeight"], 1080);
    // 2340 / 1080 is 2.1667 when rounded, and the ratio is computed as a float, hence the
    // tolerance.
    EXPECT_NEAR(p["ratio"].get<double>(), 2.1667, 1e-3);
    EXPECT_EQ(p["clientVersion"], "1.0.20.4");
    // The values depend on the client's device data, so only the presence of the keys is checked.
    for (const char* key : {"deviceName", "deviceType", "hardwareVersion", "operatingSystem",
                            "operatingSystemVersion", "timezoneOffset", "userLanguage"})
        EXPECT_TRUE(p.contains(key)) << key;
    EXPECT_FALSE(p.contains("manufacturer")) << "not known here";
}

TEST_F(AnalyticsTest, LoadTimesAreTheSevenStepsInOrder) {
    // No provider is set at this point, so each step is reported as -1.
    analytics->sendLoadTime();
    ASSERT_EQ(newEvents().size(), 1u);
    // The file keeps the parameters in their order.
    EXPECT_EQ(platform::DataFolder::readFile(AnalyticsClient::FILE).value_or(""),
              R"({"event":"loadTime","params":{"loadTranslation":-1.0,"downloadJsons":-1.0,)"
              R"("loginIn":-1.0,"downloadAssets":-1.0,"unzipJsons":-1.0,"memoryDialogs":-1.0,)"
              R"("startGame":-1.0}})"
              "\n");
    // The provider is static and would outlive this test's controller, so it is emptied right
    // after its one use; otherwise later tests would still see the 2.5.
    AnalyticsController::loadTimeProvider = [](std::string_view step) {
        return step == "loginIn" ? 2.5 : -1.0;
    };
    analytics->sendLoadTime();
    AnalyticsController::loadTimeProvider = {};
    EXPECT_EQ(newEvents().at(0)["params"]["loginIn"], 2.5);
}

TEST_F(AnalyticsTest, ConfiguringAUserStartsTheClientAndSendsItsFirstEvents) {
    auto user = addUser();
    auto status = std::make_shared<UserLoginStatus>();
    status->user = user;
    status->newUser = true;
    // The session-configured listener takes the login status from the session store and not from
    // configureUser's argument, so the status is supplied in both places.
    DataStore::session().UpdateOrAddData(status);
    // Production is the setting under which configureUser also hands the user id to attribution.
    HMConfig::server = HMConfig::eServer::PROD;
    analytics->configureUser(status.get());
    std::vector<std::string> names;
    for (const auto& e : newEvents())
        names.push_back(e["event"]);
    EXPECT_EQ(names, (std::vector<std::string>{"gameStarted", "newPlayer", "clientDevice"}))
        << "the session-configured listener sends gameStarted as the client starts";
    EXPECT_EQ(AnalyticsClient::instance()->userId(), "501");
    EXPECT_TRUE(log.contains("using the default one")) << "no configuration resource here";
    // One matching call is enough. The service is tested first, so the arguments of other
    // services' calls are not searched for a user id.
    bool attributed = false;
    for (const auto& c : calls())
        attributed = attributed || (c["service"] == "attribution" && c["args"]["userId"] == "501");
    EXPECT_TRUE(attributed);

    // Both conditions are now reversed, neither production nor a new user, so "newPlayer" and the
    // attribution call must be gone.
    HMConfig::server = HMConfig::eServer::STAGE;
    status->newUser = false;
    // calls() keeps growing and still holds the production attribution, so the loop below begins
    // at the old size.
    const auto callsBefore = calls().size();
    analytics->configureUser(status.get());
    names.clear();
    for (const auto& e : newEvents())
        names.push_back(e["event"]);
    EXPECT_EQ(names, (std::vector<std::string>{"gameStarted", "clientDevice"}));
    for (std::size_t i = callsBefore; i < calls().size(); ++i)
        EXPECT_NE(calls()[i]["service"], "attribution") << "attribution on production only";
}

TEST_F(AnalyticsTest, TheStageModeStartsTheClientWithoutAUser) {
    frame();  // start: the controller listens from here
    NotificationManager::post(NotificationManager::SET_STAGE_MODE);
    EXPECT_TRUE(AnalyticsClient::instance()->started());
    EXPECT_EQ(AnalyticsClient::instance()->userId(), "");
}

TEST_F(AnalyticsTest, AnExperimentParameterReachesTheHandlerOnlyWhenItNamesOne) {
    std::vector<std::string> got;
    analytics->setExperimentHandler(
        [&](const std::string& name, const std::string& variant) { got.push_back(name + "/" + variant); });
    struct Case {
        const char* name;
        json parameters;
        bool handled;
    };
    // The failing cases stop at different points: the text does not parse, a key is missing, the
    // value is a number, or there is no experiment key.
    const Case cases[] = {
        {"a named experiment", {{"experiment", R"({"name":"pricing","variant":"B"})"}}, true},
        {"not JSON", {{"experiment", "{pricing"}}, false},
        {"no variant", {{"experiment", R"({"name":"pricing"})"}}, false},
        {"not a text", {{"experiment", 5}}, false},
        {"no experiment at all", {{"other", 1}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        got.clear();
        // Queued parameters are delivered when an event is recorded with its triggers on, as
        // sendNewPlayerEvent does. That event needs no user, so none is stored.
        AnalyticsClient::instance()->queueTriggerParameters(c.parameters);
        analytics->sendNewPlayerEvent();  // runs its triggers
        EXPECT_EQ(got.size(), c.handled ? 1u : 0u);
    }
}

TEST_F(AnalyticsTest, PushNotificationsAreLoggedButTheTokenIsNot) {
    auto* client = AnalyticsClient::instance();
    client->deliverPush("Your quest is ready", false);
    client->deliverPush("Come back", true);
    client->registerPushToken("tok-SECRET-123");
    EXPECT_TRUE(log.contains("Push notification received: Your quest is ready"));
    EXPECT_TRUE(log.contains("Launched from a push notification: Come back"));
    EXPECT_TRUE(log.contains("Push registration token received"));
    // The messages may appear in the log but the token may not. Searching for its beginning would
    // also catch a shortened token.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("tok-SECRET"), std::string::npos) << line;
    // The token still has to reach the client, because sendGameStarted reads the registration id
    // from there.
    EXPECT_EQ(client->androidRegistrationId(), "tok-SECRET-123");
}

TEST_F(AnalyticsTest, ADestroyedControllerHearsNothingMore) {
    // With a user stored, a "gameStarted" would succeed. Its absence then shows that the listener
    // is gone, not that the guard dropped the event.
    addUser();
    engine::Object::destroy(object);
    frame();
    EXPECT_EQ(AnalyticsController::current(), nullptr);
    // Starting the client would set off the session listener, and the queued parameters would go
    // to the parameter handler. A callback left behind would run on a destroyed component.
    AnalyticsClient::instance()->start("<configuration/>", "501");
    AnalyticsClient::instance()->queueTriggerParameters({{"experiment", "{}"}});
    AnalyticsClient::instance()->recordEventWithTriggers("e", AnalyticsClient::Parameters::object());
    std::vector<std::string> names;
    for (const auto& e : events())
        names.push_back(e["event"]);
    EXPECT_EQ(names, std::vector<std::string>{"e"}) << "no gameStarted from a gone controller";
}

TEST_F(AnalyticsTest, WithoutAClientNothingIsSetUpOrRecorded) {
    // The fixture's own controller has already set up a client, so both are cleared away before a
    // controller wakes without one.
    engine::Object::destroy(object);
    frame();
    AnalyticsClient::reset();
    AnalyticsClient::setAvailable(false);
    // The calls made by the first controller may still be listed, so the check at the end compares
    // with this count and not with zero.
    const auto callsBefore = calls().size();
    auto* other = engine::GameObject::create("Other")->addComponent<AnalyticsController>();
    // With a user present, a step that requires one is not dropped for lack of it; the missing
    // client remains as the reason that nothing is recorded.
    addUser();
    other->sendNewPlayerEvent();
    other->sendTutorialStep01a();
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(calls().size(), callsBefore);
}

}  // namespace
}  // namespace qm
