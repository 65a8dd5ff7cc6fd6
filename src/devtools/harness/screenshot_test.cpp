// Captures: free names are found from the given number on, PNG and JPG come out as such, the
// main camera draws into the target for 0.1 s and gets the screen back, even when the file
// cannot be written, and names from outside never leave the capture folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "devtools/harness/screenshot.h"
#include "engine/log_capture.h"
#include "engine/render_texture.h"
#include "engine/screen.h"
#include "engine/test_support.h"
#include "platform/image_codec.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Runs captures in a test world whose clock moves only through advance(), so the 0.1 s wait can be
// observed step by step. capture() is the usual path: it saves, steps past the wait and returns
// the file and error given to the callback. The capture folder, render target, camera target and
// screen size are static state, so SetUp() and TearDown() put them in order around each test.
// Tests of the timing and of write errors call Screenshot directly instead.
class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep test programs running at the same time out of
        // each other's folders.
        folder = fs::temp_directory_path() /
                 ("qm_screenshot_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        Screenshot::reset();
        Screenshot::captureFolder = folder;
        // Set for each test because the size is static and the resize test leaves 40 by 30 behind.
        engine::Screen::setSize(64, 36);
    }
    void TearDown() override {
        Screenshot::reset();
        // reset() has just destroyed the shared target, so a camera still pointing to it after an
        // unfinished capture must be let go.
        engine::RenderTexture::setMainCameraTarget(nullptr);
        fs::remove_all(folder);
    }
    // The content "x" is no picture, so an overwritten file is easy to tell from an untouched one.
    void touch(const std::string& name) { std::ofstream(Screenshot::getPathToSave() / name) << "x"; }
    void advance(double seconds) {
        // The small tolerance keeps rounding in the sum from adding a step: 0.05 s gives 3 steps
        // of 1/60 s, and 0.2 s gives 12.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            world.engine.step(1.0 / 60);
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Saves and waits for the capture; the file written (empty when none) and the error.
    std::pair<fs::path, std::string> capture(const std::string& name, int pos, ImageEncode encode,
                                             int quality = 80) {
        std::pair<fs::path, std::string> result;
        bool done = false;
        // The callback refers to locals of this function, which works because the capture ends
        // inside the advance() below, twice as long as the wait. A refused name never calls it,
        // and done stays false.
        Screenshot::save(name, pos, encode, quality,
                         [&](const fs::path& file, const std::string& error) {
                             result = {file, error};
                             done = true;
                         });
        advance(0.2);
        EXPECT_TRUE(done) << name;
        return result;
    }

    engine::testing::TestWorld world;
    engine::LogCapture log;
    fs::path folder;
};

TEST_F(ScreenshotTest, TheFirstFreeNameFromThePositionOnIsWritten) {
    struct Case {
        const char* name;
        std::vector<std::string> present;
        int pos;
        ImageEncode encode;
        const char* written;
    };
    const Case cases[] = {
        {.name = "D and D2 taken: D3", .present = {"D.jpg", "D2.jpg"}, .pos = 1,
         .encode = ImageEncode::JPG, .written = "D3.jpg"},
        {.name = "nothing taken at 5: D5 directly", .present = {}, .pos = 5,
         .encode = ImageEncode::JPG, .written = "D5.jpg"},
        {.name = "a JPG of the name does not take the PNG", .present = {"D.jpg"}, .pos = 1,
         .encode = ImageEncode::PNG, .written = "D.png"},
        {.name = "position 0 counts as the bare name", .present = {}, .pos = 0,
         .encode = ImageEncode::PNG, .written = "D.png"},
        {.name = "a gap is filled", .present = {"D.png", "D3.png"}, .pos = 1,
         .encode = ImageEncode::PNG, .written = "D2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the folder; touch() or save() creates it again through
        // getPathToSave().
        fs::remove_all(folder);
        for (const auto& name : c.present)
            touch(name);
        const auto [file, error] = capture("D", c.pos, c.encode);
        EXPECT_EQ(error, "");
        EXPECT_EQ(file.filename().string(), c.written);
        EXPECT_TRUE(fs::exists(folder / c.written));
        for (const auto& name : c.present)
            EXPECT_EQ(read(folder / name), "x") << "never overwritten: " << name;
    }
}

TEST_F(ScreenshotTest, EachEncodingWritesItsOwnFormatOfTheScreensSize) {
    const auto [png, pngError] = capture("shot", 1, ImageEncode::PNG, 1);
    const auto [jpg, jpgError] = capture("shot", 1, ImageEncode::JPG, 80);
    ASSERT_EQ(pngError, "");
    ASSERT_EQ(jpgError, "");
    const std::string pngBytes = read(png), jpgBytes = read(jpg);
    // A PNG file has these three letters after its first byte, and a JPEG file begins with the
    // bytes FF D8.
    EXPECT_EQ(pngBytes.substr(1, 3), "PNG");
    EXPECT_EQ(jpgBytes.substr(0, 2), "\xFF\xD8");
    for (const std::string* bytes : {&pngBytes, &jpgBytes}) {
        const auto image = platform::decodeImage(*bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 64);
        EXPECT_EQ(image->height, 36);
    }
    // PNG ignores the quality: the same picture at another quality is the same file.
    const auto [again, againError] = capture("shot", 1, ImageEncode::PNG, 100);
    // The name shot.png is taken by now, so this capture went to shot2.png and two separate files
    // are compared.
    EXPECT_EQ(read(again), pngBytes);
    // JPG follows it.
    const auto [small, smallError] = capture("shot", 1, ImageEncode::JPG, 5);
    EXPECT_EQ(smallError, "");
    EXPECT_NE(read(small), jpgBytes);
}

TEST_F(ScreenshotTest, TheCameraDrawsIntoTheTargetForATenthOfASecondThenToTheScreen) {
    EXPECT_EQ(engine::RenderTexture::mainCameraTarget(), nullptr);
    bool done = false;
    Screenshot::save("timed", 1, ImageEncode::PNG, 80,
                     [&](const fs::path&, const std::string&) { done = true; });
    // The camera is redirected inside save() itself, before any frame has run.
    ASSERT_NE(engine::RenderTexture::mainCameraTarget(), nullptr);
    EXPECT_EQ(engine::RenderTexture::mainCameraTarget(), Screenshot::renderTexture());
    // Three steps reach 0.05 s, half of the wait; the six steps further down bring the total to
    // 0.15 s, past its end.
    advance(0.05);
    EXPECT_FALSE(done);
    EXPECT_NE(engine::RenderTexture::mainCameraTarget(), nullptr);
    advance(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(engine::RenderTexture::mainCameraTarget(), nullptr);
}

TEST_F(ScreenshotTest, AfterAResizeTheNextCaptureHasTheNewSize) {
    capture("size", 1, ImageEncode::PNG);
    // This pointer is good only until the next capture: after the resize targetForScreen()
    // replaces the texture, so the depth is read before that and the new width through
    // renderTexture() again.
    const engine::RenderTexture* first = Screenshot::renderTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->depth(), 16);
    engine::Screen::setSize(40, 30);
    const auto [file, error] = capture("size", 1, ImageEncode::PNG);
    ASSERT_EQ(error, "");
    const auto image = platform::decodeImage(read(file));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(image->height, 30);
    EXPECT_EQ(Screenshot::renderTexture()->width(), 40);
}

TEST_F(ScreenshotTest, WithoutARendererThePictureIsTheClearColour) {
    // The black picture is expected only while no reader is registered, so this is checked first.
    ASSERT_FALSE(engine::RenderTexture::hasReader());
    const auto [file, error] = capture("clear", 1, ImageEncode::PNG);
    const auto image = platform::decodeImage(read(file));
    ASSERT_TRUE(image);
    // Each pixel takes four values; the first three are summed and the fourth, the alpha, is left
    // out.
    for (std::size_t i = 0; i < image->rgba.size(); i += 4)
        ASSERT_EQ(image->rgba[i] + image->rgba[i + 1] + image->rgba[i + 2], 0) << "black at " << i;
}

TEST_F(ScreenshotTest, AnUnwritableFileLogsOneErrorAndTheCameraGetsTheScreenBack) {
    // A folder where the file should be: it cannot be opened for writing.
    fs::create_directories(Screenshot::getPathToSave() / "blocked.png");
    const auto error = Screenshot::dumpRenderTexture(world.engine, engine::RenderTexture(8, 8, 16),
                                                     folder / "blocked.png", ImageEncode::PNG, 80);
    EXPECT_NE(error.find("blocked.png"), std::string::npos) << error;

    // A fresh capture starts after the direct call above, so the count below covers startSave()
    // alone.
    engine::LogCapture errors;
    bool done = false;
    std::string reported;
    // save() would see that blocked.png exists and move on to blocked2.png, so the path is given
    // to startSave() directly to reach the failing write.
    Screenshot::startSave(folder / "blocked.png", ImageEncode::PNG, 80,
                          [&](const fs::path&, const std::string& e) {
                              done = true;
                              reported = e;
                          });
    advance(0.2);
    EXPECT_TRUE(done);
    EXPECT_NE(reported, "");
    EXPECT_EQ(engine::RenderTexture::mainCameraTarget(), nullptr);
    std::size_t lines = 0;
    for (const auto& line : errors.lines())
        lines += line.find("Screenshot not saved") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

TEST_F(ScreenshotTest, NamesFromOutsideStayInTheCaptureFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
    };
    // Only the separators change in "../../etc/passwd", as dots are allowed. "Ü" and "ï" take two
    // bytes each in UTF-8 and so become two underscores each.
    const Case cases[] = {
        {"Victory Popup", "Victory Popup"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"a\\b:c*d?e", "a_b_c_d_e"},
        {"Ünïcode", "__n__code"},
        {"Card-Name_1.0", "Card-Name_1.0"},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Screenshot::fileName(c.name), c.file);
    }
    EXPECT_FALSE(Screenshot::save("..", 1, ImageEncode::PNG, 80));
    EXPECT_TRUE(log.contains("Screenshot refused the name '..'"));
    // The refusal comes before startSave(), so the camera was never redirected.
    EXPECT_EQ(engine::RenderTexture::mainCameraTarget(), nullptr);
    // The name becomes ".._escape", an ordinary file name inside the folder; with the slash kept
    // it would have been written to the parent, which is checked last.
    const auto [file, error] = capture("../escape", 1, ImageEncode::PNG);
    EXPECT_EQ(file.parent_path(), folder);
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.png"));
}

}  // namespace
}  // namespace qm
