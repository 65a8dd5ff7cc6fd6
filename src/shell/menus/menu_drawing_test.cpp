#include <gtest/gtest.h>

#include <filesystem>

#include "core/services/data_store.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "engine/text/font_metrics.h"
#include "platform/data_folder.h"
#include "platform/image_codec.h"
#include "render/free_type_fonts.h"
#include "render/offscreen_renderer.h"
#include "render/testing/pixel_probe.h"
#include "shell/menus/menu_services.h"
#include "shell/menus/menus_test_fixture.h"

namespace qm {
namespace {

using render::testing::Rgb;

// Draws the main menu with its header, then the settings popup over it, from our templates, and
// reads the pictures back at half size.
class MenuDrawing : public testing::MenusTest {
  protected:
    void SetUp() override {
        engine::FontMetrics::setStandard(&render::FreeTypeFonts::system());
        MenusTest::SetUp();
        auto status = std::make_shared<UserLoginStatus>();
        status->userResources = std::make_shared<UserResources>();
        status->userResources->resources = {{"Gold", 1250}, {"Emeralds", 40}};
        DataStore::session().UpdateOrAddData(status);
        MenuServices::install();
        useRegistryTemplates();
        MenuServices::addHeader(*menus);
    }
    void TearDown() override {
        MenuServices::uninstall();
        MenusTest::TearDown();
        engine::FontMetrics::setStandard(nullptr);
    }
    platform::DecodedImage shot(const std::string& name) {
        std::filesystem::create_directories(platform::DataFolder::path());
        const auto file = platform::DataFolder::path() / name;
        EXPECT_EQ(render::renderToPng(world.engine, 960, 540, file), "");
        auto image = platform::decodeImage(platform::DataFolder::readFile(name).value_or(""));
        EXPECT_TRUE(image);
        return image ? *image : platform::DecodedImage{};
    }
};

TEST_F(MenuDrawing, TheMainMenuItsHeaderAndTheSettings) {
    open(ViewType::MAIN);
    advance(0.5);
    const auto menu = shot("main_menu.png");
    ASSERT_EQ(menu.width, 960);
    // The map fills the screen (70, 60, 120); the header's bar runs along the top 45 pixels.
    EXPECT_TRUE(render::testing::at(menu, 20, 300).near({70, 60, 120}, 3))
        << render::testing::at(menu, 20, 300);
    EXPECT_FALSE(render::testing::at(menu, 20, 10).near({70, 60, 120}, 10))
        << "the header covers the top";
    // The market button: 260 x 70 at the top of the block right of the centre.
    const Rgb market = render::testing::at(menu, 720, 283);
    EXPECT_TRUE(market.near({60, 110, 200}, 3)) << market;

    open(ViewType::SETTINGS, false, 30);
    const auto settings = shot("settings.png");
    // The panel (1400 x 900 at the centre) over the dimmed menu.
    const Rgb panel = render::testing::at(settings, 140, 60);
    EXPECT_TRUE(panel.near({50, 48, 60}, 3)) << panel;
}

}  // namespace
}  // namespace qm
