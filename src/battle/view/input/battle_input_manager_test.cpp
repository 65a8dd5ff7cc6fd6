/*
 * Drives the input manager through simulated fingers and engine steps, and checks by log name
 * which gesture is current after each of them. The fixture supplies the battle, the finger helpers
 * and gesture(), which reads "none" when there is no current gesture. Most checks use the real
 * touch gestures; the order of starts and clean-ups is checked with a small gesture that writes to
 * a log.
 */
#include "battle/view/input/battle_input_manager.h"

#include <gtest/gtest.h>

#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/view/board/player_hand.h"
#include "battle/view/input/battle_mobile_gestures.h"
#include "battle/view/testing/battle_input_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/toggle.h"

namespace qm {
namespace {

using testing::BattleInputTest;

class InputMachineTest : public BattleInputTest {};

// A gesture that notes its start and clean-up; a press answers `onDown` (itself when none).
class NotingGesture : public BattleGestureBase {
  public:
    // The log is held by reference, so it must outlive the gesture.
    NotingGesture(BattleScreen& screen, std::string name, std::vector<std::string>& log,
                  Ptr onDown = nullptr)
        : BattleGestureBase(screen, BattlePointerData{}),
          name_(std::move(name)),
          log_(log),
          onDown_(std::move(onDown)) {}
    void onStart() override { log_.push_back(name_ + " start"); }
    void cleanup() override { log_.push_back(name_ + " cleanup"); }
    Ptr onPointerDown() override { return onDown_ ? onDown_ : self(); }
    // The base class would end the gesture on a release; staying keeps the log free of changes the
    // test did not ask for.
    Ptr onPointerUp() override { return self(); }
    std::string getLogName() const override { return name_; }

  private:
    std::string name_;
    std::vector<std::string>& log_;
    Ptr onDown_;
};

TEST_F(InputMachineTest, TheRootIsMadeAndAgedInTheFrameThatFindsNoGesture) {
    startBattle(handAndField());
    ASSERT_EQ(gesture(), "BattleMobileFreeGesture");
    input().startGesture(nullptr);
    step();
    ASSERT_TRUE(input()._currentGesture);
    // Exactly one step: the start sets the time to zero and the same update adds its delta. A root
    // made but not updated in that frame would read 0.
    EXPECT_FLOAT_EQ(input()._currentGesture->time, static_cast<float>(kDt));
    EXPECT_EQ(gesture(), "BattleMobileFreeGesture");
}

TEST_F(InputMachineTest, EachGestureStartsAndEndsOnceTheOldOnesCleanUpFirst) {
    startBattle(handAndField());
    std::vector<std::string> log;
    auto second = std::make_shared<NotingGesture>(*screen, "second", log);
    // The first gesture answers the second on a press; the second has no successor and answers
    // itself.
    input().startGesture(std::make_shared<NotingGesture>(*screen, "first", log, second));
    // Three frames, then a press that changes the gesture, a release and a second press that
    // don't: three log entries in all.
    step(3);
    down({960.f, 560.f});
    up();
    down({960.f, 560.f});
    step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first start", "first cleanup", "second start"}))
        << "staying calls neither";
    up();
    input().onAutoPlayClicked();
    EXPECT_EQ(log.back(), "second cleanup");
    // The cancel adds one entry to the three, so the second gesture was cleaned up once and not
    // started again.
    EXPECT_EQ(log.size(), 4u);
    step();
    EXPECT_EQ(gesture(), "BattleMobileFreeGesture");
}

TEST_F(InputMachineTest, UntrackedFramesNeitherMakeNorAgeGesturesButEventsStillArrive) {
    enum class Stop { Focus, Autoplay, Settings, CardSelector };
    struct Case {
        const char* name;
        Stop stop;
    };
    const Case cases[] = {
        {"no focus", Stop::Focus},
        {"autoplay", Stop::Autoplay},
        {"settings", Stop::Settings},
        {"a card selector", Stop::CardSelector},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBattle(handAndField());
        const engine::Vector2 card = centre(*view("aH0"));
        down(card);
        step(2);
        ASSERT_EQ(gesture(), "BattleMobileZoomHandGesture");
        switch (c.stop) {
            case Stop::Focus: world.engine.setApplicationFocus(false); break;
            case Stop::Autoplay: screen->autoplay = true; break;
            case Stop::Settings: input().willShowSettings(); break;
            case Stop::CardSelector: screen->cardSelectorOpen = true; break;
        }
        // Only the settings case has ended the gesture by itself; the other three merely set a
        // state, so the gesture is dropped here for all four.
        input().startGesture(nullptr);
        step(3);
        EXPECT_EQ(gesture(), "none") << "no root while untracked";
        // A gesture made while untracked keeps its age; a release still reaches it.
        input().startGesture(std::make_shared<BattleMobileFreeGesture>(*screen, BattlePointerData{}));
        step(3);
        // update returns before it adds the frame's time, so three steps leave the zero set at the
        // start.
        EXPECT_FLOAT_EQ(input()._currentGesture->time, 0.f);
        // The finger pressed at the top of the case is still down. Its release is sent before the
        // tracking test, reaches the free gesture and ends it, and no root follows.
        up();
        EXPECT_EQ(gesture(), "none") << "the free gesture ends on a release";
        // The focus was set on the engine, which the next case shares; the other stops go with the
        // screen destroyed below.
        world.engine.setApplicationFocus(true);
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

TEST_F(InputMachineTest, ASecondFingerNeverDisturbsTheFollowedOne) {
    startBattle(handAndField());
    const engine::Vector2 card = centre(*view("aH0"));
    down(card, 0);
    // Moving from the hand to a field slot turns the press into a drag, which must survive the
    // second finger.
    move(fieldPoint(true, 2), 0);
    ASSERT_EQ(gesture(), "BattleDragDraggableGesture(Imp)");
    // Id 1 differs from the followed id 0, so pointerEvent returns before it touches the stored
    // reading or the gesture.
    down(fieldPoint(false, 5), 1);
    up(1);
    EXPECT_EQ(gesture(), "BattleDragDraggableGesture(Imp)") << "finger 1's down and up are dropped";
    EXPECT_TRUE(draggable("aH0")->dragging);
    // The followed finger still ends its own drag, after which a root is made again.
    up(0);
    EXPECT_EQ(gesture(), "BattleMobileFreeGesture");
}

TEST_F(InputMachineTest, AVanishedFingerReadsAsNoClickAtTheOrigin) {
    startBattle(handAndField());
    down(centre(*view("aH0")), 0);
    // After the cancel the touch list is empty, so the reading falls back to the default one.
    world.engine.pointer().touchCancel(0);
    step(3);
    const BattlePointerData reading = input().getCurrentPointerData();
    EXPECT_TRUE(reading.isNotClick());
    EXPECT_EQ(reading.position.x, 0.f);
    EXPECT_EQ(reading.position.y, 0.f);
}

TEST_F(InputMachineTest, StrayEventsChangeNothingAndGameOverSwitchesTheInputOff) {
    startBattle(handAndField());
    up();
    EXPECT_EQ(gesture(), "BattleMobileFreeGesture") << "a release without a press";
    // One tap lies off the screen and the next on bare board; neither may leave another gesture
    // behind.
    tap({-500.f, -500.f});
    tap({960.f, 540.f});  // the board, no object
    EXPECT_EQ(gesture(), "BattleMobileFreeGesture");
    down(centre(*view("aH0")));
    EXPECT_NE(gesture(), "BattleMobileFreeGesture");
    // The finger is still down here, so game over has to end a gesture in progress.
    screen->gameOver();
    EXPECT_EQ(gesture(), "none");
    EXPECT_FALSE(input().enabled());
    // With the component off no update runs, so the tap finds neither a gesture nor a new root.
    tap(centre(*view("aH1")));
    EXPECT_EQ(gesture(), "none") << "nothing after game over";
}

}  // namespace
}  // namespace qm
