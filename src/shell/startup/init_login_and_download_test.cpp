/*
 * Drives InitLoginAndDownload, the fixture's `join`, from outside: the tests post notifications,
 * answer the size request and run frames, then compare its state, the open views, the login status
 * and the recorded steps. The early tests cover the road to the download (legal step, logo,
 * version, size, maintenance), the later ones what the login status does once it ends. Preferences
 * are written before the join is made, and the recorder is cleared just before the event under
 * test. Loops over a table clean up at the end of a round so that views and the startup object do
 * not carry into the next.
 */
#include "shell/startup/init_login_and_download.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/services/user_prefs.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "net/net_popups.h"
#include "shell/define_views.h"
#include "shell/startup/startup_test_fixture.h"

namespace qm::testing {
namespace {

using S = InitLoginAndDownload::state;

// Registers two more views by name on top of the fixture's own set-up, and adds a way to meet the
// download's three conditions in a chosen order.
class JoinTest : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        for (const char* name : {"Main Menu View", "Sign In View"})
            registerView(name);
    }
    // Legal step done, then the three conditions in the given order.
    enum class Step { Logo, Version, Size };
    // The legal step has to come first: it moves the join to RequestingNewContent, so that
    // answerSize has a request to answer. With {Size, Version, Logo} the size is known two frames
    // before the logo ends, and the join has to hold it until then.
    void runSteps(const std::vector<Step>& order, std::int64_t bytes) {
        makeJoin();
        join->onFinishAcceptLegal();
        for (const Step step : order) {
            switch (step) {
                case Step::Logo:
                    // The flag is set before the post, so a handler that reads it during the
                    // notification already sees the logo as finished.
                    VideosManager::finishedPlayingLogo = true;
                    post(NotificationManager::FINISH_PLAYING_VIDEO, std::string("logo"));
                    break;
                case Step::Version:
                    versionChecked();
                    break;
                case Step::Size:
                    answerSize(bytes);
                    break;
            }
            // One frame per step lets the join meet each partial combination instead of all three
            // conditions at once.
            frame();
        }
        // Time for the join to act on the last condition and for the popup to open.
        frames(3);
    }
    // A known view type may have no view yet, or one that is already destroyed. The tests run left
    // to right, each guarding the next call, so an unknown type gives false too.
    bool isOpen(ViewType type) {
        const ViewData* row = DefineViews::find(type);
        return row && row->getView() && !row->getView()->isDestroyed();
    }
};

TEST_F(JoinTest, TheDownloadStartsOnceLogoVersionAndSizeAreDoneInAnyOrder) {
    using St = Step;
    // Four of the six possible orders, picked so that the logo, the version and the size each come
    // last at least once: whichever is last has to start the download.
    const std::vector<std::vector<St>> orders = {
        {St::Logo, St::Version, St::Size}, {St::Size, St::Version, St::Logo},
        {St::Version, St::Size, St::Logo}, {St::Size, St::Logo, St::Version}};
    for (const auto& order : orders) {
        // Spells the order out for the failure message, for example "size version logo ".
        std::string name;
        for (const St s : order)
            name += s == St::Logo ? "logo " : s == St::Version ? "version " : "size ";
        SCOPED_TRACE(name);
        restart();
        // The size only has to be positive; the next test reaches the same state with 1 byte.
        runSteps(order, 59768832);
        EXPECT_EQ(join->currentState(), S::Downloading);
        EXPECT_TRUE(isOpen(ViewType::DOWNLOAD_ASSETS));
        EXPECT_TRUE(logged("checkHasNewContentForDownload new content"));
        manager().removeAllPopupsAndViews();
        engine::Object::destroy(startup.get());
        frames(2);
        // Without this, the "new content" line of one round could satisfy the logged() check of
        // the next.
        log.clear();
    }
}

TEST_F(JoinTest, TheSizeDecidesWhetherTheDownloadPopupOpens) {
    struct Case {
        const char* name;
        std::int64_t bytes;
        S state;
        bool popup;
    };
    // The sign decides. 0 skips the download and lands in FinishDownloading, -1 leaves the join
    // waiting in DoneRequestingNewContent, and a positive size opens the popup. 1 is the smallest
    // such size, so it marks the boundary with 0.
    for (const Case& c : {Case{"nothing new goes straight on", 0, S::FinishDownloading, false},
                          Case{"an unknown size stays put", -1, S::DoneRequestingNewContent, false},
                          Case{"new content opens the popup", 1, S::Downloading, true}}) {
        SCOPED_TRACE(c.name);
        restart();
        runSteps({Step::Logo, Step::Version, Step::Size}, c.bytes);
        EXPECT_EQ(join->currentState(), c.state);
        EXPECT_EQ(isOpen(ViewType::DOWNLOAD_ASSETS), c.popup);
        manager().removeAllPopupsAndViews();
        engine::Object::destroy(startup.get());
        frames(2);
    }
}

// Takes the conditions away one at a time: first the version is done without the legal step, then
// version and size are done without the logo.
TEST_F(JoinTest, NothingDownloadsBeforeTheLegalStepNorWithoutTheLogo) {
    makeJoin();
    versionChecked();
    frame();
    EXPECT_EQ(join->currentState(), S::WaitingLegal);
    // The version check alone sends no size request; that waits for the legal step.
    EXPECT_EQ(sizeRequests, 0);
    join->onFinishAcceptLegal();
    EXPECT_EQ(join->currentState(), S::RequestingNewContent);
    // Only the logo is missing now. The size of 5 is accepted, but the join rests in
    // DoneRequestingNewContent with the popup closed.
    answerSize(5);
    frames(2);
    EXPECT_EQ(join->currentState(), S::DoneRequestingNewContent);
    EXPECT_FALSE(isOpen(ViewType::DOWNLOAD_ASSETS));
}

// A maintenance file that downloads: the check says On.
class DoneRequest final : public platform::HttpRequest {
  public:
    // Finished from the moment it is made, so a caller that polls it needs neither network nor
    // clock. Status 200, an empty error and a "{}" body together read as a successful fetch.
    bool isDone() const override { return true; }
    double progress() const override { return 1; }
    // The length of the "{}" body.
    std::uint64_t bytesReceived() const override { return 2; }
    std::string error() const override { return {}; }
    long status() const override { return 200; }
    std::string takeBytes() override { return "{}"; }
};

TEST_F(JoinTest, MaintenanceStopsTheMachineAndIgnoresALateDownloadEnd) {
    // Replaced before makeJoin, so a check that begins with the startup object already gets the
    // finished request.
    MaintenanceCheck::httpGet = [](const std::string&) { return std::make_unique<DoneRequest>(); };
    makeJoin();
    frames(3);
    EXPECT_EQ(join->currentState(), S::Maintenance);
    EXPECT_TRUE(isOpen(ViewType::MAINTENANCE));
    EXPECT_TRUE(manager().transitionsDisabled());
    // A download that ends after the stop must not carry the join on to the login.
    post(NotificationManager::FINISH_DOWNLOADING_ASSETS);
    EXPECT_EQ(join->currentState(), S::Maintenance);
    // All the conditions come after the stop. The legal step and the size still move the state out
    // of Maintenance, but only to DoneRequestingNewContent; in an ordinary start a size of 0 goes
    // on to FinishDownloading.
    join->onFinishAcceptLegal();
    answerSize(0);
    VideosManager::finishedPlayingLogo = true;
    versionChecked();
    EXPECT_EQ(join->currentState(), S::DoneRequestingNewContent)
        << "the join never moves past a stop it cannot see";
}

TEST_F(JoinTest, AtTheEndOfTheDownloadTheLoginStatusDecides) {
    // `view` is the view on top at the end, `history` the views opened on the way in order, and
    // `statusAfter` shows whether a guest login was begun.
    struct Case {
        const char* name;
        LoginManagerStatus status;
        int firstLoad;
        bool storedFailure;
        S state;
        LoginManagerStatus statusAfter;
        ViewType view;
        std::vector<ViewType> history;
        bool errorPopup = false;
    };
    // LOGGED_IN finishes and LOGGING_IN waits. NOT_LOGGED_IN depends on the other two inputs: with
    // firstLoad 0 it logs in as a guest, or shows the error popup if a failure is stored; with
    // firstLoad 1 it opens the welcome view, and the sign-in view over it if a failure is stored.
    const Case cases[] = {
        {.name = "a first run logs in as a guest",
         .status = LoginManagerStatus::NOT_LOGGED_IN, .firstLoad = 0, .storedFailure = false,
         .state = S::FinishDownloading, .statusAfter = LoginManagerStatus::LOGGING_IN,
         .view = ViewType::NULL_VIEW, .history = {}},
        {.name = "a later run opens the welcome view",
         .status = LoginManagerStatus::NOT_LOGGED_IN, .firstLoad = 1, .storedFailure = false,
         .state = S::FinishDownloading, .statusAfter = LoginManagerStatus::NOT_LOGGED_IN,
         .view = ViewType::WELCOME_VIEW, .history = {ViewType::WELCOME_VIEW}},
        {.name = "a stored failure opens the sign-in view over the welcome view",
         .status = LoginManagerStatus::NOT_LOGGED_IN, .firstLoad = 1, .storedFailure = true,
         .state = S::FinishDownloading, .statusAfter = LoginManagerStatus::NOT_LOGGED_IN,
         .view = ViewType::SIGN_IN, .history = {ViewType::WELCOME_VIEW, ViewType::SIGN_IN}},
        {.name = "a login under way waits",
         .status = LoginManagerStatus::LOGGING_IN, .firstLoad = 0, .storedFailure = false,
         .state = S::FinishDownloading, .statusAfter = LoginManagerStatus::LOGGING_IN,
         .view = ViewType::NULL_VIEW, .history = {}},
        {.name = "logged in finishes",
         .status = LoginManagerStatus::LOGGED_IN, .firstLoad = 0, .storedFailure = false,
         .state = S::Finish, .statusAfter = LoginManagerStatus::LOGGED_IN,
         .view = ViewType::NULL_VIEW, .history = {}},
        // Last: the error popup it leaves stays up.
        {.name = "a first run with a stored failure shows it instead of logging in again",
         .status = LoginManagerStatus::NOT_LOGGED_IN, .firstLoad = 0, .storedFailure = true,
         .state = S::FinishDownloading, .statusAfter = LoginManagerStatus::NOT_LOGGED_IN,
         .view = ViewType::NULL_VIEW, .history = {}, .errorPopup = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Written before the join exists, so the join finds this case's value whenever it reads
        // it.
        UserPrefs::SetInt(InitLoginAndDownload::FIRST_LOAD_ID, c.firstLoad);
        makeJoin();
        login().status = c.status;
        // The failure arrives while the join is still in WaitingLegal. It is kept, not shown, and
        // used when the download ends.
        if (c.storedFailure)
            post(LoginManager::LOGIN_FAILED, ServiceErrorData("bad password", 3));
        EXPECT_EQ(join->currentState(), S::WaitingLegal) << "a failure is not joined";
        // Drops what the set-up recorded, so the steps counted below come from the end of the
        // download.
        engine::Recorder::current().clear();
        post(NotificationManager::FINISH_DOWNLOADING_ASSETS);
        frames(4);
        EXPECT_EQ(join->currentState(), c.state);
        EXPECT_EQ(login().status, c.statusAfter);
        EXPECT_EQ(manager().getCurrentViewType(), c.view);
        EXPECT_EQ(history(), c.history);
        // The code 3 posted above has to reach the sign-in view exactly once, and not at all in
        // the cases that open another view or none.
        const auto shown = steps();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "showSignInErrorCode 3"),
                  c.view == ViewType::SIGN_IN ? 1 : 0);
        EXPECT_EQ(logged("showLoginFailure"), c.errorPopup);
        EXPECT_EQ(NetPopups::current().isErrorShowing(), c.errorPopup);
        EXPECT_FALSE(join->errorLogin()) << "the failure is used once";
        // Only a finished start marks the first load as done: the logged-in case goes from 0 to 1,
        // while a guest login still under way leaves 0.
        EXPECT_EQ(UserPrefs::GetInt(InitLoginAndDownload::FIRST_LOAD_ID, 0),
                  c.state == S::Finish ? 1 : c.firstLoad);
        manager().removeAllPopupsAndViews();
        // history() is compared as a whole, so a leftover entry would fail the next round.
        manager().clearViewsHistory();
        engine::Object::destroy(startup.get());
        frames(2);
    }
}

// The counterpart of the stored failure: here the join is already past the download and waiting
// for the login, so the error has to appear without another event.
TEST_F(JoinTest, AFailureAfterTheDownloadIsShownAtOnce) {
    struct Case {
        const char* name;
        int firstLoad;
        bool signIn;
        bool errorPopup;
    } cases[] = {
        {.name = "a later run: the sign-in view with the code", .firstLoad = 1, .signIn = true,
         .errorPopup = false},
        {.name = "a first run: the error popup", .firstLoad = 0, .signIn = false,
         .errorPopup = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        UserPrefs::SetInt(InitLoginAndDownload::FIRST_LOAD_ID, c.firstLoad);
        makeJoin();
        // A login under way keeps the join in FinishDownloading instead of starting a guest login
        // or opening the welcome view.
        login().status = LoginManagerStatus::LOGGING_IN;
        engine::Recorder::current().clear();
        post(NotificationManager::FINISH_DOWNLOADING_ASSETS);
        frames(2);
        // The checks below mean nothing unless the join is already waiting for the login, so the
        // test ends here otherwise.
        ASSERT_EQ(join->currentState(), S::FinishDownloading);
        // Set by hand, since only the event is simulated. With firstLoad 0 this same status begins
        // a guest login at the end of a download; after a failure it must not, or a failing login
        // would repeat without end.
        login().status = LoginManagerStatus::NOT_LOGGED_IN;
        post(LoginManager::LOGIN_FAILED, ServiceErrorData("Timeout waiting for login", 10000));
        frames(4);
        const auto shown = steps();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "showSignInErrorCode 10000"),
                  c.signIn ? 1 : 0);
        EXPECT_EQ(NetPopups::current().isErrorShowing(), c.errorPopup);
        EXPECT_FALSE(FactoryPopups::showingLoadingGame());
        EXPECT_EQ(login().status, LoginManagerStatus::NOT_LOGGED_IN) << "no login in a loop";
        EXPECT_FALSE(join->errorLogin());
        manager().removeAllPopupsAndViews();
        manager().clearViewsHistory();
        engine::Object::destroy(startup.get());
        frames(2);
    }
}

TEST_F(JoinTest, TheGameInitialisationStartsOnce) {
    makeJoin();
    login().status = LoginManagerStatus::LOGGED_IN;
    // With the user logged in, the end of the download already finishes the start. continueAsGuest
    // and LOGIN_SUCCESS are two further routes to the same end, and the counts of 1 show that they
    // add nothing.
    post(NotificationManager::FINISH_DOWNLOADING_ASSETS);
    join->continueAsGuest();
    post(LoginManager::LOGIN_SUCCESS);
    const auto lines = progress();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "onFinishAll"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "onFinishLoginAndDownloading"), 1);
    EXPECT_TRUE(InitLoginAndDownload::startedGame);
    EXPECT_EQ(NotificationManager::Instance()->observerCount(LoginManager::LOGIN_SUCCESS), 0u)
        << "the join stops listening once finished";
}

TEST_F(JoinTest, AConnectorThatGaveUpClosesTheLoadingPopupAndShowsConnectivity) {
    makeJoin();
    join->onFinishAcceptLegal();
    frames(3);
    // The popup has to be up first, or its absence after the failure would prove nothing.
    EXPECT_TRUE(FactoryPopups::showingLoadingGame());
    post(WSConnector::WS_CONNECT_FAILED);
    frames(3);
    EXPECT_FALSE(FactoryPopups::showingLoadingGame());
    EXPECT_TRUE(isOpen(ViewType::CONNECTIVITY));
}

TEST_F(JoinTest, TheLoginScreenLastsWhileTheStartupObjectIsActive) {
    EXPECT_FALSE(InitLoginAndDownload::isInLoginScreen());
    makeJoin();
    EXPECT_TRUE(InitLoginAndDownload::isInLoginScreen());
    // The session hook has to agree with the static function, both while the object is active and
    // after.
    EXPECT_TRUE(SessionHooks::current().isOnLoginScreen());
    // Deactivating is enough; the object need not be destroyed.
    startup->setActive(false);
    EXPECT_FALSE(SessionHooks::current().isOnLoginScreen());
}

TEST_F(JoinTest, FramePacingFollowsThePlatform) {
    struct Case {
        platform::RuntimePlatform platform;
        int vSync, fps;
    };
    // The two phone platforms turn vSync off and cap the rate at 30; the Linux desktop keeps vSync
    // at 1 with a target of 60.
    for (const Case& c : {Case{platform::RuntimePlatform::Android, 0, 30},
                          Case{platform::RuntimePlatform::IPhonePlayer, 0, 30},
                          Case{platform::RuntimePlatform::LinuxPlayer, 1, 60}}) {
        SCOPED_TRACE(std::string(platform::runtimePlatformName(c.platform)));
        // Set before makeJoin: the pacing is checked right after it with no frame between, so it
        // has to be applied while the join is made.
        setDevice(c.platform);
        makeJoin();
        EXPECT_EQ(engine::Application::vSyncCount(), c.vSync);
        EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
        engine::Object::destroy(startup.get());
        frame();
    }
}

TEST_F(JoinTest, TheWelcomeViewsGuestButtonLogsInOrGoesOn) {
    struct Case {
        const char* name;
        LoginManagerStatus status;
        LoginManagerStatus after;
        bool finished;
    };
    for (const Case& c : {Case{"not logged in: a guest login", LoginManagerStatus::NOT_LOGGED_IN,
                               LoginManagerStatus::LOGGING_IN, false},
                          Case{"logged in: the start-up goes on", LoginManagerStatus::LOGGED_IN,
                               LoginManagerStatus::LOGGED_IN, true}}) {
        SCOPED_TRACE(c.name);
        restart();
        makeJoin();
        login().status = c.status;
        // Opened directly, with no download behind it, so the login status alone decides what the
        // button does.
        engine::GameObject* welcome = open(ViewType::WELCOME_VIEW);
        ASSERT_TRUE(welcome);
        auto* button = welcome->find("GuestButton")->getComponent<engine::Button>();
        ASSERT_TRUE(button);
        // Runs the listener that welcomeView in startup_scene.cpp adds, which reads the status at
        // the time of the click.
        button->onClick.invoke();
        EXPECT_EQ(login().status, c.after);
        EXPECT_EQ(join->currentState() == S::Finish, c.finished);
        open(ViewType::MAIN);  // the view manager reopens nothing it shows already
        manager().removeAllPopupsAndViews();
        manager().clearViewsHistory();
        frames(2);
    }
}

}  // namespace
}  // namespace qm::testing
