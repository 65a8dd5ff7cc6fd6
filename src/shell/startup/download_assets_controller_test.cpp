/*
 * Drives the download popup through a simulated engine clock and replaceable hooks, so the size on
 * offer, the network, the device and the texts are set by each test. The figures are tested first
 * as plain static calls. The popup tests then open DOWNLOAD_ASSETS through the view manager,
 * advance the clock past the start delay, and read the controller's flags, the message on top and
 * the log. Network state and hooks are shared by the process, so what a test replaces is put back
 * before the next one runs.
 */
#include "shell/startup/download_assets_controller.h"

#include <gtest/gtest.h>

#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "core/text/text_test_fixture.h"
#include "engine/device_state.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/define_views.h"
#include "shell/message_controller.h"
#include "shell/startup/startup_test_fixture.h"

namespace qm::testing {
namespace {

constexpr std::int64_t MB = DownloadAssetsController::BYTES_PER_MB;

// 499 of 1000 is 49.9 %, which must show as 49, not 50. A total of zero or below must give 0
// instead of a division. 59,768,832 bytes is exactly 57 x 1,048,576, hence "57".
TEST(DownloadAssetsFigures, MegabytesRoundDownAndPercentTruncates) {
    struct Case {
        const char* name;
        std::int64_t downloaded, total;
        int percent;
    };
    for (const Case& c : {Case{"nothing yet", 0, 100, 0}, Case{"just under a half", 499, 1000, 49},
                          Case{"all of it", 1000, 1000, 100},
                          Case{"a total of 0 bytes shows 0", 0, 0, 0},
                          Case{"a negative total too", 5, -1, 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DownloadAssetsController::percentOf(c.downloaded, c.total), c.percent);
    }
    StartupHooks::current().sizeOfNewContent = [] { return std::int64_t{59768832}; };
    EXPECT_EQ(DownloadAssetsController::getToDownloadMBText(), "57");
    StartupHooks::current().sizeOfNewContent = [] { return std::int64_t{-1}; };
    EXPECT_EQ(DownloadAssetsController::getToDownloadMB(), 0);
    // This plain TEST has no fixture whose TearDown could do it, and the two size lambdas would
    // otherwise stay in the shared hooks for later tests.
    StartupHooks::restoreDefaults();
}

class DownloadTest : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        watch(NotificationManager::FINISH_DOWNLOADING_ASSETS);
        // Reachability is static engine state that the tests overwrite, so the value found here is
        // put back in TearDown.
        previousReachability = engine::DeviceState::internetReachability();
    }
    void TearDown() override {
        engine::DeviceState::setInternetReachability(previousReachability);
        StartupTest::TearDown();
    }
    // Gives null when the popup did not open or carries no such component; callers assert on it
    // before use.
    DownloadAssetsController* openPopup() {
        engine::GameObject* popup = open(ViewType::DOWNLOAD_ASSETS);
        return popup ? popup->getComponent<DownloadAssetsController>() : nullptr;
    }
    MessageController* topMessage() {
        engine::GameObject* top = manager().getTopPopup();
        return top ? top->getComponent<MessageController>() : nullptr;
    }
    engine::NetworkReachability previousReachability{};
};

TEST_F(DownloadTest, OnCarrierDataNothingDownloadsBeforeTheButton) {
    newContentBytes = 59768832;
    engine::DeviceState::setInternetReachability(
        engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // Serves one table, for English, with a single body text. Other languages get nullopt, so the
    // text checked below can come from this entry alone.
    TextEnvironment::archiveEntry = [](const std::string& name) -> std::optional<std::string> {
        if (name != "English")
            return std::nullopt;
        return tableJson({{"carrier_download_notification_body", "Get {0} MB"}});
    };
    TextManager::reset();  // English, whatever an earlier test chose
    TextManager::loadTranslation(LoadFrom::Remote);
    TextEnvironment::archiveEntry = nullptr;
    DownloadAssetsController* download = openPopup();
    ASSERT_TRUE(download);
    // 0.2 s is past the 0.1 s start delay, so the network check has run and the question is on
    // screen while startedDownload is still false.
    advance(0.2);
    EXPECT_FALSE(download->startedDownload);
    MessageController* message = topMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->Message->text(), "Get 57 MB") << message->Message->text();
    EXPECT_FALSE(message->crossButton->gameObject().activeSelf());
    EXPECT_TRUE(logged("checkStartDownload on mobile"));
    message->OptionsButton.at(0)->onClick.invoke();
    advance(0.5);
    EXPECT_TRUE(download->startedDownload);
}

// The size is 5 MB and 123 bytes, which rounds down to 5, so the limit is 5 + 10 = 15 MB: 15 free
// starts and 14 does not. The desktop case starts with 1 MB free.
TEST_F(DownloadTest, OnAPhoneTheFreeSpaceMustHoldTheDownloadAndTenMegabytes) {
    struct Case {
        const char* name;
        platform::RuntimePlatform platform;
        std::int64_t freeMB;
        bool starts;
    };
    for (const Case& c :
         {Case{"exactly ten spare starts", platform::RuntimePlatform::Android, 15, true},
          Case{"a desktop does not check", platform::RuntimePlatform::LinuxPlayer, 1, true},
          // Last: its button quits the application.
          Case{"one short does not", platform::RuntimePlatform::Android, 14, false}}) {
        SCOPED_TRACE(c.name);
        // Starts from the device found before the test, so the platform and the free space are the
        // two fields that differ.
        platform::DeviceInfo info = previousDevice;
        info.platform = c.platform;
        info.freeDiskMB = c.freeMB;
        platform::Device::set(info);
        newContentBytes = 5 * MB + 123;
        // A local network avoids the carrier question, which would hold the download back for
        // another reason.
        engine::DeviceState::setInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        DownloadAssetsController* download = openPopup();
        ASSERT_TRUE(download);
        advance(0.2);
        EXPECT_EQ(download->startedDownload, c.starts);
        EXPECT_EQ(logged("downloading startDownload No Space on Device"), !c.starts);
        if (!c.starts) {
            MessageController* message = topMessage();
            ASSERT_TRUE(message);
            EXPECT_FALSE(message->crossButton->gameObject().activeSelf());
            message->OptionsButton.at(0)->onClick.invoke();
            advance(0.5);
            EXPECT_TRUE(world.engine.quitRequested()) << "its only button quits";
        }
        manager().removeAllPopupsAndViews();
        frames(2);
        // Without this a "No Space" line from one case would still be found by logged() in the
        // next.
        log.clear();
    }
}

TEST_F(DownloadTest, AfterAResumeTheErrorListenerStaysOffForThreeSeconds) {
    newContentBytes = 0;
    DownloadAssetsController* download = openPopup();
    ASSERT_TRUE(download);
    advance(0.2);  // past the start check, whose start clears the flag
    std::vector<bool> listening;
    ErrorManager::assetErrorListener = [&](bool listen) { listening.push_back(listen); };
    download->onApplicationPause(true);  // going to the background
    download->onApplicationPause(false);  // back
    EXPECT_TRUE(download->justPaused);
    // The two pause calls together must yield one entry, false: the listener is switched off once.
    EXPECT_EQ(listening, (std::vector<bool>{false}));
    EXPECT_TRUE(logged("downloading checkStartDownload focus:True"));
    EXPECT_TRUE(logged("downloading ccontinueFromPause"));
    EXPECT_TRUE(logged("downloading pauseApp"));
    // 2.9 s is inside the 3 s grace period; the further 0.2 s makes 3.1 s, which ends it and
    // switches the listener on again.
    advance(2.9);
    EXPECT_TRUE(download->justPaused) << "still inside the grace period";
    advance(0.2);
    EXPECT_FALSE(download->justPaused);
    EXPECT_EQ(listening, (std::vector<bool>{false, true}));
    EXPECT_TRUE(logged("downloading ccontinueFromPause set error"));
    // The lambda holds a reference to the local vector, so it must be gone before this function
    // returns.
    ErrorManager::assetErrorListener = {};
}

}  // namespace
}  // namespace qm::testing
