// The platform rules: small-screen layout, review state, version label, attribution, links.
#include "shell/game_platform.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/content/user_progress.h"
#include "core/services/notification_manager.h"
#include "engine/ui/text.h"
#include "net/login_data.h"
#include "shell/attribution_controller.h"
#include "shell/home_screen_controller.h"
#include "shell/legal_notice_controller.h"
#include "shell/press_handler.h"
#include "shell/rate_game_manager.h"
#include "shell/shell_settings.h"
#include "shell/shell_test_fixture.h"
#include "shell/version_text.h"

namespace qm {
namespace {

using platform::RuntimePlatform;
using Feature = FeaturesActivator::Feature;

class PlatformTest : public testing::ShellTest {};

TEST_F(PlatformTest, PhonesGetTheSmallScreenLayoutAndTabletsDoNot) {
    struct Case {
        const char* name;
        bool mobile;
        int width, height;
        float dpi;
        // Off unless a case asks for it. The loop sets the switch for each case, so a forced case
        // cannot leak into the next.
        bool force = false;
        bool small;
    };
    const Case cases[] = {
        // 2340 / 1080 = 2.17 > 1.6; (1080 / 400) * (2340 / 400) = 15.8 sq in < 30.
        {.name = "a phone", .mobile = true, .width = 2340, .height = 1080, .dpi = 400, .small = true},
        // 2048 / 1536 = 1.33: not wide enough, whatever its size.
        {.name = "a tablet", .mobile = true, .width = 2048, .height = 1536, .dpi = 264, .small = false},
        // 2.17 wide but (1080 / 60) * (2340 / 60) = 702 sq in.
        {.name = "a wide big screen", .mobile = true, .width = 2340, .height = 1080, .dpi = 60,
         .small = false},
        // Exactly 1.6 is not above it.
        {.name = "the ratio limit", .mobile = true, .width = 1600, .height = 1000, .dpi = 400,
         .small = false},
        {.name = "a desktop with a phone's screen", .mobile = false, .width = 2340, .height = 1080,
         .dpi = 400, .small = false},
        {.name = "a dpi of 0", .mobile = true, .width = 2340, .height = 1080, .dpi = 0, .small = false},
        {.name = "forced on a desktop", .mobile = false, .width = 1920, .height = 1080, .dpi = 96,
         .force = true, .small = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GamePlatform::setForceMobile(c.force);
        EXPECT_EQ(GamePlatform::isSmallScreen(c.mobile, c.width, c.height, c.dpi), c.small);
    }
    // The last case left the static switch on. Without this line the LinuxPlayer checks below
    // would read as mobile and small.
    GamePlatform::setForceMobile(false);
    setDevice(RuntimePlatform::Android);
    // The numbers of the first case, now taken from the engine's screen: ratio 2.17 and 15.8
    // square inches, so only the device kind decides between the next two answers.
    engine::Screen::setSize(2340, 1080);
    world.engine.screen().setDpi(400);
    EXPECT_TRUE(GamePlatform::hasToShowSmallScreenUI()) << "read from the device and the screen";
    setDevice(RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(GamePlatform::hasToShowSmallScreenUI());
    EXPECT_FALSE(GamePlatform::isMobileDevice());
    // Turns the switch from off to on while the device is still LinuxPlayer, so the switch alone
    // changes both answers.
    GamePlatform::switchForceMobile();
    EXPECT_TRUE(GamePlatform::isMobileDevice());
    EXPECT_TRUE(GamePlatform::hasToShowSmallScreenUI());
}

// SetUp meets the conditions for showing the review: an Android device, the RateUs feature on and
// the prologue completed. A test then takes away what it is about. The observer counts the
// UPDATE_REVIEW_STATE posts in posted.
class RateTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        setDevice(RuntimePlatform::Android);
        FeaturesActivator::enableFeature(Feature::RateUs, true);
        auto path = std::make_shared<UserGloryPath>();
        path->prologueCompleted = true;
        DataStore::session().UpdateOrAddData(path);
        NotificationManager::Instance()->addObserver(NotificationManager::UPDATE_REVIEW_STATE,
                                                     counter);
    }
    // The observer goes before the base fixture is torn down, because its callback writes to a
    // member of this object and must not be called once the test is over.
    void TearDown() override {
        NotificationManager::Instance()->removeObserver(NotificationManager::UPDATE_REVIEW_STATE,
                                                        counter);
        PlatformTest::TearDown();
    }
    int posted = 0;
    // Kept as a member because adding and removing the observer must name the same callback
    // object.
    NotificationCallback counter{[this] { ++posted; }};
};

TEST_F(RateTest, TheStateIsReadFromItsPreferenceWhileNotLoaded) {
    struct Case {
        const char* stored;  // null: no preference
        RateGameManager::State state;
    };
    const Case cases[] = {
        {nullptr, RateGameManager::State::ToSelect},
        {"Later", RateGameManager::State::Later},
        {"Rated", RateGameManager::State::Rated},
        {"Maybe", RateGameManager::State::ToLoad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // Forgets the loaded state so that getState reads the preference again; otherwise a case
        // would see the answer of the one before it.
        RateGameManager::reset();
        // The null case needs the preference to be absent, and the setting may have been left by
        // an earlier case.
        UserPrefs::DeleteKey(RateGameManager::RATE_PREF_ID);
        if (c.stored)
            UserPrefs::SetString(RateGameManager::RATE_PREF_ID, c.stored);
        EXPECT_EQ(RateGameManager::getState(), c.state);
    }
    // An unknown name stays ToLoad, so a later good value is read.
    UserPrefs::SetString(RateGameManager::RATE_PREF_ID, "Canceled");
    // There is no reset before this call on purpose: the last case, "Maybe", left the state at
    // ToLoad, and that alone makes getState read the preference again.
    EXPECT_EQ(RateGameManager::getState(), RateGameManager::State::Canceled);
}

TEST_F(RateTest, ANewStateIsSavedAndPostedOnce) {
    // The first call moves ToSelect to Later, which saves the name and posts once. The second
    // finds Later already set, so posted stays at 1.
    RateGameManager::laterRate();
    EXPECT_EQ(UserPrefs::GetString(RateGameManager::RATE_PREF_ID), "Later");
    EXPECT_EQ(posted, 1);
    RateGameManager::laterRate();
    EXPECT_EQ(posted, 1) << "the same state again changes nothing";
    // Drops the state in memory but not the preference, so the Later that comes back can only have
    // been read from storage.
    RateGameManager::reset();
    EXPECT_EQ(RateGameManager::getState(), RateGameManager::State::Later) << "read back";
}

TEST_F(RateTest, TheReviewShowsUntilDeclinedForGood) {
    EXPECT_TRUE(RateGameManager::hasToShowRate());
    RateGameManager::laterRate();
    EXPECT_TRUE(RateGameManager::hasToShowRate()) << "later asks again";
    RateGameManager::cancelRate();
    EXPECT_FALSE(RateGameManager::hasToShowRate());
    // Canceled is not final: choosing later afterwards makes the review show again. Rated, set
    // below, hides it as Canceled does.
    RateGameManager::laterRate();
    EXPECT_TRUE(RateGameManager::hasToShowRate());
    RateGameManager::rateGame();
    EXPECT_EQ(RateGameManager::getState(), RateGameManager::State::Rated);
    EXPECT_FALSE(RateGameManager::hasToShowRate());
}

TEST_F(RateTest, TheReviewNeedsTheFeatureThePrologueAndAMobileDevice) {
    struct Case {
        const char* name;
        bool feature, prologue, mobile;
    };
    // Each row breaks one condition and keeps the other two, so a false answer points to that
    // condition alone.
    const Case cases[] = {
        {"the feature off", false, true, true},
        {"the prologue not done", true, false, true},
        {"a desktop", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FeaturesActivator::enableFeature(Feature::RateUs, c.feature);
        // Writes into the record held by the session, the one SetUp added, so the change is seen
        // without adding the record again.
        DataStore::session().GetData<UserGloryPath>()->prologueCompleted = c.prologue;
        setDevice(c.mobile ? RuntimePlatform::Android : RuntimePlatform::WindowsPlayer);
        EXPECT_FALSE(RateGameManager::hasToShowRate());
    }
    // The last row was a desktop, so the feature and the device are put back first. The missing
    // record is then the only reason left for a false answer.
    DataStore::session().RemoveData<UserGloryPath>();
    FeaturesActivator::enableFeature(Feature::RateUs, true);
    setDevice(RuntimePlatform::Android);
    EXPECT_FALSE(RateGameManager::hasToShowRate()) << "no glory path record";
}

TEST_F(PlatformTest, TheVersionLabelEndsWithTheEnvironmentsLetter) {
    auto* label = engine::UiFactory::text("Version", world.canvas, "");
    label->gameObject().addComponent<VersionText>();
    HMConfig::server = HMConfig::eServer::PROD;
    // The component writes the label during a frame, so the text is read only after one has run.
    frame();
    EXPECT_EQ(label->text(), "1.0.20.4p");
    HMConfig::server = HMConfig::eServer::STAGE;
    // Changing HMConfig::server does not touch the label by itself; the post makes it rewrite its
    // text, with no frame in between. The last letter goes from p to s.
    NotificationManager::post(NotificationManager::SET_STAGE_MODE);
    EXPECT_EQ(label->text(), "1.0.20.4s");
    // On an object without a Text the component must get through its frame without failing and
    // without adding a Text of its own.
    auto* bare = engine::GameObject::create("Bare")->addComponent<VersionText>();
    frame();
    EXPECT_EQ(bare->gameObject().getComponent<engine::Text>(), nullptr) << "nothing to write";

    auto* legacy = engine::UiFactory::text("Legacy", world.canvas, "");
    engine::GameObject* home = engine::GameObject::create("Home");
    // Inactive while it is being set up, so awake waits for setActive(true). On an active object
    // awake would run before AppVersion was assigned, and the label would stay as it was.
    home->setActive(false);
    home->addComponent<HomeScreenController>()->AppVersion = legacy;
    home->setActive(true);
    EXPECT_EQ(legacy->text(), "v1.0.20.4");
    EXPECT_TRUE(HomeScreenController::initDone);
}

TEST_F(PlatformTest, AttributionStartsOnProductionOnlyAndNeverShowsItsKey) {
    LoginData::setUserId("777");
    HMConfig::server = HMConfig::eServer::DEV;
    engine::GameObject::create("Dev")->addComponent<AttributionController>();
    frame();
    // The DEV controller made no call, so the calls listed further down all come from the PROD
    // one.
    EXPECT_TRUE(calls().empty());
    HMConfig::server = HMConfig::eServer::PROD;
    engine::GameObject::create("Prod")->addComponent<AttributionController>();
    frame();
    std::vector<std::string> names;
    for (const auto& c : calls())
        names.push_back(c["call"]);
    // The order matters as well as the names: the checks below take init at index 0 and
    // setCustomerUserId at index 2.
    EXPECT_EQ(names, (std::vector<std::string>{"init", "start", "setCustomerUserId"}));
    EXPECT_EQ(calls()[0]["args"]["appId"], ShellSettings::get().storeAppId);
    EXPECT_EQ(calls()[2]["args"]["userId"], "777");
    const std::string& key = ShellSettings::get().attributionKey;
    // Searching for the key means something only if a real one is loaded, so its length is checked
    // first and the test stops here when it differs.
    ASSERT_EQ(key.size(), 22u);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find(key), std::string::npos) << line;
    // The recorded calls are searched as well as the log, since an argument could carry the key
    // into the file without any log line showing it.
    EXPECT_EQ(platform::DataFolder::readFile("platform_calls.jsonl")->find(key), std::string::npos);
}

TEST_F(PlatformTest, LinkButtonsOpenTheirPages) {
    const auto& links = ShellSettings::get().links;
    HMConfig::serverUrl = "https://game.example.org";
    struct Case {
        const char* name;
        std::function<void()> press;
        std::string url;
    };
    engine::PointerEventData pointer;
    auto* object = engine::GameObject::create("Links");
    // The last three cases share this one LinkUrl, and the flags they set stay set, so their order
    // in the table is part of the test.
    LinkUrl* own = object->addComponent<LinkUrl>();
    own->url = "https://example.org/own";
    // The presses are stored and run later in the loop. They hold pointer, object and own by
    // reference, so these must live until the loop ends. Reading down the LinkUrl rows: with
    // neither flag set it opens the import page under serverUrl, terms picks the terms of service,
    // and linkUrl wins over the terms flag that is still set.
    const Case cases[] = {
        {"privacy", [&] { object->addComponent<PrivacyPolicyLink>()->onPointerDown(pointer); },
         links.privacyPolicy},
        {"maker", [&] { object->addComponent<LinkOstravel>()->onPointerDown(pointer); },
         links.makerHome},
        {"partner", [&] { object->addComponent<LinkDorv>()->onPointerDown(pointer); },
         links.partnerHome},
        {"forum", [&] { object->addComponent<ForumLink>()->onPointerDown(pointer); }, links.forum},
        {"help", [&] { object->addComponent<Help>()->onPointerDown(pointer); }, links.help},
        {"bugs", [&] { object->addComponent<BugReport>()->onPointerDown(pointer); }, links.bugReport},
        {"import", [&] { own->onClick(); },
         "https://game.example.org/velmoria/importExistingAccount.jsp"},
        {"terms", [&] { own->terms = true; own->onClick(); }, links.termsOfService},
        {"its own", [&] { own->linkUrl = true; own->onClick(); }, "https://example.org/own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.url.empty());
        c.press();
        // Takes the newest recorded opening. If a press opened nothing, this would still be the
        // page of the case before, and the comparison below would show it.
        const auto* opened = world.engine.recorder().last("url.open");
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(nlohmann::json::parse(opened->payload)["args"]["url"], c.url);
    }
}

TEST_F(PlatformTest, TheLegalNoticeClosesWithOrWithoutAnAcceptAction) {
    struct Case {
        const char* name;
        bool withAction;
        bool throws;
    };
    const Case cases[] = {
        {"with an action", true, false},
        {"without one: an error line", false, false},
        {"an action that fails", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popup = engine::GameObject::create("LegalNotice Popup");
        auto* legal = popup->addComponent<LegalNoticeController>();
        int accepted = 0;
        // Without an action init is not called at all, which is the state that has to log the
        // error line.
        if (c.withAction)
            legal->init([&] {
                // Counted before the throw, so the failing action also gives 1. The exception must
                // not leave onClick, or the checks after it would not be reached.
                ++accepted;
                if (c.throws)
                    throw std::runtime_error("boom");
            });
        // Clears the lines of the case before, so that the error line is looked for among this
        // click's output only.
        log.clear();
        legal->onClick();
        EXPECT_EQ(accepted, c.withAction ? 1 : 0);
        EXPECT_EQ(log.contains("LegalNoticeController accept action not set"), !c.withAction);
        EXPECT_TRUE(popup->isDestroyed());
        // The popup is marked destroyed but no frame has run since, so the controller can still be
        // clicked. accepted must not go from 1 to 2.
        legal->onClick();
        EXPECT_EQ(accepted, c.withAction ? 1 : 0) << "a closing popup accepts no more";
        // Lets the destroyed popup go before the next case creates another of the same name.
        frame();
    }
}

}  // namespace
}  // namespace qm
