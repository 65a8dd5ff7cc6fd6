// The tutorial's server frames against the local server over loopback: a hint reported once
// until the server's status lists it, and the skip with the server's answer.
#include <gtest/gtest.h>

#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "net/session_test_support.h"
#include "server/tutorial_records.h"
#include "tutorial/tutorial_events_handler.h"
#include "tutorial/tutorial_services.h"

namespace qm {
namespace {

using nlohmann::json;

// Runs a guest login against the local server, with the skip's view calls replaced by entries in
// `calls` so that a test can check their order. Each test begins with start().
class TutorialSocketTest : public testing::SessionTest {
  protected:
    void start(json progression) {
        records = std::make_unique<testing::TutorialRecords>(std::move(progression));
        // Installed before the session starts, so the server has its tutorial answers ready when
        // the login comes in.
        records->install(server);
        startSession({"FINISH_FIRST_PART_TUTORIAL"});
        ASSERT_TRUE(connect());
        session->loginManager().doGuestLogin(false);
        ASSERT_TRUE(pump(
            [&] { return session->loginManager().status == LoginManagerStatus::LOGGED_IN; }));
        // Defaults first, then the replacements; the other way round the restore would wipe them.
        TutorialServices::restoreDefaults();
        // The views and popups of the skip are the shell's; only the frames are real here.
        TutorialServices& s = TutorialServices::current();
        s.showTopmostLoading = [this](const std::string&) { calls.push_back("loading"); };
        s.hideTopmostLoading = [this] { calls.push_back("loading hidden"); };
        s.selectFirstCampaign = [this] { calls.push_back("first campaign"); };
        s.clearCacheDialogs = [this] { calls.push_back("clear cache"); };
        s.goToMainAndRemoveAll = [this] { calls.push_back("main"); };
        s.selectTutorialDeck = [] {};
    }
    void TearDown() override {
        // The replaced entries capture this fixture, so they must leave the shared table before it
        // is destroyed. The active flag is static too and would carry over into the next test.
        TutorialServices::restoreDefaults();
        TutorialManager::active = false;
        SessionTest::TearDown();
    }
    // The backend requests of that inner name the server received, their envelopes.
    std::vector<json> backend(const std::string& inner) const {
        std::vector<json> out;
        // The inner name sits in the content's `message`; value() gives an empty string where that
        // key is absent, so such frames do not match a real name.
        for (const json& frame : framesNamed("backendMessage"))
            if (frame.contains("content") && frame["content"].value("message", "") == inner)
                out.push_back(frame);
        return out;
    }
    std::shared_ptr<UserTutorialProgression> stored() const {
        return DataStore::session().GetData<UserTutorialProgression>();
    }

    std::unique_ptr<testing::TutorialRecords> records;
    std::vector<std::string> calls;
};

TEST_F(TutorialSocketTest, AHintIsSentWithoutIdUntilTheServersStatusListsIt) {
    start(json{{"checkpoint", 7}});
    TutorialEventsHandler::showHint("arena");
    ASSERT_TRUE(pump([&] { return backend("tutorialAddHint").size() == 1; }));
    const json sent = backend("tutorialAddHint").front();
    EXPECT_FALSE(sent.contains("id")) << sent.dump();
    EXPECT_EQ(sent["content"], (json{{"message", "tutorialAddHint"}, {"hint", "arena"}}));
    ASSERT_TRUE(pump([&] { return TutorialEventsHandler::isHintAlreadyViewed("arena"); }))
        << "the status the server pushes lists it";
    // The count is taken after the status has arrived, so the frame of the first hint is already
    // in it.
    const std::size_t before = server.receivedCount();
    TutorialEventsHandler::showHint("arena");
    TutorialEventsHandler::onLandArena();
    // Twenty steps without game time give a frame sent late the chance to arrive before the counts
    // are compared.
    for (int i = 0; i < 20; ++i)
        world.engine.step(0.0);
    EXPECT_EQ(server.receivedCount(), before) << "nothing more is sent";
}

TEST_F(TutorialSocketTest, TheSkipEndsInTheMainViewOnceTheServerAnswers) {
    start(json{{"checkpoint", 2}});
    // stored() is dereferenced below, so the progression must have arrived first.
    ASSERT_TRUE(pump([&] { return stored() != nullptr; }));
    TutorialManager& manager = TutorialManager::obtain();
    stored()->checkpoint = 2;
    manager.startCheckpoint(CheckPoints::SecondBattle);
    ASSERT_TRUE(TutorialManager::active);
    TutorialManager::skip();
    // Only the loading popup comes at once; the other calls wait for the server's answer.
    EXPECT_EQ(calls, std::vector<std::string>{"loading"});
    ASSERT_TRUE(pump([&] { return lastPosted("FINISH_FIRST_PART_TUTORIAL") != nullptr; }));
    ASSERT_EQ(backend("tutorialSkip").size(), 1u);
    // Unlike the hint, the skip's envelope carries an id.
    EXPECT_TRUE(backend("tutorialSkip").front().contains("id"));
    EXPECT_EQ(calls, (std::vector<std::string>{"loading", "loading hidden", "first campaign",
                                               "clear cache", "main"}));
    EXPECT_FALSE(TutorialManager::active);
    EXPECT_EQ(TutorialManager::getUserDataCheckpoint(), CheckPoints::Completed)
        << "the server's status before its answer stores 7";
}

}  // namespace
}  // namespace qm
