/*
 * Drives the battle input with a simulated mouse, frame by frame, and checks which gesture is
 * current and what it does to the board. Outside the first test, which asserts the configured
 * state, the tests switch the input manager to the mouse before they start a battle. The helpers
 * move the cursor or a button and then step, so an expectation reads the gesture that results; it
 * is recognised by its log name, mostly by the prefix. The `mobile` switch and the zone of the
 * last drop are statics that outlive a battle, so the fixture resets them.
 */
#include "battle/view/input/battle_pc_gestures.h"

#include <gtest/gtest.h>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/equipment.h"
#include "battle/view/info/ability_tooltip_core.h"
#include "battle/view/testing/battle_input_fixture.h"
#include "engine/game_object.h"

namespace qm {
namespace {

class PcGestureTest : public testing::BattleInputTest {
  protected:
    // A zone left over from one battle would stop a hover from zooming in the next. The tests that
    // loop over cases call this after each case and the framework calls it once more at the end,
    // so it must also work with no battle running.
    void TearDown() override {
        BattleInputManager::mobile = true;
        BattlePcInspectFieldCardGesture::ignoreFieldZoomZone = nullptr;
        BattleInputTest::TearDown();
    }
    // TearDown turns the switch back on, so a loop that starts another battle after it has to call
    // this again first.
    void forceMouse() { BattleInputManager::mobile = false; }
    void hover(engine::Vector2 p) {
        world.engine.pointer().moveMouse(p);
        step();
    }
    void press(int button = 0) {
        world.engine.pointer().pressButton(button);
        step();
    }
    void release(int button = 0) {
        world.engine.pointer().releaseButton(button);
        step();
    }
    // The hover gets a step of its own, so the press meets a gesture that has already seen the
    // cursor in its new place.
    void click(engine::Vector2 p, int button = 0) {
        hover(p);
        press(button);
        release(button);
    }
    // Frames of `seconds` while the mouse rests.
    void rest(double seconds) {
        // The wait is made of whole frames, so one that is no multiple of kDt runs slightly long.
        for (double t = 0; t < seconds; t += kDt)
            step();
    }
    // Builds the full name with the card in it, so a match also proves that the right card is
    // zoomed. `slot` is a name such as aF1.
    std::string zoomOf(const std::string& slot) {
        return "BattlePcFieldZoomGesture(" + view(slot)->getLogName() + ")";
    }
};

TEST_F(PcGestureTest, AsConfiguredTheMouseFamilyIsNeverMade) {
    // If the switch were off, the name checks at the end would fail for a reason that has nothing
    // to do with them.
    ASSERT_TRUE(BattleInputManager::mobile);
    startBattle(handAndField());
    std::vector<std::string> seen;
    const auto note = [&] { seen.push_back(gesture()); };
    // Hovering, the window's left button (mouse and mirrored finger 0), a hold and a drag.
    engine::PointerInput& pointer = world.engine.pointer();
    for (const engine::Vector2 p : {centre(*view("aH0")), fieldPoint(true, 1), fieldPoint(false, 3)}) {
        hover(p);
        note();
        pointer.pressButton(0);
        pointer.touchDown(0, p, true);
        step();
        note();
        // One second is longer than the 0.7 s zoom delay of a field card, so a mouse hover would
        // have had time to zoom.
        rest(1.0);
        note();
        pointer.releaseButton(0);
        pointer.touchUp(0);
        step();
        note();
    }
    drag(centre(*view("aH1")), fieldPoint(true, 5));
    note();
    // rfind from position 0 can match only at the start of the name, so npos means that it does
    // not begin with BattlePc.
    for (const std::string& name : seen)
        EXPECT_EQ(name.rfind("BattlePc", 0), std::string::npos) << name;
}

// In the mouse family the pointer id tells the button held: -1 for none, 0 for left and 1 for
// right, as in the constants of BattlePointerData. The position is the cursor's in all three
// cases.
TEST_F(PcGestureTest, TheMousePointerReadsTheCursorAndItsButton) {
    forceMouse();
    startBattle(handAndField());
    struct Case {
        int button;  // -1 none
        int id;
    };
    for (const Case c : {Case{-1, -1}, Case{0, 0}, Case{1, 1}}) {
        hover({300.f, 400.f});
        if (c.button >= 0)
            press(c.button);
        const BattlePointerData reading = input().getCurrentPointerData();
        EXPECT_EQ(reading.pointerId, c.id);
        EXPECT_FLOAT_EQ(reading.position.x, 300.f);
        EXPECT_FLOAT_EQ(reading.position.y, 400.f);
        // A button still held here would show up in the reading of the next case.
        if (c.button >= 0)
            release(c.button);
    }
}

TEST_F(PcGestureTest, HoveringAFieldAllyZoomsItAfterItsDelayButNeverAChampionOrTheLastDrop) {
    forceMouse();
    struct Case {
        const char* name;
        bool player;
        int slot;
        bool ignored;
        bool zooms;
    };
    // Slot 0 holds the champion. The last case hovers the same ally as the first and differs only
    // in the ignored zone, so that zone alone explains the missing zoom.
    for (const Case c : {Case{"ally", true, 1, false, true}, Case{"foe", false, 3, false, true},
                         Case{"champion", true, 0, false, false},
                         Case{"last drop", true, 1, true, false}}) {
        startBattle(handAndField());
        const std::string slot = std::string(c.player ? "aF" : "bF") + std::to_string(c.slot);
        // The zone belongs to this battle's view, so it can be set only after the start, and it
        // must be in place before the hover begins the inspection.
        if (c.ignored)
            BattlePcInspectFieldCardGesture::ignoreFieldZoomZone =
                side(c.player).slots[static_cast<std::size_t>(c.slot)].get();
        hover(fieldPoint(c.player, c.slot));
        step();
        EXPECT_EQ(gesture().rfind("BattlePcInspectFieldCardGesture", 0), 0u) << c.name << gesture();
        // The waits are 0.56 s and then 0.42 s: the first check falls before the 0.7 s delay and
        // the second, at about 0.98 s, after it.
        rest(BattlePcInspectFieldCardGesture::FIELD_CARD_ZOOM_DELAY * 0.8);
        EXPECT_EQ(gesture().rfind("BattlePcInspectFieldCardGesture", 0), 0u) << c.name;
        rest(BattlePcInspectFieldCardGesture::FIELD_CARD_ZOOM_DELAY * 0.6);
        if (c.zooms)
            EXPECT_EQ(gesture(), zoomOf(slot)) << c.name;
        else
            EXPECT_EQ(gesture().rfind("BattlePcInspectFieldCardGesture", 0), 0u) << c.name;
        // Off the board: the inspection ends and the last drop is forgotten.
        hover({5.f, 540.f});
        step();
        EXPECT_EQ(gesture(), "BattlePcFreeMouseoverGesture") << c.name;
        // Only the last case set the zone, so there this proves that leaving the card clears it.
        EXPECT_EQ(BattlePcInspectFieldCardGesture::ignoreFieldZoomZone.get(), nullptr) << c.name;
        TearDown();
        forceMouse();
    }
}

// The hidden case is the control: the same two points must inspect once nothing holds the hover
// back.
TEST_F(PcGestureTest, WhileTheEquipmentTooltipShowsHoveringInspectsNothing) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        forceMouse();
        startBattle(handAndField());
        engine::GameObject* object = world.engine.createObject("EquipmentTooltip");
        auto* tooltip = object->addComponent<AbilityTooltipCoreUI>();
        tooltip->visible = shown;
        // Takes the place of the panel set by the template, so the screen now reads a tooltip
        // whose visibility the test controls.
        refs().equipmentAbilityTooltipCoreUI = tooltip;
        EXPECT_EQ(screen->isShowingEquipmentAbilityUI(), shown);
        for (const engine::Vector2 p : {centre(*view("aH0")), fieldPoint(false, 3)}) {
            // Returning to an empty spot makes each point start from the free gesture and not from
            // the previous inspection.
            hover({5.f, 540.f});
            step();
            ASSERT_EQ(gesture(), "BattlePcFreeMouseoverGesture");
            hover(p);
            step();
            EXPECT_EQ(gesture().rfind("BattlePcInspect", 0) == 0, !shown) << gesture();
        }
        world.engine.destroy(object);
        TearDown();
    }
}

TEST_F(PcGestureTest, HoveringAnEquipmentShowsTheBoardsPanelBesideItAndAUseOfTheOtherSideHoldsTheRoot) {
    forceMouse();
    startBattle(handAndField());
    AbilityTooltipCoreUI* panel = refs().equipmentAbilityTooltipCoreUI.get();
    ASSERT_NE(panel, nullptr) << "the template sets the board's panel";
    // Both sides need the text, since the first half shows the player's equipment and the second
    // half the foe's.
    for (GameUser* user : {board.a, board.b})
        user->champion()->equipmentInstances[0]->equipment->abilityDescriptionLongKey =
            "Strikes twice";
    BattleBloodAbility& widget = *side(true).abilities[0];
    const engine::Vector2 onWidget = centre(widget);
    hover(onWidget);
    EXPECT_EQ(gesture().rfind("BattlePcInspectBloodAbilityGesture", 0), 0u) << gesture();
    // Long enough for the hover delay to pass; the same wait below lets the widget's tooltip come
    // due while the panel is held.
    rest(0.6);
    ASSERT_TRUE(panel->gameObject().activeInHierarchy()) << "shown after the hover delay";
    // There is one panel for the board: a hover moves it under the widget, while a use by the
    // other side keeps it under AboveDragPanel.
    EXPECT_EQ(panel->gameObject().parent(), &widget.gameObject());
    engine::Rect shown;
    ASSERT_TRUE(world.engine.canvases().screenRectOf(*panel->background, shown));
    EXPECT_FALSE(shown.contains(onWidget)) << "beside its widget, not over it";
    // Off the widget: the tooltip hides and the hand is inspected again.
    hover(centre(*view("aH0")));
    step();
    EXPECT_FALSE(screen->isShowingEquipmentAbilityUI());
    EXPECT_EQ(gesture().rfind("BattlePcInspectHandGesture", 0), 0u) << gesture();

    // The other side's equipment use shows the panel: hovering inspects nothing meanwhile.
    hover({5.f, 540.f});
    step();
    const auto& foe = *board.b->champion()->equipmentInstances[0];
    // The returned object is what hideEquipmentDetails takes to end the use, so it is kept until
    // then.
    const CardObject tooltip = screen->showEquipmentDetails(*board.b, foe, true);
    ASSERT_TRUE(screen->isShowingEquipmentAbilityUI());
    for (const engine::Vector2 p : {centre(*view("aH0")), onWidget, fieldPoint(false, 3)}) {
        hover(p);
        step();
        EXPECT_EQ(gesture(), "BattlePcFreeMouseoverGesture");
    }
    // The widget's own hover tooltip, due or ending, leaves the held panel alone.
    hover(onWidget);
    rest(0.6);
    hover({5.f, 540.f});
    rest(0.6);
    EXPECT_TRUE(screen->isShowingEquipmentAbilityUI());
    EXPECT_EQ(panel->gameObject().parent(), refs().AboveDragPanel.get());
    screen->hideEquipmentDetails(tooltip);
    hover(centre(*view("aH0")));
    step();
    EXPECT_EQ(gesture().rfind("BattlePcInspectHandGesture", 0), 0u) << gesture();
}

// After the click the card follows the cursor with no button held. The next left press turns the
// selection into the ordinary drag gesture, and its release drops the card.
TEST_F(PcGestureTest, AClickSelectsAHandCardAndTheNextLeftPressAndReleasePlaysIt) {
    forceMouse();
    startBattle(handAndField());
    click(centre(*view("aH0")));
    EXPECT_EQ(gesture().rfind("BattlePcSelectedDraggableGesture", 0), 0u) << gesture();
    hover(fieldPoint(true, 4));
    step(2);
    EXPECT_EQ(gesture().rfind("BattlePcSelectedDraggableGesture", 0), 0u) << "it follows the pointer";
    press();
    EXPECT_EQ(gesture().rfind("BattleDragDraggableGesture", 0), 0u) << gesture();
    release();
    // The card reaches the slot some frames after the release, so the slot is not checked at once.
    settle([this] { return board.slot("aF4")->card != nullptr; });
    ASSERT_TRUE(board.slot("aF4")->card);
    EXPECT_EQ(board.slot("aF4")->card->id, "imp");
    EXPECT_EQ(BattlePcInspectFieldCardGesture::ignoreFieldZoomZone.get(),
              side(true).slots[4].get())
        << "the zone of the drop is not zoomed by hovering";
}

// Whichever way the selection ends, the play must fail exactly once, with aF4 still empty and the
// card still in aH0.
TEST_F(PcGestureTest, TheBackKeyTheEndOfTheTurnOrARightClickReturnASelectedCard) {
    enum class End { BackKey, EndOfTurn, RightClick };
    for (const End end : {End::BackKey, End::EndOfTurn, End::RightClick}) {
        forceMouse();
        startBattle(handAndField());
        BattleDraggable* d = draggable("aH0");
        ASSERT_NE(d, nullptr);
        int returned = 0;
        // The lambda refers to a local of this loop turn, which is still alive when TearDown ends
        // the battle.
        d->failedToPlayAction = [&returned] { ++returned; };
        click(centre(*view("aH0")));
        ASSERT_EQ(gesture().rfind("BattlePcSelectedDraggableGesture", 0), 0u) << gesture();
        hover(fieldPoint(true, 4));
        // These two calls are followed by no step, so the selection must be gone by the time they
        // return.
        if (end == End::BackKey) {
            EXPECT_TRUE(input().onClickEscape());
        } else if (end == End::EndOfTurn) {
            input().onEndTurnReceivedFromGameServer();
        } else {
            press(1);
            EXPECT_EQ(gesture().rfind("BattlePcSelectedDraggableGesture", 0), 0u)
                << "a right press keeps the selection";
            release(1);
        }
        EXPECT_EQ(gesture().rfind("BattlePcSelected", 0), std::string::npos) << gesture();
        EXPECT_EQ(returned, 1);
        EXPECT_EQ(board.slot("aF4")->card, nullptr);
        EXPECT_NE(board.slot("aH0")->card, nullptr);
        TearDown();
    }
}

}  // namespace
}  // namespace qm
