/*
 * Runs a battle screen through simulated mouse and finger input and checks what a drag does to the
 * cards, zones, arrow and gestures. Each test starts a battle from the same layout of hand and
 * field, then presses, moves and releases at points taken from the views. Some tests keep the real
 * drop actions and wait until the board shows the move; others swap in recorders, so that a drop
 * can be made to succeed or fail at will. Slots are named by side, a for the player and b for the
 * opponent, then H or F and an index.
 */
#include "battle/view/input/battle_drag_gestures.h"

#include <gtest/gtest.h>

#include <utility>

#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/view/input/battle_arrow_pointer.h"
#include "battle/view/select/battle_target_selector_view.h"
#include "battle/view/testing/battle_input_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "ui/card_highlight.h"

namespace qm {
namespace {

using testing::BattleInputTest;

// Adds a recorder of drop outcomes and a reader of zone colours to the battle fixture. A test that
// does not call `recordDrops` keeps the real actions of its cards.
class DragTest : public BattleInputTest {
  protected:
    // Where the drop went: "zone P I" (side, index) for the after-drag action, "auto" for the
    // auto-cast, "returned" for a failed play; the actions answer `succeed`.
    std::vector<std::string> outcomes;
    // Replaces all three actions of the draggable, so it must come after `startBattle`, which sets
    // the real ones. The lambdas refer to the fixture, so the draggable must not use them after
    // the test ends.
    void recordDrops(BattleDraggable& d, bool succeed) {
        d.afterDragAction = [this, succeed](const DropZone& zone,
                                            BattleMovesController::ResultHandler done) {
            // The zone is found by its address among the slots of both sides: the player's slot 4
            // gives "zone a 4". A zone in neither list adds no text, but `done` is still called.
            const auto* z = dynamic_cast<const BattleDropZone*>(&zone);
            for (bool player : {true, false})
                for (std::size_t i = 0; i < side(player).slots.size(); ++i)
                    if (side(player).slots[i].get() == z)
                        outcomes.push_back(std::string("zone ") + (player ? "a " : "b ") +
                                           std::to_string(i));
            done(succeed);
        };
        d.autoCastAction = [this, succeed](BattleMovesController::ResultHandler done) {
            outcomes.push_back("auto");
            done(succeed);
        };
        d.failedToPlayAction = [this] { outcomes.push_back("returned"); };
    }
    engine::Color colour(bool player, int index) {
        return side(player).slots[static_cast<std::size_t>(index)]->getComponent<engine::Image>()->color();
    }
};

TEST_F(DragTest, AnAllyDroppedOnAFreeSlotIsSummonedThroughTheMoveController) {
    startBattle(handAndField());
    drag(centre(*view("aH0")), fieldPoint(true, 4));
    // The summon takes some steps to reach the board, so the test waits for the slot to fill
    // before looking at it.
    settle([this] { return board.slot("aF4")->card != nullptr; });
    ASSERT_TRUE(board.slot("aF4")->card);
    EXPECT_EQ(board.slot("aF4")->card->id, "imp");
    EXPECT_EQ(gesture(), "BattleMobileFreeGesture");
}

TEST_F(DragTest, TheWindowsLeftButtonMakesTheSameMoveAsAFinger) {
    startBattle(handAndField());
    // As the window feeds it: the mouse (UI events with id -1) and finger 0 mirroring it.
    engine::PointerInput& pointer = world.engine.pointer();
    const engine::Vector2 from = centre(*view("aH0")), to = fieldPoint(true, 4);
    pointer.moveMouse(from);
    pointer.pressButton(0);
    pointer.touchDown(0, from, true);
    step();
    // Six equal moves, each one sixth of the way; the last has the factor 1 and lands exactly on
    // the slot. Mouse and finger get the same point before each step, so the two never disagree.
    for (int i = 1; i <= 6; ++i) {
        const engine::Vector2 p = engine::Vector2::lerp(from, to, static_cast<float>(i) / 6.f);
        pointer.moveMouse(p);
        pointer.touchMove(0, p);
        step();
    }
    pointer.releaseButton(0);
    pointer.touchUp(0);
    settle([this] { return board.slot("aF4")->card != nullptr; });
    ASSERT_TRUE(board.slot("aF4")->card);
    EXPECT_EQ(board.slot("aF4")->card->id, "imp");
}

// Each case runs in a battle of its own and differs in the card, the release point and the answer
// of the recorded action. The cases cover both a refusal by the zone, which never reaches the
// action, and a refusal by the action itself.
TEST_F(DragTest, ReleasesAreDecidedByTheZoneUnderThePointer) {
    struct Case {
        const char* name;
        const char* card;
        bool autoTarget = false;
        // Where the finger lifts: a field slot (side, index), or the point.
        std::optional<std::pair<bool, int>> slot = std::nullopt;
        engine::Vector2 point = {};
        bool succeed = true;
        std::vector<std::string> outcomes;
        // True when the card hangs under the same hand slot after the drop as before the drag.
        bool backInTheHand;
    };
    // The first two cases differ only in `succeed`: the refused move logs its zone first and
    // "returned" after it. On the occupied slot and the opponent's side the log holds "returned"
    // alone, because the action was never asked.
    const Case cases[] = {
        {.name = "an ally on a free slot of its own", .card = "aH0", .slot = std::pair{true, 4},
         .succeed = true, .outcomes = {"zone a 4"}, .backInTheHand = false},
        {.name = "a refused move returns it", .card = "aH0", .slot = std::pair{true, 4},
         .succeed = false, .outcomes = {"zone a 4", "returned"}, .backInTheHand = true},
        {.name = "an ally on an occupied slot", .card = "aH0", .slot = std::pair{true, 1},
         .succeed = true, .outcomes = {"returned"}, .backInTheHand = true},
        {.name = "an ally on the opponent's side", .card = "aH0", .slot = std::pair{false, 2},
         .succeed = true, .outcomes = {"returned"}, .backInTheHand = true},
        {.name = "an ally outside every zone", .card = "aH0", .point = {960.f, 1000.f},
         .succeed = true, .outcomes = {"returned"}, .backInTheHand = true},
        {.name = "an auto-target sorcery anywhere outside the hand", .card = "aH2",
         .autoTarget = true, .point = {960.f, 1000.f}, .succeed = true, .outcomes = {"auto"},
         .backInTheHand = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        startBattle(handAndField());
        BattleDraggable& d = *draggable(c.card);
        // This card normally drags with the arrow, so both flags are changed to make it an
        // auto-target card that follows the pointer.
        if (c.autoTarget) {
            d.autoTarget = true;
            d.dragsWithArrow = false;
        }
        d.setDragAllowed(true, std::nullopt);
        recordDrops(d, c.succeed);
        // Read before the drag, which may move the card under another parent.
        engine::GameObject* handSlot = d.gameObject().parent();
        const engine::Vector2 target = c.slot ? fieldPoint(c.slot->first, c.slot->second) : c.point;
        drag(centre(d), target);
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_FALSE(d.dragging);
        EXPECT_EQ(d.gameObject().parent() == handSlot, c.backInTheHand);
        // The screen is destroyed and the engine stepped once without time passing, so that the
        // next case starts its battle without the old screen.
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

TEST_F(DragTest, ADropBeforeTheBattleStartsReturnsTheCardAtOnce) {
    startBattle(handAndField());
    // The move controller as it is before its battle starts (it knows no controller yet).
    BattleMovesController* moves = screen->moveController();
    ASSERT_NE(moves, nullptr);
    // The controller is taken out but kept, so that the test can put it back and see whether a
    // move was held over.
    BattleController* started = std::exchange(moves->battleController, nullptr);
    BattleDraggable& imp = *draggable("aH0");
    ASSERT_TRUE(imp.afterDragAction && imp.failedToPlayAction);
    int failed = 0;
    // Counts the failures and still runs the real action, which puts the card back. The capture
    // copies the old action before the assignment replaces it.
    imp.failedToPlayAction = [&failed, played = imp.failedToPlayAction] {
        ++failed;
        played();
    };
    engine::GameObject* handSlot = imp.gameObject().parent();
    down(centre(imp));
    for (int i = 0; i < 3; ++i)
        move(fieldPoint(true, 4));
    ASSERT_TRUE(imp.dragging);
    up();
    // No step is run between the release and this check, so a failure reported later would not
    // pass.
    EXPECT_EQ(failed, 1) << "in the frame of the release";
    EXPECT_FALSE(imp.dragging);
    EXPECT_EQ(imp.gameObject().parent(), handSlot);
    moves->battleController = started;
    // With the controller back, ten steps give a delayed move the time to show up; the slot must
    // stay empty and the imp in the hand.
    step(10);
    EXPECT_EQ(board.slot("aF4")->card, nullptr) << "nothing was sent on";
    EXPECT_EQ(board.slot("aH0")->card->id, "imp");
}

TEST_F(DragTest, AnAllyAimingAtASecondTargetAsksForItBeforeItIsSummoned) {
    startBattle(handAndField());
    // The added ability needs an enemy ally as its second target, so dropping the card cannot
    // complete the summon by itself.
    fixture::makeAbility(board, Json::parse(R"({"name": "Lance", "templateName": "DAMAGE",
        "executionTime": "CREATE", "duration": 1, "costFrom": 1, "costTo": 1,
        "target": {"objects": ["ALLY"], "affiliation": "ENEMY", "targetArea": "SECONDARY_TARGET"}})"),
        "aH0");
    ASSERT_TRUE(board.slot("aH0")->card->hasSecondaryTarget());
    drag(centre(*view("aH0")), fieldPoint(true, 4));
    settle([this] { return screen->hasTargetSelector(); });
    ASSERT_TRUE(screen->hasTargetSelector()) << "the summon waits for its second target";
    EXPECT_EQ(board.slot("aF4")->card, nullptr);
    // Collects the ids of the offered slots, with "-" for a slot without one. Just the opponent's
    // slot 3 may be offered.
    std::vector<std::string> targets;
    for (const auto& slot : refs().targetSelector->data->targets)
        targets.push_back(slot->id.value_or("-"));
    EXPECT_EQ(targets, (std::vector<std::string>{"bF3"}));
    // The tap must wait for the selecting gesture, or it would go to whichever gesture is still
    // current.
    settle([this] { return gesture().find("SelectTarget") != std::string::npos; });
    tap(fieldPoint(false, 3));
    settle([this] { return board.slot("aF4")->card != nullptr; });
    ASSERT_NE(board.slot("aF4")->card, nullptr);
    EXPECT_EQ(board.slot("aF4")->card->id, "imp");
    // The choice is kept on the player's side of the board, so the ability's target can be checked
    // there after the summon.
    ASSERT_NE(board.a->secondarySlot, nullptr);
    EXPECT_EQ(board.a->secondarySlot->id, std::optional<std::string>("bF3"));
}

TEST_F(DragTest, ZonesShowAvailableValidAndInvalidAndTheirColourComesBack) {
    startBattle(handAndField());
    BattleDraggable& imp = *draggable("aH0");
    // Taken before the press, since the drag recolours the slot as soon as it starts.
    const engine::Color original = colour(true, 4);
    // The colour settings of slot 4 stand for those of slots 1, 3 and 5 as well, so the test
    // relies on the slots sharing them.
    const BattleDropZone& free = *side(true).slots[4];
    down(centre(imp));
    move(fieldPoint(true, 3));
    EXPECT_EQ(colour(true, 5), free.AvailableColor) << "marked while the drag lasts";
    EXPECT_EQ(colour(true, 3), free.ValidColor);
    EXPECT_EQ(imp.highlight->requestedColor(), CardHighlightColor::VALID);
    move(fieldPoint(true, 1));
    EXPECT_EQ(colour(true, 1), free.InvalidColor) << "occupied, and the imp does not consume";
    EXPECT_EQ(colour(true, 3), free.AvailableColor) << "left: back to marked";
    EXPECT_EQ(imp.highlight->requestedColor(), CardHighlightColor::INVALID);
    move(fieldPoint(true, 0));
    EXPECT_EQ(imp.highlight->requestedType(), CardHighlightType::NONE)
        << "an ally over a champion hides its highlight";
    up();
    // Starts at 1 because slot 0 is the champion's, and checks that both the colour and the
    // available mark are gone after the release.
    for (int i = 1; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(colour(true, i), original);
        EXPECT_FALSE(side(true).slots[static_cast<std::size_t>(i)]->isAvailable());
    }
}

TEST_F(DragTest, AZoneWithoutValidationNeverChangesNorTakesADrop) {
    startBattle(handAndField());
    BattleDropZone& zone = *side(true).slots[4];
    // Switches off the zone's own colouring and its answer on entry. The drop is decided
    // separately, so a release over the zone still reaches the after-drag action.
    zone.UseValidation = false;
    const engine::Color original = colour(true, 4);
    BattleDraggable& imp = *draggable("aH0");
    recordDrops(imp, true);
    down(centre(imp));
    move(fieldPoint(true, 4));
    EXPECT_EQ(colour(true, 4), original);
    up();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"zone a 4"}))
        << "the validation callback still decides the move";
    EXPECT_FALSE(zone.onPointerEnter(&imp)) << "it never reports a valid drop";
}

// Crosses the edge of the hand three times and expects one effect per crossing: out, back, out.
// The last return comes after the effects are compared, and only serves to release the card over
// the hand.
TEST_F(DragTest, AnArrowCardVanishesLeavingTheHandAndReappearsComingBack) {
    startBattle(handAndField());
    BattleDraggable& bolt = *draggable("aH2");
    ASSERT_TRUE(bolt.dragsWithArrow);
    recordDrops(bolt, true);
    const engine::Vector2 hand = centre(bolt);
    // Drops the effects played while the battle started, so the later comparison sees only those
    // of the drag.
    screen->effectsPlayed.clear();
    down(hand);
    move(fieldPoint(false, 3));
    const BattleArrowPointer& arrow = *input().arrowPointer;
    EXPECT_TRUE(arrow.isShowing());
    EXPECT_EQ(arrow.origin(), &side(true).champion->gameObject());
    EXPECT_EQ(arrow.fadeMode(), BattleArrowPointer::FadeMode::FADE_ONCE);
    move(hand);
    EXPECT_FALSE(arrow.isShowing());
    move(fieldPoint(false, 2));
    EXPECT_EQ(screen->effectsPlayed,
              (std::vector<std::string>{"Generic/cardPlay_Vanish", "Generic/cardPlay_Appear",
                                        "Generic/cardPlay_Vanish"}));
    move(hand);
    up();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"returned"})) << "released over the hand";
    EXPECT_FALSE(arrow.isShowing());
}

TEST_F(DragTest, AConsumingAllyMarksTheAlliesItCouldEat) {
    startBattle(handAndField());
    // The ability must be there before the press, because the zones to mark and the consume
    // effects are worked out once, when the drag begins.
    fixture::makeAbility(board, Json::parse(R"({"name": "Eat", "templateName": "DAMAGE",
        "executionTime": "CONSUME", "target": {"targetArea": "SINGLE"}})"), "aH0");
    ASSERT_TRUE(board.slot("aH0")->card->hasConsume());
    screen->effectsPlayed.clear();
    down(centre(*view("aH0")));
    move(fieldPoint(true, 1));
    // The player's imp in slot 1 can be eaten: the only marked zone that holds a card.
    EXPECT_EQ(screen->effectsPlayed, (std::vector<std::string>{"allies_Consume_Highlight"}));
    // The same slot is invalid for an imp without this ability; being able to consume makes the
    // occupied slot a valid one.
    EXPECT_EQ(colour(true, 1), side(true).slots[1]->ValidColor);
    up();
}

TEST_F(DragTest, TheEndOfTheTurnReturnsADraggedCard) {
    startBattle(handAndField());
    BattleDraggable& ogre = *draggable("aH1");
    // The recorder would accept a drop, so a card wrongly played at the end of the turn would log
    // a zone instead of "returned".
    recordDrops(ogre, true);
    engine::GameObject* handSlot = ogre.gameObject().parent();
    down(centre(ogre));
    move(fieldPoint(true, 5));
    ASSERT_TRUE(ogre.dragging);
    EXPECT_TRUE(screen->isMovingObject());
    // Ends the drag without a release. Cleanup then finds the card not played and returns it, and
    // the screen is left with no gesture.
    screen->onEndTurnReceivedFromGameServer();
    EXPECT_EQ(gesture(), "none");
    EXPECT_FALSE(ogre.dragging);
    EXPECT_EQ(ogre.gameObject().parent(), handSlot);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"returned"}));
    EXPECT_FALSE(screen->isMovingObject());
    // The finger is still down when the turn ends, so its late release must not add a second
    // outcome.
    up();
    EXPECT_EQ(outcomes.size(), 1u) << "the release after it plays nothing";
}

TEST_F(DragTest, WithoutStretchTheSizeComesBackWithTheAnchors) {
    startBattle(handAndField());
    BattleDraggable& ogre = *draggable("aH1");
    // Must be set before the press: the drag replaces the anchors, and this card has to get back
    // its size as well as its anchors.
    ogre.DisableStretch = true;
    recordDrops(ogre, true);
    engine::RectTransform& rect = ogre.gameObject().ensureRectTransform();
    // Copies, not references, since the drag changes the rectangle they are read from.
    const engine::Vector2 anchorMin = rect.anchorMin(), anchorMax = rect.anchorMax();
    const engine::Vector2 size = rect.sizeDelta();
    down(centre(ogre));
    move(fieldPoint(true, 5));
    EXPECT_EQ(rect.anchorMin(), BattleDraggable::halfVector);
    up();  // over the slot of an ally: refused, so it returns
    move(fieldPoint(false, 6));
    EXPECT_EQ(rect.anchorMin(), anchorMin);
    EXPECT_EQ(rect.anchorMax(), anchorMax);
    EXPECT_EQ(rect.sizeDelta(), size);
}

}  // namespace
}  // namespace qm
