/*
 * Checks where the device's values come from and where they go. The first two tests use a
 * TestDataFolder, so that device.json is read from a folder of the test's own; they compare the
 * machine's values with those after load(). The third works on a bare DeviceInfo. The last passes
 * one to the engine's screen and then follows resolution changes through engine steps.
 */
#include "platform/device_info.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log_capture.h"
#include "platform/test_data_folder.h"

namespace qm::platform {
namespace {

TEST(DeviceInfo, TheMachineGivesADesktopWithoutAnOnScreenKeyboard) {
    TestDataFolder data;
    const DeviceInfo info = Device::fromMachine();
    EXPECT_EQ(info.platform, RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(info.isMobile());
    EXPECT_FALSE(info.handheld);
    // Memory, system name and disk space depend on the computer running the test, so they are only
    // checked for being known, not for a value.
    EXPECT_GT(info.memoryMB, 0);
    EXPECT_TRUE(info.supportsTextureFormat("RGBA32"));
    // ETC2 is not in the machine's list, so finding it in the next test proves that the file's
    // list was used.
    EXPECT_FALSE(info.supportsTextureFormat("ETC2"));
    EXPECT_FALSE(info.operatingSystem.empty());
    EXPECT_GE(info.freeDiskMB, 0) << "the volume of the data folder, even before it exists";
    EXPECT_FALSE(info.onScreenKeyboard());
}

TEST(DeviceInfo, ADeviceFileOverridesAndABadOneKeepsTheDefaultsWithOneLine) {
    // One row per outcome: a full file that applies, text that doesn't parse, and a bad value from
    // each kind of check, down to a nested key and a list entry.
    const struct Case {
        const char* name;
        std::string file;
        std::string warning;  // empty: applied
    } cases[] = {
        {.name = "a phone", .file = R"({"platform": "Android", "handheld": true, "memoryMB": 1024,
            "textureFormats": ["ETC2", "ASTC"], "dpi": 320, "model": "Pixel", "os": "Android 14",
            "language": "French", "freeDiskMB": 57, "onScreenKeyboard": true,
            "screen": {"width": 1080, "height": 2400, "refreshRate": 90, "fullScreen": true},
            "resolutions": [[1080, 2400, 90]]})", .warning = ""},
        {.name = "not JSON", .file = "{ phone", .warning = "does not parse"},
        {.name = "an unknown platform", .file = R"({"platform": "Toaster"})", .warning = "bad \"platform\""},
        {.name = "memory of the wrong type", .file = R"({"memoryMB": "lots"})", .warning = "bad \"memoryMB\""},
        {.name = "a negative screen", .file = R"({"screen": {"width": -5}})", .warning = "bad \"screen.width\""},
        {.name = "a broken mode", .file = R"({"resolutions": [[1920]]})", .warning = "bad \"resolutions\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDataFolder data;
        // The file must be in place before load(), which reads it once. Each row has its own data
        // folder, so no file carries over to the next.
        ASSERT_TRUE(DataFolder::writeFile("device.json", c.file));
        // Starts capturing just before the load, so the counts below cover the load and not the
        // set-up.
        engine::LogCapture log;
        // Taken separately as the reference: after a bad file, load() has to return these same
        // values.
        const DeviceInfo machine = Device::fromMachine();
        const DeviceInfo info = Device::load();
        if (c.warning.empty()) {
            // A good file must load without any message.
            EXPECT_EQ(log.size(), 0u);
            EXPECT_TRUE(info.isMobile());
            EXPECT_TRUE(info.handheld);
            EXPECT_EQ(info.memoryMB, 1024);
            EXPECT_TRUE(info.supportsTextureFormat("ETC2"));
            EXPECT_EQ(info.language, "French");
            // This is the file's number; the free space measured on the volume must not win over
            // it.
            EXPECT_EQ(info.freeDiskMB, 57);
            // Needs both the wish in the file and a mobile platform, and the file gives both.
            EXPECT_TRUE(info.onScreenKeyboard());
            EXPECT_EQ(info.screen, (engine::Resolution{1080, 2400, 90}));
            EXPECT_FLOAT_EQ(info.dpi, 320.f);
        } else {
            // ASSERT, because the next line reads the first entry and must not run on an empty
            // log.
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log.lines()[0].find(c.warning), std::string::npos) << log.lines()[0];
            // These three fields are ones that the bad rows try to change, so a value applied in
            // part would show here.
            EXPECT_EQ(info.platform, machine.platform);
            EXPECT_EQ(info.memoryMB, machine.memoryMB);
            EXPECT_EQ(info.screen, machine.screen);
        }
    }
}

TEST(DeviceInfo, ADesktopNeverShowsAnOnScreenKeyboard) {
    DeviceInfo info;
    // The wish alone is not enough on the default desktop platform; changing only the platform
    // below turns the answer round.
    info.onScreenKeyboardWanted = true;
    EXPECT_FALSE(info.onScreenKeyboard());
    info.platform = RuntimePlatform::IPhonePlayer;
    EXPECT_TRUE(info.onScreenKeyboard());
}

TEST(DeviceInfo, TheScreenTakesTheDevicesValuesAndResolutionsChangeAtTheNextInputStep) {
    engine::Engine engine;
    // Time then moves only through step(), so the test decides when a pending change may take
    // effect.
    engine.useManualClock();
    DeviceInfo info;
    // The size, refresh rate and dpi all differ from the defaults of 1920 x 1080 at 60 and 96 dpi,
    // so a value that wasn't passed on would show.
    info.screen = {1600, 900, 75};
    info.dpi = 140.f;
    info.resolutions = {{1280, 720, 75}, {1600, 900, 75}};
    Device::applyToScreen(info, engine.screen());
    // Already true before any step, because applyToScreen() applies its own request at once.
    EXPECT_EQ(engine::Screen::currentResolution(), (engine::Resolution{1600, 900, 75}));
    EXPECT_EQ(engine::Screen::resolutions().size(), 2u);
    EXPECT_FLOAT_EQ(engine::Screen::dpi(), 140.f);

    // An ordinary change, by contrast, is only noted: the width stays 1600 until the step below
    // makes it 1280.
    engine::Screen::setResolution(1280, 720, false);
    EXPECT_EQ(engine::Screen::width(), 1600) << "not at once";
    engine.step(1.0 / 60);
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_FALSE(engine::Screen::fullScreen());
    // The mode alone follows the same rule and waits for a step too.
    engine::Screen::setFullScreen(true);
    EXPECT_FALSE(engine::Screen::fullScreen());
    engine.step(1.0 / 60);
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::Screen::width(), 1280) << "the mode changes, the size stays";
    EXPECT_EQ(engine::Recorder::current().count("resolution set"), 1u);

    engine::Screen::setSleepTimeout(engine::Screen::kNeverSleep);
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    engine::Application::setTargetFrameRate(30);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    // Zero is stored as -1, so after the 30 set above this also shows that a fixed rate can be
    // taken back.
    engine::Application::setTargetFrameRate(0);
    EXPECT_EQ(engine::Application::targetFrameRate(), -1) << "0 or less: the platform's pace";
}

}  // namespace
}  // namespace qm::platform
