/*
 * Runs maintenance checks against a local HTTP server and steps the engine until they end, then
 * looks at the state, the texts, the log and what callbacks were told. The fixture puts one check
 * component on an engine object, and runCheck() starts it and waits for the result. The later
 * tests cover overlapping checks, an object destroyed in mid-check, and the view that shows the
 * texts.
 */
#include "net/maintenance_check.h"

#include <gtest/gtest.h>

#include "net/error_test_support.h"
#include "net/maintenance_controller.h"

namespace qm {
namespace {

using testing::ErrorTest;
using State = MaintenanceCheck::state;

class MaintenanceCheckTest : public ErrorTest {
  protected:
    void SetUp() override {
        ErrorTest::SetUp();
        // The engine object owns the component; `check` only points to it and has to be set again
        // when a test destroys the object.
        check = world.engine.createObject("Startup")->addComponent<MaintenanceCheck>();
    }
    // Runs one check to its end and returns what its callback was told.
    std::vector<State> runCheck() {
        std::vector<State> told;
        check->startCheck([&](State s) { told.push_back(s); });
        // finish() changes the state and calls the callback in one go, so `told` is filled by the
        // time the state is seen to leave Checking.
        EXPECT_TRUE(pump([] { return MaintenanceCheck::currentState != State::Checking; }));
        return told;
    }
    MaintenanceCheck* check = nullptr;
};

// Only the download decides between On and Off. Content that is not JSON, lacks "en" or has the
// wrong types still gives On, with empty texts and its own log line.
TEST_F(MaintenanceCheckTest, ADownloadedFileMeansOnAndAnythingElseOff) {
    struct Case {
        const char* name;
        int status;  // 0: the HTTP server is stopped
        std::string body;
        State state;
        const char* title;
        const char* bodyText;
        const char* logged;
    };
    // The oversized body is 64 * 1024 + 10 = 65546 spaces. Were it accepted, it would give On as a
    // file that is not JSON, so Off shows that the limit took effect.
    const Case cases[] = {
        {.name = "a status file",
         .status = 200,
         .body = R"({"en":{"title":"T","body":"B"}})",
         .state = State::On,
         .title = "T",
         .bodyText = "B",
         .logged = "Maintenance mode ON"},
        {.name = "no file",
         .status = 404,
         .body = "",
         .state = State::Off,
         .title = "",
         .bodyText = "",
         .logged = "Maintenance mode Off"},
        {.name = "a server error",
         .status = 500,
         .body = "oops",
         .state = State::Off,
         .title = "",
         .bodyText = "",
         .logged = "Maintenance mode Off"},
        {.name = "not JSON",
         .status = 200,
         .body = "<html>",
         .state = State::On,
         .title = "",
         .bodyText = "",
         .logged = "is not a JSON object"},
        {.name = "no English texts",
         .status = 200,
         .body = R"({"fr":{"title":"T"}})",
         .state = State::On,
         .title = "",
         .bodyText = "",
         .logged = "has no \"en\" texts"},
        {.name = "texts of the wrong type",
         .status = 200,
         .body = R"({"en":{"title":["T"]}})",
         .state = State::On,
         .title = "",
         .bodyText = "",
         .logged = "could not be read"},
        {.name = "over the size limit",
         .status = 200,
         .body = std::string(MaintenanceCheck::MAX_BYTES + 10, ' '),
         .state = State::Off,
         .title = "",
         .bodyText = "",
         .logged = "Maintenance mode Off"},
        {.name = "a refused connection",
         .status = 0,
         .body = "",
         .state = State::Off,
         .title = "",
         .bodyText = "",
         .logged = "Maintenance mode Off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An Off result does not touch the data, so the texts of an earlier row would otherwise
        // still be there.
        MaintenanceCheck::data = {};
        // Nothing starts the server again, so the row with status 0 has to stay last.
        if (c.status == 0)
            http.stop();
        else
            http.setResponse(kStatusPath, c.status, c.body);
        log.clear();
        // Comparing with a list of one state also proves that the callback ran exactly once.
        EXPECT_EQ(runCheck(), std::vector<State>{c.state});
        EXPECT_EQ(MaintenanceCheck::currentState, c.state);
        EXPECT_EQ(MaintenanceCheck::canLoadGame(), c.state == State::Off);
        EXPECT_EQ(MaintenanceCheck::data.en.title, c.title);
        EXPECT_EQ(MaintenanceCheck::data.en.body, c.bodyText);
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_TRUE(log.contains("Checking maintenance mode " + http.url(kStatusPath)));
    }
}

TEST_F(MaintenanceCheckTest, TheAddressNamesTheEnvironmentAndThePlatformFolder) {
    struct Case {
        const char* name;
        // None means no redirect is stored, which gives the production address.
        std::optional<HMConfig::eServer> redirect;
        const char* environment;
    };
    const Case cases[] = {
        {.name = "production", .redirect = std::nullopt, .environment = "prod"},
        {.name = "staging", .redirect = HMConfig::eServer::STAGE, .environment = "stage"},
        {.name = "local", .redirect = HMConfig::eServer::LOCAL, .environment = "local"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.redirect)
            HMConfig::enableServerPref(*c.redirect, true);
        else
            HMConfig::clearServerPref();
        // Applies the changed preference. The component was created before that, and its address
        // still follows, because getPath() fills in the template on each call.
        HMConfig::setup();
        // Holds where the tests run on a system without a folder name of its own, such as Linux,
        // which falls under "Windows".
        EXPECT_EQ(MaintenanceCheck::platformFolder(), "Windows");
        EXPECT_EQ(check->getPath(), http.url("/quillmoor/" + std::string(c.environment) +
                                             "/maintenance/Windows/on.json"));
    }
}

// Both calls use the same object, so the second callback replaces the first while the request
// already under way is kept.
TEST_F(MaintenanceCheckTest, ChecksStartedDuringOneMakeOneRequestAndTellOnlyTheLastCallerOnce) {
    http.setResponse(kStatusPath, 200, R"({"en":{"title":"T","body":"B"}})");
    std::vector<std::string> told;
    check->startCheck(
        [&](State s) { told.push_back("first " + std::string(MaintenanceCheck::stateName(s))); });
    check->startCheck(
        [&](State s) { told.push_back("second " + std::string(MaintenanceCheck::stateName(s))); });
    // The state is Checking as soon as startCheck returns, with no engine step needed; this is
    // what lets a second call join.
    EXPECT_EQ(MaintenanceCheck::currentState, State::Checking);
    ASSERT_TRUE(pump([] { return MaintenanceCheck::currentState != State::Checking; }));
    // One more step, so that a callback wrongly told a second time would show up in the list.
    world.engine.step(0.1);
    EXPECT_EQ(told, std::vector<std::string>{"second On"});
    EXPECT_EQ(http.requestCount(), 1u);
    // A later check asks again.
    http.setResponse(kStatusPath, 404, "");
    EXPECT_EQ(runCheck(), std::vector<State>{State::Off});
    EXPECT_EQ(http.requestCount(), 2u);
}

TEST_F(MaintenanceCheckTest, ACheckWhoseObjectGoesDoesNotBlockTheNext) {
    http.setResponse(kStatusPath, 404, "");
    check->startCheck([](State) {});
    // The check is still waiting for its reply here, and the step that follows carries the
    // destruction out.
    engine::Object::destroy(&check->gameObject());
    world.engine.step(0.0);
    EXPECT_EQ(MaintenanceCheck::currentState, State::Idle);
    check = world.engine.createObject("Startup")->addComponent<MaintenanceCheck>();
    // Had the state stayed at Checking, the new check would return at once and runCheck() would
    // wait for a change that nobody makes.
    EXPECT_EQ(runCheck(), std::vector<State>{State::Off});
}

// The title is deliberately shaped like a text key, to show that it is not looked up or translated
// on its way to the view.
TEST_F(MaintenanceCheckTest, TheMaintenanceViewShowsTheFileTextsAsTheyStandAndSwitchesErrorsOff) {
    http.setResponse(kStatusPath, 200,
                     R"({"en":{"title":"new_update_title","body":"Back at 10:00"}})");
    ASSERT_EQ(runCheck(), std::vector<State>{State::On});
    popups->openView(NetView::MAINTENANCE);
    ASSERT_NE(popups->maintenance(), nullptr);
    EXPECT_EQ(popups->maintenance()->_titleText, "new_update_title");
    EXPECT_EQ(popups->maintenance()->_bodyText, "Back at 10:00");
    EXPECT_EQ(popups->lines().back(),
              R"(view MAINTENANCE {"title":"new_update_title","body":"Back at 10:00"})");
    // Creating the view is enough to switch the error object off; the test makes no call for it.
    EXPECT_FALSE(errorObject->activeInHierarchy());
    // init() replaces both texts and reports them through `onShown`, so they appear as a new last
    // line.
    popups->maintenance()->init("T2", "B2");
    EXPECT_EQ(popups->lines().back(), R"(view MAINTENANCE {"title":"T2","body":"B2"})");
}

}  // namespace
}  // namespace qm
