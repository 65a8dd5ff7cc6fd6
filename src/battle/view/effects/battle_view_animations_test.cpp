/*
 * Runs card moves, draws, attacks and slides on a BattleViewAnimations component in a small engine
 * world, stepping frames by hand and checking where cards are, when callbacks come and what state
 * a card is left in. Timing depends on shared state that a test sets before it starts a move: the
 * speed preference, the autotesting hook and the engine's time scale. A move starts inside the
 * call, so lifting, warnings and early callbacks are checked before a frame is stepped, and the
 * landing after enough frames. Slides are also entered in the component's animations map under an
 * id, through which the answer to a play stops them.
 */
#include "battle/view/effects/battle_view_animations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/flow/view/battle_view_layer.h"
#include "battle/view/effects/effects_test_world.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "ui/card_battle_refs.h"

namespace qm {
namespace {

// The component is added while the fixture is constructed, from the base's field object; refs is
// handed over in SetUp, after the base's own SetUp has run.
class BattleViewAnimationsTest : public testing::EffectsWorldTest {
  protected:
    BattleViewAnimations* animations = field->addComponent<BattleViewAnimations>();
    void SetUp() override {
        EffectsWorldTest::SetUp();
        animations->refs = refs;
    }
};

// The overwrite picks between two formulas. At 1 the preference multiplies the base speed, so p2
// gives 15 x 1.5 = 22.5; at 2 the multiplier is dropped and p2 gives 15 x 2 - 0.5 = 29.5, slightly
// slower than p1.
TEST_F(BattleViewAnimationsTest, VariableSpeedFollowsThePreferenceAndTheOverride) {
    struct Case {
        const char* name;
        int preference;
        bool testPlay;
        float speedOverwrite;
        float speed;  // units per second
    };
    const Case cases[] = {
        // 15 x 0.75, x 1.5, x 3, and x 6 in automatic test play beyond 2
        {.name = "p1 actions speed", .preference = 1, .testPlay = false, .speedOverwrite = 1, .speed = 11.25f},
        {.name = "p2 actions speed", .preference = 2, .testPlay = false, .speedOverwrite = 1, .speed = 22.5f},
        {.name = "p4 actions speed", .preference = 4, .testPlay = false, .speedOverwrite = 1, .speed = 45},
        {.name = "p4 test play", .preference = 4, .testPlay = true, .speedOverwrite = 1, .speed = 90},
        // 15 x 2, minus 0.5 at p2 and 0.2 at p4, no multiplier
        {.name = "p1 overwrite 2", .preference = 1, .testPlay = false, .speedOverwrite = 2, .speed = 30},
        {.name = "p2 overwrite 2", .preference = 2, .testPlay = false, .speedOverwrite = 2, .speed = 29.5f},
        {.name = "p4 overwrite 2", .preference = 4, .testPlay = false, .speedOverwrite = 2, .speed = 29.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preference(c.preference);
        BattleSettings::autotesting = [&] { return c.testPlay; };
        engine::GameObject* card = object("card");
        bool done = false;
        // The target is far enough away that no case arrives: at 90 units per second the 1.2 s
        // that count cover 108 of the 1000 units, so done must still be false before the card is
        // destroyed.
        animations->RunAnimation(card, {1000, 0, 0}, [&] { done = true; }, c.speedOverwrite, 0,
                                 false);
        // The first frame is left out of the measurement, so a start that takes up part of it
        // cannot distort the speed. The next frame alone is compared: at p1 it has to cover 11.25
        // x 0.1 = 1.125 units.
        frames(1, 0.1);
        const float x0 = card->transform().position().x;
        frames(1, 0.1);
        EXPECT_NEAR(card->transform().position().x - x0, c.speed * 0.1f, 1e-3);
        // a long frame counts one second at most
        const float x1 = card->transform().position().x;
        frames(1, 3.0);
        // At p1 the 3 s frame has to move the card 11.25 units, not 33.75.
        EXPECT_NEAR(card->transform().position().x - x1, c.speed, 1e-2);
        EXPECT_FALSE(done);
        // Whoever waits for the callback would wait forever if losing the target swallowed it. The
        // callback also writes to this iteration's done, so the move has to be over before the
        // next case begins.
        world.engine.destroy(card);
        frames(2, 0.1);
        EXPECT_TRUE(done) << "a target destroyed in flight still calls back";
    }
}

// The move borrows the card: it changes parent and layer for the flight and has to give both back
// on landing, while the scale ends at one instead of returning to 0.5.
TEST_F(BattleViewAnimationsTest, AMoveLiftsOntoTheDragPanelAndPutsBack) {
    engine::GameObject* hand = object("hand");
    engine::GameObject* card = object("card", {0, 0, 0}, hand);
    auto* view = card->addComponent<CardBattleRefs>();
    view->updateBattleViewLayer(BattleViewLayer::PLAYER_HAND_3);
    card->transform().setLocalScale({0.5f, 0.5f, 1});
    int calls = 0;
    // The path is 5 units long (3, 4, 5 triangle). Even at 11.25 units per second that takes about
    // 0.45 s, so the 3 s stepped below leave time for a wrong second callback to be counted.
    animations->RunAnimation(card, {3, 4, 0}, [&] { ++calls; }, 1, 0, true);
    // No frame has run yet, so the new parent and layer have to be set inside the call itself.
    EXPECT_EQ(card->transform().parent(), &dragPanel->transform());
    EXPECT_EQ(view->currentLayer, BattleViewLayer::DRAG_PANEL);
    frames(30, 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(card->transform().parent(), &hand->transform());
    EXPECT_EQ(view->currentLayer, BattleViewLayer::PLAYER_HAND_3);
    EXPECT_FLOAT_EQ(card->transform().position().x, 3);
    EXPECT_FLOAT_EQ(card->transform().position().y, 4);
    EXPECT_EQ(card->transform().localScale(), engine::Vector3::one());
}

// In flight a view sorts over the board; it lands as raised as it was (a card already over the
// board, as a zoomed one, stays so), and its body canvas follows the layer it lands on.
TEST_F(BattleViewAnimationsTest, AMoveRaisesTheViewOverTheBoardAndLandsItAsRaisedAsItWas) {
    struct Case {
        const char* name;
        int layer;
        bool raised;
    };
    // Layer and raised state are independent. The last two cases share a layer and differ in
    // raised alone, so the landing has to restore the remembered state and cannot work it out from
    // the layer.
    const Case cases[] = {
        {.name = "from the field", .layer = BattleViewLayer::FIELD, .raised = false},
        {.name = "from the hand", .layer = BattleViewLayer::PLAYER_HAND_3, .raised = false},
        {.name = "on a layer over the drag panel's, not raised", .layer = BattleViewLayer::ABOVE_DRAG_PANEL, .raised = false},
        {.name = "already over the board", .layer = BattleViewLayer::ABOVE_DRAG_PANEL, .raised = true},
    };
    // Fitted to the screen at the first frame, which moves what it holds.
    field->addComponent<engine::Canvas>();
    frames(1, 0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* card = object("card", {0, 0, 0}, object("home"));
        auto* view = card->addComponent<CardBattleRefs>();
        view->updateBattleViewLayer(c.layer);
        if (c.raised)
            view->raiseOverBoard();
        bool done = false;
        // The target is an offset from the card's present position, which keeps the path 5 units
        // long wherever the canvas has put things.
        animations->RunAnimation(card, card->transform().position() + engine::Vector3{3, 4, 0},
                                 [&] { done = true; }, 1, 0, false);
        ASSERT_TRUE(view->raisedOverBoard());
        // In flight the body sorts by the drag panel's layer, also for a card that started on a
        // layer above it.
        EXPECT_EQ(view->bodyCanvas->sortingOrder, BattleViewLayer::DRAG_PANEL + CardBattleRefs::BODY_ORDER);
        frames(30, 0.1);
        ASSERT_TRUE(done);
        EXPECT_EQ(view->currentLayer, c.layer);
        EXPECT_EQ(view->raisedOverBoard(), c.raised);
        // Being raised goes with a Canvas on the card object itself, apart from the body canvas. A
        // card that was not raised before the move has to lose it again on landing.
        EXPECT_EQ(card->getComponent<engine::Canvas>() != nullptr, c.raised);
        if (c.raised) {
            EXPECT_EQ(view->bodyCanvas->sortingOrder, c.layer + CardBattleRefs::BODY_ORDER);
        }
    }
}

// With no distance to cover, the callback has to come inside the call, as no frame is stepped
// here. The shortcut must still do the landing work: parent and layer as before, scale brought
// from 2 to one.
TEST_F(BattleViewAnimationsTest, AnObjectAtItsDestinationCallsBackAtOnceAndIsRestored) {
    engine::GameObject* hand = object("hand");
    engine::GameObject* card = object("card", {2, 2, 0}, hand);
    auto* view = card->addComponent<CardBattleRefs>();
    view->updateBattleViewLayer(BattleViewLayer::FIELD);
    card->transform().setLocalScale({2, 2, 1});
    int calls = 0;
    animations->RunAnimation(card, {2, 2, 0}, [&] { ++calls; }, 1, 0, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(card->transform().parent(), &hand->transform());
    EXPECT_EQ(view->currentLayer, BattleViewLayer::FIELD);
    EXPECT_EQ(card->transform().localScale(), engine::Vector3::one());
}

// Seconds from the call until the callback, stepping 1 ms frames.
double timeToComplete(testing::EffectsWorldTest& t, const std::function<void(std::function<void()>)>& start) {
    // Taken before the start, so a delay ahead of the movement counts as part of the duration.
    const double t0 = engine::Time::time();
    // Engine time does not go below zero, so -1 can stand for "not called yet" and also ends the
    // loop below as soon as it is replaced.
    double at = -1;
    start([&] { at = engine::Time::time(); });
    for (int i = 0; i < 5000 && at < 0; ++i)
        t.world.engine.step(0.001);
    // After 5000 steps, or 5 s, without a callback this is -1 - t0. That negative value matches no
    // expected duration, so the test fails instead of hanging.
    return at - t0;
}

// The duration is 0.1 s divided by the preference's factor and multiplied by the draw type's
// scale, whatever the distance. SLOW at p1 gives 0.1 x 2 / 0.75, about 0.267 s; a pause at p1 adds
// 0.3 / 0.75 = 0.4 s in front of the 0.133 s move.
TEST_F(BattleViewAnimationsTest, FixedTimeMovesLastTheScaledDurationTimesTheDrawType) {
    struct Case {
        const char* name;
        int preference;
        DrawAnimationType type;
        bool pause;
        double seconds;
    };
    const Case cases[] = {
        // 0.1 / 0.75, / 1.5, / 3
        {.name = "normal p1", .preference = 1, .type = DrawAnimationType::NORMAL, .pause = false, .seconds = 0.1 / 0.75},
        {.name = "normal p2", .preference = 2, .type = DrawAnimationType::NORMAL, .pause = false, .seconds = 0.1 / 1.5},
        {.name = "normal p4", .preference = 4, .type = DrawAnimationType::NORMAL, .pause = false, .seconds = 0.1 / 3},
        {.name = "slow doubles", .preference = 1, .type = DrawAnimationType::SLOW, .pause = false, .seconds = 0.2 / 0.75},
        {.name = "fast halves", .preference = 2, .type = DrawAnimationType::FAST, .pause = false, .seconds = 0.05 / 1.5},
        // the pause is 0.3 s scaled too: 0.4, 0.2, 0.1
        {.name = "pause p1", .preference = 1, .type = DrawAnimationType::NORMAL, .pause = true, .seconds = 0.4 + 0.1 / 0.75},
        {.name = "pause p2", .preference = 2, .type = DrawAnimationType::NORMAL, .pause = true, .seconds = 0.2 + 0.1 / 1.5},
        {.name = "pause p4", .preference = 4, .type = DrawAnimationType::NORMAL, .pause = true, .seconds = 0.1 + 0.1 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preference(c.preference);
        engine::GameObject* card = object("card", {0, 0, 0});
        engine::GameObject* pile = object("pile", {-5, 0, 0});
        engine::GameObject* slot = object("slot", {10, 0, 0});
        const double took = timeToComplete(*this, [&](std::function<void()> done) {
            animations->StartDrawCardAnimation(card, pile, slot, done, true, c.pause, c.type);
        });
        // A stage can end only on a 1 ms frame, so a pause followed by a move may run over by
        // nearly two frames; the tolerance covers that and little more.
        EXPECT_NEAR(took, c.seconds, 0.0025);
        EXPECT_FLOAT_EQ(card->transform().position().x, 10);
    }
}

// The target is the slot object, not the point where it stood at the call. The slot jumps after
// 0.05 s, and the card has to land on (20, 5) instead of (10, 0).
TEST_F(BattleViewAnimationsTest, AFixedTimeMoveFollowsAMovingSlotAndKeepsTheLayerAfterIt) {
    engine::GameObject* hand = object("hand");
    engine::GameObject* card = object("card", {0, 0, 0}, hand);
    auto* view = card->addComponent<CardBattleRefs>();
    view->updateBattleViewLayer(BattleViewLayer::PLAYER_HAND_3);
    engine::GameObject* pile = object("pile", {0, 0, 0});
    engine::GameObject* slot = object("slot", {10, 0, 0});
    std::vector<float> steps;
    bool done = false;
    animations->StartDrawCardAnimation(card, pile, slot, [&] { done = true; }, true, false,
                                       DrawAnimationType::NORMAL,
                                       [&](float a) { steps.push_back(a); });
    EXPECT_EQ(view->currentLayer, BattleViewLayer::DRAG_PANEL);
    frames(5, 0.01);
    slot->transform().setPosition({20, 5, 0});
    frames(30, 0.01);
    ASSERT_TRUE(done);
    EXPECT_FLOAT_EQ(card->transform().position().x, 20);
    EXPECT_FLOAT_EQ(card->transform().position().y, 5);
    EXPECT_EQ(view->currentLayer, BattleViewLayer::PLAYER_HAND_3);
    // Asserted, because back() on an empty vector is undefined.
    ASSERT_FALSE(steps.empty());
    EXPECT_FLOAT_EQ(steps.back(), 1);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
}

// A caller's flow continues from these callbacks, so bad input may cost the animation but not the
// callback. Each case runs without stepping a frame, which means the callbacks have to come inside
// the call; an attack reports its hit before its end, as a played one does.
TEST_F(BattleViewAnimationsTest, MissingInputsWarnAndStillCallBack) {
    engine::GameObject* card = object("card");
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> run;
        std::vector<std::string> calls;
        const char* warning;
    };
    const std::vector<CardBattleRefs*> none;
    auto* attacker = object("attacker")->addComponent<CardBattleRefs>();
    // A warning may be given as just a part of the logged text. A null start object is reported
    // with the same sentence as a null card.
    const Case cases[] = {
        {.name = "draw without a card",
         .run = [&](auto& calls) {
             animations->StartDrawCardAnimation(nullptr, card, card, [&] { calls.push_back("done"); },
                                                true, false, DrawAnimationType::NORMAL);
         },
         .calls = {"done"},
         .warning = "Card value was received null in draw phase. Cannot animate the draw card."},
        {.name = "draw without a start",
         .run = [&](auto& calls) {
             animations->StartDrawCardAnimation(card, nullptr, card, [&] { calls.push_back("done"); },
                                                true, false, DrawAnimationType::NORMAL);
         },
         .calls = {"done"},
         .warning = "Card value was received null in draw phase."},
        {.name = "zoom without a card",
         .run = [&](auto& calls) {
             animations->ZoomInCard(nullptr, [&] { calls.push_back("done"); }, true,
                                    DrawAnimationType::NORMAL, {});
         },
         .calls = {"done"},
         .warning = "Cannot animate the draw card."},
        {.name = "attack with no targets",
         .run = [&](auto& calls) {
             // An empty target list is handled like a missing card: the pointer itself is valid
             // here, but there is nobody to hit.
             animations->StartCardAttackAnimation(attacker, &none, [&] { calls.push_back("hit"); },
                                                  [&] { calls.push_back("done"); });
         },
         .calls = {"hit", "done"},
         .warning = "Null card value received in attack phase, either the attacker or the target "
                    "(or both). Cannot animate the attack."},
        {.name = "attack without an attacker",
         .run = [&](auto& calls) {
             // The list lives no longer than this lambda, which is enough because the call has to
             // finish before it returns.
             std::vector<CardBattleRefs*> one{attacker};
             animations->StartCardAttackAnimation(nullptr, &one, [&] { calls.push_back("hit"); },
                                                  [&] { calls.push_back("done"); });
         },
         .calls = {"hit", "done"},
         .warning = "Cannot animate the attack."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a case could pass on its predecessor's warning: the first message already
        // contains the text that the second and third cases look for.
        log.clear();
        std::vector<std::string> calls;
        c.run(calls);
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(log.contains(c.warning));
    }
}

// The wait shrinks with the preference, down to a single frame at p4. The shake is 5 divided by
// the actions speed, so p1 gives 5 / 11.25, about 0.444, and p4 about 0.111.
TEST_F(BattleViewAnimationsTest, AnAttackWaitsInRealTimeAndShakesByTheActionsSpeed) {
    struct Case {
        int preference;
        double wait;  // real seconds; one frame beyond 2
        float shake;  // 5 / actions speed
    };
    const Case cases[] = {{.preference = 1, .wait = 0.1, .shake = 5 / 11.25f},
                          {.preference = 2, .wait = 0.05, .shake = 5 / 22.5f},
                          {.preference = 4, .wait = 0.001, .shake = 5 / 45.f}};
    auto* attacker = object("attacker")->addComponent<CardBattleRefs>();
    auto* target = object("target")->addComponent<CardBattleRefs>();
    // scaled time frozen: the wait runs on real seconds all the same
    engine::Time::setTimeScale(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preference);
        preference(c.preference);
        double ranAt = -1;
        float shake = 0;
        std::vector<std::string> calls;
        // Stands in for the real attack, so that the test sees the moment and the arguments of the
        // hand-over. It is set again for each case, as it writes to that iteration's locals.
        animations->attackRunner = [&](CardBattleRefs& a, const std::vector<CardBattleRefs*>& t,
                                       float s, std::function<void()> hit,
                                       std::function<void()> done) {
            EXPECT_EQ(&a, attacker);
            EXPECT_EQ(t, std::vector<CardBattleRefs*>{target});
            ranAt = engine::Time::unscaledTime();
            shake = s;
            hit();
            done();
        };
        // Scaled time stands still in this test, so both ends of the wait are read from the
        // unscaled clock.
        const double t0 = engine::Time::unscaledTime();
        // Passed by address, so the list is kept alive in this scope until the loop below has seen
        // the attack run.
        std::vector<CardBattleRefs*> targets{target};
        animations->StartCardAttackAnimation(attacker, &targets, [&] { calls.push_back("hit"); },
                                             [&] { calls.push_back("done"); });
        // At most 0.2 s, twice the longest wait; if the runner is never reached, ranAt stays -1
        // and the check fails.
        for (int i = 0; i < 200 && ranAt < 0; ++i)
            world.engine.step(0.001);
        EXPECT_NEAR(ranAt - t0, c.wait, 0.0015);
        EXPECT_NEAR(shake, c.shake, 1e-5);
        EXPECT_EQ(calls, (std::vector<std::string>{"hit", "done"}));
    }
    // The time scale is global to the engine; left at 0 it would freeze the moves of tests that
    // run later in this process.
    engine::Time::setTimeScale(1);
}

// Success and failure have the same effect on the slide: its entry leaves the map, its object is
// destroyed, and the card stays where it was instead of jumping to the slot or back.
TEST_F(BattleViewAnimationsTest, ASlideStopsWhereItIsWhenThePlayIsAnswered) {
    struct Case {
        const char* name;
        bool success;
    };
    for (const Case c : {Case{"success", true}, Case{"failure", false}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* card = object("card", {0, 0, 0});
        auto* view = card->addComponent<CardBattleRefs>();
        engine::GameObject* zone = object("zone", {10, 0, 0});
        animations->SlideMinionToSlot(*view, *zone);
        // Asserted before begin() is read. It also shows in the second round that the first one
        // left no entry behind.
        ASSERT_EQ(animations->animations.size(), 1u);
        // A Ref turns false once its object is destroyed, which lets the test check the animation
        // after its map entry is gone.
        engine::Ref<BattleCardAnimation> anim = animations->animations.begin()->second;
        frames(20, 0.02);  // half of 0.8 s
        const float x = card->transform().position().x;
        EXPECT_GT(x, 0);
        EXPECT_LT(x, 10);
        // A copy, because answering the play erases the entry that holds the key.
        const std::string id = animations->animations.begin()->first;
        if (c.success)
            animations->OnPlayCardSuccess(id);
        else
            animations->OnPlayCardFailed(id);
        EXPECT_TRUE(animations->animations.empty());
        // With the 0.4 s already stepped this makes 1.0 s, past the slide's 0.8 s, so a slide that
        // was still running would have reached 10.
        frames(30, 0.02);
        EXPECT_FLOAT_EQ(card->transform().position().x, x);
        EXPECT_FALSE(anim) << "the animation's object is destroyed";
        EXPECT_FALSE(log.contains("Couldn't find animation"));
    }
}

// Nobody answers the play here: the slide runs to its end and has to take itself out of the map.
TEST_F(BattleViewAnimationsTest, ASlideEndsOnTheSlotWithACircularEaseOut) {
    engine::GameObject* card = object("card", {0, 0, 0});
    auto* view = card->addComponent<CardBattleRefs>();
    engine::GameObject* zone = object("zone", {10, 0, 0});
    animations->SlideMinionToSlot(*view, *zone);
    frames(20, 0.02);  // t = 0.5: sqrt(1 - 0.25) of the way
    // About 8.66, where a linear slide would be at 5. One 0.02 s frame is worth roughly 0.14 units
    // at this point, so the tolerance allows for a start that is a frame early or late.
    EXPECT_NEAR(card->transform().position().x, 10 * std::sqrt(0.75f), 0.3f);
    frames(30, 0.02);
    EXPECT_FLOAT_EQ(card->transform().position().x, 10);
    EXPECT_TRUE(animations->animations.empty());
}

// Losing the view counts as an end of its own: the entry is removed without an answer, and nothing
// may look it up afterwards, which would log the missing animation.
TEST_F(BattleViewAnimationsTest, ASlideEndsWhenItsViewGoes) {
    engine::GameObject* card = object("card", {0, 0, 0});
    auto* view = card->addComponent<CardBattleRefs>();
    engine::GameObject* zone = object("zone", {10, 0, 0});
    animations->SlideMinionToSlot(*view, *zone);
    frames(2, 0.02);
    world.engine.destroy(card);
    frames(2, 0.02);
    EXPECT_TRUE(animations->animations.empty());
    EXPECT_FALSE(log.contains("Couldn't find animation"));
}

// These factors multiply a duration, not a speed, which is why SLOW has the larger one.
TEST_F(BattleViewAnimationsTest, DrawTypesScaleTime) {
    EXPECT_FLOAT_EQ(BattleViewAnimations::getAnimationTimeScale(DrawAnimationType::NORMAL), 1);
    EXPECT_FLOAT_EQ(BattleViewAnimations::getAnimationTimeScale(DrawAnimationType::SLOW), 2);
    EXPECT_FLOAT_EQ(BattleViewAnimations::getAnimationTimeScale(DrawAnimationType::FAST), 0.5f);
}

}  // namespace
}  // namespace qm
