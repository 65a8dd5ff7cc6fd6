/*
 * Runs the turn timer in a small scene over a hand-set state and checks when it shows, what it
 * writes and plays, and where it sits. A test edits the fixture's state, which the timer reads
 * through its source function, and then steps a frame so that update runs. Visibility, threshold
 * and the warning flag carry over from one frame to the next, so the order of the steps within a
 * test matters.
 */
#include "battle/view/session/battle_timer_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/tick_timer.h"
#include "core/services/notification_manager.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "shell/popup_templates.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

using State = BattleTimerText::State;

// A timer over a hand-set battle state: the player (id 1) plays turn 3 of a server battle.
class TimerTest : public testing::ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        audio = addAudioManager();
        for (const char* clip : {"timer_loop", "timer_loop_faster", "timer_out"})
            clips.add(clip);
        engine::GameObject* holder = world.engine.createObject("Hud");
        turnPlace = world.engine.createObject("TurnPlace", holder);
        selectionPlace = world.engine.createObject("SelectionPlace", holder);
        engine::GameObject* root = world.engine.createObject("TurnTimer", holder);
        // The object stays inactive while its references are set and is activated by init. awake
        // copies turnParent_16_9 into turnParent, so that field must be filled before it runs.
        root->setActive(false);
        timer = root->addComponent<BattleTimerText>();
        timer->turnParent_16_9 = turnPlace;
        timer->turnParent_4_3 = turnPlace;
        timer->selectionParent = selectionPlace;
        timer->canvasGroup = root->addComponent<engine::CanvasGroup>();
        timer->text = world.engine.createObject("Text", root)->addComponent<engine::Text>();
        timer->sfx = root->addComponent<BattleTimerLoopSFX>();
        timer->animator = root->addComponent<engine::anim::Animator>(
            restAndStates("Timer", {oneShotState(BattleTimerText::SAND, 2.0, "", Fade::None)}));
        // Reads the fixture's member anew at each call, so a change to state takes effect in the
        // next frame.
        timer->source = [this] { return state; };
        // 30 s lies above the 16 s threshold, so each test begins with a hidden timer.
        state = {.hasController = true,
                 .remaining = 30,
                 .actualTurn = 3,
                 .startedTurn = 3,
                 .playing = true,
                 .timerUserId = 1,
                 .userOfTurnId = 1,
                 .playerDrewStartingCards = true};
        // A null controller is enough here, because source takes its place whenever the state is
        // read.
        timer->init(nullptr);
        frame();
    }
    // Sets the time left and runs one frame.
    void at(double remaining) {
        state.remaining = remaining;
        frame();
    }
    bool shown() const { return timer->isVisible; }
    std::string shownText() const { return timer->text->text(); }
    // Counts requests for the warning clip, not sound that is heard; the clip is requested under
    // its name with "audio_" in front.
    int warnings() const {
        return static_cast<int>(std::count(clips.requests.begin(), clips.requests.end(),
                                           std::string("audio_timer_out")));
    }

    AudioManager* audio = nullptr;
    BattleTimerText* timer = nullptr;
    engine::GameObject* turnPlace = nullptr;
    engine::GameObject* selectionPlace = nullptr;
    State state;
};

TEST_F(TimerTest, ItShowsTheLastSecondsOfThePlayersTurnWithTheirLoop) {
    struct Case {
        const char* name;
        double remaining;
        bool shown;
        std::string text;
        std::optional<std::string> loop;
    };
    // The cases run down one countdown on the same timer, so each also checks the change from the
    // case before: the loop starts at 15.9, is swapped at 6.0 and stops at 0.
    const Case cases[] = {
        {.name = "hidden at 16 s", .remaining = 16.0, .shown = false, .text = "", .loop = {}},
        {.name = "shown below 16 s, cut to whole seconds",
         .remaining = 15.9,
         .shown = true,
         .text = ":15",
         .loop = "timer_loop"},
        {.name = "just above 6 s the slow tick",
         .remaining = 6.01,
         .shown = true,
         .text = ":6",
         .loop = "timer_loop"},
        {.name = "6 s exactly the faster tick",
         .remaining = 6.0,
         .shown = true,
         .text = ":6",
         .loop = "timer_loop_faster"},
        {.name = "below 6 s the faster tick",
         .remaining = 5.99,
         .shown = true,
         .text = ":5",
         .loop = "timer_loop_faster"},
        {.name = "the last fraction",
         .remaining = 0.2,
         .shown = true,
         .text = ":0",
         .loop = "timer_loop_faster"},
        {.name = "time up hides it and stops the loop",
         .remaining = 0,
         .shown = false,
         .text = "",
         .loop = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at(c.remaining);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(shownText(), c.text);
        EXPECT_EQ(timer->sfx->clipName(), c.loop);
        // Both names are checked each time, so a switch that left the old loop running would fail.
        // An empty optional equals no string, so a hidden timer must have neither loop registered.
        for (const char* loop : {"timer_loop", "timer_loop_faster"})
            EXPECT_EQ(audio->isLoopRegistered(loop), c.loop == std::string(loop)) << loop;
    }
}

TEST_F(TimerTest, TheWarningPlaysOnceUntilTheTimerShowsAgain) {
    at(0.5);
    EXPECT_EQ(warnings(), 0);
    at(0.3);
    EXPECT_EQ(warnings(), 1) << "at or below 0.3 s";
    at(0.1);
    EXPECT_EQ(warnings(), 1) << "only once while shown";
    // No time left hides the timer. The next showing clears the flag, and as 0.25 is already below
    // 0.3 the warning plays in that same frame.
    at(0);
    ASSERT_FALSE(shown());
    at(0.25);
    EXPECT_EQ(warnings(), 2) << "a new showing arms it again";
}

TEST_F(TimerTest, ATimerRestartedWhileHiddenShowsOnTheNextEvenSecond) {
    // The timer is still hidden from SetUp, and no frame runs before the notification, so the new
    // threshold is computed from 10.7: 10.7 - 0.7 = 10.
    state.remaining = 10.7;
    NotificationManager::post(TickTimer::TICK_TIMER_UPDATED);
    EXPECT_DOUBLE_EQ(timer->currentDisplayThreshold, 10.0);
    at(10.7);
    EXPECT_FALSE(shown()) << "not at once";
    // 10.01 is still not below the lowered threshold of 10, though far below the usual 16.
    at(10.01);
    EXPECT_FALSE(shown());
    at(9.9);
    EXPECT_TRUE(shown());
    EXPECT_EQ(shownText(), ":9");
    // The sand starts where a two-second turn of it stands: (9.9 mod 2) x 0.5.
    const auto sand = timer->animator->currentState(0);
    EXPECT_TRUE(sand.isName(BattleTimerText::SAND));
    // The tolerance leaves room for the animator to advance a little within the frame.
    EXPECT_NEAR(sand.normalizedTime, 0.95, 0.02);
    // An update while shown keeps the full threshold.
    NotificationManager::post(TickTimer::TICK_TIMER_UPDATED);
    // Had the rule for hidden timers been applied here, the threshold would be 9.9 - 1.9 = 8 and
    // the next frame would hide a timer that is already counting.
    EXPECT_DOUBLE_EQ(timer->currentDisplayThreshold, 16.0);
}

TEST_F(TimerTest, WhoseTimerRunsDecidesWhetherItShows) {
    struct Case {
        const char* name;
        State change;
        bool shown;
    };
    const State base = state;
    // Starts from the player's running turn with 8 s left, well below the threshold, and applies
    // one change, so the change alone decides the result.
    const auto with = [&](auto f) {
        State s = base;
        s.remaining = 8;
        f(s);
        return s;
    };
    const Case cases[] = {
        {.name = "the player's turn", .change = with([](State&) {}), .shown = true},
        {.name = "the opponent's turn",
         .change = with([](State& s) { s.userOfTurnId = 2; }),
         .shown = false},
        {.name = "the opponent's timer in the player's turn",
         .change = with([](State& s) { s.timerUserId = 2; }),
         .shown = false},
        {.name = "a conjure choice in the opponent's turn",
         .change = with([](State& s) {
             // The conjure timer is accepted before the turn's user is looked at, so user 2 being
             // on turn does not hide it.
             s.userOfTurnId = 2;
             s.conjureTimer = true;
         }),
         .shown = true},
        {.name = "the starting cards in the opponent's turn",
         .change = with([](State& s) {
             s.userOfTurnId = 2;
             // Turn 0 takes the same early way out, before the comparison of the timer's user with
             // the turn's user.
             s.actualTurn = 0;
             s.startedTurn = 0;
         }),
         .shown = true},
        {.name = "outside the playing phase",
         .change = with([](State& s) { s.playing = false; }),
         .shown = false},
        {.name = "a turn not yet started",
         .change = with([](State& s) { s.startedTurn = 2; }),
         .shown = false},
        {.name = "the game is over",
         .change = with([](State& s) { s.gameOver = true; }),
         .shown = false},
        {.name = "no controller",
         .change = with([](State& s) { s.hasController = false; }),
         .shown = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state = c.change;
        frame();
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(timer->shouldShowTimer(), c.shown);
        // Hides the timer between cases, so a case that expects it shown has to bring it up itself
        // and not inherit it. The next case replaces the whole state, which also clears this flag.
        state.gameOver = true;
        frame();
    }
}

TEST_F(TimerTest, ItSitsBesideTheCardChoiceWhileThePlayerChooses) {
    struct Case {
        const char* name;
        int turn;
        bool drew;
        bool selecting;
        const char* place;
    };
    // The expected places alternate, so each case needs a real move; a timer that kept its parent
    // would fail. In turn 0 the drawn cards decide, in later turns the selection does.
    const Case cases[] = {
        {.name = "starting cards not drawn yet",
         .turn = 0,
         .drew = false,
         .selecting = false,
         .place = "SelectionPlace"},
        {.name = "starting cards drawn",
         .turn = 0,
         .drew = true,
         .selecting = false,
         .place = "TurnPlace"},
        {.name = "a card choice in a turn",
         .turn = 4,
         .drew = true,
         .selecting = true,
         .place = "SelectionPlace"},
        {.name = "a plain turn", .turn = 4, .drew = true, .selecting = false, .place = "TurnPlace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both turn numbers are set together, because a later turn that has not started would hide
        // the timer, and update places it only while it is shown.
        state.actualTurn = state.startedTurn = c.turn;
        state.playerDrewStartingCards = c.drew;
        state.selectingCards = c.selecting;
        at(8);
        ASSERT_NE(timer->gameObject().parent(), nullptr);
        EXPECT_EQ(timer->gameObject().parent()->name(), c.place);
    }
}

}  // namespace
}  // namespace qm
