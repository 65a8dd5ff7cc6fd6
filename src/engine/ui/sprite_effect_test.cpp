/*
 * Checks the two ways an effect becomes visible to callers: as text in the tree dump and as a wash
 * derived from a material. The first test adds two effects to one image and toggles one of them,
 * so enabled and disabled states are seen on the same object. The second runs a table of property
 * names through materialOverlay.
 */
#include "engine/ui/sprite_effect.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

TEST(SpriteEffect, TheTreeDumpNamesEveryEnabledEffect) {
    testing::UiWorld world;
    Image* image = UiFactory::image("Card", world.canvas);
    EXPECT_EQ(TreeDump::line(world.engine, image->gameObject()).find("fx="), std::string::npos);
    auto* sepia = image->gameObject().addComponent<SpriteEffect>(SpriteEffect::Kind::SepiaTint);
    sepia->alpha = 0.5f;
    sepia->strength = 0.4f;
    auto* grey = image->gameObject().addComponent<SpriteEffect>(SpriteEffect::Kind::Greyscale);
    grey->setEnabled(false);
    const std::string line = TreeDump::line(world.engine, image->gameObject());
    EXPECT_NE(line.find(" fx=sepia(0.5,0.4)"), std::string::npos) << line;
    EXPECT_EQ(line.find("fx=grey"), std::string::npos) << "a disabled effect is left out";
    // The grey effect keeps its default alpha and strength, so both print as 1.
    grey->setEnabled(true);
    EXPECT_NE(TreeDump::line(world.engine, image->gameObject()).find(" fx=grey(1,1)"),
              std::string::npos);
}

TEST(SpriteEffect, MaterialsAskForAWashByName) {
    struct Case {
        const char* name;
        const char* property;
        float value;
        bool wash;
        float alpha;
    } cases[] = {
        {"a sepia strength", "_Sepia", 0.6f, true, 0.6f},
        {"a grey strength", "_Grey", 0.3f, true, 0.3f},
        {"another property", "_TintColor", 1.f, false, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Material material("M");
        material.setFloat(c.property, c.value);
        const auto wash = SpriteEffect::materialOverlay(material);
        ASSERT_EQ(wash.has_value(), c.wash);
        if (wash) {
            // materialOverlay passes alpha 1, so the wash's alpha equals the strength: 1 x 0.6 =
            // 0.6.
            EXPECT_FLOAT_EQ(wash->a, c.alpha);
        }
    }
}

}  // namespace
}  // namespace qm::engine
