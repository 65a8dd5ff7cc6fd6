/*
 * Checks how long things stay visible in a battle: the card details overlay, a dissolving card, a
 * field view growing in, and the wait before an attack. The overlay tests need just an engine
 * world and a fader, while the others first build a battle screen from a small JSON position and
 * then reach cards, effects and the attack manager through it. In both kinds time moves only when
 * a test steps frames, so the expected moments follow from frame counts. Delays are scaled by the
 * speed preference, but the 0.3 s overlay fade is not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/view/battle_card_dissolver.h"
#include "battle/view/board/battle_attack_manager.h"
#include "battle/view/effects/battle_card_fader.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/effects/battle_view_animations.h"
#include "battle/view/effects/effects_test_world.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "core/services/user_preferences.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "ui/battle_effect.h"
#include "ui/value_lerp.h"

namespace qm {
namespace {

// No field links the two faders here; what they share is the overlay object, on which the canvas
// fader is set up before the card fader is added.
class CardFaderTest : public testing::EffectsWorldTest {
  protected:
    engine::GameObject* overlay = object("CardFader");
    engine::CanvasGroup* group = overlay->addComponent<engine::CanvasGroup>();
    CanvasGroupFader* canvasFader = nullptr;
    BattleCardFader* fader = nullptr;
    engine::GameObject* details = object("Details");

    void SetUp() override {
        EffectsWorldTest::SetUp();
        canvasFader = overlay->addComponent<CanvasGroupFader>();
        canvasFader->canvasGroup = group;
        // Keeps the overlay object active at alpha 0, as these tests show it again after it has
        // faded out.
        canvasFader->deactivateWhenHidden = false;
        fader = overlay->addComponent<BattleCardFader>();
    }
    // Seconds until the details are gone, stepping 10 ms frames (at most `limit`).
    double secondsUntilCleared(double limit = 20) {
        // Gives up after `limit` seconds of frames and returns the time stepped so far, so an
        // overlay that never clears fails the caller's check instead of hanging.
        const double t0 = engine::Time::time();
        for (int i = 0; i < limit * 100 && fader->isShowingDetails(); ++i)
            world.engine.step(0.01);
        return engine::Time::time() - t0;
    }
};

// At p1 the details go after 1.2 / 0.75 + 0.3 = 1.9 s, at p2 after 1.1 s and at p4 after 0.7 s.
// The same object is shown anew in each round, so a finished fade must leave the fader ready for
// another.
TEST_F(CardFaderTest, DetailsStayTheScaledDelayThenFade) {
    struct Case {
        int preference;
        double shown;  // 1.2 s through the speed setting, then the 0.3 s fade
    };
    for (const Case& c : {Case{1, 1.2 / 0.75}, Case{2, 1.2 / 1.5}, Case{4, 1.2 / 3}}) {
        SCOPED_TRACE(c.preference);
        preference(c.preference);
        fader->showDetails(details, 1.2f, false);
        // No frame has been stepped, so with false as the last argument the overlay has to be
        // fully visible inside the call.
        EXPECT_FLOAT_EQ(group->alpha, 1);
        EXPECT_TRUE(fader->isShowingDetails());
        EXPECT_NEAR(secondsUntilCleared(), c.shown + 0.3, 0.03);
        EXPECT_FLOAT_EQ(group->alpha, 0);
    }
}

// A gesture takes the overlay over from its timer. From then on hide() has to end it, and while it
// fades out a new touch may not bring it back; after the fade it may.
TEST_F(CardFaderTest, AHeldOverlayStaysAndIsNotTakenOverWhileItFades) {
    fader->showDetails(details, 1.2f, false);
    fader->startControllingWithGesture();
    // Steps 5 s, well past the 1.6 s after which the timer would have hidden the details.
    for (int i = 0; i < 500; ++i)
        world.engine.step(0.01);
    EXPECT_TRUE(fader->isShowingDetails()) << "held: the hide timer is stopped";
    EXPECT_TRUE(fader->stopReactivatingCardDetails());
    fader->hide(true);
    // A third of the 0.3 s fade: the overlay is on its way out, yet its details are still there.
    world.engine.step(0.1);
    EXPECT_FALSE(fader->shouldReactivateCardDetails()) << "a touch during the fade-out";
    EXPECT_TRUE(fader->isShowingDetails());
    for (int i = 0; i < 30; ++i)
        world.engine.step(0.01);
    EXPECT_FALSE(fader->isShowingDetails());
    EXPECT_TRUE(fader->shouldReactivateCardDetails());
}

// Hiding without a fade has to clear the details and the alpha inside the call, even straight
// after a show that was asked for with true.
TEST_F(CardFaderTest, HidingAtOnceClearsAtOnce) {
    fader->showDetails(details, 1.2f, true);
    fader->hide(false);
    EXPECT_FALSE(fader->isShowingDetails());
    EXPECT_EQ(fader->getDetailsTransform(), nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(CardFaderTest, OnlyTheNewestDelayCounts) {
    fader->showDetails(details, 1.2f, false);  // would hide at 1.6 s
    for (int i = 0; i < 100; ++i)
        world.engine.step(0.01);
    fader->showDetails(details, 3.f, false);  // 4 s from now
    // Now 2 s after the first call, so the first timer would have struck at 1.6 s. The second
    // delay is 3 / 0.75 = 4 s and has 3 s left, plus the fade.
    for (int i = 0; i < 100; ++i)
        world.engine.step(0.01);
    EXPECT_TRUE(fader->isShowingDetails()) << "the earlier timer was stopped";
    EXPECT_NEAR(secondsUntilCleared(), 3.0 + 0.3, 0.03);
}

// Showing details means having a card's details to show, not being visible: the overlay is opaque
// here while isShowingDetails() is false. With no timer running, it stays until something hides
// it.
TEST_F(CardFaderTest, ADragShowsTheOverlayWithoutDetailsOrTimer) {
    fader->showFixed(false);
    EXPECT_FALSE(fader->isShowingDetails());
    EXPECT_FALSE(fader->hideTimer);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    for (int i = 0; i < 300; ++i)
        world.engine.step(0.01);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

// The key under "field" is the slot number, so side a's card is found below as slot "aF2".
const Json kField = Json::parse(R"({
  "a": {"field": {"2": {"card": "ally_imp"}}}
})");

class DissolveTest : public testing::BattleScreenTest {};

// The report to the caller is timed by the dissolver's own 0.2 s fade, not by the effect, so it
// must come once and on time whether the effect outlasts the fade, ends early or was never made.
TEST_F(DissolveTest, ADissolveReportsOnceAfterItsFadeWhateverItsEffectDoes) {
    struct Case {
        const char* name;
        bool effect;
        bool effectEndsEarly;  // hidden at 0.05 s
    };
    const Case cases[] = {
        {.name = "effect plays on", .effect = true, .effectEndsEarly = false},
        {.name = "effect ended at 0.05 s", .effect = true, .effectEndsEarly = true},
        {.name = "no effect", .effect = false, .effectEndsEarly = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(kField);
        const auto footman = board.slot("aF2")->card;
        CardBattleRefs* view = cards().GetNewCard(footman, SlotType::CHALLENGER_SLOT, 2, true, true);
        ASSERT_NE(view, nullptr);
        std::vector<double> reports;
        const double t0 = engine::Time::time();
        cards().DissolveCard(*view, [&](CardBattleRefs&) { reports.push_back(engine::Time::time() - t0); },
                             c.effect);
        ASSERT_EQ(cards().activeDissolvers.size(), 1u);
        // Held as Refs, since the dissolver is destroyed during the frames below and a plain
        // pointer could not tell.
        engine::Ref<BattleCardDissolver> dissolver = cards().activeDissolvers[0];
        engine::Ref<BattleEffect> effect = dissolver->effect;
        EXPECT_EQ(static_cast<bool>(effect), c.effect);
        if (effect) {
            // rfind with position 0 finds the text only at the very start, so this is a prefix
            // check.
            EXPECT_EQ(effect->effectPath.rfind("realmDissolve_", 0), 0u) << effect->effectPath;
        }
        // Runs 1 s, five times the fade, so that a second report would be caught. Step i == 4 is
        // the fifth, which puts the early end at 0.05 s.
        for (int i = 0; i < 100; ++i) {
            world.engine.step(0.01);
            if (c.effectEndsEarly && i == 4 && effect)
                effect->hide();
        }
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NEAR(reports[0], 0.2, 0.015);
        EXPECT_FALSE(dissolver) << "the dissolver is gone";
        if (effect) {
            EXPECT_FALSE(effect->gameObject().activeSelf()) << "the effect went back to the cache";
            EXPECT_EQ(effect->gameObject().parent(), &refs().effectsManager->gameObject());
        }
        // The next case builds its own screen, so this one is removed and the pointer cleared. The
        // closing step has length zero, so the clock does not move.
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0);
    }
}

class DropMinionTest : public testing::BattleScreenTest {};

// The size decides whether the dropped view is replaced: SMALL gives way to a new field view,
// SIMPLE is kept. A kept view fades in only if it was just created; one that was already visible
// must not vanish and reappear.
TEST_F(DropMinionTest, APlayedAllysFieldViewGrowsInWithItsSound) {
    build(kField);
    const auto footman = board.slot("aF2")->card;
    BattleViewAnimations& animations = *refs().animations;
    struct Case {
        const char* name;
        CardSize size;
        bool createdNewCard;
        bool newView;
        bool fades;
    };
    const Case cases[] = {
        {.name = "a hand view turns into its field view", .size = CardSize::SMALL, .createdNewCard = false, .newView = true, .fades = true},
        {.name = "a simple view stays as it is", .size = CardSize::SIMPLE, .createdNewCard = false, .newView = false, .fades = false},
        {.name = "a simple view just made fades in", .size = CardSize::SIMPLE, .createdNewCard = true, .newView = false, .fades = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A view is looked up by its card's instance id, so the one left by the previous case has
        // to go before a new one is made for the same card.
        cards().ClearCardViewByInstanceId(footman->id, true);
        CardBattleRefs* view = cards().GetNewCard(footman, SlotType::CHALLENGER_HAND, 0, true, true);
        ASSERT_NE(view, nullptr);
        // Set by hand after creation, so the case decides the size and not the slot type the view
        // was made for.
        view->size = c.size;
        // Otherwise the summon sound of an earlier case would still be in the list and count for
        // this one.
        screen->attackCalls.clear();
        // Lets the check below tell that the resize effect is new, before the last entry of the
        // list is taken for it.
        const std::size_t effectsBefore = refs().effectsManager->allEffects.size();
        CardBattleRefs* result = animations.PlayDropMinionAnimation(view, *board.slot("aF2"),
                                                                    SlotType::CHALLENGER_SLOT,
                                                                    c.createdNewCard, true);
        ASSERT_NE(result, nullptr);
        // Just the addresses are compared, because the old view has been replaced in the first
        // case and must not be read.
        EXPECT_EQ(result != view, c.newView);
        EXPECT_EQ(cards().GetCardViewByInstanceId(footman->id) == result, true);
        const bool sound = std::find(screen->attackCalls.begin(), screen->attackCalls.end(),
                                     "PlaySFXClip(summon_ally,BATTLEFIELD)") !=
                           screen->attackCalls.end();
        // The sound belongs to the fade-in, so a view without a fader is expected to land
        // silently.
        EXPECT_EQ(sound, c.fades && result->fader);
        if (c.newView) {
            ASSERT_GT(refs().effectsManager->allEffects.size(), effectsBefore);
            BattleEffect* resize = refs().effectsManager->allEffects.back().get();
            EXPECT_EQ(resize->effectPath, "CardResize_FX");
            EXPECT_EQ(resize->gameObject().parent(), result->effectsParent.get());
            EXPECT_EQ(resize->viewLayer(), BattleViewLayer::FIELD);
        }
        // The fader may be of another type, and isIncreasing exists for a canvas group fader. In
        // the case that keeps its view as it is, the flag has to be false.
        if (auto* f = dynamic_cast<CanvasGroupFader*>(result->fader.get())) {
            EXPECT_EQ(f->isIncreasing, c.fades);
        }
    }
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

class ScreenDetailsTest : public testing::BattleScreenTest {};

// The same timing as on the fader alone, now through the screen's own calls: the details end after
// 1.6 + 0.3 = 1.9 s, so they are still there at 1.7 s and gone at 2.0 s.
TEST_F(ScreenDetailsTest, ThePlayedCardsDetailsHoldTheActionForTheScaledDelayAndTheFade) {
    build(kField);
    const auto imp = board.slot("aF2")->card;
    ASSERT_NE(cards().GetNewCard(imp, SlotType::CHALLENGER_SLOT, 2, true, true), nullptr);
    screen->showCardDetails(*imp, 1.2f);
    EXPECT_TRUE(screen->isShowingCardDetails());
    frames(17, 0.1);  // 1.7 s: past the 1.6 s delay, inside the 0.3 s fade
    EXPECT_TRUE(screen->isShowingCardDetails());
    frames(3, 0.1);
    EXPECT_FALSE(screen->isShowingCardDetails());
    screen->showCardDetails(*imp, 1.2f);
    screen->hideCardDetails();
    EXPECT_FALSE(screen->isShowingCardDetails()) << "hidden at once";
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

const Json kDuel = Json::parse(R"({
  "a": {"field": {"2": {"card": "ally_imp"}}},
  "b": {"field": {"1": {"card": "ally_ogre"}}}
})");

class ScreenAttackTest : public testing::BattleScreenTest {};

// The screen takes card ids, so a view for each card has to exist before the attack can find them.
// Here the real attack manager plays the attack and has to report the hit before the end.
TEST_F(ScreenAttackTest, AnAttackRunsOnTheBoardsAttackManagerAfterItsWait) {
    build(kDuel);
    const auto imp = board.slot("aF2")->card;
    const auto ogre = board.slot("bF1")->card;
    ASSERT_NE(cards().GetNewCard(imp, SlotType::CHALLENGER_SLOT, 2, true, true), nullptr);
    ASSERT_NE(cards().GetNewCard(ogre, SlotType::CHALLENGED_SLOT, 1, true, true), nullptr);
    std::vector<std::string> calls;
    screen->StartCardAttackAnimation(imp->id, {ogre->id}, [&] { calls.push_back("hit"); },
                                     [&] { calls.push_back("done"); });
    EXPECT_FALSE(refs().attackManager->_attacking) << "it waits 0.1 s first";
    // Steps 0.12 s, just past the wait; the first frame alone, at 0.06 s, would still be inside
    // it.
    frames(2, 0.06);
    EXPECT_TRUE(refs().attackManager->_attacking);
    // Allows up to 4 s of frames and stops as soon as both callbacks are in, so the test does not
    // depend on the length of the attack.
    for (int i = 0; i < 200 && calls.size() < 2; ++i)
        frames(1, 0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"hit", "done"}));
}

}  // namespace
}  // namespace qm
