// Pointer rays walk the draw list top first: sorting layer, order, then hierarchy.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log_capture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

using testing::UiWorld;
using Names = std::vector<std::string>;

// centre serves both as a box position on the canvas and as a pointer position in screen pixels.
// That works because the canvas scale is 1 on the 1920 x 1080 test screen.
struct RaycastTest : ::testing::Test {
    UiWorld w;
    const Vector2 centre{500.f, 500.f};
};

// Both boxes cover the same pixels, so the hierarchy alone decides which name comes first.
TEST_F(RaycastTest, LaterSiblingsAreOnTop) {
    w.box("Back", centre, {100, 100});
    w.box("Front", centre, {100, 100});
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), (Names{"Front", "Back"}));
    // No step follows the reorder, so the ray query itself has to notice the new sibling order.
    w.engine.findObject("Canvas/Back")->setAsLastSibling();
    EXPECT_EQ(w.namesAt(centre), (Names{"Back", "Front"}));
}

// The first case gives the canvas on the later layer the lower order, 0 against 5, which shows
// that order counts only within a layer. The last case ties both, and B comes first because its
// canvas was made after A's.
TEST_F(RaycastTest, SortingLayerThenOrderDecideBetweenCanvases) {
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        Names expected;
    };
    const Case cases[] = {
        {.name = "a later layer is on top",
         .layerA = "Messages Top",
         .orderA = 0,
         .layerB = "Views",
         .orderB = 5,
         .expected = {"A", "B"}},
        {.name = "same layer: higher order on top",
         .layerA = "Views",
         .orderA = 3,
         .layerB = "Views",
         .orderB = 1,
         .expected = {"A", "B"}},
        {.name = "same layer and order: hierarchy",
         .layerA = "Views",
         .orderA = 1,
         .layerB = "Views",
         .orderB = 1,
         .expected = {"B", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the canvases of one case from being hit in the next.
        UiWorld world;
        GameObject* a = UiFactory::canvas("CanvasA");
        GameObject* b = UiFactory::canvas("CanvasB");
        a->getComponent<Canvas>()->setSortingLayerName(c.layerA);
        a->getComponent<Canvas>()->sortingOrder = c.orderA;
        b->getComponent<Canvas>()->setSortingLayerName(c.layerB);
        b->getComponent<Canvas>()->sortingOrder = c.orderB;
        world.box("A", centre, {100, 100}, a);
        world.box("B", centre, {100, 100}, b);
        world.engine.step(0.25);
        // The empty "Canvas" of the world has no graphic: only A and B are hit.
        EXPECT_EQ(world.namesAt(centre), c.expected);
    }
}

// Low is the earlier sibling and would lie under High. Its own canvas with order 10 lifts it above
// the parent canvas for as long as overrideSorting is on.
TEST_F(RaycastTest, NestedCanvasOverridingSortingLeavesItsParentsOrder) {
    Image* low = w.box("Low", centre, {100, 100});
    w.box("High", centre, {100, 100});
    auto* nested = low->gameObject().addComponent<Canvas>();
    // A canvas is hit through its own raycaster, so the nested one needs its own for Low to stay
    // in the results.
    low->gameObject().addComponent<GraphicRaycaster>();
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), (Names{"Low", "High"}));
    // sortingOrder is still 10 here. With the override off it must have no effect, and Low goes
    // back to its place in the hierarchy.
    nested->overrideSorting = false;
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), (Names{"High", "Low"}));
}

// Each way of letting rays through is undone before the next is tried, so a result has one cause.
// A step follows every change, so this test does not cover queries made between updates.
TEST_F(RaycastTest, WhatRaysPassThrough) {
    Image* back = w.box("Back", centre, {100, 100});
    Image* front = w.box("Front", centre, {100, 100});
    w.engine.step(0.25);
    front->raycastTarget = false;
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), (Names{"Back"}));
    front->raycastTarget = true;
    auto* group = front->gameObject().addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), (Names{"Back"})) << "a group not blocking rays lets them pass";
    group->blocksRaycasts = true;
    // With Front blocking again, both boxes would be listed. Deactivating Back must remove it from
    // the results altogether.
    back->gameObject().setActive(false);
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), (Names{"Front"}));
}

// The mask covers x from 450 to 550 and the image 350 to 650. The second point, x = 620, is
// therefore on the image but clipped away.
TEST_F(RaycastTest, NothingOutsideARectMaskIsHit) {
    Image* mask = w.box("Mask", centre, {100, 100});
    mask->gameObject().addComponent<RectMask2D>();
    // The mask's own image stops taking rays but the mask still clips, so Inner is the one name
    // expected.
    mask->raycastTarget = false;
    Image* inner = UiFactory::image("Inner", &mask->gameObject(), Color::white(), {300, 100});
    (void)inner;
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), (Names{"Inner"}));
    EXPECT_EQ(w.namesAt({centre.x + 120.f, centre.y}), Names{})
        << "inside the image, outside the mask";
}

TEST_F(RaycastTest, ACanvasWithoutRaycasterIsNeverHit) {
    w.box("Box", centre, {100, 100});
    w.engine.step(0.25);
    // Shows that the box can be hit at first, so the empty result further down is due to the
    // disabled raycaster and not to a misplaced box.
    ASSERT_EQ(w.namesAt(centre), (Names{"Box"}));
    w.canvas->getComponent<GraphicRaycaster>()->setEnabled(false);
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), Names{});
}

// A click at a control's centre must reach it: the driver names each one a control drawn above
// takes it from.
TEST(CoveredControls, AreThoseWhoseCentreAnotherControlTakes) {
    // The centre of the lower button, Plus, unless it fills the screen. It is the point whose
    // click must arrive.
    const Vector2 centre{500.f, 500.f};
    // Plus is the lower control and News the one drawn over it. The defaults describe two
    // interactable sibling buttons, and a case names just what differs. An expected entry reads as
    // the covered control's path, then "under", then the path of the one that takes the click.
    struct Case {
        const char* name;
        Vector2 coverCentre;
        Vector2 coverSize;
        bool coverIsButton = true;
        bool coverInteractable = true;
        bool lowerInteractable = true;
        bool coverInside = false;
        bool lowerFillsScreen = false;
        Names expected;
    };
    // Plus is 60 wide and spans x from 470 to 530. A 100 wide cover centred at 520 spans 470 to
    // 570 and takes the centre at 500; centred at 580 it spans 530 to 630 and leaves it free.
    const Case cases[] = {
        {.name = "a button over the other's centre takes its click",
         .coverCentre = {520.f, 500.f},
         .coverSize = {100.f, 60.f},
         .expected = {"Canvas/Plus under Canvas/News"}},
        {.name = "an overlap beside the centre leaves it",
         .coverCentre = {580.f, 500.f},
         .coverSize = {100.f, 60.f},
         .expected = {}},
        {.name = "a disabled button on top still takes the click",
         .coverCentre = {500.f, 500.f},
         .coverSize = {40.f, 40.f},
         .coverInteractable = false,
         .expected = {"Canvas/Plus under Canvas/News"}},
        {.name = "a disabled button below is no control to reach",
         .coverCentre = {500.f, 500.f},
         .coverSize = {40.f, 40.f},
         .lowerInteractable = false,
         .expected = {}},
        {.name = "a backdrop filling the screen keeps the screen below out of reach",
         .coverCentre = {960.f, 540.f},
         .coverSize = {1920.f, 1080.f},
         .expected = {}},
        {.name = "a button inside the other is part of it",
         .coverCentre = {500.f, 500.f},
         .coverSize = {30.f, 30.f},
         .coverInside = true,
         .expected = {}},
        {.name = "a backdrop filling the screen under its panel is covered on purpose",
         .coverCentre = {960.f, 540.f},
         .coverSize = {400.f, 300.f},
         .lowerFillsScreen = true,
         .expected = {}},
        {.name = "a picture without a click handler is no control",
         .coverCentre = {500.f, 500.f},
         .coverSize = {100.f, 100.f},
         .coverIsButton = false,
         .expected = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld world;
        // Even when Plus fills the screen, News lies over its centre, (960, 540). The expected
        // empty list shows that a full-screen control is exempt as the lower one, just as it is as
        // the cover.
        Image* plus = c.lowerFillsScreen ? world.box("Plus", {960.f, 540.f}, {1920.f, 1080.f})
                                         : world.box("Plus", centre, {60.f, 60.f});
        plus->gameObject().addComponent<Button>()->interactable = c.lowerInteractable;
        // The caption is drawn over its button's centre in all cases, yet no case expects it to be
        // reported: a label inside a control does not cover that control.
        UiFactory::text("Caption", &plus->gameObject(), "+");
        Image* news = world.box("News", c.coverCentre, c.coverSize);
        // News is first made as a sibling and then moved inside Plus. It still lies over the
        // centre, but a click on it now counts as landing in Plus.
        if (c.coverInside)
            news->gameObject().setParent(&plus->gameObject(), true);
        if (c.coverIsButton)
            news->gameObject().addComponent<Button>()->interactable = c.coverInteractable;
        world.engine.step(0.25);
        EXPECT_EQ(world.driver.coveredControls(), c.expected);
    }
}

// What a player sees of a control must lie on the screen: the driver names each one whose
// visible part the screen's edge cuts.
TEST(ControlsOutsideScreen, AreThoseTheScreensEdgeCuts) {
    // An expected entry gives the path, the lower left corner and the size. For centre (500, 1070)
    // and size 100 x 60 the corner is (450, 1040), and the top edge at 1100 passes the screen's
    // 1080. The reported rectangle is the whole control, not the part left visible. Centre (50,
    // 1050) gives edges at exactly 0 and 1080, and touching is not being cut.
    struct Case {
        const char* name;
        Vector2 centre;
        Vector2 size;
        bool interactable = true;
        bool inMask = false;  // under a mask 200 wide at the screen's left edge
        float groupAlpha = 1.f;
        Names expected;
    };
    // The screen is 1920 x 1080; rectangles are named by their lower left corner.
    const Case cases[] = {
        {.name = "inside", .centre = {500.f, 500.f}, .size = {100.f, 60.f}, .expected = {}},
        {.name = "touching the corner", .centre = {50.f, 1050.f}, .size = {100.f, 60.f}, .expected = {}},
        {.name = "above the top edge", .centre = {500.f, 1070.f}, .size = {100.f, 60.f},
         .expected = {"Canvas/Button at 450.0,1040.0 100.0x60.0"}},
        {.name = "past the left edge", .centre = {20.f, 500.f}, .size = {100.f, 60.f},
         .expected = {"Canvas/Button at -30.0,470.0 100.0x60.0"}},
        {.name = "past the right edge", .centre = {1900.f, 500.f}, .size = {100.f, 60.f},
         .expected = {"Canvas/Button at 1850.0,470.0 100.0x60.0"}},
        {.name = "below the bottom edge", .centre = {500.f, 10.f}, .size = {100.f, 60.f},
         .expected = {"Canvas/Button at 450.0,-20.0 100.0x60.0"}},
        {.name = "wholly off the screen", .centre = {-500.f, 500.f}, .size = {100.f, 60.f},
         .expected = {"Canvas/Button at -550.0,470.0 100.0x60.0"}},
        {.name = "a disabled button is no control", .centre = {500.f, 1070.f}, .size = {100.f, 60.f},
         .interactable = false, .expected = {}},
        {.name = "its mask cuts what the screen would", .centre = {20.f, 500.f}, .size = {100.f, 60.f},
         .inMask = true, .expected = {}},
        {.name = "scrolled out of its mask", .centre = {400.f, 500.f}, .size = {100.f, 60.f},
         .inMask = true, .expected = {}},
        {.name = "a faded out panel", .centre = {500.f, 1070.f}, .size = {100.f, 60.f},
         .groupAlpha = 0.f, .expected = {}},
        {.name = "a backdrop larger than the screen", .centre = {960.f, 540.f}, .size = {2400.f, 1400.f},
         .expected = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld world;
        GameObject* parent = world.canvas;
        // The mask spans x from 0 to 200 and y from 300 to 700. A button centred at x = 20 reaches
        // from -30 to 70, but the mask already trims it to 0, so its visible part lies on the
        // screen. Centred at x = 400 it starts at 350, outside the mask, and nothing of it shows.
        if (c.inMask) {
            Image* mask = world.box("Mask", {100.f, 500.f}, {200.f, 400.f});
            mask->raycastTarget = false;
            mask->gameObject().addComponent<RectMask2D>();
            parent = &mask->gameObject();
        }
        Image* button = world.box("Button", c.centre, c.size);
        if (c.inMask) {
            // The parent changes first, because the anchored position set next is relative to the
            // new parent. Screen point (20, 500) becomes (20, 200) inside the mask.
            button->gameObject().setParent(parent, false);
            // The mask's lower left corner is the screen point (0, 300).
            button->rectTransform().setAnchoredPosition(c.centre - Vector2{0.f, 300.f});
        }
        button->gameObject().addComponent<Button>()->interactable = c.interactable;
        // A group is added just for the faded case, so the other cases also cover controls without
        // a CanvasGroup.
        if (c.groupAlpha < 1.f)
            button->gameObject().addComponent<CanvasGroup>()->alpha = c.groupAlpha;
        world.engine.step(0.25);
        Names expected;
        for (const std::string& e : c.expected)
            expected.push_back(e);
        EXPECT_EQ(world.driver.controlsOutsideScreen(), expected);
    }
}

// The canvases the screens are built on keep the whole 1920 x 1080 design on any screen: one
// side matches the screen, the other gains room.
TEST(CanvasScaler, ScreenCanvasesMatchTheWidthOrTheHeightByAspect) {
    // The canvas scale is the smaller of the two ratios of screen to design. For 1280 x 1024 these
    // are 0.667 by width and 0.948 by height; 0.667 wins, and the height becomes 1024 / 0.667 =
    // 1536 units. For 2560 x 1080 they are 1.333 and 1, so the height decides and the width grows
    // to 2560.
    struct Case {
        const char* name;
        Vector2 screen;
        Vector2 canvas;  // in canvas units
    };
    const Case cases[] = {
        {.name = "16:9 is the design", .screen = {1920, 1080}, .canvas = {1920, 1080}},
        {.name = "21:9 matches the height and widens", .screen = {2560, 1080}, .canvas = {2560, 1080}},
        {.name = "5:4 matches the width and grows taller", .screen = {1280, 1024}, .canvas = {1920, 1536}},
        {.name = "4:3 matches the width", .screen = {1024, 768}, .canvas = {1920, 1440}},
        {.name = "a small 16:9 window scales down whole", .screen = {1280, 720}, .canvas = {1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        // The size is set before the step because the canvas takes its new scale and size during
        // the step.
        w.engine.screen().setSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        w.engine.step(0.25);
        const RectTransform& rt = *w.canvas->rectTransform();
        EXPECT_NEAR(rt.sizeDelta().x, c.canvas.x, 0.5f);
        EXPECT_NEAR(rt.sizeDelta().y, c.canvas.y, 0.5f);
        Rect r;
        // Measured in pixels, the canvas must cover the whole screen whatever its size in units:
        // 1536 units at 0.667 are 1024 pixels again.
        ASSERT_TRUE(w.engine.canvases().screenRectOf(*w.canvas, r));
        EXPECT_NEAR(r.width, c.screen.x, 0.5f);
        EXPECT_NEAR(r.height, c.screen.y, 0.5f);
    }
}

// A renderer redraws only when the picture revision moves: it must move for every change that
// shows, and stay for a frame in which nothing changed.
TEST(PictureRevision, MovesWithEveryChangeThatShowsAndOnlyThen) {
    // change is a plain function pointer, so its lambdas cannot capture. Whatever they work on
    // comes through the two parameters or is looked up by path in the world.
    struct Case {
        const char* name;
        void (*change)(UiWorld& w, Image& box);
        bool moves;
    };
    const Case cases[] = {
        {.name = "nothing", .change = [](UiWorld&, Image&) {}, .moves = false},
        {.name = "the same colour set again", .change = [](UiWorld&, Image& b) { b.setColor(b.color()); },
         .moves = false},
        {.name = "a frame of time passing", .change = [](UiWorld& w, Image&) { w.engine.step(0.25); },
         .moves = false},
        {.name = "a colour", .change = [](UiWorld&, Image& b) { b.setColor(Color{1.f, 0.f, 0.f, 1.f}); },
         .moves = true},
        {.name = "a move",
         .change = [](UiWorld&, Image& b) { b.rectTransform().setAnchoredPosition({10.f, 10.f}); },
         .moves = true},
        {.name = "a parent scaled",
         .change = [](UiWorld& w, Image&) { w.engine.findObject("Canvas/Panel")->transform().setLocalScale({2.f, 2.f, 1.f}); },
         .moves = true},
        {.name = "hidden", .change = [](UiWorld&, Image& b) { b.gameObject().setActive(false); }, .moves = true},
        {.name = "a sibling added", .change = [](UiWorld& w, Image&) { w.box("Other", {50.f, 50.f}, {10.f, 10.f}); },
         .moves = true},
        {.name = "sent to the back",
         .change = [](UiWorld& w, Image&) { w.engine.findObject("Canvas/Panel")->setAsFirstSibling(); },
         .moves = true},
        {.name = "a group's alpha",
         .change = [](UiWorld& w, Image&) { w.engine.findObject("Canvas/Panel")->addComponent<CanvasGroup>()->alpha = 0.5f; },
         .moves = true},
        {.name = "the screen's size", .change = [](UiWorld& w, Image&) { w.engine.screen().setSize(1280, 720); },
         .moves = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        // Gives Panel an earlier sibling to pass. Without it, sending Panel to the back would
        // change no order and the revision would have no reason to move.
        w.box("Back", {300.f, 300.f}, {100.f, 100.f});
        GameObject* panel = UiFactory::object("Panel", w.canvas, {400.f, 400.f});
        Image* box = w.box("Box", {500.f, 500.f}, {100.f, 100.f}, panel);
        // Two steps let the first layout and drawing settle, so that the revision read below does
        // not still move on account of the setup.
        w.engine.step(0.25);
        w.engine.step(0.25);
        const std::uint64_t before = w.engine.canvases().pictureRevision();
        c.change(w, *box);
        // The change is judged after a step, once layout and drawing have taken it in. The case
        // that only lets time pass runs two steps in all.
        w.engine.step(0.25);
        // Compares for a difference and not for a count, as one change may move the revision more
        // than once.
        EXPECT_EQ(w.engine.canvases().pictureRevision() != before, c.moves);
    }
}

TEST_F(RaycastTest, PointersAtNaNOrOffScreenHitNothing) {
    // A box covering more than the screen.
    w.box("Huge", {960, 540}, {4000, 4000});
    w.engine.step(0.25);
    // The box spans x from -1040 to 2960 and y from -1460 to 2540, so the finite points all lie on
    // it and just the screen's bounds can reject them. Those bounds are half open: 1920 and 1080
    // are already outside, while (0, 0) below is inside.
    const Vector2 points[] = {{NAN, 10.f},    {10.f, NAN},    {-1.f, 10.f},
                              {1920.f, 10.f}, {10.f, 1080.f}, {INFINITY, 0.f}};
    for (Vector2 p : points)
        EXPECT_EQ(w.namesAt(p), Names{});
    EXPECT_EQ(w.namesAt({0.f, 0.f}), (Names{"Huge"}));
}

TEST_F(RaycastTest, RaysSeeObjectsMadeAndDestroyedBetweenUpdates) {
    w.box("First", centre, {100, 100});
    w.engine.step(0.25);
    // Queried without a step in between: a new object must be hit at once and must already be in
    // its right place, above First.
    w.box("Second", centre, {100, 100});
    EXPECT_EQ(w.namesAt(centre), (Names{"Second", "First"}));
    Object::destroy(w.engine.findObject("Canvas/Second"));
    // Carries out the destroy without a full step. The query after it must no longer list the
    // destroyed box.
    w.engine.flushDestroyed();
    EXPECT_EQ(w.namesAt(centre), (Names{"First"}));
}

TEST(SortingLayers, AnUnknownLayerIsDefaultWarnedOncePerName) {
    UiWorld w;
    // Made before the first layer name is set, so that no warning escapes the count.
    LogCapture log;
    auto* canvas = w.canvas->getComponent<Canvas>();
    canvas->setSortingLayerName("Nowhere");
    canvas->setSortingLayerName("Nowhere");
    EXPECT_EQ(canvas->sortingLayerName(), "Default");
    canvas->setSortingLayerName("Elsewhere");
    // Three calls with unknown names give two warnings: the repeated "Nowhere" adds none, while
    // "Elsewhere" is a new name.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(log.contains("Nowhere"));
    canvas->setSortingLayerName("TutorialWidget");
    EXPECT_EQ(canvas->sortingLayerName(), "TutorialWidget");
    // A higher index means a later layer, which is drawn and hit above the earlier ones.
    EXPECT_GT(canvas->sortingLayerIndex(), SortingLayers::current().indexOf("Views"));
}

TEST(CanvasScaler, ScalesTheCanvasToTheScreen) {
    // match weighs the two ratios of screen to reference: 0 takes the width's, 1 the height's. In
    // between, the scale is widthRatio^(1 - match) * heightRatio^match, so ratios 2 and 1 at 0.5
    // give about 1.414 and not the plain average of 1.5.
    struct Case {
        const char* name;
        Vector2 reference;
        float match;
        Vector2 screen;
        float scale;
    };
    const Case cases[] = {
        {.name = "same size",
         .reference = {1920, 1080},
         .match = 0.5f,
         .screen = {1920, 1080},
         .scale = 1.f},
        {.name = "twice as large",
         .reference = {960, 540},
         .match = 0.f,
         .screen = {1920, 1080},
         .scale = 2.f},
        // Width ratio 2, height ratio 1: halfway in log space is sqrt 2.
        {.name = "blended in log space",
         .reference = {960, 1080},
         .match = 0.5f,
         .screen = {1920, 1080},
         .scale = std::sqrt(2.f)},
        {.name = "height only",
         .reference = {960, 1080},
         .match = 1.f,
         .screen = {1920, 1080},
         .scale = 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        w.engine.screen().setSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        auto* scaler = w.canvas->getComponent<CanvasScaler>();
        // These settings replace the ones the world's canvas came with. They have to be in place
        // before the step, in which the scale is worked out.
        scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = c.match;
        Image* box = w.box("Box", {0, 0}, {100, 100});
        // With the pivot at its lower left corner the box extends from (0, 0) into the screen
        // instead of lying half outside it.
        box->rectTransform().setPivot({0.f, 0.f});
        w.engine.step(0.25);
        Rect r;
        ASSERT_TRUE(w.engine.canvases().screenRectOf(box->gameObject(), r));
        // Checks the scale by its effect, 100 units becoming about 141.4 pixels in the blended
        // case; the next check reads the factor itself.
        EXPECT_NEAR(r.width, 100.f * c.scale, 1e-3f);
        EXPECT_NEAR(w.canvas->getComponent<Canvas>()->scaleFactor, c.scale, 1e-5f);
    }
}

// An orthographic size is half the view's height, so 10 units fill 1080 rows. The canvas centre at
// x = 1 lands at 960 + 108, and half of its 2 units, 108 pixels, brings the left edge back to 960.
// The full width is 2 * 108 = 216.
TEST(CanvasModes, CameraAndWorldCanvasesMapThroughTheCamera) {
    UiWorld w;
    // Main camera: orthographic size 5 at the origin, so 108 pixels per unit on 1080 rows.
    GameObject* world = GameObject::createUI("World");
    auto* canvas = world->addComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    world->addComponent<GraphicRaycaster>();
    world->rectTransform()->setSizeDelta({2.f, 2.f});
    world->transform().setPosition({1.f, 0.f, 0.f});
    Image* image = UiFactory::image("Image", world, Color::white(), {2.f, 2.f});
    w.engine.step(0.25);
    Rect r;
    ASSERT_TRUE(w.engine.canvases().screenRectOf(image->gameObject(), r));
    EXPECT_NEAR(r.x, 960.f + 108.f - 108.f, 1e-2f);
    EXPECT_NEAR(r.width, 216.f, 1e-2f);
    // The same canvas changes mode while in use. It must now fill the camera's view, whatever size
    // and position it was given in the world.
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    // The image still has its fixed 2 x 2 size, so it has to be stretched to show the canvas's new
    // extent.
    UiFactory::stretch(image->gameObject());
    w.engine.step(0.25);
    ASSERT_TRUE(w.engine.canvases().screenRectOf(image->gameObject(), r));
    EXPECT_NEAR(r.width, 1920.f, 0.5f);
    EXPECT_NEAR(r.height, 1080.f, 0.5f);
    // This point lies far outside the image's earlier 216 pixels, so a hit shows that rays follow
    // the new mapping too.
    EXPECT_EQ(w.namesAt({100.f, 100.f}), (Names{"Image"}));
}

}  // namespace
}  // namespace qm::engine
