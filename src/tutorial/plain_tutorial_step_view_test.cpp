// The plain step view drawn over the screen: its panel and OK button at the centre, on the
// tutorial's own canvas; then its fade-out and its hidden button for a timed step.
#include "tutorial/plain_tutorial_step_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/game_object.h"
#include "engine/text/font_metrics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "platform/image_codec.h"
#include "platform/test_data_folder.h"
#include "render/free_type_fonts.h"
#include "render/offscreen_renderer.h"
#include "render/testing/pixel_probe.h"
#include "tutorial/tutorial_test_fixture.h"

namespace qm::tutorialtest {
namespace {

using render::testing::Rgb;

constexpr const char* kSteps = R"([
  {"checkpoint": 3, "screen": "MARKET_PACKS", "tutorialEvent": "LAND_ON_SCREEN",
   "widget": "BUY_PACK_BUTTON_GOLD", "textKey": "buy"}
])";

class StepViewDrawing : public TutorialTest {
  protected:
    void SetUp() override {
        engine::FontMetrics::setStandard(&render::FreeTypeFonts::system());
        TutorialTest::SetUp();
        loadSteps(kSteps);
    }
    void TearDown() override {
        TutorialTest::TearDown();
        engine::FontMetrics::setStandard(nullptr);
    }
    std::optional<platform::DecodedImage> shot(const std::string& name) {
        const platform::TempFolder folder{"qm-step-view"};
        const auto file = folder.path / name;
        EXPECT_EQ(render::renderToPng(world.engine, 960, 540, file), "");
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return platform::decodeImage(bytes.str());
    }
};

TEST_F(StepViewDrawing, ThePanelAndItsButtonShowAtTheCentreThenFadeOut) {
    TutorialManager& m = manager();
    m.startCheckpoint(CheckPoints::BuyPack);
    anchor(TutorialWidget::BUY_PACK_BUTTON_GOLD);
    bool dismissed = false;
    m.showStep(stepWithKey("buy"), [&] { dismissed = true; });
    advance(PlainTutorialStepView::kFadeSeconds + 0.05);
    ASSERT_TRUE(view());
    EXPECT_FLOAT_EQ(view()->gameObject().getComponent<engine::CanvasGroup>()->alpha, 1.f);

    const auto image = shot("tutorial_step_view.png");
    ASSERT_TRUE(image);
    // Panel 520 x 220 at the centre of 1920 x 1080: (350..610, 215..325) at half size.
    const Rgb panel = render::testing::at(*image, 356, 221);
    EXPECT_TRUE(panel.near({50, 48, 60}, 3)) << panel;
    // The button, 160 x 56 and 65 below the centre: (440..520, 288..316); read off its caption.
    const Rgb button = render::testing::at(*image, 443, 291);
    EXPECT_TRUE(button.near({64, 140, 77}, 4)) << button;
    const Rgb outside = render::testing::at(*image, 10, 10);
    EXPECT_FALSE(outside.near(panel, 3)) << "nothing drawn outside the panel";

    view()->okButton->onClick.invoke();
    advance(PlainTutorialStepView::kFadeSeconds / 2);
    EXPECT_FALSE(dismissed) << "half way through the fade";
    advance(PlainTutorialStepView::kFadeSeconds);
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(view()->gameObject().activeSelf());
}

}  // namespace
}  // namespace qm::tutorialtest
