/*
 * Tests the device check alone with a table of made-up devices, and the legal step together with a
 * join built by the start-up fixture. Both kinds write to the global platform::Device, so the
 * table test puts back the device it found. The LegalTest cases run a few frames to let start()
 * happen, press popup buttons through their click events, and read the outcome from the join's
 * state, the quit flag and the recorded URLs.
 */
#include "shell/startup/init_legal.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "shell/message_controller.h"
#include "shell/startup/startup_test_fixture.h"

namespace qm::testing {
namespace {

using platform::RuntimePlatform;

TEST(SupportDevices, MemoryAndThePhonesTextureFormatDecide) {
    const platform::DeviceInfo before = platform::Device::info();
    struct Case {
        const char* name;
        RuntimePlatform platform;
        int memoryMB;
        std::vector<std::string> formats;
        bool supported;
    };
    for (const Case& c : {
             // 900 is the lowest amount that passes, since the check is a strict less-than, and
             // 899 in the next row fails. The empty format list shows that a desktop needs no
             // texture format.
             Case{"a desktop with enough memory", RuntimePlatform::LinuxPlayer, 900, {}, true},
             Case{"below 900 MB nothing is", RuntimePlatform::LinuxPlayer, 899, {}, false},
             Case{"an iPhone with ASTC 4x4", RuntimePlatform::IPhonePlayer, 2048, {"ASTC_4x4"}, true},
             Case{"an iPhone without it", RuntimePlatform::IPhonePlayer, 2048, {"ETC2_RGB"}, false},
             Case{"an Android phone with ETC2 RGB", RuntimePlatform::Android, 1024, {"ETC2_RGB"}, true},
             Case{"an Android phone without it", RuntimePlatform::Android, 1024, {"ASTC_4x4"}, false},
         }) {
        SCOPED_TRACE(c.name);
        platform::DeviceInfo info = before;
        info.platform = c.platform;
        info.memoryMB = c.memoryMB;
        info.textureFormats = c.formats;
        platform::Device::set(info);
        // EXPECT_EQ lets the loop go on after a mismatch, so the device is still restored below.
        EXPECT_EQ(SupportDevices::isSupportedDevice(), c.supported);
    }
    platform::Device::set(before);
}

class LegalTest : public StartupTest {
  protected:
    // On LinuxPlayer no texture format is asked for, so memoryMB alone decides which route the
    // legal step takes.
    InitLegal* makeLegal(int memoryMB) {
        platform::DeviceInfo info = previousDevice;
        info.platform = RuntimePlatform::LinuxPlayer;
        info.memoryMB = memoryMB;
        platform::Device::set(info);
        makeJoin();
        auto* legal = startup->addComponent<InitLegal>();
        // The reference has to be set before the frames run, since start() runs in them and a
        // supported device goes straight through to goToLogin, which reads it.
        legal->initLogin = join;
        frames(3);
        return legal;
    }
    MessageController* topMessage() {
        engine::GameObject* top = manager().getTopPopup();
        return top ? top->getComponent<MessageController>() : nullptr;
    }
};

TEST_F(LegalTest, ASupportedDeviceGoesStraightOn) {
    makeLegal(4096);
    EXPECT_EQ(join->currentState(), InitLoginAndDownload::state::RequestingNewContent);
    EXPECT_GE(LogTime::getLoadTime("loadTranslation"), 0.0);
}

TEST_F(LegalTest, AnUnsupportedDeviceAsksWithoutACrossAndMayGoOn) {
    // 512 is below 900, so the popup opens and the join is not called until a button is pressed.
    makeLegal(512);
    EXPECT_EQ(join->currentState(), InitLoginAndDownload::state::WaitingLegal);
    MessageController* popup = topMessage();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->crossButton->gameObject().activeSelf());
    popup->OptionsButton.at(0)->onClick.invoke();  // "button_ok"
    advance(0.5);
    EXPECT_EQ(join->currentState(), InitLoginAndDownload::state::RequestingNewContent);
    EXPECT_FALSE(world.engine.quitRequested());
}

TEST_F(LegalTest, LearningMoreOpensTheSupportPageAndQuits) {
    HMConfig::URL_SUPPORT_DEVICE = "https://support.example/devices";
    std::vector<std::string> opened;
    UiHooks::current().openUrl = [&](const std::string& url) { opened.push_back(url); };
    makeLegal(512);
    MessageController* popup = topMessage();
    ASSERT_TRUE(popup);
    popup->OptionsButton.at(1)->onClick.invoke();  // "button_learn_more"
    advance(0.5);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://support.example/devices"}));
    EXPECT_TRUE(world.engine.quitRequested());
    // This route never calls the join, which therefore still waits for the legal step.
    EXPECT_EQ(join->currentState(), InitLoginAndDownload::state::WaitingLegal);
}

}  // namespace
}  // namespace qm::testing
