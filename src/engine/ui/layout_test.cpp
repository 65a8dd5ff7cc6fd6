// Layout groups, layout elements, size fitters and the size-changed callback.
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

using testing::UiWorld;

// w is declared before group because group's initialiser reads w.canvas, and members are
// initialised in declaration order.
struct LayoutTest : ::testing::Test {
    UiWorld w;
    GameObject* group = UiFactory::object("Group", w.canvas, {100, 100});

    // Children are added in order, so out[i] comes right after out[i - 1] in the hierarchy, the
    // order a group arranges them in unless reversed.
    std::vector<RectTransform*> children(int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            GameObject* c = UiFactory::object("Child" + std::to_string(i), group, size);
            out.push_back(c->rectTransform());
        }
        return out;
    }
    // Left and top edges from the group's top-left corner.
    static float left(const RectTransform& r) { return r.offsetMin().x; }
    // y grows upward, so an edge 10 below the group's top reads -10. Both helpers measure from the
    // child's anchors, so they mean distances from the group's corner only after a layout group
    // has anchored the child there.
    static float top(const RectTransform& r) { return r.offsetMax().y; }
};

// The left edges are running sums: 10, then 10 + 217 + 5 = 232, then 232 + 217 + 5 = 454. The last
// right edge, 454 + 217 = 671, is also the width the fitter applies, as the right padding is 0.
TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByPaddingAndSpacing) {
    auto* h = group->addComponent<HorizontalLayoutGroup>();
    // Padding on the left: the fitted width ends at the last child's right edge.
    h->padding = {.left = 10, .top = 10};
    h->spacing = 5;
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    auto* fitter = group->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    const auto kids = children(3, {217, 40});
    w.engine.step(0.25);
    EXPECT_FLOAT_EQ(left(*kids[0]), 10.f);
    EXPECT_FLOAT_EQ(left(*kids[1]), 232.f);
    EXPECT_FLOAT_EQ(left(*kids[2]), 454.f);
    EXPECT_FLOAT_EQ(group->rectTransform()->rect().width, 671.f);
    EXPECT_FLOAT_EQ(top(*kids[0]), -10.f);
}

// The preferred widths take 100 + 50 of the 400. The 250 left over go by flexible size, and with
// forced width expansion off the first child has no share in them.
TEST_F(LayoutTest, ControlledChildrenShareTheSpaceByTheirSizes) {
    auto* h = group->addComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = false;
    group->rectTransform()->setSizeDelta({400, 50});
    const auto kids = children(2, {10, 10});
    auto* fixed = kids[0]->gameObject().addComponent<LayoutElement>();
    fixed->preferredWidthValue = 100;
    auto* flexible = kids[1]->gameObject().addComponent<LayoutElement>();
    flexible->preferredWidthValue = 50;
    flexible->flexibleWidthValue = 1;
    w.engine.step(0.25);
    EXPECT_FLOAT_EQ(kids[0]->rect().width, 100.f);
    EXPECT_FLOAT_EQ(kids[1]->rect().width, 300.f) << "preferred 50 plus all 250 left over";
    // The height flags keep their defaults, controlled and force expanded, so the child's own 10
    // gives way to the group's 50.
    EXPECT_FLOAT_EQ(kids[1]->rect().height, 50.f);
    fixed->ignoreLayout = true;
    w.engine.step(0.25);
    EXPECT_FLOAT_EQ(left(*kids[1]), 0.f) << "an ignored child leaves the row";
}

// With three columns, child 4 is row 1, column 1: 100 + 10 across and 50 + 10 down. Child 6 opens
// row 2, 2 * 60 = 120 down. Three rows and two gaps need 3 * 50 + 2 * 10 = 170.
TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
    auto* grid = group->addComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fitter = group->addComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const auto kids = children(7, {1, 1});
    w.engine.step(0.25);
    EXPECT_FLOAT_EQ(left(*kids[4]), 110.f);
    EXPECT_FLOAT_EQ(top(*kids[4]), -60.f);
    EXPECT_FLOAT_EQ(left(*kids[6]), 0.f);
    EXPECT_FLOAT_EQ(top(*kids[6]), -120.f);
    EXPECT_EQ(kids[4]->sizeDelta(), (Vector2{100, 50}));
    EXPECT_FLOAT_EQ(group->rectTransform()->rect().height, 170.f);
    EXPECT_FLOAT_EQ(LayoutUtility::getPreferredSize(*group, 1), 170.f);
}

// Wrapping depends on the width, so heights can be measured only once widths are set. The second
// label starts at 60 + 4 = 64 and the column ends at 64 + 20 = 84.
TEST_F(LayoutTest, VerticalGroupOfLabelsFitsTheirTextHeights) {
    auto* v = group->addComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    v->spacing = 4;
    auto* fitter = group->addComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text* one = UiFactory::text("One", group, "Deal 2 damage to it", 20);
    Text* two = UiFactory::text("Two", group, "ok", 20);
    w.engine.step(0.25);
    // 100 wide: three lines of 20, then one line.
    EXPECT_FLOAT_EQ(one->rectTransform().rect().height, 60.f);
    EXPECT_FLOAT_EQ(top(two->rectTransform()), -64.f);
    EXPECT_FLOAT_EQ(group->rectTransform()->rect().height, 84.f);
    // The new text wraps to two lines of 20. Changing the text has to be enough to bring a new
    // layout in the next step.
    two->setText("one two three four");
    w.engine.step(0.25);
    EXPECT_FLOAT_EQ(group->rectTransform()->rect().height, 64.f + 40.f);
}

TEST_F(LayoutTest, ReverseArrangementAndAlignment) {
    auto* v = group->addComponent<VerticalLayoutGroup>();
    v->childControlWidth = v->childControlHeight = false;
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    v->reverseArrangement = true;
    v->childAlignment = TextAnchor::LowerRight;
    const auto kids = children(2, {20, 30});
    w.engine.step(0.25);
    // 100 high, 60 used, aligned to the bottom: the run starts 40 down; the last child first.
    EXPECT_FLOAT_EQ(top(*kids[1]), -40.f);
    EXPECT_FLOAT_EQ(top(*kids[0]), -70.f);
    // The same alignment acts across the column: the right edge sits at 100, so the left is 100 -
    // 20 = 80.
    EXPECT_FLOAT_EQ(left(*kids[0]), 80.f);
}

struct SizeWatcher : UIBehaviour {
    int calls = 0;
    void onRectTransformDimensionsChange() override { ++calls; }
};

// The first layout of a new object does not count as a change. One resize gives one call, and a
// further step without a change adds none.
TEST_F(LayoutTest, SizeChangedFiresAfterTheLayoutThatChangedIt) {
    auto* watcher = group->addComponent<SizeWatcher>();
    w.engine.step(0.25);
    w.engine.step(0.25);
    EXPECT_EQ(watcher->calls, 0);
    group->rectTransform()->setSizeDelta({200, 100});
    w.engine.step(0.25);
    EXPECT_EQ(watcher->calls, 1);
    w.engine.step(0.25);
    EXPECT_EQ(watcher->calls, 1);
}

TEST_F(LayoutTest, ForcedRebuildLaysOutAtOnce) {
    auto* h = group->addComponent<HorizontalLayoutGroup>();
    h->childControlWidth = false;
    h->childForceExpandWidth = false;
    h->spacing = 10;
    const auto kids = children(2, {30, 30});
    // No step runs in this test, so the positions come from this call alone: 30 + 10 = 40.
    LayoutRebuilder::forceRebuildLayoutImmediate(*group->rectTransform());
    EXPECT_FLOAT_EQ(left(*kids[1]), 40.f);
}

TEST_F(LayoutTest, EndOfFrameTasksSeeThatFramesLayout) {
    auto* h = group->addComponent<HorizontalLayoutGroup>();
    h->childControlWidth = false;
    h->childForceExpandWidth = false;
    const auto kids = children(1, {30, 30});
    // Starts at a value no layout here gives, so a task that did not resume fails the check.
    float seen = -1.f;
    GameObject* late = UiFactory::object("Late", w.canvas);
    late->addComponent<testing::Probe>(w.journal)->startTask([&]() -> Task {
        UiFactory::object("Added", group, {30, 30});
        co_await endOfFrame();
        seen = group->child(1)->rectTransform()->offsetMin().x;
    });
    w.engine.step(0.25);
    EXPECT_FLOAT_EQ(seen, 30.f);
}

TEST_F(LayoutTest, NegativeSizesGiveEmptyRectanglesNeverNaN) {
    Image* image = w.box("Negative", {100, 100}, {-50, -20});
    Text* text = UiFactory::text("NegativeText", w.canvas, "abc", 20, {-10, -10});
    w.engine.step(0.25);
    Rect r;
    ASSERT_TRUE(w.engine.canvases().screenRectOf(image->gameObject(), r));
    EXPECT_EQ(r.width, 0.f);
    EXPECT_EQ(r.height, 0.f);
    // A rectangle without area must give no quad at all, not a flipped one.
    EXPECT_EQ(image->mesh().vertexCount(), 0u);
    for (const UIVertex& v : text->mesh().vertices())
        EXPECT_FALSE(std::isnan(v.position.x) || std::isnan(v.position.y));
    EXPECT_FALSE(std::isnan(text->preferredHeight()));
}

}  // namespace
}  // namespace qm::engine
