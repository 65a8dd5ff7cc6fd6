/*
 * Checks transform arithmetic against numbers worked out by hand: parent chains, anchored
 * rectangles, screen to local conversion and the changed flag. Objects are made through the engine
 * of a TestWorld, given local values, and then read back as world positions, corners or flags. No
 * test here steps a frame or asks for a canvas update, so the results come from the transforms
 * themselves. Exact comparisons are used where the values are simple, and expectNear where
 * rotation or division brings rounding.
 */
#include <gtest/gtest.h>

#include "engine/test_support.h"

namespace qm::engine {
namespace {

using testing::TestWorld;

// The tolerance is an absolute difference per axis, not a distance, so a failure names the axis
// that is off. The default suits values in the hundreds at most; pixel round trips pass a wider
// one.
void expectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Transform, WorldPlacementComposesParentsAndReparentingKeepsIt) {
    TestWorld w;
    GameObject* parent = w.engine.createObject("P");
    parent->transform().setLocalPosition({10.f, 0.f, 0.f});
    parent->transform().setLocalRotationZ(90.f);
    parent->transform().setLocalScale({2.f, 2.f, 1.f});
    GameObject* child = w.engine.createObject("C", parent);
    child->transform().setLocalPosition({1.f, 0.f, 0.f});
    child->transform().setLocalRotationZ(45.f);

    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // the parent's (10, 0), which gives (10, 2). The angles add up: 90 + 45 = 135.
    expectNear(child->transform().position(), {10.f, 2.f, 0.f});
    EXPECT_FLOAT_EQ(child->transform().rotationZ(), 135.f);
    expectNear(child->transform().lossyScale(), {2.f, 2.f, 1.f});
    expectNear(child->transform().inverseTransformPoint(
                   child->transform().transformPoint({3.f, -1.f, 0.f})),
               {3.f, -1.f, 0.f});

    // Without a second argument setParent keeps the world placement. With no parent left, the
    // local values have to become the former world values.
    child->setParent(nullptr);
    expectNear(child->transform().position(), {10.f, 2.f, 0.f});
    EXPECT_FLOAT_EQ(child->transform().localRotationZ(), 135.f);
    expectNear(child->transform().localScale(), {2.f, 2.f, 1.f});

    // Puts the unparented child at the origin, so its local position is zero too. Kept as a local
    // value under the parent, that zero lands on the parent's own position, (10, 0).
    child->transform().setPosition({0.f, 0.f, 0.f});
    child->setParent(parent, false);  // keeps local values instead
    expectNear(child->transform().position(), {10.f, 0.f, 0.f});
}

TEST(RectTransform, AnchorsPivotAndSizeGiveRectAndCorners) {
    TestWorld w;
    GameObject* canvas = w.engine.createUIObject("Canvas");
    RectTransform& c = *canvas->rectTransform();
    c.setSizeDelta({800.f, 600.f});  // centred anchors: rect -400..400 x -300..300

    // rect is measured in the item's own space from its pivot; the two corners are in world space.
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect rect;
        Vector3 bottomLeft, topRight;
    };
    // In the last case the anchor is the canvas's top-left, (-400, 300), and the offset (5, -5)
    // puts the pivot at (-395, 295). A pivot of (0, 1) makes the 200 x 100 rectangle reach right
    // and down from there. In the stretched case the size delta is added to the parent's size: 800
    // - 20 = 780 and 600 - 20 = 580.
    const Case cases[] = {
        // centred, fixed size
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100.f, 50.f},
         {10.f, 20.f},
         {-50.f, -25.f, 100.f, 50.f},
         {-40.f, -5.f, 0.f},
         {60.f, 45.f, 0.f}},
        // stretched over the whole parent with 10 px margins
        {{0.f, 0.f},
         {1.f, 1.f},
         {0.5f, 0.5f},
         {-20.f, -20.f},
         {0.f, 0.f},
         {-390.f, -290.f, 780.f, 580.f},
         {-390.f, -290.f, 0.f},
         {390.f, 290.f, 0.f}},
        // top-left corner, pivot at its own top-left
        {{0.f, 1.f},
         {0.f, 1.f},
         {0.f, 1.f},
         {200.f, 100.f},
         {5.f, -5.f},
         {0.f, -100.f, 200.f, 100.f},
         {-395.f, 195.f, 0.f},
         {-195.f, 295.f, 0.f}},
    };
    for (const auto& k : cases) {
        GameObject* go = w.engine.createUIObject("Item", canvas);
        RectTransform& r = *go->rectTransform();
        r.setAnchorMin(k.anchorMin);
        r.setAnchorMax(k.anchorMax);
        r.setPivot(k.pivot);
        r.setSizeDelta(k.sizeDelta);
        r.setAnchoredPosition(k.anchoredPosition);
        EXPECT_EQ(r.rect(), k.rect);
        Vector3 corners[4];
        r.getWorldCorners(corners);
        // Corner 0 is bottom left and corner 2 top right. The canvas stays unscaled at the origin,
        // so a world corner is the rect's corner plus the pivot's position, as in -50 + 10 = -40.
        expectNear(corners[0], k.bottomLeft);
        expectNear(corners[2], k.topRight);
        // localPosition and anchoredPosition stay tied together
        const Vector3 local = r.localPosition();
        r.setLocalPosition(local + Vector3{1.f, 1.f, 0.f});
        EXPECT_EQ(r.anchoredPosition(), (k.anchoredPosition + Vector2{1.f, 1.f}));
    }
}

TEST(RectTransform, ScreenPointToLocalPoint) {
    TestWorld w;
    w.engine.screen().setSize(800, 600);
    GameObject* go = w.engine.createUIObject("Panel");
    RectTransform& r = *go->rectTransform();
    r.setAnchoredPosition({400.f, 300.f});
    r.setSizeDelta({200.f, 100.f});
    r.setLocalScale({2.f, 2.f, 1.f});

    Vector2 local;
    // With no camera, screen pixels are taken as world units: (500 - 400) / 2 = 50 and (350 - 300)
    // / 2 = 25.
    ASSERT_TRUE(RectTransformUtility::screenPointToLocalPointInRectangle(r, {500.f, 350.f}, nullptr,
                                                                         local));
    EXPECT_EQ(local, (Vector2{50.f, 25.f}));
    // At scale 2 the panel is 400 x 200 around (400, 300), so it spans x 200 to 600 and y 200 to
    // 400. 590 falls just inside the right edge and 610 just outside.
    EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(r, {590.f, 390.f}, nullptr));
    EXPECT_FALSE(RectTransformUtility::rectangleContainsScreenPoint(r, {610.f, 390.f}, nullptr));

    // Through the camera: 600 px of height show 2 * 5 world units, so 60 px right of the
    // centre is world x 401, half a unit from the pivot at the panel's scale of 2.
    Camera& cam = Camera::main();
    cam.setPosition({400.f, 300.f, -10.f});
    ASSERT_TRUE(
        RectTransformUtility::screenPointToLocalPointInRectangle(r, {460.f, 300.f}, &cam, local));
    EXPECT_NEAR(local.x, 0.5f, 1e-4f);
    expectNear(cam.worldToScreenPoint(cam.screenToWorldPoint({123.f, 456.f})), {123.f, 456.f, 0.f},
               1e-2f);

    // A zero scale on x cannot be inverted, so the conversion has to fail. The 7s show that the
    // output is left untouched when it does.
    r.setLocalScale({0.f, 1.f, 1.f});
    local = {7.f, 7.f};
    EXPECT_FALSE(
        RectTransformUtility::screenPointToLocalPointInRectangle(r, {0.f, 0.f}, nullptr, local));
    EXPECT_EQ(local, (Vector2{7.f, 7.f}));
}

TEST(RectTransform, EnsureKeepsPlacementAndOffsetsMoveEdges) {
    TestWorld w;
    GameObject* go = w.engine.createObject("Plain");
    go->transform().setLocalPosition({5.f, 6.f, 7.f});
    RectTransform& r = go->ensureRectTransform();
    // The reference returned has to be the component that a lookup on the object finds, and the
    // placement set before the conversion has to survive it, z included.
    EXPECT_EQ(&r, go->getComponent<RectTransform>());
    EXPECT_EQ(r.localPosition(), (Vector3{5.f, 6.f, 7.f}));

    // Starts from edges at -50 and 50 on both axes, so moving the right edge to 60 makes the width
    // 110 while the lower left stays put.
    r.setSizeDelta({100.f, 100.f});
    r.setAnchoredPosition({0.f, 0.f});
    r.setOffsetMax({60.f, 50.f});  // right edge 10 further, top edge unchanged
    EXPECT_EQ(r.sizeDelta(), (Vector2{110.f, 100.f}));
    EXPECT_EQ(r.offsetMin(), (Vector2{-50.f, -50.f}));
    EXPECT_EQ(r.offsetMax(), (Vector2{60.f, 50.f}));
}

TEST(Transform, TheChangedFlagFollowsRealChangesHereAndAbove) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and get the three objects as
        // arguments instead.
        void (*change)(GameObject& parent, GameObject& child, GameObject& other);
        bool changed;
    };
    const Case cases[] = {
        {.name = "nothing done", .change = [](GameObject&, GameObject&, GameObject&) {},
         .changed = false},
        {.name = "the same position again",
         .change = [](GameObject&, GameObject& c, GameObject&) {
             c.transform().setLocalPosition(c.transform().localPosition());
         },
         .changed = false},
        {.name = "moved", .change = [](GameObject&, GameObject& c, GameObject&) {
             c.transform().setLocalPosition({1.f, 2.f, 0.f});
         },
         .changed = true},
        {.name = "scaled", .change = [](GameObject&, GameObject& c, GameObject&) {
             c.transform().setLocalScale({2.f, 2.f, 1.f});
         },
         .changed = true},
        {.name = "its parent moved", .change = [](GameObject& p, GameObject&, GameObject&) {
             p.transform().setLocalPosition({5.f, 0.f, 0.f});
         },
         .changed = true},
        {.name = "re-parented", .change = [](GameObject&, GameObject& c, GameObject& o) {
             c.setParent(&o);
         },
         .changed = true},
        {.name = "a sibling tree moved", .change = [](GameObject&, GameObject&, GameObject& o) {
             o.transform().setLocalPosition({0.f, 9.f, 0.f});
         },
         .changed = false},
        {.name = "its rectangle resized", .change = [](GameObject&, GameObject& c, GameObject&) {
             c.ensureRectTransform().setSizeDelta({10.f, 20.f});
         },
         .changed = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that no flag or parent link carries over from the case
        // before.
        TestWorld w;
        GameObject* parent = w.engine.createObject("P");
        GameObject* child = w.engine.createObject("C", parent);
        GameObject* other = w.engine.createObject("O");
        // Done before the flag is cleared. Otherwise the resize case would also see the creation
        // of the RectTransform and could pass without the resize counting.
        child->ensureRectTransform();
        EXPECT_TRUE(child->transform().hasChanged()) << "a new transform starts changed";
        child->transform().setHasChanged(false);
        EXPECT_FALSE(child->transform().hasChanged());
        c.change(*parent, *child, *other);
        EXPECT_EQ(child->transform().hasChanged(), c.changed);
    }
}

}  // namespace
}  // namespace qm::engine
