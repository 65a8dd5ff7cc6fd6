/*
 * Sets one price tag by resource name and by currency type, checks text, picture and scale after
 * each call, then checks the click callback.
 */
#include "market/buying/buy_again.h"

#include <gtest/gtest.h>

#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_test_world.h"

namespace qm {
namespace {

std::shared_ptr<engine::Sprite> named(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

TEST(BuyAgainTest, TheCurrencyPicksThePictureAndGoldIsShownSmaller) {
    engine::testing::UiWorld world;
    auto* root = engine::UiFactory::object("BuyAgain", world.canvas);
    auto* tag = root->addComponent<BuyAgain>();
    tag->imageCurrency = engine::UiFactory::image("Currency", root);
    tag->cost = engine::UiFactory::text("Cost", root, "");
    tag->sprite = {named("gold"), named("silver")};
    tag->imageCurrency->setSprite(named("start"));
    // The cases share one tag and depend on their order: Shards keeps the silver picture of the
    // case before it, and emeralds keep gold's picture but bring the scale back from 0.8 to 1.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::string picture;
        float scale;
    } cases[] = {
        {"silver by name", [&] { tag->setCost("Silver", "5"); }, "silver", 1.f},
        {"another name keeps the picture", [&] { tag->setCost("Shards", "6"); }, "silver", 1.f},
        {"gold by currency at 0.8", [&] { tag->setCost(MonetizationType::Gold, "7"); }, "gold", 0.8f},
        {"emeralds keep the picture at full size", [&] { tag->setCost(MonetizationType::Emeralds, "8"); }, "gold", 1.f},
    };
    // The cases write 5, 6, 7 and 8 in turn, so the counter gives the expected text.
    int n = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(tag->cost->text(), std::to_string(n++));
        EXPECT_EQ(tag->imageCurrency->sprite()->name, c.picture);
        EXPECT_FLOAT_EQ(tag->imageCurrency->gameObject().transform().localScale().x, c.scale);
    }
    int clicks = 0;
    // With no callback set, a click must do nothing; the count of 1 comes from the second click.
    tag->onClick();
    tag->setClickCallback([&] { ++clicks; });
    tag->onClick();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qm
