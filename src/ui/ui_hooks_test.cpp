#include "ui/ui_hooks.h"

#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_world.h"

namespace qm {
namespace {

TEST(UiHooks, SpriteAddressesCutOnlyAThreeLetterExtension) {
    struct Case {
        const char* name;
        const char* address;
    };
    const Case cases[] = {{"ally_risen_skeleton.png", "ally_risen_skeleton"},
                          {"ally_risen_skeleton[main]", "ally_risen_skeleton[main]"},
                          {"a.b[main]", "a.b[main]"},
                          {"icon.jpeg", "icon.jpeg"},
                          {".png", ""},
                          {"a.b.c", "a.b.c"},
                          {"ab", "ab"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spriteAddress(c.name), c.address);
    }
}

TEST(UiHooks, DefaultSpriteHookWaitsTransparentAndWarnsOnNoName) {
    UiHooks::restoreDefaults();
    engine::testing::UiWorld world;
    engine::Image* image = world.box("Art", {100.f, 100.f}, {50.f, 50.f});
    engine::LogCapture log;
    UiHooks::current().setSprite("", image, {}, true);
    EXPECT_TRUE(log.contains("Sprite Name can't be empty"));
    EXPECT_EQ(image->color().a, 1.f) << "an empty name changes nothing";
    UiHooks::current().setCardSpriteNormal("ally_risen_skeleton.png", image, nullptr);
    const engine::Color c = image->color();
    EXPECT_EQ(c.r + c.g + c.b + c.a, 0.f) << "transparent until the sprite arrives";
    EXPECT_FALSE(UiHooks::current().autotestingWithoutVfx());
    EXPECT_EQ(UiHooks::current().instantiateTemplate("", nullptr), nullptr);
    EXPECT_EQ(UiHooks::current().instantiateTemplate("Unknown", nullptr), nullptr);
}

}  // namespace
}  // namespace qm
