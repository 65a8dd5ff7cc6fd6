// Card pictures: one file per card name in the export folder, JPG data only for ".jpg", the toast
// at the end even for no card; without a renderer the pictures are the clear colour.
#include "devtools/tools/save_cards_images.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "core/content/card.h"
#include "engine/game_object.h"
#include "engine/log_capture.h"
#include "engine/recorder.h"
#include "engine/test_support.h"
#include "shell/toast_text.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Runs exports in a temporary folder and records each outcome in `written`, in order, as a file
// name or as "error: " and the reason.
class SaveCardsImagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("qm_cards_export_" + std::to_string(getpid()));
        fs::remove_all(folder);
        SaveCardsImages::exportFolder = folder;
        tool = world.engine.createObject("SaveCardsImages")->addComponent<SaveCardsImages>();
        // Set before any export, this small texture is used in place of the default 512 x 720 one.
        tool->_renderTexture = std::make_unique<engine::RenderTexture>(20, 28, 16);
        tool->onWritten = [this](const fs::path& file, const std::string& error) {
            written.push_back(error.empty() ? file.filename().string() : "error: " + error);
        };
        tool->onFinished = [this] { finished = true; };
        world.engine.createObject("Toast")->addComponent<ToastText>();
    }
    void TearDown() override {
        // exportFolder is static and would otherwise still point here in later tests.
        SaveCardsImages::exportFolder.reset();
        fs::remove_all(folder);
    }
    static std::shared_ptr<Card> card(const std::string& name) {
        auto made = std::make_shared<Card>();
        made->name = name;
        return made;
    }
    void runToEnd() {
        // With `ready` unset a card waits for three frame ends, so the longest list here, four
        // cards, needs about 12 of the 30 steps. The limit turns a stuck export into a failed
        // check instead of an endless loop.
        for (int i = 0; i < 30 && !finished; ++i)
            world.engine.step(1.0 / 60);
    }
    static std::string head(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        // The buffer starts as zeros, so a missing or shorter file yields zeros that match no
        // expected signature.
        std::string bytes(4, '\0');
        in.read(bytes.data(), 4);
        return bytes;
    }
    std::string lastToast() const {
        const auto toasts = engine::Recorder::current().eventsNamed("toast");
        return toasts.empty() ? std::string() : toasts.back().payload;
    }

    engine::testing::TestWorld world;
    engine::LogCapture log;
    fs::path folder;
    SaveCardsImages* tool = nullptr;
    std::vector<std::string> written;
    bool finished = false;
};

TEST_F(SaveCardsImagesTest, AnEmptyListWritesNothingAndStillSaysWhere) {
    tool->exportAllCardsImages({}, "png");
    runToEnd();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(lastToast(), "exported cards to " + folder.string());
    // The folder must exist for this check: asking for the export path creates it, even when no
    // card follows.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SaveCardsImagesTest, TheExtensionChoosesTheDataOnlyForJpg) {
    struct Case {
        const char* ext;
        std::string magic;
    };
    // The JPG signature is compared over three bytes and the PNG one over four, hence the cut to
    // the length of `magic`. "bmp" keeps its extension but holds PNG data.
    const Case cases[] = {{"jpg", "\xFF\xD8\xFF"}, {"png", "\x89PNG"}, {"bmp", "\x89PNG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        // Without this reset runToEnd() would return at once in the second round, as the flag is
        // still set from the first.
        finished = false;
        written.clear();
        tool->exportAllCardsImages({card("Hoplite")}, c.ext);
        runToEnd();
        ASSERT_EQ(written, std::vector<std::string>{std::string("Hoplite.") + c.ext});
        EXPECT_EQ(head(folder / written.front()).substr(0, c.magic.size()), c.magic);
    }
}

// Slashes become underscores, so "../Out/side" stays one name inside the folder. Four cards are
// reported but only three files remain, because the second "Twin" overwrites the first.
TEST_F(SaveCardsImagesTest, OneNameOneFileAndNamesStayInTheFolder) {
    tool->exportAllCardsImages({card("Twin"), card("Twin"), card("../Out/side"), card("..")}, "png");
    runToEnd();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0], "Twin.png");
    EXPECT_EQ(written[1], "Twin.png");
    EXPECT_EQ(written[2], ".._Out_side.png");
    EXPECT_EQ(written[3], "...png") << "a name with its extension is a file name";
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 3u);
    EXPECT_FALSE(fs::exists(folder.parent_path() / "Out"));
}

}  // namespace
}  // namespace qm
