// The background browser wraps both ways.
#include "devtools/tools/test_backgrounds_controller.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/test_support.h"

namespace qm {
namespace {

TEST(TestBackgrounds, OnePictureShowsAndTheEndsWrap) {
    engine::testing::TestWorld world;
    engine::GameObject* root = world.engine.createObject("TestBackgrounds View");
    auto* browser = root->addComponent<TestBackgroundsController>();
    for (const char* name : {"A", "B", "C"})
        browser->_listImg.push_back(engine::GameObject::create(name, root));
    // This first step runs start(), which shows position 0, so A is expected before a click.
    world.engine.step(1.0 / 60);
    // Joins the names of the active pictures, so a second one left on would give "AB" instead of
    // "A" and fail.
    const auto shown = [&] {
        std::string out;
        for (const auto& picture : browser->_listImg)
            if (picture->activeSelf())
                out += picture->name();
        return out;
    };
    EXPECT_EQ(shown(), "A");
    // 0 - 1 is below 0, so the position becomes 3 - 1 = 2.
    browser->onClickBack();
    EXPECT_EQ(shown(), "C") << "back from the first shows the last";
    // 2 + 1 reaches the count of 3, so the position returns to 0.
    browser->onClickNext();
    EXPECT_EQ(shown(), "A") << "next from the last shows the first";
    browser->onClickNext();
    EXPECT_EQ(shown(), "B");
}

}  // namespace
}  // namespace qm
