/*
 * Runs the banner through simulated frames and counts how often the begin-turn action is called.
 * The fixture makes user 1 the current user, gives the opponent id 2 and puts a controller under
 * the canvas; each test then begins turns and steps frames until the action has run. The current
 * user id and the autotesting hook are global, so TearDown puts them back.
 */
#include "battle/view/session/battle_turn_animation_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/flow/battle_settings.h"
#include "battle/rules/state/game_user.h"
#include "core/services/user_preferences.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "shell/shell_test_fixture.h"

namespace qm {
namespace {

class TurnBannerTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Must come before the controller's first frame, because start() instantiates the
        // templates by name.
        BattleTurnAnimationController::registerTemplates();
        User::currentUserId = 1;
        player.user = std::make_shared<User>();
        player.user->id = 1;
        opponent.user = std::make_shared<User>();
        opponent.user->id = 2;
        controller = world.engine.createObject("TurnAnimation", world.canvas)
                         ->addComponent<BattleTurnAnimationController>();
        // One frame lets start() run; the tests read the banners it makes.
        frame();
    }
    void TearDown() override {
        User::currentUserId = -1;
        // The table test installs a lambda that refers to its loop variable, so the hook must not
        // outlive that test.
        BattleSettings::autotesting = [] { return false; };
        ShellTest::TearDown();
    }
    BattleTurnAnimator& banner() const { return *controller->playerTurnAnimator; }

    GameUser player;
    GameUser opponent;
    BattleTurnAnimationController* controller = nullptr;
    int called = 0;
};

TEST_F(TurnBannerTest, BothBannersAreMadeHidden) {
    ASSERT_NE(controller->playerTurnAnimator.get(), nullptr);
    ASSERT_NE(controller->opponentTurnAnimator.get(), nullptr);
    EXPECT_FALSE(banner().gameObject().activeSelf());
    EXPECT_FALSE(controller->opponentTurnAnimator->gameObject().activeSelf());
}

// Each case checks two moments: right after the call, where the action has either run or is
// waiting, and after enough frames for the banner to end.
TEST_F(TurnBannerTest, OnlyThePlayersTurnWaitsForTheBanner) {
    struct Case {
        const char* name;
        bool playersTurn;
        bool autotest;
        bool waits;
    };
    const Case cases[] = {
        {.name = "the player's turn shows the banner",
         .playersTurn = true,
         .autotest = false,
         .waits = true},
        {.name = "the opponent's turn goes on at once",
         .playersTurn = false,
         .autotest = false,
         .waits = false},
        {.name = "test play goes on at once",
         .playersTurn = true,
         .autotest = true,
         .waits = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        called = 0;
        BattleSettings::autotesting = [&] { return c.autotest; };
        controller->showBeginTurnAnimation(c.playersTurn ? player : opponent, [&] { ++called; });
        // Read before any frame has passed, so 1 means the action ran inside the call itself.
        EXPECT_EQ(called, c.waits ? 0 : 1);
        EXPECT_EQ(banner().gameObject().activeSelf(), c.waits);
        EXPECT_FALSE(controller->opponentTurnAnimator->gameObject().activeSelf());
        // The limit makes a lost finish event fail the test instead of hanging it; at speed 1 the
        // banner needs about 90 frames.
        for (int i = 0; i < 400 && called == 0; ++i)
            frame();
        EXPECT_EQ(called, 1) << "the banner's end runs the action once";
        EXPECT_FALSE(banner().gameObject().activeSelf());
        // Thirty more frames would reveal a second run of the action.
        for (int i = 0; i < 30; ++i)
            frame();
        EXPECT_EQ(called, 1);
    }
}

TEST_F(TurnBannerTest, TheBannerRunsAtTheChosenSpeed) {
    UserPreferences::SetAnimationSpeedPreference(1);
    // The speed at preference 1 serves as the unit, so the test checks ratios and does not depend
    // on the base value: preference 4 must give four times this speed.
    const float base = BattleSettings::ScaleSpeedBySpeedSetting(1.f);
    ASSERT_GT(base, 0.f);
    for (const int preference : {1, 2, 4}) {
        SCOPED_TRACE(preference);
        UserPreferences::SetAnimationSpeedPreference(preference);
        int frames = 0;
        called = 0;
        controller->showBeginTurnAnimation(player, [&] { ++called; });
        const float speed = banner().animator->speed();
        EXPECT_FLOAT_EQ(speed / base, static_cast<float>(preference)) << "2x and 4x play faster";
        // Counts the frames until the action runs. A speed of 1 should take 90 frames and a speed
        // of 2 should take 45, with 4 allowed either way.
        while (called == 0 && frames < 400) {
            frame();
            ++frames;
        }
        // The banner's seconds at 60 frames a second, shortened by the speed.
        EXPECT_NEAR(frames, BattleTurnAnimationController::BANNER_SECONDS * 60 / speed, 4);
    }
}

TEST_F(TurnBannerTest, ThePlayersBannerSaysItIsTheirTurn) {
    controller->showBeginTurnAnimation(player, [] {});
    ASSERT_NE(banner().turnText.get(), nullptr);
    // Compared with the text table and not with a literal, so the wording can change without
    // breaking the test.
    EXPECT_EQ(banner().turnText->text(), TextManager::getText("battle_your_turn"));
}

}  // namespace
}  // namespace qm
