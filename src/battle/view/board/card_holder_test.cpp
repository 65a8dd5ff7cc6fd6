/*
 * Checks a holder's cell size, index and transform under a scaled parent, then takes one holder
 * through an animated hide, a show and an immediate hide. Time is stepped by hand, so the width
 * can be read in the middle of the shrink.
 */
#include "battle/view/board/card_holder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_test_world.h"

namespace qm {
namespace {

class CardHolderTest : public ::testing::Test {
  protected:
    engine::testing::UiWorld world;
};

TEST_F(CardHolderTest, AHolderIsACardSizedCellUnderItsParent) {
    engine::GameObject* row = engine::GameObject::createUI("Row", world.canvas);
    // A scale other than 1 makes the reset visible: if it were missing, the holder would not end
    // at local scale 1.
    row->transform().setLocalScale({2.f, 2.f, 1.f});
    CardHolder* holder = CardHolder::createCardHolder(nullptr, 3, row);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject().name(), "CardHolder");
    EXPECT_EQ(holder->gameObject().parent(), row);
    EXPECT_EQ(holder->index, 3);
    EXPECT_EQ(holder->container.get(), &holder->gameObject());
    EXPECT_FLOAT_EQ(holder->layoutElement->preferredWidthValue, CardHolder::WIDTH);
    EXPECT_FLOAT_EQ(holder->layoutElement->preferredHeightValue, CardHolder::HEIGHT);
    EXPECT_EQ(holder->transform().localScale(), (engine::Vector3{1.f, 1.f, 1.f}));
    EXPECT_FLOAT_EQ(holder->transform().localPosition().z, 0.f);
}

TEST_F(CardHolderTest, HidingWithAnimationShrinksTheWidthInAQuarterSecondWithCircularEaseIn) {
    CardHolder* holder = CardHolder::createCardHolder(nullptr, 0, world.canvas);
    // A new holder's object is active from the start, so asking to show it changes nothing and
    // gives false.
    EXPECT_FALSE(holder->setVisible(true, false)) << "already shown";
    EXPECT_TRUE(holder->setVisible(false, true));
    EXPECT_TRUE(holder->gameObject().activeSelf()) << "it shrinks first";
    world.engine.step(0.0);
    // Half of the 0.25 s; the width expected below is 217 x 0.866, about 188.
    world.engine.step(0.125);
    // easeInCirc(0.5) = 1 - sqrt(0.75): 13.4 % of the way to 0.
    EXPECT_NEAR(holder->layoutElement->preferredWidthValue,
                CardHolder::WIDTH * std::sqrt(0.75f), 0.5f);
    // Brings the total to 0.255 s, just past the end of the shrink.
    world.engine.step(0.13);
    EXPECT_FALSE(holder->gameObject().activeSelf());
    EXPECT_FALSE(holder->setVisible(false, true)) << "already hidden";
    EXPECT_TRUE(holder->setVisible(true, false));
    // The shrink had taken the width to 0, so this proves that showing restores it.
    EXPECT_FLOAT_EQ(holder->layoutElement->preferredWidthValue, CardHolder::WIDTH);
    EXPECT_TRUE(holder->setVisible(false, false));
    EXPECT_FALSE(holder->gameObject().activeSelf()) << "at once without animation";
}

}  // namespace
}  // namespace qm
