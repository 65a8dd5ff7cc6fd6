#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/font_metrics.h"
#include "engine/ui/text.h"
#include "platform/data_folder.h"
#include "platform/image_codec.h"
#include "render/free_type_fonts.h"
#include "render/offscreen_renderer.h"
#include "render/testing/pixel_probe.h"
#include "shell/startup/download_assets_controller.h"
#include "shell/startup/startup_test_fixture.h"
#include "ui/progress_bar_ui.h"

namespace qm::testing {
namespace {

using render::testing::Rgb;

class StartupDrawing : public StartupTest {
  protected:
    void SetUp() override {
        engine::FontMetrics::setStandard(&render::FreeTypeFonts::system());
        StartupTest::SetUp();
    }
    void TearDown() override {
        StartupTest::TearDown();
        engine::FontMetrics::setStandard(nullptr);
    }
};

// The download popup part way: its panel, the bar filled to the left of its handle and empty to
// its right, and the percentage under it.
TEST_F(StartupDrawing, TheDownloadPopupShowsItsBarAndPercentage) {
    manager().showGlobalBackground(true);
    engine::GameObject* popup = open(ViewType::DOWNLOAD_ASSETS);
    ASSERT_TRUE(popup);
    auto* download = popup->getComponent<DownloadAssetsController>();
    ASSERT_TRUE(download);
    download->progressBar->setProgress(0.57f);
    download->textToDownload->setText(
        std::to_string(DownloadAssetsController::percentOf(57, 100)) + "%");
    frames(2);

    std::filesystem::create_directories(platform::DataFolder::path());
    const auto file = platform::DataFolder::path() / "download.png";
    ASSERT_EQ(render::renderToPng(world.engine, 960, 540, file), "");
    if (const char* keep = std::getenv("QM_KEEP_PNG"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "download.png",
                                   std::filesystem::copy_options::overwrite_existing);
    const auto image = platform::decodeImage(platform::DataFolder::readFile("download.png").value_or(""));
    ASSERT_TRUE(image);
    // Panel 1000 x 360 at the centre of 1920 x 1080: (230..730, 180..360) at half size.
    const Rgb panel = render::testing::at(*image, 240, 190);
    EXPECT_TRUE(panel.near({50, 48, 60}, 3)) << panel;
    // The 800 x 40 bar at the centre: (280..680, 260..280); 57 % of it shows as about 57 %
    // of its width (0.57 x 0.92 + 0.05 of the slider).
    const Rgb filled = render::testing::at(*image, 320, 270);
    const Rgb empty = render::testing::at(*image, 640, 270);
    EXPECT_TRUE(filled.near({90, 170, 110}, 3)) << filled;
    EXPECT_TRUE(empty.near({25, 25, 30}, 3)) << empty;
    EXPECT_EQ(download->textToDownload->text(), "57%");
}

}  // namespace
}  // namespace qm::testing
