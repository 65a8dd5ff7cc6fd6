// Scroll views: normalised positions, inertia and value-changed events.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

using testing::UiWorld;

// A view of 100 x 100 with content 300 high, which leaves 200 hidden. The members depend on their
// order: each of the first three is built from the one before. The step in the constructor lets
// the first late update record its starting state, so the tests count only their own changes.
struct ScrollTest : ::testing::Test {
    UiWorld w;
    ScrollRect* scroll = UiFactory::scrollView("List", w.canvas, {100, 100});
    RectTransform& content = *scroll->content->rectTransform();
    int changes = 0;

    ScrollTest() {
        content.setSizeDelta({0, 300});
        scroll->onValueChanged.addListener([this](Vector2) { ++changes; });
        w.driver.step();
    }
};

TEST_F(ScrollTest, NormalisedPositionsRunFromTheBottomToTheTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
    scroll->setVerticalNormalizedPosition(0.25f);
    // Value 1 is the top at position 0, so 0.25 sits at (1 - 0.25) x 200.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 150.f) << "three quarters of the 200 hidden";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    scroll->setVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 200.f);
}

TEST_F(ScrollTest, ContentThatFitsReadsZeroAndStays) {
    // bounds() widens the 80 to the view's 100, which leaves nothing hidden to scroll through.
    content.setSizeDelta({0, 80});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0.f);
}

TEST_F(ScrollTest, VelocityDecaysByTheRatePerSecond) {
    // The glide covers about 333, more than the 200 hidden; the other movement types would pull it
    // back.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->setVelocity({0.f, 1000.f});
    w.driver.step(4);
    EXPECT_NEAR(scroll->velocity().y, 135.f, 0.01f);
    // Each frame moves by the velocity it decayed to: 1000 x 0.135^(k/4) x 0.25 for k = 1..4.
    float expected = 0.f;
    for (int k = 1; k <= 4; ++k)
        expected += 1000.f * std::pow(0.135f, 0.25f * static_cast<float>(k)) * 0.25f;
    EXPECT_NEAR(content.anchoredPosition().y, expected, 0.05f);
    EXPECT_EQ(changes, 4) << "once per moving frame";
    w.driver.step();
    EXPECT_EQ(changes, 5);
    scroll->stopMovement();
    w.driver.step(2);
    EXPECT_EQ(changes, 5) << "no event while still";
}

TEST_F(ScrollTest, ElasticContentSpringsBackInBounds) {
    content.setAnchoredPosition({0.f, -50.f});
    // The content's top starts 50 below the view's, and the steps last far longer than the 0.1 s
    // spring. The velocity reaches exactly zero through the cut-off or the snap.
    w.driver.step(20);
    EXPECT_NEAR(content.anchoredPosition().y, 0.f, 0.5f);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.f);
}

TEST_F(ScrollTest, DraggingMovesTheContentWithThePointer) {
    // With inertia the content could glide on after the release and miss the exact 60.
    scroll->inertia = false;
    const Vector2 centre = *w.driver.centreOf("Canvas/List");
    w.driver.drag(centre, {centre.x, centre.y + 60.f}, 3);
    EXPECT_NEAR(content.anchoredPosition().y, 60.f, 1e-3f);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollTest, TheWheelScrollsBySensitivity) {
    scroll->scrollSensitivity = 20.f;
    w.driver.moveTo(*w.driver.centreOf("Canvas/List"));
    // The handler flips the wheel's sign: -2 becomes +2, times 20 is 40, well inside the 200
    // hidden.
    w.driver.wheel(-2.f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 40.f) << "down two notches shows what is below";
}

}  // namespace
}  // namespace qm::engine
