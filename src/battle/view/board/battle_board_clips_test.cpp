/*
 * Checks the clip table from two sides. The first test looks up a fixed list of controller and
 * state names and confirms that each one is in the table and also in the controller built from it.
 * The second drives every row of the table through a real Animator at three speed preferences and
 * compares the recorded event calls with the row's own events.
 */
#include "battle/view/board/battle_board_clips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/battle_settings.h"
#include "core/services/user_preferences.h"
#include "engine/anim/animator.h"
#include "engine/anim/recording_receiver.h"
#include "engine/game_object.h"
#include "engine/test_support.h"

namespace qm {
namespace {

using engine::anim::Animator;
using engine::anim::testing::RecordingReceiver;

// Every clip an action waits on must exist, under the name the action plays or triggers.
TEST(BoardClipsTest, EveryClipTheBoardAsksForIsInTheTable) {
    struct Case {
        std::string_view controller;
        std::string_view state;
        std::string_view trigger;
    };
    // The list is written out by hand instead of being read from the table, so renaming or
    // dropping a row there makes this test fail. Resting states such as "rest" and the drop zone's
    // clips are not listed; the second test still plays them because it walks all().
    const Case cases[] = {
        {BoardClips::CARD_BACK, "drawn", "drawn"},
        {BoardClips::CARD_BACK, "draw", "draw"},
        {BoardClips::CARD_BACK, "drawTurned", "drawTurned"},
        {BoardClips::CARD_BACK, "drawEnlarged", "drawEnlarged"},
        {BoardClips::CARD_BACK, "turn", "turn"},
        {BoardClips::CARD_BACK, "peek", "peek"},
        {BoardClips::CARD_BACK, "stopPeeking", "stopPeeking"},
        {BoardClips::CARD_BACK, "enlarge", "enlarge"},
        {BoardClips::CARD_BACK, "discardHand", "discardHand"},
        {BoardClips::CARD_BACK, "banish", "banish"},
        {BoardClips::CARD_BACK, "idle", "idle"},
        {BoardClips::DISCARD, "card_discard", ""},
        {BoardClips::DISCARD, "card_discard_enemy", ""},
        {BoardClips::DISCARD, "card_discard_immediate", ""},
        {BoardClips::DISCARD, "card_discard_nofade", ""},
        {BoardClips::DISCARD, "card_discard_banish", ""},
        {BoardClips::DECK_HOLDER, "deck_holder_close", ""},
        {BoardClips::PILE_VOID, "void_inBattle", ""},
        {BoardClips::ATTACKER_REFERENCE, "attack", "attack"},
        {BoardClips::ATTACKER_REFERENCE, "return", "return"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since the assertions below are shared by all cases.
        SCOPED_TRACE(std::string(c.controller) + "." + std::string(c.state));
        const BoardClip* clip = BoardClips::find(c.controller, c.state);
        // An ASSERT, not an EXPECT, because the next line dereferences the pointer.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->trigger, c.trigger);
        const auto controller = BoardClips::controller(c.controller);
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->layers.size(), 1u);
        bool found = false;
        for (const auto& state : controller->layers[0].states)
            found = found || state.name == c.state;
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(BoardClips::controller("NoSuchAnimator"), nullptr);
}

// Each clip played to its end at the animator speed of each speed setting fires every event of
// its own, in time order, once, and nothing else: no action waits for an event that never comes.
TEST(BoardClipsTest, EveryClipPlayedToItsEndFiresEachOfItsEvents) {
    // The preference is shared state that the loop overwrites, so its value is kept here and
    // written back after the loop.
    const int before = UserPreferences::GetAnimationSpeedPreference();
    for (const int preference : {1, 2, 4}) {
        UserPreferences::SetAnimationSpeedPreference(preference);
        // Read after the preference is set, because the scaled speed depends on it.
        const float speed = BattleSettings::ScaleSpeedBySpeedSetting(1);
        for (const BoardClip& clip : BoardClips::all()) {
            SCOPED_TRACE(std::to_string(preference) + "x " + std::string(clip.controller) + "." +
                         std::string(clip.state));
            // A new world, object and animator for each clip, so no state, pending trigger or
            // recorded call carries over from the previous one.
            engine::testing::TestWorld world;
            engine::GameObject* object = engine::GameObject::create("Clip");
            auto* animator = object->addComponent<Animator>(BoardClips::controller(clip.controller));
            auto* receiver = object->addComponent<RecordingReceiver>();
            animator->setSpeed(speed);
            // The zero-length step lets the animator settle in its default state before the clip
            // is asked for. Calls recorded up to then are dropped: the drop zone's default "land"
            // has an event at 0.0, which would otherwise be able to count against the clip under
            // test.
            world.engine.step(0.0);
            receiver->calls.clear();
            if (clip.trigger.empty())
                ASSERT_TRUE(animator->play(clip.state, -1, 0.0));
            else
                animator->setTrigger(clip.trigger);
            // Frames of 1/60 s until the clip's end, scaled by the animator speed, plus a margin.
            const double seconds = clip.length / speed + 0.2;
            // With a length of 0.3 and a speed of 4, `seconds` is 0.075 + 0.2 = 0.275, which takes
            // 17 frames. The margin covers the frame that crosses the end and would also expose an
            // event firing a second time shortly after it.
            for (double t = 0.0; t < seconds; t += 1.0 / 60.0)
                world.engine.step(1.0 / 60.0);
            // Reaching the end must leave the animator in the clip's state; no row moves on to
            // another by itself.
            EXPECT_EQ(animator->currentState().name, clip.state);
            std::vector<std::string> fired;
            for (const auto& call : receiver->calls)
                fired.push_back(call.name);
            // Comparing whole vectors checks names, order and count together. For "card_discard"
            // the expected list is onAnimatorStartDissappearing, then onAnimatorFinishDiscard; a
            // missing, repeated or foreign call makes the lists differ.
            std::vector<std::string> expected;
            for (const BoardClipEvent& e : clip.events)
                expected.emplace_back(e.function);
            EXPECT_EQ(fired, expected);
            for (const BoardClipEvent& e : clip.events)
                EXPECT_LE(e.time, clip.length) << e.function << " lies beyond the clip";
        }
    }
    UserPreferences::SetAnimationSpeedPreference(before);
}

}  // namespace
}  // namespace qm
