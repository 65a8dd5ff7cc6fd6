/*
 * Checks that the collection view's header hook reaches the live HeaderController and tolerates
 * its absence. The fixture's set-up must have installed the hooks; the test creates a header,
 * switches its mode through the hook, then destroys it and calls the hook once more.
 */
#include "modes/mode_managers.h"

#include <gtest/gtest.h>

#include "collection/view/collection_view_hooks.h"
#include "engine/game_object.h"
#include "engine/test_support.h"
#include "modes/modes_test_fixture.h"
#include "shell/menus/header_controller.h"

namespace qm {
namespace {

class ModeManagersTest : public testing::ModesTest {
  protected:
    void TearDown() override {
        // The hook table is shared by the whole process, so changes must not reach the next test.
        CollectionViewHooks::restoreDefaults();
        ModesTest::TearDown();
    }
    engine::testing::TestWorld world;
};

TEST_F(ModeManagersTest, TheCollectionScreenSwitchesTheMenusHeaderBarsBackgroundMode) {
    HeaderController* header = world.engine.createObject("Header")->addComponent<HeaderController>();
    world.engine.step(0.1);
    ASSERT_EQ(HeaderController::instance.get(), header);
    const auto& set = CollectionViewHooks::current().setHeaderBackgroundMode;
    ASSERT_TRUE(set);
    struct Case {
        const char* name;
        bool on;
    };
    const Case cases[] = {{.name = "behind the screen", .on = true},
                          {.name = "back in front", .on = false},
                          {.name = "behind again", .on = true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set(c.on);
        EXPECT_EQ(header->backgroundMode, c.on);
    }
    engine::Object::destroy(&header->gameObject());
    // Lets the destruction take effect, so the last call finds no header instance.
    world.engine.step(0.1);
    set(false);  // without a header bar nothing is switched, and nothing breaks
}

}  // namespace
}  // namespace qm
