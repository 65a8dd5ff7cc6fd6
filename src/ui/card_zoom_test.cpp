/*
 * Exercises the card zoom from opening to closing by stepping a small engine world by hand and
 * reading positions, scales, alphas, parents and recorded sounds. The fixture supplies the clicked
 * card and a fixed time step, so the expected values can be worked out from the sine curve in the
 * zoom task. Some cases open a whole view through OnCardSelected, while others call ApplyZoomIn
 * with no view to test the movement alone. The last two need no animation and check the
 * description rule and the copying of zoom values.
 */
#include "ui/cards_zoom_factory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "battle/flow/battle_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "ui/abilities_zoom_controller.h"
#include "ui/card_battle_refs.h"
#include "ui/click_buttons.h"
#include "ui/testing/card_view_fixture.h"
#include "ui/zoom_controller.h"
#include "ui/zoomed_card.h"

namespace qm {
namespace {

// A bare battle view with two empty containers, so a test can tell by the parent's name which one
// the factory chose. It puts the shared canvas on the "Views" sorting layer, and the battle case
// expects to find that name on the zoom view's own canvas.
class FieldView : public ZoomBattleView {
  public:
    explicit FieldView(engine::GameObject* canvas) {
        container = engine::UiFactory::object("FieldZoomContainer", canvas);
        drag = engine::UiFactory::object("DragPanel", canvas);
        battle = canvas->getComponent<engine::Canvas>();
        battle->setSortingLayerName("Views");
    }
    engine::GameObject* fieldZoomContainer() override { return container; }
    engine::GameObject* zoomDragPanel() override { return drag; }
    engine::Canvas* battleCanvas() override { return battle; }
    std::string skinIdOf(bool) override { return {}; }
    engine::GameObject* container;
    engine::GameObject* drag;
    engine::Canvas* battle;
};

// The clicked card stands off centre at (120, -80) with scale 1, so the start of a zoom can be
// told apart from its end in the middle. The default step of 0.125 s is a quarter of the default
// zoom time: four steps run a default zoom to its end.
class ZoomTest : public testing::CardViewTest {
  protected:
    void SetUp() override {
        CardViewTest::SetUp();
        selected = engine::UiFactory::object("Selected", canvas());
        selected->transform().setPosition({120.f, -80.f, 0.f});
        selected->transform().setLocalScale({1.f, 1.f, 1.f});
    }
    void step(double dt = 0.125) { world.engine.step(dt); }
    engine::Recorder& recorder() { return engine::Recorder::current(); }
    // Finds the card by the ZoomedCard marker that SetupZoom adds, so it gives null for a card
    // that isn't beneath the view.
    static engine::GameObject* cardOf(engine::GameObject* view) {
        auto* zoomed = view->getComponentInChildren<ZoomedCard>(true);
        return zoomed ? &zoomed->gameObject() : nullptr;
    }
    // Needs a live view with a controller and a blocker image, as nothing here is checked for
    // null.
    static float backdrop(engine::GameObject* view) {
        return view->getComponent<ZoomController>()->blockerImage->color().a;
    }
    engine::GameObject* selected = nullptr;
};

TEST_F(ZoomTest, ABookZoomGrowsFromTheClickedCardToTheMiddle) {
    engine::GameObject* view = CardsZoomFactory::OnCardSelected(ally(), selected, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(recorder().last("sfx"), nullptr);
    EXPECT_EQ(recorder().last("sfx")->payload, "ui_gen_zoom:UI_GAME");
    EXPECT_EQ(view->parent()->name(), "ModalViews");
    engine::GameObject* card = cardOf(view);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parent(), view);  // options made here: the card goes under the zoom view
    EXPECT_EQ(card->getComponent<CardBattleRefs>()->size, CardSize::LARGE);
    EXPECT_NE(card->getComponent<RightClickButton>(), nullptr);
    EXPECT_NEAR(card->transform().position().x, 120.f, 1e-3f);
    EXPECT_NEAR(card->transform().position().y, -80.f, 1e-3f);
    // The clicked card's scale 1 times the default ScaleFactor gives 0.43, and the card has this
    // size before any step is made.
    EXPECT_NEAR(card->transform().localScale().x, 0.43f, 1e-6f);

    auto* details = view->getComponent<ZoomController>()->abilitiesZoomController.get();
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->isShowing());  // prepared, invisible; the task waits for the next frame
    struct Frame {
        float scale;  // 0.43 + 0.57 x sin(p x pi / 2), p = 0.25, 0.5, 0.75
        float alpha;  // 0.5 x sin(p x pi / 2)
    };
    const Frame frames[] = {{0.648f, 0.191f}, {0.833f, 0.354f}, {0.957f, 0.462f}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.scale);
        step();
        EXPECT_NEAR(card->transform().localScale().x, f.scale, 1e-3f);
        EXPECT_NEAR(backdrop(view), f.alpha, 1e-3f);
        EXPECT_FALSE(details->isShowing());
    }
    // The fourth step makes p = 1, so the loop stops and the targets are written directly. That is
    // why the checks from here on are exact instead of near. The details show on this step too,
    // because 0.75 was still below the 0.9 mark.
    step();
    EXPECT_EQ(card->transform().localScale().x, 1.f);
    EXPECT_EQ(card->transform().localPosition().x, 0.f);
    EXPECT_EQ(card->transform().localPosition().y, 0.f);
    EXPECT_EQ(backdrop(view), 0.5f);
    EXPECT_TRUE(details->isShowing());
}

// For zero, -1 and NaN the test "elapsed < duration" is false from the start, so the loop body is
// skipped and no division by the zoom time takes place.
TEST_F(ZoomTest, AZoomTimeThatIsNoPositiveNumberGoesStraightToTheTarget) {
    for (float time : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(time);
        engine::GameObject* card = engine::UiFactory::object("Moved", canvas());
        card->transform().setLocalPosition({300.f, 200.f, 0.f});
        ZoomOption options;
        options.ZoomTime = time;
        options.ZoomPos = {10.f, 20.f, 0.f};
        options.ZoomScale = {2.f, 2.f, 1.f};
        int finished = 0;
        CardsZoomFactory::ApplyZoomIn(*card, options, [&] { ++finished; }, nullptr);
        // No step is made before this check: without a zoom view or a wait time the task has
        // nothing to suspend on, so it finishes inside ApplyZoomIn.
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(card->transform().localPosition().x, 10.f);
        EXPECT_EQ(card->transform().localScale().x, 2.f);
    }
}

TEST_F(ZoomTest, AZoomTypeMovesOnlyWhatItNames) {
    struct Case {
        const char* name;
        ZoomOption::ZoomType type;
        float x, scale;
    };
    // Each card starts at x 300 with scale 1 and is offered the targets 10 and 2. The value its
    // type doesn't name must still be the starting one at the end.
    const Case cases[] = {
        {.name = "scale only", .type = ZoomOption::ZoomType::Scale, .x = 300.f, .scale = 2.f},
        {.name = "position only", .type = ZoomOption::ZoomType::Position, .x = 10.f, .scale = 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* card = engine::UiFactory::object("Moved", canvas());
        card->transform().setLocalPosition({300.f, 0.f, 0.f});
        ZoomOption options;
        options.zoomType = c.type;
        options.ZoomPos = {10.f, 0.f, 0.f};
        options.ZoomScale = {2.f, 2.f, 1.f};
        // Equals two steps, and it counts from the end of the movement, so the callback is due
        // after steps five and six.
        options.waitTime = 0.25f;
        int finished = 0;
        CardsZoomFactory::ApplyZoomIn(*card, options, [&] { ++finished; }, nullptr);
        for (int i = 0; i < 4; ++i)
            step();
        EXPECT_EQ(card->transform().localPosition().x, c.x);
        EXPECT_EQ(card->transform().localScale().x, c.scale);
        EXPECT_EQ(finished, 0);  // waiting
        step();
        step();
        EXPECT_EQ(finished, 1);
    }
}

// The task holds only a Ref to the card and looks it up again in each pass of the loop. Finding it
// gone, it returns before the callback.
TEST_F(ZoomTest, ACardDestroyedDuringTheZoomEndsItWithoutCallingBack) {
    engine::GameObject* card = engine::UiFactory::object("Doomed", canvas());
    int finished = 0;
    CardsZoomFactory::ApplyZoomIn(*card, ZoomOption{}, [&] { ++finished; }, nullptr);
    step();
    engine::Object::destroy(card);
    // Eight steps last one second, twice the default zoom time, so a callback that was merely late
    // would show up as well.
    for (int i = 0; i < 8; ++i)
        step();
    EXPECT_EQ(finished, 0);
}

TEST_F(ZoomTest, KeysClicksAndTheFullScreenButtonCloseABookZoomAtOnce) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject* view)> close;
    };
    const Case cases[] = {
        {"Escape", [this](engine::GameObject*) { world.driver.key(engine::KeyCode::Escape); }},
        {"Return", [this](engine::GameObject*) { world.driver.key(engine::KeyCode::Return); }},
        {"a click on the card",
         [](engine::GameObject* view) {
             cardOf(view)->getComponent<engine::Button>()->onClick.invoke();
         }},
        {"the full-screen button",
         [](engine::GameObject* view) {
             view->getComponent<ZoomController>()->fullScreenButton->onClick.invoke();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the count of two below means one sound for opening and one
        // for closing.
        recorder().clear();
        // Held as Refs because both objects are destroyed in this case: a Ref then tests false,
        // where a plain pointer would dangle.
        engine::Ref<engine::GameObject> view = CardsZoomFactory::OnCardSelected(ally(), selected, nullptr);
        ASSERT_TRUE(view);
        engine::Ref<engine::GameObject> card = cardOf(view.get());
        // One step takes the zoom to a quarter of its time, so each way of closing is tried while
        // the card is still moving.
        step();
        c.close(view.get());
        step(1.0 / 60.0);
        EXPECT_FALSE(view);
        EXPECT_FALSE(card);
        ASSERT_NE(recorder().last("sfx"), nullptr);
        EXPECT_EQ(recorder().last("sfx")->payload, "ui_gen_unzoom:BATTLEFIELD");
        EXPECT_EQ(recorder().count("sfx"), 2u);
    }
}

// The factory turns off click-to-close for battle zooms whatever its caller passes, and the parent
// and sorting order depend on whether the card is in play.
TEST_F(ZoomTest, BattleZoomsPickTheirContainerAndOrderAndNeverCloseOnAClick) {
    FieldView field(canvas());
    struct Case {
        const char* name;
        bool inPlay;
        const char* parent;
        int order;
    };
    const Case cases[] = {
        {.name = "a field card", .inPlay = true, .parent = "FieldZoomContainer", .order = 225},
        {.name = "a card not in play", .inPlay = false, .parent = "DragPanel", .order = 215},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder().clear();
        auto battleCard = instance(ally());
        battleCard->inPlay = c.inPlay;
        battleCard->currentLevel = 3;
        // Passed by address so that the values the factory writes into it, such as level and
        // useDragPanel, can be read back below.
        ZoomOption options;
        engine::Ref<engine::GameObject> view =
            CardsZoomFactory::OnCardSelected(field, battleCard, selected, &options);
        ASSERT_TRUE(view);
        EXPECT_EQ(recorder().last("sfx")->payload, "UI_card_zoom_in:UI_GAME");
        EXPECT_EQ(view->parent()->name(), c.parent);
        auto* canvasOfView = view->getComponent<engine::Canvas>();
        EXPECT_EQ(canvasOfView->sortingOrder, c.order);
        EXPECT_EQ(canvasOfView->sortingLayerName(), "Views");
        EXPECT_TRUE(options.battleZoom);
        EXPECT_EQ(options.level, 3);
        EXPECT_EQ(options.useDragPanel, !c.inPlay);
        engine::GameObject* card = cardOf(view.get());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->parent(), view.get());
        auto* controller = view->getComponent<ZoomController>();
        EXPECT_EQ(controller->fullScreenButton->onClick.listenerCount(), 0u);
        EXPECT_FALSE(controller->blockerImage->enabled());  // the backdrop lets the pointer through
        world.driver.key(engine::KeyCode::Escape);
        EXPECT_TRUE(view);
        // Escape has left the view open, so it is destroyed by hand, and the step lets the zoom
        // task notice before the next case opens a view.
        engine::Object::destroy(view.get());
        step();
    }
}

// No card gives false, and a spell or champion gives true by its type alone. The plain ally gives
// false, which also requires that none of its abilities asks for the detail box.
TEST_F(ZoomTest, TheDetailsFollowTheOptionsAndTheDescriptionRule) {
    ZoomOption none;
    EXPECT_FALSE(CardsZoomFactory::hasDescriptionText(none));
    ZoomOption spellZoom;
    spellZoom.card = spell();
    EXPECT_TRUE(CardsZoomFactory::hasDescriptionText(spellZoom));
    ZoomOption championZoom;
    championZoom.card = championCard();
    EXPECT_TRUE(CardsZoomFactory::hasDescriptionText(championZoom));
    ZoomOption plain;
    plain.card = ally();
    EXPECT_FALSE(CardsZoomFactory::hasDescriptionText(plain));
}

// The two sides differ in every field checked. The wait time, level, black background and drag
// panel flags must keep the receiver's values, so 0.5 and 2 must survive the 9s of the source.
TEST(ZoomOptions, FromZoomValuesTakesTheZoomAndKeepsTheRest) {
    ZoomOption from;
    from.zoomType = ZoomOption::ZoomType::Position;
    from.ZoomPos = {1, 2, 3};
    from.ZoomScale = {4, 5, 6};
    from.ScaleFactor = 0.7f;
    from.ZoomTime = 0.2f;
    from.fadeIn = true;
    from.battleZoom = true;
    from.waitTime = 9.f;
    from.level = 9;
    from.setBlackBackground = true;
    from.useDragPanel = true;
    ZoomOption to;
    to.waitTime = 0.5f;
    to.level = 2;
    to.FromZoomValues(from);
    EXPECT_EQ(to.zoomType, ZoomOption::ZoomType::Position);
    EXPECT_EQ(to.ZoomPos.z, 3.f);
    EXPECT_EQ(to.ZoomScale.y, 5.f);
    EXPECT_EQ(to.ScaleFactor, 0.7f);
    EXPECT_EQ(to.ZoomTime, 0.2f);
    EXPECT_TRUE(to.fadeIn);
    EXPECT_TRUE(to.battleZoom);
    EXPECT_EQ(to.waitTime, 0.5f);
    EXPECT_EQ(to.level, 2);
    EXPECT_FALSE(to.setBlackBackground);
    EXPECT_FALSE(to.useDragPanel);
}

}  // namespace
}  // namespace qm
