// The snapping carousel: snap points, glides, flicks, drawing order at the edges and its logs.
#include "ui/scroll/carousel_scroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_world.h"
#include "ui/scroll/scroll_item.h"
#include "ui/scroll/scroll_view_builder.h"

namespace qm {
namespace {

using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;

struct CarouselTest : ::testing::Test {
    engine::testing::UiWorld w;
    engine::UiDriver driver{w.engine, 0.05};
    CarouselParts parts;
    std::vector<GameObject*> items;
    std::vector<std::string> snaps;
    int startedMoving = 0;

    // Items of 100 x 100 in a 300-wide panel: with automatic paddings of 100 the strip is
    // 100 + 5 x 100 + 100 = 700 wide, 400 of it hidden, one item every 100 px (0.25).
    void build(int n, Vector2 panel = {300.f, 150.f}, float itemWidth = 100.f) {
        for (int i = 0; i < n; ++i)
            items.push_back(&UiFactory::image("Item " + std::to_string(i), w.canvas,
                                              engine::Color::white(), {itemWidth, 100.f})
                                 ->gameObject());
        parts = buildCarousel("Panel", w.canvas, panel, items);
        carousel().OnSnapEvent.addListener(
            [this](engine::RectTransform* r) { snaps.push_back(r->gameObject().name()); });
        carousel().OnStartMovingEvent.addListener([this] { ++startedMoving; });
        // The first frame lets the carousel initialise, which announces item 0. Clearing the list
        // afterwards leaves the tests with the announcements they cause themselves.
        driver.step();
        snaps.clear();
    }
    // The accessors dereference parts, so build has to run first.
    CarouselScroll& carousel() { return *parts.carousel; }
    engine::ScrollRect& scroll() { return *parts.scroll; }
    float position() { return scroll().horizontalNormalizedPosition(); }
    // Plays a whole gesture without running a frame. The position comes first so that onDrag
    // records the item there as the starting one, which makes a flick possible; the velocity is
    // set before onEndDrag, which reads it.
    void release(float at, Vector2 velocity = {}) {
        scroll().setHorizontalNormalizedPosition(at);
        carousel().onDrag();
        scroll().setVelocity(velocity);
        carousel().onEndDrag();
    }
};

TEST_F(CarouselTest, FiveItemsGiveQuarterPointsAndASnapDeltaOfAFiftieth) {
    build(5);
    ASSERT_TRUE(carousel().initialized());
    // Multiples of 0.25 are exact in binary, so the points can be compared for equality.
    EXPECT_EQ(carousel().points(), (std::vector<float>{0.f, 0.25f, 0.5f, 0.75f, 1.f}));
    EXPECT_FLOAT_EQ(carousel().snapDelta(), 0.008f) << "(1 / 5) / 25";
    EXPECT_FLOAT_EQ(scroll().content->rectTransform()->rect().width, 700.f);
    // Half the strip width of 700.
    EXPECT_FLOAT_EQ(carousel().initialPosition(), 350.f);
}

TEST_F(CarouselTest, OneItemHasTheSinglePointZeroAndRestsThere) {
    build(1);
    ASSERT_TRUE(carousel().initialized());
    EXPECT_EQ(carousel().points(), std::vector<float>{0.f});
    // 1 / 1 / 25: the tolerance depends on the item count, not on the step, which is 0 here.
    EXPECT_FLOAT_EQ(carousel().snapDelta(), 0.04f);
    // The target equals the position, so the first frame already finds the distance within
    // tolerance, ends the glide and announces the item.
    release(0.f);
    driver.step(3);
    EXPECT_FALSE(carousel().lerpH());
    EXPECT_EQ(snaps, std::vector<std::string>{"Item 0"});
    EXPECT_FLOAT_EQ(position(), 0.f);
}

// Needs no world, because FindNearest is static and depends on nothing but its arguments. The tie
// at 0.375 is a true one: it and both neighbours are exact in binary, each 0.125 away.
TEST(CarouselFindNearest, TiesGoToTheLowerIndex) {
    const std::vector<float> points{0.f, 0.25f, 0.5f, 0.75f, 1.f};
    struct Case {
        const char* name;
        float position;
        int expected;
    };
    for (const Case& c : {
             Case{.name = "below the first", .position = -0.3f, .expected = 0},
             Case{.name = "0.37 is nearer 0.25", .position = 0.37f, .expected = 1},
             Case{.name = "a tie goes down", .position = 0.375f, .expected = 1},
             Case{.name = "just past the tie", .position = 0.3751f, .expected = 2},
             Case{.name = "beyond the last", .position = 1.4f, .expected = 4},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CarouselScroll::FindNearest(c.position, points), c.expected);
    }
    EXPECT_EQ(CarouselScroll::FindNearest(0.5f, {}), 0) << "no points";
}

TEST_F(CarouselTest, AReleaseGlidesByTheSnapSpeedAndStopsExactlyOnTheItem) {
    build(5);
    engine::LogCapture log;
    release(0.37f);
    EXPECT_TRUE(log.contains("termino dragar "));
    EXPECT_TRUE(carousel().lerpH());
    EXPECT_FLOAT_EQ(carousel().targetH(), 0.25f);
    // Lerp by 10 x 0.05 = half the way each frame: 0.31, 0.28, 0.265; then 0.2575 is within
    // 0.008 of 0.25 and the glide ends there exactly.
    std::vector<float> seen;
    for (int frame = 0; frame < 4; ++frame) {
        driver.step();
        seen.push_back(position());
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 0.31f, 1e-4f);
    EXPECT_NEAR(seen[1], 0.28f, 1e-4f);
    EXPECT_NEAR(seen[2], 0.265f, 1e-4f);
    // Compared more tightly than the frames before, since the last step writes the target itself
    // and not an interpolated value.
    EXPECT_FLOAT_EQ(seen[3], 0.25f);
    EXPECT_FALSE(carousel().lerpH());
    EXPECT_EQ(snaps, std::vector<std::string>{"Item 1"});
    // With the flag cleared, further frames skip the glide block and cannot announce again.
    driver.step(3);
    EXPECT_EQ(snaps.size(), 1u) << "announced once";
    EXPECT_EQ(carousel().GetCentered(), items[1]->rectTransform());
}

TEST_F(CarouselTest, AGlideEndingDuringADragAnnouncesNothing) {
    build(5);
    release(0.37f);
    // Three frames bring the view to 0.265, one step short of arriving.
    driver.step(3);
    carousel().onDrag();
    EXPECT_FALSE(carousel().lerpH()) << "a drag stops the glide";
    // Started while the drag is still on: the next frame reaches 0.2575 and ends the glide, but
    // the dragging flag holds the announcement back.
    carousel().LerpToNormalizedPosition(1);
    driver.step(3);
    EXPECT_FALSE(carousel().lerpH());
    EXPECT_TRUE(snaps.empty());
}

TEST_F(CarouselTest, ADragThatNeverEndsLeavesItUsable) {
    build(5);
    carousel().onDrag();
    carousel().FocusOnItem(2);
    // The distance of 0.5 halves each frame and drops below 0.008 on the sixth (0.0078), so 30
    // frames leave ample room.
    driver.step(30);
    EXPECT_FALSE(carousel().lerpH());
    EXPECT_FLOAT_EQ(position(), 0.5f) << "the glide still runs";
    EXPECT_TRUE(snaps.empty()) << "but says nothing while dragged";
    EXPECT_EQ(carousel().GetCentered(), nullptr);
    // Releasing starts a new glide to the nearest point, where the view already is; it ends at
    // once and now announces item 2.
    carousel().onEndDrag();
    driver.step(30);
    EXPECT_EQ(snaps, std::vector<std::string>{"Item 2"});
}

TEST_F(CarouselTest, ASnapSpeedOfZeroNeverArrives) {
    build(5);
    // The interpolation factor becomes 0, so the distance stays at 0.12, far outside the
    // tolerance, and the glide flag remains set.
    carousel().snapSpeed = 0.f;
    release(0.37f);
    driver.step(60);
    EXPECT_TRUE(carousel().lerpH());
    EXPECT_NEAR(position(), 0.37f, 1e-4f);
    EXPECT_TRUE(snaps.empty());
    EXPECT_EQ(carousel().GetCentered(), nullptr) << "nothing is centred while gliding";
}

TEST_F(CarouselTest, AFlickMovesToTheNeighbourClampedToTheEnds) {
    struct Case {
        const char* name;
        float start;
        float velocityX;
        float target;
    };
    build(5);
    // Low enough that even a speed of 0.5 passes the cut-off (0.25 against 0.01 when squared).
    // That case therefore tests the direction rule: 0.5 is neither below 0 nor above 1.
    carousel().inertiaCutoffMagnitude = 0.1f;
    for (const Case& c : {
             Case{.name = "to the left: the next item", .start = 0.5f, .velocityX = -100.f, .target = 0.75f},
             Case{.name = "to the right: the previous item", .start = 0.5f, .velocityX = 100.f, .target = 0.25f},
             Case{.name = "between 0 and 1 it stays", .start = 0.5f, .velocityX = 0.5f, .target = 0.5f},
             Case{.name = "at the last item it stays", .start = 1.f, .velocityX = -100.f, .target = 1.f},
             Case{.name = "at the first item it stays", .start = 0.f, .velocityX = 100.f, .target = 0.f},
         }) {
        SCOPED_TRACE(c.name);
        release(c.start, {c.velocityX, 0.f});
        // Read before any frame runs, so the target is the one chosen at release and not one
        // re-taken by UpdateCarousel.
        EXPECT_FLOAT_EQ(carousel().targetH(), c.target);
    }
    // 100 squared is below 500 squared, so the release goes back to the nearest point.
    carousel().inertiaCutoffMagnitude = 500.f;
    release(0.5f, {-100.f, 0.f});
    EXPECT_FLOAT_EQ(carousel().targetH(), 0.5f) << "slower than the cut-off";
}

TEST_F(CarouselTest, AFastViewReTargetsEveryFrameUntilItSlowsDown) {
    build(5);
    // Rules out the flick step, so the extra events come from re-targeting alone.
    carousel().inertiaCutoffMagnitude = 1e6f;
    release(0.37f);
    // Taken after the release, which raises the event itself, both for the drag and for the glide.
    const int before = startedMoving;
    scroll().setVelocity({-400.f, 0.f});
    driver.step();
    EXPECT_EQ(startedMoving, before + 1);
    driver.step();
    EXPECT_EQ(startedMoving, before + 2) << "re-taken again while above 60";
    // 400 x 0.135^t falls below 60 after about 0.95 s; the glide then settles on a point.
    driver.step(60);
    EXPECT_FALSE(carousel().lerpH());
    ASSERT_EQ(snaps.size(), 1u);
    const float p = position();
    // Rounding p x 4 and dividing by 4 gives the nearest quarter, the spacing of the snap points;
    // which one is reached is left open.
    EXPECT_TRUE(std::abs(p - std::round(p * 4.f) / 4.f) < 1e-5f) << p;
}

TEST_F(CarouselTest, ARealDragEndsOnASnapPoint) {
    build(5);
    engine::LogCapture log;
    // Goes through the input driver, so it also covers the handlers that setup registers on the
    // panel, which the other tests bypass by calling onDrag and onEndDrag directly.
    driver.drag({960.f + 100.f, 540.f}, {960.f - 60.f, 540.f}, 6);
    EXPECT_TRUE(log.contains("termino dragar "));
    driver.step(80);
    EXPECT_FALSE(carousel().lerpH());
    ASSERT_FALSE(snaps.empty());
    // The speed left at release can carry the view further, so the test just excludes the starting
    // item instead of naming the final one.
    EXPECT_NE(snaps.back(), "Item 0") << "dragged left by 160 px, past half an item";
    const float p = position();
    EXPECT_TRUE(std::abs(p - std::round(p * 4.f) / 4.f) < 1e-5f) << p;
}

TEST_F(CarouselTest, NormalLayoutPlacesItemsFromTheStripOffset) {
    build(5);
    // Half of the 400 hidden pixels gives the offset of -200.
    scroll().setHorizontalNormalizedPosition(0.5f);
    driver.step();
    // Offset -200: item k at -200 + 100 k from the panel's centre.
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(items[static_cast<std::size_t>(k)]->transform().localPosition().x,
                        -200.f + 100.f * static_cast<float>(k));
    }
}

TEST_F(CarouselTest, ClampScaledStacksItemsAtTheEdgesRoundingHalvesToEven) {
    build(5);
    carousel().scrollType = CarouselScroll::ScrollType::ClampScaled;
    auto& strip = *scroll().content->rectTransform();
    // Moves the strip directly, since the layout reads its offset from the anchored position. The
    // 1.5 px puts items 0 and 1 exactly on halves.
    strip.setAnchoredPosition({carousel().initialPosition() - 1.5f, 0.f});
    driver.step();
    // Offset -1.5: item 0 at -1.5 -> -2, item 1 at 98.5 -> 98 (even), the rest stop at the
    // right edge, 150 - 50 = 100.
    std::vector<float> xs;
    for (GameObject* item : items)
        xs.push_back(item->transform().localPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{-2.f, 98.f, 100.f, 100.f, 100.f}));
    // At the far end item 0 would sit at -400; the clamp stops it at -150 + 50 = -100.
    strip.setAnchoredPosition({carousel().initialPosition() - 400.f, 0.f});
    driver.step();
    EXPECT_FLOAT_EQ(items[0]->transform().localPosition().x, -100.f) << "the left edge";
}

TEST_F(CarouselTest, AnErrorInTheClampedLayoutCostsOnlyThatFramesLayout) {
    build(5);
    carousel().scrollType = CarouselScroll::ScrollType::ClampScaled;
    // The layout throws on reaching index 3, after items 0 to 2 have been placed. UpdateCarousel
    // catches it and takes the glide's item from the nearest snap point instead.
    engine::Object::destroy(items[3]);
    driver.step();
    // Every pass now breaks at the destroyed item, before item 4 is placed.
    const float lastX = items[4]->transform().localPosition().x;
    carousel().SetCenteredLerp(items[1]->rectTransform());
    // The cap turns a stuck glide into a failed expectation instead of an endless loop. From 0 to
    // 0.25 five halvings are enough: 0.25 / 32 = 0.0078.
    for (int i = 0; i < 20 && carousel().lerpH(); ++i)
        driver.step();
    EXPECT_FALSE(carousel().lerpH()) << "the glide still ran";
    EXPECT_FLOAT_EQ(position(), 0.25f);
    EXPECT_EQ(snaps, std::vector<std::string>{"Item 1"});
    // Item 4 keeps the place it had when the broken passes began, because none of them gets that
    // far.
    EXPECT_FLOAT_EQ(items[4]->transform().localPosition().x, lastX);
    EXPECT_NE(items[0]->transform().localPosition().x, 0.f) << "the items before it still move";
}

TEST_F(CarouselTest, RefusalsAreLogged) {
    engine::LogCapture log;
    // With no items CalculateInitialState returns before setting the flag, and that missing flag
    // is what makes the glide request fail.
    build(0);
    EXPECT_FALSE(carousel().initialized());
    carousel().LerpToNormalizedPosition(0);
    EXPECT_TRUE(log.contains("LerpToNormalizedPosition failed because not initialized"));
    EXPECT_FALSE(carousel().lerpH());
}

TEST_F(CarouselTest, FocusOutsideTheItemsIsLoggedAndChangesNothing) {
    build(5);
    engine::LogCapture log;
    // The nearest invalid values on either side of the valid range 0 to 4.
    for (int index : {-1, 5}) {
        SCOPED_TRACE(index);
        // Emptied for each index, so the message from the first case cannot satisfy the second.
        log.clear();
        carousel().FocusOnItem(index);
        EXPECT_TRUE(log.contains("FocusOnItem failed because index invalid"));
        EXPECT_FALSE(carousel().lerpH());
    }
    carousel().FocusOnItem(3);
    EXPECT_FLOAT_EQ(carousel().targetH(), 0.75f);
}

TEST_F(CarouselTest, GoToPageJumpsOnlyWithASnapListener) {
    build(5);
    carousel().goToPage(2);
    // No frame runs in between: goToPage sets the position and announces the item within the call.
    EXPECT_FLOAT_EQ(position(), 0.5f);
    EXPECT_EQ(snaps, std::vector<std::string>{"Item 2"});
    carousel().goToPage(5);
    EXPECT_FLOAT_EQ(position(), 0.5f) << "past the points";
    // goToPage returns early when nobody listens for snaps, so the view keeps its place even for a
    // valid index.
    carousel().OnSnapEvent.removeAllListeners();
    carousel().goToPage(4);
    EXPECT_FLOAT_EQ(position(), 0.5f) << "no listener: nothing";
}

TEST_F(CarouselTest, AnEmptyOrZeroWidthCarouselRetriesEachFrame) {
    build(3, {0.f, 150.f});
    EXPECT_FALSE(carousel().initialized()) << "no width";
    // Gives the panel a width after the failed attempt; the next update repeats the calculation by
    // itself.
    scroll().gameObject().rectTransform()->setSizeDelta({300.f, 150.f});
    driver.step();
    EXPECT_TRUE(carousel().initialized());

    carousel().ClearAllContent();
    // Counted before any frame runs: the children are detached first, while their destruction
    // waits for the end of the frame.
    EXPECT_EQ(carousel().ContentRect->childCount(), 0u) << "gone from the parent at once";
    EXPECT_FALSE(carousel().initialized());
    driver.step(2);
    EXPECT_FALSE(carousel().initialized()) << "no items";
    UiFactory::image("Late", carousel().ContentRect.get(), engine::Color::white(), {100.f, 100.f});
    // A child created directly under the parent is unknown to the carousel until this call reads
    // the children again. It also initialises within the call, so no step is needed before the
    // checks.
    carousel().UpdateFromChildren();
    EXPECT_TRUE(carousel().initialized());
    EXPECT_EQ(carousel().elementCount(), 1);
}

TEST_F(CarouselTest, DisplacementAndIndexLookups) {
    build(5);
    // Index 0 has no preceding items to subtract, which leaves half the strip width, 700 / 2.
    EXPECT_FLOAT_EQ(carousel().GetItemDisplacement(0), 350.f);
    EXPECT_FLOAT_EQ(carousel().GetItemDisplacement(3), 50.f) << "350 - 3 x 100";
    // One past the cached widths, which gives 0 instead of a displacement.
    EXPECT_FLOAT_EQ(carousel().GetItemDisplacement(5), 0.f);
    EXPECT_EQ(carousel().GetItemIndex(items[2]->rectTransform()), 2);
    EXPECT_EQ(carousel().GetItemIndex(w.canvas->rectTransform()), -1);
    EXPECT_TRUE(carousel().IsCentered(items[0]->rectTransform()));
    EXPECT_FALSE(carousel().IsCentered(items[1]->rectTransform()));
}

TEST_F(CarouselTest, AClickOnAnItemNotCentredOnlyCentresIt) {
    build(5);
    int actions = 0;
    auto* button = UiFactory::button("Pick", items[2], "pick");
    auto* entry = items[2]->addComponent<ScrollItem>();
    entry->carouselScroll = parts.carousel;
    entry->actionCallback = [&actions] { ++actions; };
    driver.step();
    // The carousel still rests on item 0, so this first click on item 2 starts a glide to its
    // point, 2 x 0.25 = 0.5.
    button->onClick.invoke();
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(carousel().lerpH());
    EXPECT_FLOAT_EQ(carousel().targetH(), 0.5f);
    driver.step(20);
    // Asserted before the second click, because the action depends on the item being at rest in
    // the centre.
    ASSERT_EQ(carousel().GetCentered(), items[2]->rectTransform());
    button->onClick.invoke();
    EXPECT_EQ(actions, 1) << "centred: the action runs";
    EXPECT_FALSE(button->interactable) << "disabled on action";
}

}  // namespace
}  // namespace qm
