/*
 * Drives timed and visual battle actions frame by frame on the headless screen and checks in which
 * frame they complete and what they showed. SetUp gives a default board, from which a test starts
 * an action directly or queues several and lets the command queue play them. Completion is seen
 * through OnActionCompleted, so a handler has to be attached before StartAction: several of these
 * actions complete inside that call. The screen's recorded calls tell which effect was played,
 * where and in which role.
 */
#include <gtest/gtest.h>

#include "battle/flow/actions/action_concurrent.h"
#include "battle/flow/actions/action_pause.h"
#include "battle/flow/actions/action_play_vfx.h"
#include "battle/flow/actions/action_preload_vfx.h"
#include "battle/flow/actions/action_show_begin_turn_animation.h"
#include "battle/flow/actions/action_wait_for_targeted_vfx.h"
#include "battle/flow/actions/state_action_fixture.h"
#include "battle/flow/battle_settings.h"
#include "battle/flow/flow_fixture.h"
#include "engine/log_capture.h"

namespace qm::statetest {
namespace {

using flowtest::Journal;
using flowtest::ScriptAction;

class EffectTest : public StateActionTest {
  protected:
    // An empty spec still yields both sides with their champions, which the tests use as casters,
    // targets and upkeep owners.
    void SetUp() override { build(Json::object()); }
    // Frames of 1/60 s until the action completes; -1 when it did not within `limit`.
    int framesUntilDone(PlayableAction& action, int limit = 600) {
        bool done = false;
        action.OnActionCompleted.add([&](PlayableAction*) { done = true; });
        action.StartAction();
        // The flag is read before each frame, so completion inside StartAction gives 0 and
        // completion during the third step gives 3. The inclusive bound lets a completion in
        // exactly `limit` frames still count.
        for (int i = 0; i <= limit; ++i) {
            if (done)
                return i;
            frame();
        }
        return -1;
    }
};

TEST_F(EffectTest, APauseWaitsItsScaledTimeAndZeroCompletesInTheSameFrame) {
    ActionPause none(ctx.get(), 0);
    EXPECT_EQ(framesUntilDone(none), 0);
    ActionPause pause(ctx.get(), 0.9f);
    const int frames = framesUntilDone(pause);
    const double scaled = BattleSettings::ScaleTimeBySpeedSetting(0.9f);
    // The window absorbs truncation and the frame in which the pause starts or ends. A scaled time
    // of 0.5 s is 30 frames, so 29 to 32 would pass.
    EXPECT_GE(frames, static_cast<int>(scaled * 60) - 1);
    EXPECT_LE(frames, static_cast<int>(scaled * 60) + 2);
}

TEST_F(EffectTest, AWaitCompletesOnceWhicheverComesSecond) {
    // Covers both orders: a target reached before the start completes the wait inside StartAction,
    // while a start that comes first leaves it open.
    for (bool reachFirst : {true, false}) {
        TargetedBattleEffect effect;
        ActionWaitForTargetedVFX wait(ctx.get());
        wait.Init(effect);
        int completions = 0;
        wait.OnActionCompleted.add([&](PlayableAction*) { ++completions; });
        if (reachFirst)
            effect.reachTarget();
        wait.StartAction();
        EXPECT_EQ(completions, reachFirst ? 1 : 0);
        // In the first pass both calls are surplus; in the second this one completes the wait and
        // only the next is surplus. Either way the count must stay at 1, because a second
        // completion would be reported to the handlers again.
        effect.reachTarget();
        wait.onReachTarget();
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(EffectTest, APreloadReleasesWhenItsLoadsFinishOrAfterOneSecond) {
    auto loads = std::make_shared<AssetAsyncLoadOperation>();
    // This load is never marked finished, so the time limit alone can end the action.
    auto load = loads->addAsyncLoad();
    ActionPreloadVFX hanging(ctx.get(), loads);
    const int frames = framesUntilDone(hanging);
    // One second is 60 frames of 1/60 s; the margin covers the rounding of the summed steps.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 62);

    auto second = std::make_shared<AssetAsyncLoadOperation>();
    auto slow = second->addAsyncLoad();
    ActionPreloadVFX preload(ctx.get(), second);
    bool done = false;
    preload.OnActionCompleted.add([&](PlayableAction*) { done = true; });
    preload.StartAction();
    // Two frames are far below the limit, so the completion after `slow` finishes can only come
    // from the load.
    frame();
    frame();
    EXPECT_FALSE(done);
    slow->finished = true;
    frame();
    EXPECT_TRUE(done);

    ActionPreloadVFX nothing(ctx.get());
    EXPECT_EQ(framesUntilDone(nothing), 0);
}

TEST_F(EffectTest, AConcurrentGroupCompletesAfterItsLastMemberWhateverTheOrder) {
    Journal journal;
    // The flag decides who finishes the member: b (true) needs no call from the test, a and c
    // (false) stay open until ActionFinished.
    auto a = std::make_shared<ScriptAction>("a", journal, false);
    auto b = std::make_shared<ScriptAction>("b", journal, true);
    auto c = std::make_shared<ScriptAction>("c", journal, false);
    ActionConcurrent group(ctx.get());
    group.ActionList = {a, b, c};
    int completions = 0;
    group.OnActionCompleted.add([&](PlayableAction*) { ++completions; });
    group.StartAction();
    EXPECT_EQ(journal, (Journal{"a", "b", "c"}));  // all started without waiting
    // Finishing the last listed member first shows that the group counts completions and does not
    // look at the position: a is still open, so nothing is reported.
    c->ActionFinished();
    EXPECT_EQ(completions, 0);
    a->ActionFinished();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(group.actionsCounter, 3u);

    // With no member there is no completion to wait for, so the group has to finish in its own
    // start.
    ActionConcurrent empty(ctx.get());
    EXPECT_EQ(framesUntilDone(empty), 0);
}

TEST_F(EffectTest, GroupedEffectsStartBackToBackAndPauseOnceBeforeTheTargetsActions) {
    screen.effectCatalogue["Abilities/Bolt"] = {0.5f, true, false};
    Journal journal;
    std::vector<std::shared_ptr<EffectAction>> group;
    const char* targets[] = {"bF1", "bF2", "bF3"};
    for (const char* slot : targets) {
        auto effect = ActionPlayVFX::playInSlot(ctx.get(), nullptr, "Abilities/Bolt",
                                                board.slot("aF0"), board.slot(slot));
        group.push_back(effect);
        battle().AddAction(std::make_shared<ScriptAction>(std::string("hit ") + slot, journal));
    }
    // The group is assigned only after the loop, because every effect needs the full list of three
    // to know its place in it.
    for (const auto& effect : group)
        effect->effectGroup = group;

    ctx->commandQueue().HandleExecuteActionResponse(&battle());
    frame();
    EXPECT_EQ(screen.effectCalls.size(), 3u);  // the three effects in the first frame
    EXPECT_TRUE(journal.empty());              // held by the one pause
    // The bound of 600 frames, 10 s of battle time, turns a stuck queue into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 600 && !ctx->commandQueue().IsIdle(); ++i)
        frame();
    EXPECT_EQ(journal, (Journal{"hit bF1", "hit bF2", "hit bF3"}));
    // The recorded call carries the role in the group: the first effect plays as a member, the
    // third as the last.
    EXPECT_NE(screen.effectCalls[0].find("member"), std::string::npos);
    EXPECT_NE(screen.effectCalls[2].find("last"), std::string::npos);
}

TEST_F(EffectTest, AnEffectOnACardWithAViewPlaysInTheCardsLayer) {
    auto champion = board.a->championShared();
    screen.cardLayers[champion->id] = BattleViewLayer::DRAG_PANEL;
    ActionPlayVFX onCard(ctx.get(), nullptr, "Abilities/Glow", champion, board.slot("aF0"));
    EXPECT_EQ(framesUntilDone(onCard), 0);
    ASSERT_EQ(screen.effectCalls.size(), 1u);
    EXPECT_EQ(screen.effectCalls[0], "playEffectInCard(Abilities/Glow, " + champion->id + ", 215)");

    // Same card and same slot as before; only the missing view makes the effect fall back to the
    // slot.
    screen.missingCardViews.insert(champion->id);
    ActionPlayVFX inSlot(ctx.get(), nullptr, "Abilities/Glow", champion, board.slot("aF0"));
    EXPECT_EQ(framesUntilDone(inSlot), 0);
    EXPECT_NE(screen.effectCalls.back().find("playEffectInSlot"), std::string::npos);
}

TEST_F(EffectTest, TheTurnsStartWaitsForItsAnimationAndShowsUpkeepOnlyWhenThereIsOne) {
    screen.callbackDelayFrames = 3;
    ActionShowBeginTurnAnimation begin(ctx.get(), board.a);
    EXPECT_EQ(framesUntilDone(begin), 3);
    EXPECT_EQ(screen.calls.back(), "showBeginTurn(" + std::to_string(board.a->userId()) + ")");

    board.b->champion()->upkeep = 0;
    ActionShowUpkeepEffect none(ctx.get(), board.b);
    EXPECT_EQ(framesUntilDone(none), 0);
    board.b->champion()->upkeep = 2;
    ActionShowUpkeepEffect upkeep(ctx.get(), board.b);
    // The screen's delay is still 3 frames, yet the action takes 0: unlike the turn animation, the
    // upkeep effect is not waited for.
    EXPECT_EQ(framesUntilDone(upkeep), 0);
    // Comparing the whole list also proves that the run with upkeep 0 showed nothing.
    EXPECT_EQ(screen.upkeepShown, std::vector<std::int64_t>{board.b->userId()});

    engine::LogCapture log;
    ActionShowUpkeepEffect nobody(ctx.get(), nullptr);
    EXPECT_EQ(framesUntilDone(nobody), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("The user is invalid, action ActionShowUpkeepEffect."),
              std::string::npos);
}

}  // namespace
}  // namespace qm::statetest
