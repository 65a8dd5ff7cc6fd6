/*
 * Builds a small tree of images with one excluded branch and checks the materials and the effect
 * object after enabling and again after disabling.
 */
#include "market/champions/champion_on_book_fx.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_test_world.h"

namespace qm {
namespace {

TEST(ChampionOnBookFXTest, EveryImageButExcludedSubtreesGetsTheMaterialAndGetsItBack) {
    engine::testing::UiWorld world;
    auto* entry = engine::UiFactory::image("Entry", world.canvas);
    auto* portrait = engine::UiFactory::image("Portrait", &entry->gameObject());
    // A grandchild of the entry, there to prove that the walk goes deeper than direct children.
    auto* deep = engine::UiFactory::image("Deep", &portrait->gameObject());
    auto* badge = engine::UiFactory::image("Badge", &entry->gameObject());
    auto* badgeIcon = engine::UiFactory::image("BadgeIcon", &badge->gameObject());
    auto* fx = entry->gameObject().addComponent<ChampionOnBookFX>();
    fx->_materialCraft = std::make_shared<engine::Material>("craft");
    fx->_normal = std::make_shared<engine::Material>("normal");
    fx->_fx = engine::UiFactory::object("Sparkles", &entry->gameObject());
    // Starts switched off so that the check after enableFX sees a real change.
    fx->_fx->setActive(false);
    // Lists the badge alone; its icon must be spared through its parent.
    fx->_exclude = {&badge->gameObject()};
    // A third material, different from both craft and normal, so an excluded image touched by
    // either walk would show it.
    const auto keep = std::make_shared<engine::Material>("own");
    badge->setMaterial(keep);
    badgeIcon->setMaterial(keep);

    fx->enableFX();
    EXPECT_TRUE(fx->_fx->activeSelf());
    for (auto* image : {entry, portrait, deep})
        EXPECT_EQ(image->material(), fx->_materialCraft) << image->gameObject().name();
    for (auto* image : {badge, badgeIcon})
        EXPECT_EQ(image->material(), keep) << image->gameObject().name();

    fx->disableFX();
    EXPECT_FALSE(fx->_fx->activeSelf());
    for (auto* image : {entry, portrait, deep})
        EXPECT_EQ(image->material(), fx->_normal) << image->gameObject().name();
    EXPECT_EQ(badgeIcon->material(), keep);
}

}  // namespace
}  // namespace qm
