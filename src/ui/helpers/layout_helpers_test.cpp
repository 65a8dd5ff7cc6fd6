// Resolution answers, grid spreading, font sizing and the dialog reloaded across a ratio.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui/helpers/fixed_scale.h"
#include "ui/helpers/font_resize.h"
#include "ui/helpers/grid_space_ui.h"
#include "ui/helpers/menu_resolution_tools.h"
#include "ui/helpers/reload_dialog_on_ratio_change.h"
#include "ui/testing/widget_fixture.h"

namespace qm {
namespace {

using engine::GameObject;
using engine::Screen;

// Runs the layout components on the widget fixture's canvas. Sizes are set by hand, and frame()
// lets the components' start and update work happen before the checks.
class LayoutHelpers : public testing::WidgetTest {
  protected:
    // A screen of that aspect, 1000 pixels high.
    static void aspect(float ratio) {
        // Rounded rather than cut, because a float product can land just below the whole number
        // and lose a pixel.
        Screen::setSize(static_cast<int>(std::lround(ratio * 1000.f)), 1000);
    }
};

// The target is 16 / 9 = 1.7778: 1.775 is 0.003 away and passes, 1.70 is 0.078 away and fails,
// while 2.1 passes for being wider.
TEST_F(LayoutHelpers, SixteenByNineMeansWithinAHundredthOrWider) {
    struct Case {
        const char* name;
        int width, height;
        bool in16_9;
        const char* resolution;
    };
    const Case cases[] = {
        {.name = "1920 x 1080 exactly", .width = 1920, .height = 1080, .in16_9 = true,
         .resolution = "16_9"},
        {.name = "1.775 is within 0.01", .width = 1775, .height = 1000, .in16_9 = true,
         .resolution = "16_9"},
        {.name = "1.70 is not", .width = 1700, .height = 1000, .in16_9 = false,
         .resolution = "4_3"},
        {.name = "2.1 is wider", .width = 2100, .height = 1000, .in16_9 = true,
         .resolution = "16_9"},
        {.name = "4:3", .width = 1600, .height = 1200, .in16_9 = false, .resolution = "4_3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::setSize(c.width, c.height);
        EXPECT_EQ(MenuResolutionTools::isIn16_9(), c.in16_9);
        EXPECT_EQ(MenuResolutionTools::getResolutionString(), c.resolution);
    }
    // A square screen has the ratio 1, so 1.005 is 0.005 away and 1.02 is 0.02 away, one on either
    // side of the 0.01 tolerance.
    Screen::setSize(1000, 1000);
    EXPECT_TRUE(MenuResolutionTools::IsInAspectRatio(1.005f));
    EXPECT_FALSE(MenuResolutionTools::IsInAspectRatio(1.02f));
    // 1 is far from 0.5 but wider, so here the second half of the condition decides.
    EXPECT_TRUE(MenuResolutionTools::isInAspectRatioOrWider(0.5f));
}

TEST_F(LayoutHelpers, GridSpaceSpreadsColumnsOverTheWidth) {
    struct Case {
        const char* name;
        float width, cell, minSpace, maxSpace;
        int constraintCount, children;
        float expectedSpacing;  // the grid's starts at -1 to show an untouched one
    };
    // The cases without a sum of their own: the maximum cuts the 150 of the case before to 100;
    // two constraints give k = min(5, 4 / 2) = 2 and (1000 - 400) / 1 = 600; one child gives k =
    // 1, which has no gap; a zero cell and spacing gives k = 0.
    const Case cases[] = {
        // k = round(1000 / 220) = 5; space (1000 - 1000) / 4 = 0, raised to 20.
        {.name = "five cells fill it: space raised to the minimum", .width = 1000.f,
         .cell = 200.f, .minSpace = 20.f, .maxSpace = 0.f, .constraintCount = 1,
         .children = 12, .expectedSpacing = 20.f},
        // 550 / 220 = 2.5 rounds to 2: (550 - 400) / 1 = 150.
        {.name = "a quotient of 2.5 rounds to 2", .width = 550.f, .cell = 200.f,
         .minSpace = 20.f, .maxSpace = 0.f, .constraintCount = 1, .children = 12,
         .expectedSpacing = 150.f},
        {.name = "the maximum caps it", .width = 550.f, .cell = 200.f, .minSpace = 20.f,
         .maxSpace = 100.f, .constraintCount = 1, .children = 12, .expectedSpacing = 100.f},
        // 3 children over 1 row: k = min(5, 3) = 3: (1000 - 600) / 2 = 200.
        {.name = "few children spread wide", .width = 1000.f, .cell = 200.f, .minSpace = 20.f,
         .maxSpace = 0.f, .constraintCount = 1, .children = 3, .expectedSpacing = 200.f},
        {.name = "two constraints halve the children", .width = 1000.f, .cell = 200.f,
         .minSpace = 20.f, .maxSpace = 0.f, .constraintCount = 2, .children = 4,
         .expectedSpacing = 600.f},
        {.name = "one column: nothing", .width = 1000.f, .cell = 200.f, .minSpace = 20.f,
         .maxSpace = 0.f, .constraintCount = 1, .children = 1, .expectedSpacing = -1.f},
        {.name = "zero cell and spacing: nothing", .width = 1000.f, .cell = 0.f,
         .minSpace = 0.f, .maxSpace = 0.f, .constraintCount = 1, .children = 12,
         .expectedSpacing = -1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* grid = object("Grid");
        // The size delta serves as the grid's width here, the number that GridSpaceUI divides into
        // columns.
        grid->rectTransform()->setSizeDelta({c.width, 300.f});
        auto* layout = grid->addComponent<engine::GridLayoutGroup>();
        layout->cellSize = {c.cell, 100.f};
        // Both values are markers: -1 is no result of the other cases, and 7 would show a write to
        // the vertical spacing.
        layout->spacing = {-1.f, 7.f};
        layout->constraintCount = c.constraintCount;
        for (int i = 0; i < c.children; ++i)
            object("Cell" + std::to_string(i), grid);
        auto* spacer = grid->addComponent<GridSpaceUI>();
        // The limits are set after adding the component and before the frame, since the spacing is
        // worked out in update(), not in awake().
        spacer->_minSpaceX = c.minSpace;
        spacer->_maxSpaceX = c.maxSpace;
        frame();
        EXPECT_FLOAT_EQ(layout->spacing.x, c.expectedSpacing);
        EXPECT_FLOAT_EQ(layout->spacing.y, 7.f) << "the vertical spacing is not touched";
        // Destroyed and given a frame, so that the next case starts without this grid.
        engine::Object::destroy(grid);
        frame();
    }
}

// The spacer compares the width cut to a whole number, and the child count, with those of its last
// pass. The steps change one of them at a time.
TEST_F(LayoutHelpers, GridSpaceRecomputesOnlyWhenTheWholeWidthOrTheCountChanges) {
    GameObject* grid = object("Grid");
    grid->rectTransform()->setSizeDelta({1000.f, 300.f});
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->cellSize = {200.f, 100.f};
    layout->constraintCount = 1;
    for (int i = 0; i < 12; ++i)
        object("Cell" + std::to_string(i), grid);
    auto* spacer = grid->addComponent<GridSpaceUI>();
    spacer->_minSpaceX = 20.f;
    frame();
    ASSERT_FLOAT_EQ(layout->spacing.x, 20.f);

    layout->spacing.x = -5.f;  // a marker: only a recomputation puts 20 back
    // 1000.4 is cut to 1000, equal to the stored width, so the pass ends at the comparison.
    grid->rectTransform()->setSizeDelta({1000.4f, 300.f});
    frame();
    EXPECT_FLOAT_EQ(layout->spacing.x, -5.f) << "a fraction of a pixel is no change";
    // The count goes from 12 to 13 and forces a pass: 1000.4 / 220 rounds to 5, the gap is 0.4 / 4
    // = 0.1, and the minimum raises it to 20.
    object("Cell12", grid);
    frame();
    EXPECT_FLOAT_EQ(layout->spacing.x, 20.f) << "a new child is";
    layout->spacing.x = -5.f;
    grid->rectTransform()->setSizeDelta({1400.f, 300.f});
    frame();
    // k = round(1400 / 220) = 6: (1400 - 1200) / 5 = 40.
    EXPECT_FLOAT_EQ(layout->spacing.x, 40.f) << "a new whole width is";
}

TEST_F(LayoutHelpers, GridSpaceCentresFewChildrenInTheParent) {
    GameObject* grid = object("Grid");
    grid->rectTransform()->setSizeDelta({600.f, 300.f});
    // Placed off centre on purpose, so that the zero position checked below can come only from the
    // centring.
    grid->rectTransform()->setAnchoredPosition({40.f, 30.f});
    grid->addComponent<engine::GridLayoutGroup>();
    object("Cell", grid);
    auto* spacer = grid->addComponent<GridSpaceUI>();
    // One child is within the limit of 2. The limit has to be set before the frame, because a
    // later change to it alone would not start a new pass.
    spacer->_countItemsForForzeCenter = 2;
    frame();
    const auto& rect = *grid->rectTransform();
    // Anchors from 0 to 1 with no offset and no size delta mean that the grid fills its parent.
    EXPECT_EQ(rect.anchorMin(), (engine::Vector2{0.f, 0.f}));
    EXPECT_EQ(rect.anchorMax(), (engine::Vector2{1.f, 1.f}));
    EXPECT_EQ(rect.anchoredPosition(), (engine::Vector2{}));
    EXPECT_EQ(rect.sizeDelta(), (engine::Vector2{}));
}

// The alignment is handled when the component is added and the rest at its start, so the test
// looks at the grid both before and after the frame.
TEST_F(LayoutHelpers, ScaledChildrenGetPaddingAndSpacingOfHalfAScaledCell) {
    struct Case {
        const char* name;
        int left, right, top, bottom;
        float expectLeft, expectRight, expectTop, expectBottom;
    };
    // Cell (200, 300) at scale 0.5: half a scaled cell is 50 across and 75 down.
    const Case cases[] = {
        {.name = "no terms", .left = 0, .right = 0, .top = 0, .bottom = 0, .expectLeft = -50.f,
         .expectRight = 50.f, .expectTop = -75.f, .expectBottom = -75.f},
        // top: -75 + floor(0.5 * 0.5 * 10) = -75 + 2; right: 50 + floor(0.25 * -10) = 50 - 3.
        {.name = "terms add a quarter each, floored", .left = 4, .right = -10, .top = 10,
         .bottom = 3, .expectLeft = -49.f, .expectRight = 47.f, .expectTop = -73.f,
         .expectBottom = -75.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* grid = object("Grid");
        auto* layout = grid->addComponent<engine::GridLayoutGroup>();
        // An alignment other than upper left has to be there before the component is added, or the
        // check two lines on would prove little.
        layout->childAlignment = engine::TextAnchor::LowerRight;
        auto* scaler = grid->addComponent<GridLayoutScaleChildren>();
        EXPECT_EQ(layout->childAlignment, engine::TextAnchor::UpperLeft);
        // These values arrive after awake() and still count, since start() reads them in the frame
        // below.
        scaler->cellSize = {200.f, 300.f};
        scaler->scaleChildren = {0.5f, 0.5f};
        scaler->spacing = {10.f, 20.f};
        scaler->left = c.left;
        scaler->right = c.right;
        scaler->top = c.top;
        scaler->bottom = c.bottom;
        frame();
        EXPECT_EQ(layout->cellSize, (engine::Vector2{200.f, 300.f}));
        EXPECT_FLOAT_EQ(layout->padding.left, c.expectLeft);
        EXPECT_FLOAT_EQ(layout->padding.right, c.expectRight);
        EXPECT_FLOAT_EQ(layout->padding.top, c.expectTop);
        EXPECT_FLOAT_EQ(layout->padding.bottom, c.expectBottom);
        // 10 + floor(-100), 20 + floor(-150).
        EXPECT_EQ(layout->spacing, (engine::Vector2{-90.f, -130.f}));
    }
}

// The children are compared with the columns that fit in the view, not in the grid's own
// rectangle, so the view gets the 1000 pixels.
TEST_F(LayoutHelpers, GridCheckCenterCentresAFullRow) {
    struct Case {
        const char* name;
        int children;
        bool centred;
    };
    // (1000 - 0) / (200 + 50) = 4 columns.
    const Case cases[] = {
        {.name = "a full row", .children = 4, .centred = true},
        {.name = "more than a row", .children = 6, .centred = true},
        {.name = "short of a row", .children = 3, .centred = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* view = object("View");
        view->rectTransform()->setSizeDelta({1000.f, 300.f});
        GameObject* grid = object("Grid", view);
        auto* layout = grid->addComponent<engine::GridLayoutGroup>();
        layout->cellSize = {200.f, 100.f};
        layout->spacing = {50.f, 0.f};
        for (int i = 0; i < c.children; ++i)
            object("Cell", grid);
        // The view is handed over before the frame, because the check runs once, in start(), and
        // is not repeated for a later view.
        grid->addComponent<GridCheckCenter>()->_view = view;
        frame();
        // Comparing the equality with the flag covers both outcomes: a short row must keep some
        // other alignment.
        EXPECT_EQ(layout->childAlignment == engine::TextAnchor::MiddleCenter, c.centred);
    }
}

// The label starts at 40 on a width of 1920, a ratio of 1 / 48: a width of 960 gives 20, 3840
// gives 80 before the cap, and 100 gives 2.08, raised to 10.
TEST_F(LayoutHelpers, FontResizeFollowsTheScreenWidthWithinItsLimits) {
    struct Case {
        const char* name;
        int startWidth, newWidth;
        bool scaleUp;
        int expected;
    };
    const Case cases[] = {
        {.name = "half the width, half the size", .startWidth = 1920, .newWidth = 960,
         .scaleUp = false, .expected = 20},
        {.name = "twice the width with ScaleUp: capped at 60", .startWidth = 1920,
         .newWidth = 3840, .scaleUp = true, .expected = 60},
        {.name = "twice the width without: the start size", .startWidth = 1920,
         .newWidth = 3840, .scaleUp = false, .expected = 40},
        {.name = "a tiny screen: the minimum", .startWidth = 1920, .newWidth = 100,
         .scaleUp = false, .expected = 10},
        {.name = "started at zero width: nothing", .startWidth = 0, .newWidth = 960,
         .scaleUp = false, .expected = 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The zero-width case starts on a screen of width 1, and its recorded width is set to 0 by
        // hand after the first frame.
        Screen::setSize(std::max(c.startWidth, 1), 1080);
        engine::Text* text = engine::UiFactory::text("Label", world.canvas, "Hello", 40);
        auto* resize = text->gameObject().addComponent<FontResize>();
        resize->ScaleUp = c.scaleUp;
        // start() has to run on the old width, as it takes the reference size and width from that
        // moment.
        frame();
        if (c.startWidth == 0)
            resize->originalWidth = 0;  // a screen that had no width when it started
        // The screen changes before the rectangle does, so that the handler called for the
        // rectangle reads the new width.
        Screen::setSize(c.newWidth, 1080);
        text->rectTransform().setSizeDelta({333.f, 44.f});
        frame();
        EXPECT_EQ(text->fontSize(), c.expected);
        engine::Object::destroy(&text->gameObject());
    }
}

TEST_F(LayoutHelpers, FontAutoSizeGrowsOneStepAndShrinksUntilItFits) {
    engine::Text* text = engine::UiFactory::text("Label", world.canvas, "Fit me", 20);
    // Overflow keeps the text from wrapping at the rectangle's edge, so its wanted width does not
    // depend on the room it has.
    text->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // Far larger than the text needs, so the growth seen below is held back by the one-step rule
    // and not by the area.
    text->rectTransform().setSizeDelta({2000.f, 2000.f});
    auto* fit = text->gameObject().addComponent<FontAutoSize>();
    frame();
    EXPECT_EQ(text->fontSize(), 22) << "room to spare: one step per call";
    fit->fit();
    EXPECT_EQ(text->fontSize(), 24);

    text->rectTransform().setSizeDelta({40.f, 20.f});
    // One call is enough to shrink: it goes on in steps of 2 until the text fits, whereas growing
    // took a call for each step.
    fit->fit();
    EXPECT_FALSE(fit->isTooBig());
    EXPECT_LT(text->fontSize(), 24);
    EXPECT_GT(text->fontSize(), 0);

    // No size fits an empty rectangle. The size is even and falls by 2, so it comes to rest at 2,
    // where another step would reach 0.
    text->rectTransform().setSizeDelta({0.f, 0.f});
    fit->fit();
    EXPECT_GT(text->fontSize(), 0) << "never to 0, even when nothing fits";
}

// The threshold lies at 1.7. A reload depends on start and new ratio being on different sides of
// it, not on how far the ratio moved: 1.5 to 1.65 is a bigger step than 1.78 to 1.72, and both do
// nothing.
TEST_F(LayoutHelpers, TheDialogReloadsWhenTheRatioCrossesItsThreshold) {
    struct Case {
        const char* name;
        float start, next;
        bool reloads;
    };
    const Case cases[] = {
        {.name = "1.78 to 1.6 crosses 1.7", .start = 1.78f, .next = 1.6f, .reloads = true},
        {.name = "1.78 to 1.72 stays above", .start = 1.78f, .next = 1.72f, .reloads = false},
        {.name = "1.5 to 1.8 crosses upwards", .start = 1.5f, .next = 1.8f, .reloads = true},
        {.name = "1.5 to 1.65 stays below", .start = 1.5f, .next = 1.65f, .reloads = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::function<void()>> listeners;
        // The token is the listener's position counted from 1, so the first one gets 1.
        UiHooks::current().addRatioListener = [&listeners](std::function<void()> l) {
            listeners.push_back(std::move(l));
            return static_cast<int>(listeners.size());
        };
        UiHooks::current().removeRatioListener = [&listeners](int token) {
            // The slot is emptied and not erased: the positions of other tokens stay valid, and
            // the end of the test can see that the listener is gone.
            listeners[static_cast<std::size_t>(token - 1)] = {};
        };
        // A made-up view type. Its return in "open 21" shows that the dialog's own type is asked
        // for and passed on.
        UiHooks::current().dialogViewType = [](GameObject*) { return 21; };
        std::vector<std::string> order;
        // Calls back at once with the new dialog and notes "complete" afterwards, so whatever the
        // callback does is recorded between the two entries.
        UiHooks::current().goToDialogForced = [&order, this](int type, auto done) {
            order.push_back("open " + std::to_string(type));
            done(object("New dialog"));
            order.push_back("complete");
        };
        UiHooks::current().destroyDialog = [&order](GameObject* d) {
            order.push_back("destroy " + d->name());
        };
        // The ratio is set before the component exists, since the start ratio it compares with is
        // taken from the screen.
        aspect(c.start);
        GameObject* dialog = object("Old dialog");
        auto* reload = dialog->addComponent<ReloadDialogOnRatioChange>();
        GameObject* handed = nullptr;
        reload->addListenerOnReloadDialog([&handed](GameObject* d) { handed = d; });
        frame();
        // Checked with ASSERT because listeners[0] is called below and would be out of range in an
        // empty list.
        ASSERT_EQ(listeners.size(), 1u);
        aspect(c.next);
        // The replaced hook does not watch the screen, so the test plays the part of the ratio
        // change itself.
        listeners[0]();
        if (c.reloads) {
            // The old dialog goes inside the callback, after the new one has been asked for and
            // before the opening is complete.
            EXPECT_EQ(order, (std::vector<std::string>{"open 21", "destroy Old dialog", "complete"}));
            ASSERT_NE(handed, nullptr);
            EXPECT_EQ(handed->name(), "New dialog");
        } else {
            EXPECT_TRUE(order.empty());
        }
        EXPECT_NEAR(reload->_previousRatio, c.start, 0.001f) << "the start ratio is kept";
        // The replaced destroyDialog merely takes a note, so the old dialog still exists and is
        // really destroyed here.
        engine::Object::destroy(dialog);
        frame();
        EXPECT_FALSE(listeners[0]) << "destroyed: no longer listening";
        // Comes last: the destruction above still needs the replaced removal hook, and the hooks
        // hold references to locals that end with this round.
        UiHooks::restoreDefaults();
    }
}

// The behaviours share one test, with the numbers chosen so that the axes give different results.
TEST_F(LayoutHelpers, LocksHoldPlaceAndScale) {
    GameObject* parent = object("Parent");
    parent->transform().setLocalScale({2.f, 4.f, 1.f});
    GameObject* child = object("Child", parent);
    auto* fixed = child->addComponent<FixedScale>();
    // The child has to cancel its parent's scale of (2, 4, 1), which takes the inverse on each
    // axis: 1 / 2, 1 / 4 and 1.
    fixed->setParentControl(parent);
    GameObject* locked = object("Locked");
    // The place is set before the lock is added. Its depth of 5 is expected to come back as 0, so
    // x and y are held and z is not.
    locked->transform().setPosition({30.f, 40.f, 5.f});
    locked->addComponent<LockPosition>();
    frame();
    EXPECT_EQ(child->transform().localScale(), (engine::Vector3{0.5f, 0.25f, 1.f}));
    GameObject* scaled = object("Scaled");
    scaled->transform().setLocalScale({3.f, 3.f, 1.f});
    scaled->addComponent<FixCanvas>();
    frame();
    EXPECT_EQ(scaled->transform().localScale(), engine::Vector3::one());
    // Moved away after the lock has taken its place, so the next frame has something to undo.
    locked->transform().setPosition({0.f, 0.f, 0.f});
    frame();
    EXPECT_EQ(locked->transform().position(), (engine::Vector3{30.f, 40.f, 0.f}));

    GameObject* grows = object("Grows");
    grows->rectTransform()->setSizeDelta({100.f, 100.f});
    GameObject* mover = object("Mover");
    auto* anchor = mover->addComponent<AnchorPositionHeightUI>();
    anchor->_objectToResize = grows;
    // Called by hand because the object to follow is assigned after the component was added.
    anchor->awake();
    // Taken after awake(), so the checks below measure the movement alone and do not depend on
    // where the object started.
    const float y = mover->transform().localPosition().y;
    grows->rectTransform()->setSizeDelta({100.f, 500.f});
    // Called directly for a single step. The height of 500 counts as 190, and the object moves
    // down by half of that, 95.
    anchor->update();
    EXPECT_FLOAT_EQ(mover->transform().localPosition().y, y - 95.f) << "capped at 190";
    grows->rectTransform()->setSizeDelta({100.f, 500.05f});
    anchor->update();
    EXPECT_FLOAT_EQ(mover->transform().localPosition().y, y - 95.f) << "0.05 is no change";
}

// The object is switched when the inside state changes or a check is forced, while the callback
// runs at any check that finds the follower inside.
TEST_F(LayoutHelpers, ActiveInsideRectShowsItsObjectOnlyInside) {
    engine::Image* area = world.box("Area", {500.f, 500.f}, {200.f, 200.f});
    GameObject* follower = object("Follower");
    GameObject* shown = object("Shown");
    follower->transform().setPosition({500.f, 500.f, 0.f});
    auto* inside = follower->addComponent<ActiveInsideRect>();
    int calls = 0;
    inside->addOnActive([&calls] { ++calls; });
    inside->_rect = &area->gameObject();
    inside->_object = shown;
    // The forced check makes the first call and the frame's own check the second, which explains
    // the 2 below.
    inside->checkIsVisible(true);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(inside->isVisible);
    frame();
    EXPECT_EQ(calls, 2) << "called on every check that finds it inside";
    // Well outside the area, so the next check hides the object without calling the callback.
    follower->transform().setPosition({50.f, 50.f, 0.f});
    frame();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(calls, 2);
    shown->setActive(true);  // someone else showed it: only a change or a forced check acts
    frame();
    EXPECT_TRUE(shown->activeSelf());
    // The state is still outside, so an ordinary check would leave the object shown; forcing
    // applies the state again and hides it.
    inside->checkIsVisible(true);
    EXPECT_FALSE(shown->activeSelf());
}

// The second camera is removed within a frame of being added, and the first stays the instance.
// The scene's builder is empty, so the camera found after the load is the kept one.
TEST_F(LayoutHelpers, OneMainCameraOutlivesSceneLoads) {
    world.engine.registerScene("Next", [](engine::Scene&) {});
    GameObject* first = world.engine.createObject("Camera");
    first->addComponent<MainCamera>();
    GameObject* second = world.engine.createObject("Camera2");
    second->addComponent<MainCamera>();
    engine::Ref<GameObject> firstRef(first), secondRef(second);
    frame();
    EXPECT_FALSE(secondRef);
    // Asserted first, because the next line dereferences the instance.
    ASSERT_NE(MainCamera::Instance(), nullptr);
    EXPECT_EQ(&MainCamera::Instance()->gameObject(), first);
    world.engine.loadScene("Next");
    frame();
    EXPECT_TRUE(firstRef);
}

}  // namespace
}  // namespace qm
