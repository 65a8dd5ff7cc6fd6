/*
 * Checks how failures become titles, bodies, buttons and log lines, and what follows when a button
 * is pressed. The first tests call the text, hash and connection functions with tables of cases;
 * the others use a fixture that puts an error manager into a headless scene and read back the
 * popups, the log and the frames the test server received. Time-outs and delayed reloads are
 * brought about by stepping the engine by chosen lengths. An open popup holds back later unforced
 * ones and stops game time, so tests close it before the next report that should show.
 */
#include "net/error_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "net/error_test_support.h"

namespace qm {
namespace {

using nlohmann::json;
using testing::ErrorTest;
using testing::TestGameServer;

// The retry test spells this text out again inside its expected JSON line, so the two change
// together.
constexpr const char* kServerProblem =
    "There was a problem with the server response. Please try again";
// Shared by codes 10000, 10001 and 10006; the time-out and provider tests look for it as well.
constexpr const char* kNoNetwork =
    "Unable to connect with the server. Please make sure your device is connected to the "
    "internet.";

// Title, description and name fall back separately. 10001 has a description but gets the general
// title "ERROR"; 10002 is no enumerator at all, so its title is "ERROR", its description empty and
// its name the number in decimal.
TEST(ErrorTexts, TitlesAreUpperCaseAndFallBackToErrorDescriptionsToEmpty) {
    struct Case {
        const char* name;
        // A plain number, so that a value outside the enumeration can stand in the table; the loop
        // casts it.
        std::uint32_t code;
        const char* title;
        const char* description;
        const char* enumName;
    };
    // Texts are compared exactly, down to the blank at the end of "Unexpected Exception ", which
    // also ends the popup bodies built from it.
    const Case cases[] = {
        {.name = "connection",
         .code = 10000,
         .title = "CONNECTION FAILED",
         .description = kNoNetwork,
         .enumName = "ERR_CONNECTION"},
        {.name = "time-out has no title",
         .code = 10001,
         .title = "ERROR",
         .description = kNoNetwork,
         .enumName = "ERR_SERVICE_TIMEOUT"},
        {.name = "no code 10002",
         .code = 10002,
         .title = "ERROR",
         .description = "",
         .enumName = "10002"},
        {.name = "server reply",
         .code = 10003,
         .title = "ERROR",
         .description = kServerProblem,
         .enumName = "ERR_RETURNED_SERVICE"},
        {.name = "exception keeps its blank",
         .code = 10004,
         .title = "ERROR",
         .description = "Unexpected Exception ",
         .enumName = "ERR_UNHANDLE_EXCEPTION"},
        {.name = "assets",
         .code = 10005,
         .title = "ERROR",
         .description = "Oops! There was a problem downloading assets.",
         .enumName = "ERR_DOWNLOAD_ASSET_TIMEOUT"},
        {.name = "content",
         .code = 10006,
         .title = "CONNECTION FAILED",
         .description = kNoNetwork,
         .enumName = "ERR_GETTING_JSONS"},
        {.name = "resume",
         .code = 10007,
         .title = "RESUME DOWNLOADING ASSETS?",
         .description = "Resume",
         .enumName = "ERR_DOWNLOAD_ASSEST_FROM_PAUSE"},
        {.name = "user data has neither",
         .code = 10008,
         .title = "ERROR",
         .description = "",
         .enumName = "ERR_USER_DATA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto code = static_cast<ErrorCodes>(c.code);
        EXPECT_EQ(TitleError::get(code), c.title);
        EXPECT_EQ(DescriptionError::get(code), c.description);
        EXPECT_EQ(errorCodeName(code), c.enumName);
    }
}

TEST(ErrorTexts, TheCodeLineHashesMessageThenDetailsWithFnv1a) {
    // Published FNV-1a 32-bit vectors: "" and "a", and "foobar" however it is split.
    EXPECT_EQ(ErrorManager::hash("", ""), 0x811c9dc5u);
    EXPECT_EQ(ErrorManager::hash("a", ""), 0xe40c292cu);
    EXPECT_EQ(ErrorManager::hash("foobar", ""), 0xbf9cf968u);
    // Hashing runs on from the message into the details with no separator, so "foo" and "bar" give
    // the value of "foobar" and nothing. Swapping the two must give another value.
    EXPECT_EQ(ErrorManager::hash("foo", "bar"), 0xbf9cf968u);
    EXPECT_NE(ErrorManager::hash("bar", "foo"), 0xbf9cf968u);
    // The code is printed in hexadecimal: 10006 is 0x2716.
    EXPECT_EQ(ErrorManager::codeLine(ErrorCodes::ERR_GETTING_JSONS, 0xbf9cf968u),
              "Code:2716_bf9cf968\n");
    // The hash is not padded to eight digits, so 0x0000abcd appears as "abcd".
    EXPECT_EQ(ErrorManager::codeLine(ErrorCodes::ERR_RETURNED_SERVICE, 0x0000abcdu),
              "Code:2713_abcd\n");
}

// Two things are weighed: the reachability of the device and the error text. "Timeout" on carrier
// data still counts as having internet, while a text about an unresolved host counts as having
// none even on a local network.
TEST(ErrorTexts, InternetIsMissingWithoutReachabilityOrWhenTheHostCannotBeResolved) {
    struct Case {
        const char* name;
        engine::NetworkReachability reachability;
        const char* error;
        bool internet;
    };
    using R = engine::NetworkReachability;
    const Case cases[] = {
        {.name = "local network",
         .reachability = R::ReachableViaLocalAreaNetwork,
         .error = "",
         .internet = true},
        {.name = "carrier data",
         .reachability = R::ReachableViaCarrierDataNetwork,
         .error = "Timeout",
         .internet = true},
        {.name = "no network", .reachability = R::NotReachable, .error = "", .internet = false},
        {.name = "unresolved host",
         .reachability = R::ReachableViaLocalAreaNetwork,
         .error = "curl: Cannot resolve destination host x",
         .internet = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DeviceState::setInternetReachability(c.reachability);
        EXPECT_EQ(ErrorManager::hasInternetConnection(c.error), c.internet);
    }
    // Reachability is shared state set through a static call. It goes back to a local network
    // whatever case the table ends with, so that later tests do not start offline.
    engine::DeviceState::setInternetReachability(R::ReachableViaLocalAreaNetwork);
}

// Adds nothing to ErrorTest but a suite name for the tests below.
class ErrorManagerTest : public ErrorTest {};

// The body is an optional code line, a blank, an optional message with a line break, then the
// description. For code 10004 with the code hidden and the message "boom" that gives " boom", a
// line break and "Unexpected Exception "; with the message hidden too, only the blank and the
// description remain.
TEST_F(ErrorManagerTest, ReportsComposeTitleBodyButtonsAndDetails) {
    struct Case {
        const char* name;
        std::uint32_t code;
        std::string message;
        std::string details;
        // Governs the body alone: the details carry the code line in all three cases.
        bool showCode;
        bool showMessage;
        // Picks the action with Exit Game and Reload; otherwise the one with a single OK is used.
        bool reloadOrExit;
        std::string title;
        std::string body;
        std::vector<std::string> buttons;
    };
    // The message is empty in this case, so the hash covers "HTTP 500" alone and the body has no
    // message line.
    const std::string contentLine =
        ErrorManager::codeLine(ErrorCodes::ERR_GETTING_JSONS, ErrorManager::hash("", "HTTP 500"));
    const Case cases[] = {
        {.name = "the content download's short form",
         .code = 10006,
         .message = "",
         .details = "HTTP 500",
         .showCode = true,
         .showMessage = true,
         .reloadOrExit = false,
         .title = "CONNECTION FAILED",
         .body = contentLine + " " + kNoNetwork,
         .buttons = {"OK"}},
        {.name = "a message shown above the description",
         .code = 10004,
         .message = "boom",
         .details = "",
         .showCode = false,
         .showMessage = true,
         .reloadOrExit = false,
         .title = "ERROR",
         .body = " boom\nUnexpected Exception ",
         .buttons = {"OK"}},
        {.name = "a message left out",
         .code = 10005,
         .message = "ignored",
         .details = "d",
         .showCode = false,
         .showMessage = false,
         .reloadOrExit = true,
         .title = "ERROR",
         .body = " Oops! There was a problem downloading assets.",
         .buttons = {"Exit Game", "Reload"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto code = static_cast<ErrorCodes>(c.code);
        std::shared_ptr<const ErrorAction> action;
        if (c.reloadOrExit)
            action = std::make_shared<ErrorActionReloadOrExit>();
        else
            action = std::make_shared<ErrorActionContinue>();
        // The popup of the case before must be closed by now, or this report would only be logged.
        ErrorManager::onError(code, c.message, c.details, action, c.showCode, true, c.showMessage);
        // Has to stop the test on failure, because the lines below read through the optional.
        ASSERT_TRUE(popups->error());
        EXPECT_EQ(popups->error()->title.text, c.title);
        EXPECT_EQ(popups->error()->body.text, c.body);
        std::vector<std::string> labels;
        for (const auto& b : popups->error()->buttons)
            labels.push_back(b.label.text);
        EXPECT_EQ(labels, c.buttons);
        const std::string line =
            ErrorManager::codeLine(code, ErrorManager::hash(c.message, c.details));
        // The code line ends in a line break of its own, so the one added here leaves an empty
        // line before the message. A message kept out of the body, such as "ignored", still
        // appears in the details.
        EXPECT_EQ(popups->details(),
                  errorCodeName(code) + "\n" + line + "\n" + c.message + " " + c.details);
        // Game time stands still while the popup shows and runs again once a button has closed it.
        EXPECT_EQ(engine::Time::timeScale(), 0.0);
        ASSERT_TRUE(popups->press(c.buttons.front() == "OK" ? "OK" : "Exit Game"));
        EXPECT_FALSE(popups->error());
        EXPECT_EQ(engine::Time::timeScale(), 1.0);
    }
    // The lines add up over the three cases, and only the reload-or-exit case presses Exit Game.
    EXPECT_EQ(linesStarting("quit").size(), 1u);
}

// No action is passed here, which leaves the popup with its one OK button.
TEST_F(ErrorManagerTest, TheShortFormOfAContentFailureMatchesItsLine) {
    ErrorManager::onError(ErrorCodes::ERR_GETTING_JSONS, "", "trace", true);
    // The line ends in a real line break, which the recorded JSON shows as a backslash and an n.
    // The comparison below therefore drops the last character and writes the escaped form in its
    // place.
    const std::string hash =
        ErrorManager::codeLine(ErrorCodes::ERR_GETTING_JSONS, ErrorManager::hash("", "trace"));
    ASSERT_EQ(linesStarting("popup error").size(), 1u);
    // Body: the code line, a blank, the description; one button.
    EXPECT_EQ(linesStarting("popup error")[0],
              R"(popup error {"title":"CONNECTION FAILED","body":")" +
                  hash.substr(0, hash.size() - 1) + R"(\n )" + kNoNetwork +
                  R"(","buttons":["OK"]})");
}

// The last argument of showErrorPopup is the force flag: with true, the new popup replaces the one
// that shows. A null action gives a single OK button.
TEST_F(ErrorManagerTest, WhileAPopupShowsFurtherFailuresAreOnlyLoggedUnlessForced) {
    ErrorManager::showErrorPopup("FIRST", " one", "", nullptr, false);
    ASSERT_TRUE(popups->error());
    EXPECT_EQ(popups->error()->buttons.size(), 1u);
    EXPECT_EQ(popups->error()->buttons[0].label.text, "OK");
    // Cleared so that the text looked for below can only come from the second failure.
    log.clear();
    ErrorManager::onError(ErrorCodes::ERR_DOWNLOAD_ASSET_TIMEOUT, "", "second", true);
    EXPECT_EQ(popups->error()->title.text, "FIRST");
    EXPECT_TRUE(log.contains("Oops! There was a problem downloading assets."));
    ErrorManager::showErrorPopup("FORCED", " two", "", nullptr, true);
    EXPECT_EQ(popups->error()->title.text, "FORCED");
    // One press is enough, because the forced popup took the place of the first and was not
    // stacked on it.
    ASSERT_TRUE(popups->press("OK"));
    EXPECT_FALSE(ErrorManager::isShowingError());
    // Without an error manager in the scene nothing shows; the report is still logged.
    engine::Object::destroy(errorObject);
    // TearDown destroys errorObject unless it is null, so the pointer must not outlive the object.
    errorObject = nullptr;
    world.engine.frame();
    log.clear();
    ErrorManager::onError(ErrorCodes::ERR_USER_DATA, "user data missing", "", true);
    EXPECT_FALSE(popups->error());
    EXPECT_TRUE(log.contains("user data missing"));
}

// Retry puts the stored frame on the socket again, unchanged and with the same id, so the answer
// to the second sending still reaches the same request.
TEST_F(ErrorManagerTest, AFailedRequestOffersRetryWhichSendsTheSameFrameAgain) {
    // Answers each openThing with a failure, so the retried frame fails as well and the popup
    // comes back.
    server.onRequest("openThing", [](const TestGameServer::Request& r) {
        return std::vector<std::string>{TestGameServer::failureTo(r, "FAIL", 3)};
    });
    startSession();
    ASSERT_TRUE(connect());
    // A new connection brings a client version check; it is waited out so that its traffic does
    // not mix with the request under test.
    ASSERT_TRUE(pump([] { return CheckClientVersionService::hasFinishCheckingNewVersion(); }));
    JsonBuilder builder("openThing");
    builder.addStringField("thing", "pack");
    const auto sent = session->wsController()->sendMessage(
        builder, [](const json&, const std::string&) {}, nullptr, WSMessageLevel::GUEST);
    ASSERT_TRUE(sent);
    ASSERT_TRUE(pump([&] { return popups->error().has_value(); }));
    EXPECT_EQ(
        linesStarting("popup error"),
        std::vector<std::string>{
            R"(popup error {"title":"ERROR","body":" There was a problem with the server response. Please try again","buttons":["Retry","Reload"]})"});
    EXPECT_TRUE(log.contains("ErrorManager - ERR_RETURNED_SERVICE  FAIL"));
    ASSERT_TRUE(popups->press("Retry"));
    ASSERT_TRUE(pump([&] { return framesNamed("openThing").size() == 2; }));
    const auto frames = framesNamed("openThing");
    EXPECT_EQ(frames[0], frames[1]);
    // A frame without an id would give -1 here and fail the comparison instead of throwing.
    EXPECT_EQ(frames[1].value("id", -1), sent->id);
    // The second failure shows the popup again.
    ASSERT_TRUE(pump([&] { return popups->error().has_value(); }));
    EXPECT_EQ(linesStarting("popup error").size(), 2u);
}

TEST_F(ErrorManagerTest, ATimeOutOffersExitOrReloadAndReloadStartsOver) {
    // An empty list of replies leaves the request open until its time runs out.
    server.onRequest("slowThing",
                     [](const TestGameServer::Request&) { return std::vector<std::string>{}; });
    startSession();
    ASSERT_TRUE(connect());
    ASSERT_TRUE(pump([] { return CheckClientVersionService::hasFinishCheckingNewVersion(); }));
    // Taken after the version check, so that the next frame counted is slowThing.
    const auto before = server.receivedCount();
    session->wsController()->sendMessage(
        "slowThing", [](const json&, const std::string&) {}, nullptr, WSMessageLevel::GUEST);
    ASSERT_TRUE(settle(before + 1));
    // Goes half a second past the limit, so the result does not hang on the exact moment. The
    // frame has reached the server before the clock moves.
    world.engine.step(WSMessage::DEFAULT_TIMEOUT + 0.5);
    ASSERT_TRUE(pump([&] { return popups->error().has_value(); }));
    ASSERT_EQ(linesStarting("popup error").size(), 1u);
    EXPECT_NE(linesStarting("popup error")[0].find(R"("buttons":["Exit Game","Reload"])"),
              std::string::npos);
    EXPECT_NE(linesStarting("popup error")[0].find(kNoNetwork), std::string::npos);
    // Counted before the press, so that the wait below needs a new check and is not met by the
    // first one.
    const auto checksBefore = framesNamed("checkClientVersion").size();
    ASSERT_TRUE(popups->press("Reload"));
    EXPECT_EQ(mainSceneLoads, 1);
    // The hard reset: a new connection, checked again.
    ASSERT_TRUE(pump([&] { return framesNamed("checkClientVersion").size() > checksBefore; }));
    // One handshake comes from connect() and one from the reset.
    EXPECT_EQ(server.handshakes(), 2u);
}

// Without a network the failure goes to the connectivity view instead of the error popup, and the
// maintenance status is requested as well. The status file exists here, so its title and body then
// open the maintenance view.
TEST_F(ErrorManagerTest, WithoutNetworkTheConnectivityViewAndTheMaintenanceCheckTakeOver) {
    // A served file means maintenance, and the view shows the text under "en". The tests that
    // answer 404 end in the Off state instead.
    http.setResponse(kStatusPath, 200, R"({"en":{"title":"Down","body":"Back soon"}})");
    startSession();
    ASSERT_TRUE(connect());
    engine::DeviceState::setInternetReachability(engine::NetworkReachability::NotReachable);
    ErrorManager::onErrorServiceBase(ErrorCodes::ERR_RETURNED_SERVICE, "", "FAIL", nullptr);
    EXPECT_FALSE(popups->error());
    EXPECT_TRUE(popups->isViewOpen(NetView::CONNECTIVITY));
    EXPECT_TRUE(ErrorManager::isShowingError());
    ASSERT_TRUE(pump([&] { return popups->isViewOpen(NetView::MAINTENANCE); }));
    // Two checks asked for at once make one request.
    EXPECT_EQ(http.requestCount(), 1u);
    EXPECT_EQ(linesStarting("view MAINTENANCE"),
              std::vector<std::string>{R"(view MAINTENANCE {"title":"Down","body":"Back soon"})"});
    EXPECT_EQ(
        linesStarting("view CONNECTIVITY {"),
        std::vector<std::string>{
            R"(view CONNECTIVITY {"title":"reconnected_title","body":"reconnected_body_no_game","tryAgain":false})"});
    // The maintenance view switched the error manager off: nothing more shows.
    EXPECT_FALSE(errorObject->activeInHierarchy());
    // Brings the network back and ends the connectivity popup, so that the switched-off manager is
    // the reason left for the last report to show nothing.
    engine::DeviceState::setInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ErrorManager::finishShowConnectivityPopup();
    ErrorManager::onError(ErrorCodes::ERR_USER_DATA, "", "", true);
    EXPECT_FALSE(popups->error());
}

// The test leaves the reachability alone; the error text is enough to open the connectivity view.
TEST_F(ErrorManagerTest, AnUnresolvedHostIsTreatedAsNoNetwork) {
    http.setResponse(kStatusPath, 404, "");
    EXPECT_TRUE(ErrorManager::checkShowConnectionProblemPopup(
        "Cannot resolve destination host static.example"));
    EXPECT_FALSE(popups->error());
    EXPECT_TRUE(popups->isViewOpen(NetView::CONNECTIVITY));
    // Waits for the check to end, since looking at the maintenance view any sooner would prove
    // nothing.
    ASSERT_TRUE(
        pump([&] { return MaintenanceCheck::currentState == MaintenanceCheck::state::Off; }));
    EXPECT_FALSE(popups->isViewOpen(NetView::MAINTENANCE));
    // A second failure while the connectivity popup shows opens nothing more.
    ErrorManager::onErrorServiceBase(ErrorCodes::ERR_SERVICE_TIMEOUT, "", "late", nullptr);
    EXPECT_FALSE(popups->error());
    EXPECT_EQ(linesStarting("view CONNECTIVITY {").size(), 1u);
}

// A MaintenanceCheck on a switched-off object cannot run the request, so the check must run on the
// error manager's own object. The test leaves such a sleeping component in the scene and expects
// one request, a component on errorObject and no complaint about a task.
TEST_F(ErrorManagerTest, AfterStartUpTheMaintenanceCheckRunsOnTheErrorManager) {
    http.setResponse(kStatusPath, 404, "");
    engine::GameObject* startup = world.engine.createObject("Startup");
    startup->addComponent<MaintenanceCheck>();
    startup->setActive(false);
    ErrorManager::checkMaintenanceMode();
    ASSERT_TRUE(
        pump([&] { return MaintenanceCheck::currentState == MaintenanceCheck::state::Off; }));
    EXPECT_EQ(http.requestCount(), 1u);
    EXPECT_NE(errorObject->getComponent<MaintenanceCheck>(), nullptr);
    EXPECT_FALSE(log.contains("couldn't be started")) << "no task on the sleeping object";
    engine::Object::destroy(startup);
}

TEST_F(ErrorManagerTest, TwoDelayedReloadsWithinATenthOfASecondGiveOne) {
    ErrorManager::reloadGame();
    world.engine.step(0.05);
    ErrorManager::reloadGame();
    world.engine.step(0.06);
    EXPECT_EQ(mainSceneLoads, 0);
    world.engine.step(0.05);
    EXPECT_EQ(mainSceneLoads, 1);
    world.engine.step(1.0);
    EXPECT_EQ(mainSceneLoads, 1);
}

// Throws on each update. The engine catches the exception and logs it with the component, the
// object and the text, so stepping the engine does not throw in the test.
struct Faulty : engine::Component {
    void update() override { throw std::runtime_error("kaboom"); }
};

// The exception is logged while _showExceptions is off; switching it on makes the same exception
// open a popup.
TEST_F(ErrorManagerTest, ExceptionEntriesShowOnlyWhenSwitchedOn) {
    EXPECT_FALSE(errors->_showExceptions);
    engine::GameObject* bad = world.engine.createObject("Bad");
    bad->addComponent<Faulty>();
    // A step of zero seconds still runs update, which is enough to raise the exception.
    world.engine.step(0.0);
    EXPECT_FALSE(popups->error());
    EXPECT_TRUE(log.contains("Exception in Faulty.update on 'Bad': kaboom"));

    errors->_showExceptions = true;
    world.engine.step(0.0);
    ASSERT_TRUE(popups->error());
    // The short form shows the code line; the engine's entry has no stack trace.
    const std::string condition = "Exception in Faulty.update on 'Bad': kaboom";
    // The logged text serves as the message and the details are empty, so the hash is taken over
    // the text and an empty string.
    EXPECT_EQ(popups->error()->body.text,
              ErrorManager::codeLine(ErrorCodes::ERR_UNHANDLE_EXCEPTION,
                                     ErrorManager::hash(condition, "")) +
                  " " + condition + "\nUnexpected Exception ");
    // An open popup would leave the next error only logged, and the throwing object has to go so
    // that it does not claim the next popup.
    ASSERT_TRUE(popups->press("OK"));
    engine::Object::destroy(bad);

    // A pending error is raised at the next frame as an exception entry.
    ErrorManager::addExceptionToThrow("Deck without id");
    EXPECT_FALSE(popups->error());
    world.engine.step(0.0);
    ASSERT_TRUE(popups->error());
    EXPECT_NE(popups->error()->body.text.find("Deck without id"), std::string::npos);
}

// An asset error shortly after a resume also reloads the game: 0.099 s is soon enough, 0.15 s is
// not. The popup with its two buttons shows in all four cases.
TEST_F(ErrorManagerTest, AssetErrorsRightAfterAResumeReloadAndAlwaysShowReloadOrExit) {
    struct Case {
        const char* name;
        // Without a resume there is no moment to measure from, so zero seconds must not pass for a
        // recent one.
        bool resumed;
        double sinceResume;
        int reloads;
    };
    const Case cases[] = {
        {.name = "never paused", .resumed = false, .sinceResume = 0.0, .reloads = 0},
        {.name = "resumed 50 ms ago", .resumed = true, .sinceResume = 0.05, .reloads = 1},
        {.name = "resumed 99 ms ago", .resumed = true, .sinceResume = 0.099, .reloads = 1},
        {.name = "resumed 150 ms ago", .resumed = true, .sinceResume = 0.15, .reloads = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the state and the count left by one must not reach the
        // next.
        ErrorManager::restoreDefaults();
        mainSceneLoads = 0;
        if (c.resumed) {
            world.engine.setApplicationPause(true);
            world.engine.setApplicationPause(false);
        }
        // Sets the distance between the resume and the error before the error is reported.
        world.clock.tick(c.sinceResume);
        log.clear();
        ErrorManager::onErrorDownloadingAssets("",
                                               "Assets Manager Cant download asset bundles path x");
        ASSERT_TRUE(popups->error());
        EXPECT_EQ(popups->error()->buttons.size(), 2u);
        // The message is empty, which leaves the blank in front of the details.
        EXPECT_TRUE(log.contains(" Assets Manager Cant download asset bundles path x"));
        // The delayed reload waits in game time, which the popup stops; Exit closes it first.
        ASSERT_TRUE(popups->press("Exit Game"));
        // Longer than the tenth of a second a delayed reload waits, so a reload that was asked for
        // has happened by now.
        world.engine.step(0.2);
        EXPECT_EQ(mainSceneLoads, c.reloads);
    }
}

// While the manager lives, the session's hook opens the connectivity view; once it is destroyed,
// the hook only logs that the popup would open.
TEST_F(ErrorManagerTest, TheSessionHooksLeadHereUntilTheManagerGoes) {
    const auto& hooks = SessionHooks::current();
    hooks.showConnectivityPopup();
    EXPECT_TRUE(popups->isViewOpen(NetView::CONNECTIVITY));
    engine::Object::destroy(errorObject);
    errorObject = nullptr;
    world.engine.frame();
    // The view opened in the first half has to be gone, or it would be mistaken for one opened by
    // the last call.
    ErrorManager::finishShowConnectivityPopup();
    popups->removeView(NetView::CONNECTIVITY);
    world.engine.frame();
    log.clear();
    SessionHooks::current().showConnectivityPopup();
    EXPECT_FALSE(popups->isViewOpen(NetView::CONNECTIVITY));
    EXPECT_TRUE(log.contains("The connectivity popup would open now"));
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// An action decides both the labels and what the buttons do. The table presses the first button of
// each popup, which also closes it and makes room for the next case.
TEST_F(ErrorManagerTest, EachRecoveryActionFixesItsButtonsAndWhatTheyDo) {
    struct Case {
        const char* name;
        std::shared_ptr<const ErrorAction> action;
        std::vector<std::string> labels;
        // What pressing the first button leads to.
        int reloads;
        bool quits;
    };
    // Two actions share the label Retry: ErrorActionRetry reloads the game, while
    // ErrorActionResendMessage sends a request again and, given null, neither reloads nor quits.
    const Case cases[] = {
        {.name = "continue",
         .action = std::make_shared<ErrorActionContinue>(),
         .labels = {"OK"},
         .reloads = 0,
         .quits = false},
        {.name = "reload or exit",
         .action = std::make_shared<ErrorActionReloadOrExit>(),
         .labels = {"Exit Game", "Reload"},
         .reloads = 0,
         .quits = true},
        {.name = "resend without a request",
         .action = std::make_shared<ErrorActionResendMessage>(nullptr),
         .labels = {"Retry", "Reload"},
         .reloads = 0,
         .quits = false},
        {.name = "retry reloads",
         .action = std::make_shared<ErrorActionRetry>(),
         .labels = {"Retry"},
         .reloads = 1,
         .quits = false},
        {.name = "resume reloads",
         .action = std::make_shared<ErrorActionResume>(),
         .labels = {"Resume"},
         .reloads = 1,
         .quits = false},
        {.name = "exit",
         .action = std::make_shared<ErrorActionExit>(),
         .labels = {"Exit Game"},
         .reloads = 0,
         .quits = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mainSceneLoads = 0;
        // The recorded lines pile up over the cases, so only the difference belongs to this one.
        const auto quitsBefore = linesStarting("quit").size();
        ErrorManager::showErrorPopup("T", " B", "", c.action, false);
        ASSERT_TRUE(popups->error());
        std::vector<std::string> labels;
        for (const auto& b : popups->error()->buttons)
            labels.push_back(b.label.text);
        EXPECT_EQ(labels, c.labels);
        ASSERT_TRUE(popups->press(c.labels.front()));
        EXPECT_EQ(mainSceneLoads, c.reloads);
        EXPECT_EQ(linesStarting("quit").size() - quitsBefore, c.quits ? 1u : 0u);
    }
    // The second button of "reload or exit" reloads: without a session, the main scene again.
    ErrorManager::showErrorPopup("T", " B", "", std::make_shared<ErrorActionReloadOrExit>(), false);
    mainSceneLoads = 0;
    ASSERT_TRUE(popups->press("Reload"));
    EXPECT_EQ(mainSceneLoads, 1);
}

// The provider's own text stays out of the body, which holds the blank and the description. While
// that popup is open, malformed frames must neither open another nor end the session.
TEST_F(ErrorManagerTest, AProviderFailureOffersReloadOrExitAndGarbageWhileItShowsIsOnlyLogged) {
    startSession();
    ASSERT_TRUE(connect());
    ErrorManager::onErrorServiceProvier("provider down", "details");
    ASSERT_TRUE(popups->error());
    EXPECT_EQ(popups->error()->body.text, std::string(" ") + kNoNetwork);
    EXPECT_EQ(popups->error()->buttons.size(), 2u);
    log.clear();
    // These are text that is not JSON, control bytes, a message that is a number, an array in
    // place of an object, and a ping whose id is a string.
    for (const char* garbage :
         {"{not json", "\x01\x02", R"({"message":42})", "[]", R"({"message":"ping","id":"x"})"})
        server.push(garbage);
    ASSERT_TRUE(pump([&] { return log.contains("Dropping a frame that is not JSON"); }));
    // The wait above can end at the first dropped frame. These engine frames let the other pushes
    // be handled, at zero seconds each so that no game time passes.
    world.engine.runFrames(10, 0.0);
    EXPECT_TRUE(session->isConnected());
    EXPECT_EQ(linesStarting("popup error").size(), 1u);
}

// The details are built from the request's own text, which contains a secret, so the report has to
// mask it for both the popup and the log.
TEST_F(ErrorManagerTest, SecretsOfAFailedFrameNeverReachThePopupOrTheLog) {
    auto request = std::make_shared<WSMessage>(R"({"message":"login", "secret":"tok-123"})");
    log.clear();
    ErrorManager::onErrorServiceBase(ErrorCodes::ERR_SERVICE_TIMEOUT, "",
                                     "Timeout waiting for " + request->toString() + " response",
                                     request);
    ASSERT_TRUE(popups->error());
    EXPECT_EQ(popups->details().find("tok-123"), std::string::npos) << popups->details();
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("tok-123"), std::string::npos) << line;
    // Shows that the report was logged, so the search above did not pass on an empty log.
    EXPECT_TRUE(log.contains("ERR_SERVICE_TIMEOUT"));
}

}  // namespace
}  // namespace qm
