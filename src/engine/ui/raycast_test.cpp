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

struct RaycastTest : ::testing::Test {
    UiWorld w;
    const Vector2 centre{500.f, 500.f};
};

TEST_F(RaycastTest, LaterSiblingsAreOnTop) {
    w.box("Back", centre, {100, 100});
    w.box("Front", centre, {100, 100});
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), (Names{"Front", "Back"}));
    w.engine.findObject("Canvas/Back")->setAsLastSibling();
    EXPECT_EQ(w.namesAt(centre), (Names{"Back", "Front"}));
}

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

TEST_F(RaycastTest, NestedCanvasOverridingSortingLeavesItsParentsOrder) {
    Image* low = w.box("Low", centre, {100, 100});
    w.box("High", centre, {100, 100});
    auto* nested = low->gameObject().addComponent<Canvas>();
    low->gameObject().addComponent<GraphicRaycaster>();
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), (Names{"Low", "High"}));
    nested->overrideSorting = false;
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), (Names{"High", "Low"}));
}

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
    back->gameObject().setActive(false);
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), (Names{"Front"}));
}

TEST_F(RaycastTest, NothingOutsideARectMaskIsHit) {
    Image* mask = w.box("Mask", centre, {100, 100});
    mask->gameObject().addComponent<RectMask2D>();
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
    ASSERT_EQ(w.namesAt(centre), (Names{"Box"}));
    w.canvas->getComponent<GraphicRaycaster>()->setEnabled(false);
    w.engine.step(0.25);
    EXPECT_EQ(w.namesAt(centre), Names{});
}

// A click at a control's centre must reach it: the driver names each one a control drawn above
// takes it from.
TEST(CoveredControls, AreThoseWhoseCentreAnotherControlTakes) {
    const Vector2 centre{500.f, 500.f};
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
        Image* plus = c.lowerFillsScreen ? world.box("Plus", {960.f, 540.f}, {1920.f, 1080.f})
                                         : world.box("Plus", centre, {60.f, 60.f});
        plus->gameObject().addComponent<Button>()->interactable = c.lowerInteractable;
        UiFactory::text("Caption", &plus->gameObject(), "+");
        Image* news = world.box("News", c.coverCentre, c.coverSize);
        if (c.coverInside)
            news->gameObject().setParent(&plus->gameObject(), true);
        if (c.coverIsButton)
            news->gameObject().addComponent<Button>()->interactable = c.coverInteractable;
        world.engine.step(0.25);
        EXPECT_EQ(world.driver.coveredControls(), c.expected);
    }
}

TEST_F(RaycastTest, PointersAtNaNOrOffScreenHitNothing) {
    // A box covering more than the screen.
    w.box("Huge", {960, 540}, {4000, 4000});
    w.engine.step(0.25);
    const Vector2 points[] = {{NAN, 10.f},    {10.f, NAN},    {-1.f, 10.f},
                              {1920.f, 10.f}, {10.f, 1080.f}, {INFINITY, 0.f}};
    for (Vector2 p : points)
        EXPECT_EQ(w.namesAt(p), Names{});
    EXPECT_EQ(w.namesAt({0.f, 0.f}), (Names{"Huge"}));
}

TEST_F(RaycastTest, RaysSeeObjectsMadeAndDestroyedBetweenUpdates) {
    w.box("First", centre, {100, 100});
    w.engine.step(0.25);
    w.box("Second", centre, {100, 100});
    EXPECT_EQ(w.namesAt(centre), (Names{"Second", "First"}));
    Object::destroy(w.engine.findObject("Canvas/Second"));
    w.engine.flushDestroyed();
    EXPECT_EQ(w.namesAt(centre), (Names{"First"}));
}

TEST(SortingLayers, AnUnknownLayerIsDefaultWarnedOncePerName) {
    UiWorld w;
    LogCapture log;
    auto* canvas = w.canvas->getComponent<Canvas>();
    canvas->setSortingLayerName("Nowhere");
    canvas->setSortingLayerName("Nowhere");
    EXPECT_EQ(canvas->sortingLayerName(), "Default");
    canvas->setSortingLayerName("Elsewhere");
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(log.contains("Nowhere"));
    canvas->setSortingLayerName("TutorialWidget");
    EXPECT_EQ(canvas->sortingLayerName(), "TutorialWidget");
    EXPECT_GT(canvas->sortingLayerIndex(), SortingLayers::current().indexOf("Views"));
}

TEST(CanvasScaler, ScalesTheCanvasToTheScreen) {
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
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = c.match;
        Image* box = w.box("Box", {0, 0}, {100, 100});
        box->rectTransform().setPivot({0.f, 0.f});
        w.engine.step(0.25);
        Rect r;
        ASSERT_TRUE(w.engine.canvases().screenRectOf(box->gameObject(), r));
        EXPECT_NEAR(r.width, 100.f * c.scale, 1e-3f);
        EXPECT_NEAR(w.canvas->getComponent<Canvas>()->scaleFactor, c.scale, 1e-5f);
    }
}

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
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    UiFactory::stretch(image->gameObject());
    w.engine.step(0.25);
    ASSERT_TRUE(w.engine.canvases().screenRectOf(image->gameObject(), r));
    EXPECT_NEAR(r.width, 1920.f, 0.5f);
    EXPECT_NEAR(r.height, 1080.f, 0.5f);
    EXPECT_EQ(w.namesAt({100.f, 100.f}), (Names{"Image"}));
}

}  // namespace
}  // namespace qm::engine
