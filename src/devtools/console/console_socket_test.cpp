// The console's connection words against the local server over loopback, and the settings the
// requests read once the developer tools are installed.
#include <gtest/gtest.h>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_info.h"
#include "battle/flow/battle_settings.h"
#include "battle/flow/messages/game_message.h"
#include "battle/view/session/battle_result_popup.h"
#include "core/content/campaign.h"
#include "core/user/user_deck.h"
#include "devtools/autotest/auto_test_controller.h"
#include "devtools/console/command_line.h"
#include "devtools/console/console_services.h"
#include "devtools/console/device_console.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_services.h"
#include "devtools/console/console_test_fixture.h"
#include "devtools/devtools_installer.h"
#include "modes/modes_hooks.h"
#include "net/json_builder.h"
#include "net/ping_service.h"
#include "net/play_game_service.h"
#include "net/session_test_support.h"
#include "net/ws_game.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using nlohmann::json;

// Runs console lines in a session against the local server and judges them by the frames the
// server received or by the static switches they change. Those switches outlive a test, so they
// are set on the way in and again on the way out.
class ConsoleSocketTest : public testing::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        JsonTools::resetForTests();
        auto content = std::make_shared<JsonTableSource>();
        content->texts["BattleConfig"] = consoletest::sampleContent("BattleConfig");
        content->texts["Campaign"] = consoletest::sampleContent("Campaign");
        // The campaign and battle configuration tables come from the sample content, so the ids
        // expected below, such as "battle_standard", depend on those files.
        JsonTools::setEntrySource(content);
        CommandLine::resetForTests();
        ConsoleServices::restoreDefaults();
        // Has to follow restoreDefaults(), which would put the real window operation back.
        ConsoleServices::current().closeWindow = [] {};
        DevtoolsInstaller::install();
        // Both switches start on. The ping test and the sequence number steps count on this
        // starting state.
        PingService::answerPings = true;
        GameMessage::sendSequenceNumber = true;
    }
    void TearDown() override {
        CommandLine::resetForTests();
        ConsoleServices::restoreDefaults();
        PingService::answerPings = true;
        GameMessage::sendSequenceNumber = true;
        BattleResultPopup::restoreDefaults();
        UiHooks::restoreDefaults();
        ModesHooks::restoreDefaults();
        // Installing the tools ties the automatic test checks to the runner, so this one is set
        // back to a plain "no" before the runner itself is ended.
        BattleSettings::autotesting = [] { return false; };
        AutoTestController::end();
        TutorialServices::restoreDefaults();
        TutorialManager::active = false;
        JsonTools::resetForTests();
        SessionTest::TearDown();
    }
    void login() {
        startSession();
        ASSERT_TRUE(connect());
        session->loginManager().doGuestLogin(false);
        // The login finishes over the socket, so frames are pumped until the status changes. Tests
        // call this before a command that needs a live connection.
        ASSERT_TRUE(pump(
            [&] { return session->loginManager().status == LoginManagerStatus::LOGGED_IN; }));
    }
    std::size_t named(const std::string& name) const { return framesNamed(name).size(); }
    // Frames pass for a while, so a frame that would come has come.
    void settleAWhile() {
        // 60 rounds of 2 ms give at least 120 ms of real time. This serves the checks that expect
        // no frame, where there is no condition to pump for.
        for (int i = 0; i < 60; ++i) {
            world.engine.step(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(ConsoleSocketTest, PingAnswersFollowTheSwitch) {
    login();
    server.push(R"({"message":"ping"})");
    ASSERT_TRUE(pump([&] { return named("pingResult") == 1; })) << "answered by default";
    CommandLine::executeCommand("ws ping disable");
    server.push(R"({"message":"ping"})");
    settleAWhile();
    // The count is still 1 from the first ping, so the second was received without a reply.
    EXPECT_EQ(named("pingResult"), 1u) << "a pushed ping goes unanswered";
    CommandLine::executeCommand("ws ping");
    // The switch governs only replies. A ping asked for by hand goes out while replies are off and
    // brings the count to 2.
    ASSERT_TRUE(pump([&] { return named("pingResult") == 2; })) << "ws ping still sends one";
    CommandLine::executeCommand("ws ping enable");
    EXPECT_TRUE(PingService::answerPings);
}

TEST_F(ConsoleSocketTest, ARawFrameGoesOutLowerCased) {
    login();
    CommandLine::executeCommand(R"(ws {"message":"Foo","Value":"X"})");
    ASSERT_TRUE(pump([&] { return named("foo") == 1; }));
    // Keys and values are both lowered: "Foo" arrives as "foo", "Value" as "value" and "X" as "x".
    // Text that depends on its case cannot be sent this way.
    EXPECT_EQ(framesNamed("foo").front(), (json{{"message", "foo"}, {"value", "x"}}));
    EXPECT_EQ(named("Foo"), 0u);
}

TEST_F(ConsoleSocketTest, DisconnectClosesTheSocket) {
    login();
    // Without an open connection here, the zero at the end would prove nothing.
    ASSERT_GT(server.openConnections(), 0u);
    CommandLine::executeCommand("ws dc");
    EXPECT_TRUE(log.contains("Closing websocket connection"));
    // The server notices the close in its own time, so the count is waited for and not read once.
    EXPECT_TRUE(testing::TestGameServer::waitUntil([&] { return server.openConnections() == 0; }));
}

TEST_F(ConsoleSocketTest, SequenceNumbersAndIgnoreSwitches) {
    // A line to run and the state expected after it: the sequence number switch, the ignore switch
    // and the ignored message type, if one is set.
    struct Step {
        const char* line;
        bool sequenceNumbers;
        bool ignore;
        std::optional<std::string> type;
    };
    // The steps share their state, so their order matters. A bare "ws sn" flips the switch from
    // true to false and then back to true, while "enabled", "0" and "1" set it outright. "ws
    // ignore t" stays on when repeated. The bare "ws ignore" after it turns ignoring off and drops
    // the type, and the next one turns it on with no type.
    const Step steps[] = {
        {"ws sn", false, false, std::nullopt},
        {"ws sn", true, false, std::nullopt},
        {"ws sn x", false, false, std::nullopt},
        {"ws sequencenumber enabled", true, false, std::nullopt},
        {"ws sn 0", false, false, std::nullopt},
        {"ws sn 1", true, false, std::nullopt},
        {"ws ignore t", true, true, "t"},
        {"ws ignore t", true, true, "t"},
        {"ws ignore", true, false, std::nullopt},
        {"ws ignore", true, true, std::nullopt},
        {"ws ignore a b", true, false, std::nullopt},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        CommandLine::executeCommand(s.line);
        EXPECT_EQ(GameMessage::sendSequenceNumber, s.sequenceNumbers);
        EXPECT_EQ(CommandLine::ignoreWebSocketMessages, s.ignore);
        EXPECT_EQ(CommandLine::ignoreWebSocketMessageType, s.type);
    }
}

TEST_F(ConsoleSocketTest, TutorialWordsSendTheirRequests) {
    login();
    // These requests travel inside a "backendMessage" frame, so the name to match is the one in
    // its content. Frames without content are passed over.
    const auto backend = [this](const std::string& inner) {
        std::vector<json> out;
        for (const json& frame : framesNamed("backendMessage"))
            if (frame.contains("content") && frame["content"].value("message", "") == inner)
                out.push_back(frame["content"]);
        return out;
    };
    CommandLine::executeCommand("tutorial hint reset");
    ASSERT_TRUE(pump([&] { return backend("tutorialResetHints").size() == 1; }));
    // "ftue" is accepted in place of "tutorial". Battle 2 becomes mission 1002 of the tutorial
    // campaign.
    CommandLine::executeCommand("ftue battle 2");
    ASSERT_TRUE(pump([&] { return backend("PlayGameTutorial").size() == 1; }));
    const json play = backend("PlayGameTutorial").front();
    EXPECT_EQ(play["campaignId"], "5d9f4bf50be82060a6117d53");
    EXPECT_EQ(play["missionId"], 1002) << play.dump();
    // A number with no battle behind it is answered in the log.
    CommandLine::executeCommand("tutorial battle 9");
    EXPECT_TRUE(log.contains("tutorial battle command error: no tutorial battle 9"));
    CommandLine::executeCommand("skip");
    settleAWhile();
    EXPECT_TRUE(backend("tutorialSkip").empty()) << "no tutorial manager, nothing to skip";
    // Once a manager exists, the same word sends its request, which shows that the silence before
    // came from the missing manager.
    TutorialManager::obtain();
    CommandLine::executeCommand("skip");
    ASSERT_TRUE(pump([&] { return backend("tutorialSkip").size() == 1; }));
    // The manager was made by this test, so it is destroyed here and not left for the next one.
    engine::Object::destroy(&TutorialManager::instance->gameObject());
}

TEST_F(ConsoleSocketTest, LeftControlAndKOpenTheDeviceConsole) {
    login();
    EXPECT_FALSE(DeviceConsole::isShown());
    // Both keys go down before the single step, so the shortcut is seen within one frame.
    engine::Input::keyboard().press(engine::KeyCode::LeftControl);
    engine::Input::keyboard().press(engine::KeyCode::K);
    world.engine.step(0.02);
    EXPECT_TRUE(DeviceConsole::isShown());
    engine::Input::keyboard().releaseAll();
    // The shortcut created a console object that is kept across scene loads, so the test removes
    // it itself.
    if (DeviceConsole* console = DeviceConsole::instance())
        engine::Object::destroy(&console->gameObject());
}

TEST_F(ConsoleSocketTest, TheRequestsCarryTheConsolesSettings) {
    auto deck = std::make_shared<UserDeck>();
    deck->idString = "deck-1";
    auto campaign = std::make_shared<Campaign>();
    campaign->idString = "camp";
    auto mission = std::make_shared<Mission>();
    mission->id = 7;
    const auto info = BattleInfo::createCampaignBattleInfo(campaign, mission, 1, false);
    info->deck = deck;
    // Each call builds the request anew, so play() and seek() show the settings as they are at
    // that moment.
    const auto play = [&] { return json::parse(PlayGameService::playMessage(*info).build()); };
    const auto seek = [&] { return json::parse(WSSeek(deck, "versus").getJsonBuilder().build()); };

    EXPECT_EQ(play()["message"], "PlayGameCampaign");
    EXPECT_FALSE(play().contains("configId"));
    EXPECT_FALSE(seek()["seekData"].contains("configId"));

    CommandLine::executeCommand("config Standard");
    // The word typed is "Standard", but the requests carry the id "battle_standard". A play
    // request has it at the top level, a seek inside "seekData".
    EXPECT_EQ(play()["configId"], "battle_standard");
    EXPECT_EQ(seek()["seekData"]["configId"], "battle_standard");
    // The word is a toggle: the first use adds "Reversed" to the message name and the second takes
    // it away.
    CommandLine::executeCommand("reversedecks");
    EXPECT_EQ(play()["message"], "PlayGameCampaignReversed");
    CommandLine::executeCommand("reversedecks");
    EXPECT_EQ(play()["message"], "PlayGameCampaign");
    CommandLine::executeCommand("config clear");
    EXPECT_FALSE(play().contains("configId"));
    EXPECT_FALSE(seek()["seekData"].contains("configId"));
}

TEST_F(ConsoleSocketTest, TheAutomaticTestChecksFollowTheRunner) {
    // The order counts: the third entry is the check for running without effects, the one that
    // differs when effects are on.
    const auto checks = [] {
        return std::vector<bool>{BattleSettings::autotesting(), BattleController::autotesting,
                                 UiHooks::current().autotestingWithoutVfx(),
                                 ModesHooks::current().autotesting(), CommandLine::autotesting()};
    };
    EXPECT_EQ(checks(), std::vector<bool>(5, false)) << "never started";
    AutoTestController::begin(true, false);
    EXPECT_EQ(checks(), std::vector<bool>(5, true));
    // The second argument asks for effects, so only the third check turns false.
    AutoTestController::begin(true, true);
    EXPECT_EQ(checks(), (std::vector<bool>{true, true, false, true, true})) << "with effects";
    // The first argument is the auto option. Without it a started run still reads as no automatic
    // test.
    AutoTestController::begin(false, false);
    EXPECT_EQ(checks(), std::vector<bool>(5, false)) << "without the auto option";
    AutoTestController::end();
    EXPECT_EQ(checks(), std::vector<bool>(5, false));
}

TEST_F(ConsoleSocketTest, ReversedDecksSkipTheLevelBarAndTheAscension) {
    BattleInfo battle;
    int levelBars = 0;
    BattleResultPopup::restoreDefaults();
    // The counting hook goes in before install() runs again, because the installed hook passes on
    // to the one it finds in place.
    BattleResultPopup::hooks().playAnimLevel = [&](const BattleInfo&, std::function<void()>) {
        ++levelBars;
        return true;
    };
    DevtoolsInstaller::install();
    EXPECT_TRUE(BattleResultPopup::hooks().playAnimLevel(battle, [] {}));
    CommandLine::executeCommand("reversedecks");
    // With decks reversed the installed hook answers false by itself. The counter stays at 1, so
    // the inner hook was not called a second time.
    EXPECT_FALSE(BattleResultPopup::hooks().playAnimLevel(battle, [] {}));
    EXPECT_EQ(levelBars, 1);
}

}  // namespace
}  // namespace qm
