// Pointer, touch and key events as a player makes them, through the driver.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

using testing::Journal;
using testing::UiWorld;

// Writes "<object>.<event> <pointer id>" for each pointer event it gets.
struct Listener : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  PointerEnterHandler,
                  PointerExitHandler {
    explicit Listener(Journal& j) : journal(&j) {}
    void note(const char* what, const PointerEventData& e) {
        journal->push_back(name() + "." + what + " " + std::to_string(e.pointerId));
    }
    void onPointerDown(PointerEventData& e) override { note("down", e); }
    void onPointerUp(PointerEventData& e) override { note("up", e); }
    void onPointerClick(PointerEventData& e) override { note("click", e); }
    void onPointerEnter(PointerEventData& e) override { note("enter", e); }
    void onPointerExit(PointerEventData& e) override { note("exit", e); }
    Journal* journal;
};

struct Dragger : Component, BeginDragHandler, DragHandler, EndDragHandler, PointerClickHandler {
    explicit Dragger(Journal& j) : journal(&j) {}
    void onBeginDrag(PointerEventData&) override { journal->push_back("begin drag"); }
    void onDrag(PointerEventData&) override { journal->push_back("drag"); }
    void onEndDrag(PointerEventData&) override { journal->push_back("end drag"); }
    void onPointerClick(PointerEventData&) override { journal->push_back("click"); }
    Journal* journal;
};

struct Dropper : Component, DropHandler {
    explicit Dropper(Journal& j) : journal(&j) {}
    void onDrop(PointerEventData& e) override {
        journal->push_back("drop on " + name() +
                           (e.pointerDrag ? " from " + e.pointerDrag->name() : ""));
    }
    Journal* journal;
};

struct EventTest : ::testing::Test {
    UiWorld w;
    Journal j;
    const Vector2 at{500.f, 500.f};

    GameObject* listening(const std::string& name, Vector2 centre, Vector2 size,
                          GameObject* parent = nullptr) {
        Image* image = w.box(name, centre, size, parent);
        image->gameObject().addComponent<Listener>(j);
        return &image->gameObject();
    }
};

TEST_F(EventTest, PressMoveReleaseOnAButtonClicksOnce) {
    listening("Button", at, {100, 100});
    w.driver.step();
    w.driver.moveTo(at);
    w.driver.press();
    w.driver.moveTo({at.x + 5.f, at.y});
    w.driver.release();
    EXPECT_EQ(j, (Journal{"Button.enter -1", "Button.down -1", "Button.up -1", "Button.click -1"}));
}

TEST_F(EventTest, OtherMouseButtonsHaveTheirOwnPointerIds) {
    listening("Button", at, {100, 100});
    w.driver.step();
    w.driver.clickAt(at, 1);
    w.driver.clickAt(at, 2);
    EXPECT_EQ(testing::only(j, "Button.click"), (Journal{"Button.click -2", "Button.click -3"}));
}

TEST_F(EventTest, ADragBeginsOnceDragsPerMoveDropsBeforeItEndsAndNeverClicks) {
    Image* source = w.box("Source", at, {100, 100});
    source->gameObject().addComponent<Dragger>(j);
    Image* target = w.box("Target", {at.x + 200.f, at.y}, {100, 100});
    target->gameObject().addComponent<Dropper>(j);
    w.driver.step();
    w.driver.moveTo(at);
    w.driver.press();
    w.driver.moveTo({at.x + 10.f, at.y});
    w.driver.moveTo({at.x + 100.f, at.y});
    w.driver.moveTo({at.x + 200.f, at.y});
    w.driver.release();
    EXPECT_EQ(j, (Journal{"begin drag", "drag", "drag", "drag", "drop on Target from Source",
                          "end drag"}));
}

TEST_F(EventTest, AMoveUnderTheThresholdIsNoDrag) {
    Image* source = w.box("Source", at, {100, 100});
    source->gameObject().addComponent<Dragger>(j);
    w.driver.step();
    w.driver.moveTo(at);
    w.driver.press();
    w.driver.moveTo({at.x + 9.f, at.y});
    w.driver.release();
    EXPECT_EQ(j, (Journal{"click"}));
}

TEST_F(EventTest, EventsReachTheNearestHandlingAncestor) {
    GameObject* panel = listening("Panel", at, {200, 200});
    Image* label = UiFactory::image("Label", panel, Color::white(), {50, 50});
    (void)label;
    w.driver.step();
    w.driver.clickAt(at);
    EXPECT_EQ(testing::only(j, "Panel.click"), (Journal{"Panel.click -1"}));
}

TEST_F(EventTest, MovingOntoAChildEntersOnlyTheChild) {
    GameObject* a = listening("A", at, {300, 300});
    Image* child = UiFactory::image("B", a, Color::white(), {50, 50});
    child->gameObject().addComponent<Listener>(j);
    UiFactory::place(child->gameObject(), {100.f, 0.f}, {50.f, 50.f});
    w.driver.step();
    w.driver.moveTo({at.x - 100.f, at.y});
    w.driver.moveTo({at.x + 100.f, at.y});
    w.driver.moveTo({at.x - 100.f, at.y});
    w.driver.moveTo({50.f, 50.f});
    EXPECT_EQ(j, (Journal{"A.enter -1", "B.enter -1", "B.exit -1", "A.exit -1"}));
}

TEST_F(EventTest, NonInteractableButtonsRunNoListener) {
    struct Case {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
        int clicks;
    };
    const Case cases[] = {
        {.name = "interactable",
         .buttonInteractable = true,
         .groupInteractable = true,
         .clicks = 1},
        {.name = "button off", .buttonInteractable = false, .groupInteractable = true, .clicks = 0},
        {.name = "group off", .buttonInteractable = true, .groupInteractable = false, .clicks = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld world;
        GameObject* panel = UiFactory::object("Panel", world.canvas, {400, 400});
        auto* group = panel->addComponent<CanvasGroup>();
        group->interactable = c.groupInteractable;
        Button* button = UiFactory::button("Count", panel, "Count");
        button->interactable = c.buttonInteractable;
        int clicks = 0;
        button->onClick.addListener([&] { ++clicks; });
        world.driver.step();
        EXPECT_TRUE(world.driver.click("Canvas/Panel/Count"));
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(world.engine.recorder().count("click"), static_cast<std::size_t>(c.clicks));
    }
}

TEST_F(EventTest, AFingerGoesThroughItsPhasesOneFrameEach) {
    listening("Pad", at, {200, 200});
    w.driver.step();
    std::vector<TouchPhase> phases;
    std::vector<int> counts;
    const auto sample = [&] {
        counts.push_back(Input::touchCount());
        if (Input::touchCount() > 0) {
            phases.push_back(Input::getTouch(0).phase);
            EXPECT_EQ(Input::getTouch(0).fingerId, 3);
        }
    };
    w.driver.touchDown(3, at);
    sample();
    w.driver.touchMove(3, {at.x + 20.f, at.y});
    sample();
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vector2{20.f, 0.f}));
    w.driver.touchUp(3);
    sample();
    w.driver.step();
    sample();
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(j, (Journal{"Pad.enter 3", "Pad.down 3", "Pad.up 3", "Pad.click 3", "Pad.exit 3"}));
}

TEST_F(EventTest, AFingerMirroringTheMouseIsInTheTouchListButSendsNoSecondEvents) {
    listening("Pad", at, {200, 200});
    w.driver.step();
    PointerInput& p = w.engine.pointer();
    p.moveMouse(at);
    p.pressButton(0);
    p.touchDown(0, at, true);
    w.driver.step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::getTouch(0).mirrorsMouse);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    p.releaseButton(0);
    p.touchUp(0);
    w.driver.step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    // Only the mouse's pointer (-1) reaches the UI.
    EXPECT_EQ(j, (Journal{"Pad.down -1", "Pad.enter -1", "Pad.up -1", "Pad.click -1"}));
}

TEST_F(EventTest, MultiTouchOffSeesOnlyTheFirstFinger) {
    w.engine.pointer().touchDown(0, at);
    w.engine.pointer().touchDown(1, at);
    w.driver.step();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::setMultiTouchEnabled(false);
    w.driver.step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
}

TEST_F(EventTest, TheWheelIsNotchesAndItsAxisATenth) {
    w.driver.wheel(2.f);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2.f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.2f);
    w.driver.step();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.f);
    EXPECT_FLOAT_EQ(Input::getAxis("No Such Axis"), 0.f);
}

TEST_F(EventTest, ArrowKeysMoveTheSelectionAndReturnSubmits) {
    Button* top = UiFactory::button("Top", w.canvas, "Top");
    Button* bottom = UiFactory::button("Bottom", w.canvas, "Bottom");
    UiFactory::place(top->gameObject(), {0.f, 100.f}, {160.f, 30.f});
    UiFactory::place(bottom->gameObject(), {0.f, -100.f}, {160.f, 30.f});
    int pressed = 0;
    bottom->onClick.addListener([&] { ++pressed; });
    w.driver.step();
    top->select();
    w.driver.key(KeyCode::DownArrow);
    EXPECT_EQ(w.engine.eventSystem().currentSelectedGameObject(), &bottom->gameObject());
    w.driver.key(KeyCode::Return);
    EXPECT_EQ(pressed, 1);
    w.driver.key(KeyCode::DownArrow);
    EXPECT_EQ(w.engine.eventSystem().currentSelectedGameObject(), &bottom->gameObject())
        << "nothing further down";
}

TEST_F(EventTest, AThrowingListenerIsLoggedAndTheOthersRun) {
    Button* button = UiFactory::button("Count", w.canvas, "Count");
    int after = 0;
    button->onClick.addListener([] { throw std::runtime_error("boom"); });
    button->onClick.addListener([&] { ++after; });
    w.driver.step();
    w.driver.click("Canvas/Count");
    EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace qm::engine
