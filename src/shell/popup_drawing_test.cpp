#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/font_metrics.h"
#include "platform/data_folder.h"
#include "platform/image_codec.h"
#include "render/free_type_fonts.h"
#include "render/offscreen_renderer.h"
#include "render/testing/pixel_probe.h"
#include "shell/black_layer_popups.h"
#include "shell/message_controller.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

using render::testing::Rgb;

// Draws the yes-or-no popup from the sample asset set over the main menu's background and reads
// its picture back: the panel at the centre, the two buttons in their colours, the dimming
// layer over the background.
class PopupDrawing : public testing::ViewTest {
  protected:
    void SetUp() override {
        engine::FontMetrics::setStandard(&render::FreeTypeFonts::system());
        ViewTest::SetUp();
        useSampleCatalogue();
    }
    void TearDown() override {
        ViewTest::TearDown();
        engine::FontMetrics::setStandard(nullptr);
    }
};

TEST_F(PopupDrawing, TheYesOrNoPopupDrawsItsPanelButtonsAndDimmingLayer) {
    manager().showGlobalBackground(true);
    FactoryPopups::CreateYesOrNoPopup("Leave the battle?", "Your progress in it is lost.", [] {},
                                      [] {}, std::string("Leave"), std::string("Stay"));
    advance(0.5);
    ASSERT_NE(manager().getPopup(ViewType::YES_OR_NO), nullptr);
    ASSERT_TRUE(manager().blackLayerPopups->isShowing());

    std::filesystem::create_directories(platform::DataFolder::path());
    const auto file = platform::DataFolder::path() / "yes_or_no.png";
    ASSERT_EQ(render::renderToPng(world.engine, 960, 540, file), "");
    const std::string bytes = platform::DataFolder::readFile("yes_or_no.png").value_or("");
    const auto image = platform::decodeImage(bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 960);
    // Panel 900 x 480 at the centre of 1920 x 1080: (255..705, 150..390) at half size.
    const Rgb panel = render::testing::at(*image, 262, 385);
    EXPECT_TRUE(panel.near({50, 48, 60}, 3)) << panel;
    // The buttons (130 x 35) at -150 and +150 from the centre, 160 below it, read off their
    // captions: (340..470, 332..368) and (490..620, 332..368).
    const Rgb yes = render::testing::at(*image, 345, 340);
    const Rgb no = render::testing::at(*image, 495, 340);
    EXPECT_TRUE(yes.near({60, 110, 200}, 3)) << yes;
    EXPECT_TRUE(no.near({120, 120, 130}, 3)) << no;
    // Outside the panel: the background (70, 60, 120) under 60 % black.
    const Rgb dimmed = render::testing::at(*image, 10, 10);
    EXPECT_TRUE(dimmed.near({28, 24, 48}, 3)) << dimmed;
}

}  // namespace
}  // namespace qm
