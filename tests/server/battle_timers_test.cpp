/*
 * Checks which timer runs, how long it lasts and when it falls due, on a real game instance built
 * from installed content. Time is passed in as plain numbers counted from kNow, so nothing waits
 * and each deadline can be worked out by hand. The first test covers the choice of duration and
 * the stamped fields, the second one timer's life through changes of turn and a choice.
 */
#include "server/battle_timers.h"

#include <gtest/gtest.h>

#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/rules/state/select_card_resolver.h"
#include "core/services/date_utils.h"
#include "sim_setup.h"

namespace qm::testing {
namespace {

using nlohmann::json;

constexpr std::int64_t kNow = 1767225600000;  // 2026-01-01 00:00:00 UTC

class BattleTimersTest : public ::testing::Test {
  protected:
    // The content is installed once for the whole suite and has to be there before SetUp builds an
    // instance from it.
    static void SetUpTestSuite() { sim::installContent(QM_TEST_SERVER_CONTENT); }
    static void TearDownTestSuite() { sim::uninstallContent(); }
    void SetUp() override {
        instance = GameInstance::FromGameBody(sim::gameBody(1));
        ASSERT_TRUE(instance);
        instance->turn = Turn::CHALLENGER;
    }
    // Side b shows a revealed card to choose from, as the rules' selection does.
    void reveal(GameUser& side) {
        // Takes the front card of the pile, so the side must still have one there.
        side.revealCard(side.pileCards.front());
        side.selectCardResolver = std::make_shared<SelectCardResolver>();
    }
    std::shared_ptr<GameInstance> instance;
};

// Given seconds win over the kind of timer: with 3 set, even a conjure choice lasts 3, not 20.
TEST_F(BattleTimersTest, DurationsFollowTheTurnAndTheChoice) {
    struct Case {
        const char* name;
        double seconds;
        int actualTurn;
        bool choiceOfTheOtherSide;
        double duration;
    };
    const Case cases[] = {
        {.name = "starting hands", .seconds = 0, .actualTurn = 0, .choiceOfTheOtherSide = false,
         .duration = 25},
        {.name = "a turn", .seconds = 0, .actualTurn = 3, .choiceOfTheOtherSide = false,
         .duration = 60},
        {.name = "a conjure choice", .seconds = 0, .actualTurn = 3, .choiceOfTheOtherSide = true,
         .duration = 20},
        {.name = "given seconds for everything", .seconds = 3, .actualTurn = 3,
         .choiceOfTheOtherSide = true, .duration = 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a new instance for each case; otherwise a choice opened in one case would still
        // be open in the next.
        SetUp();
        instance->actualTurn = c.actualTurn;
        if (c.choiceOfTheOtherSide)
            reveal(*instance->challenged);
        BattleTimers timers(c.seconds);
        const bool conjure = timers.follow(*instance, BattleState::STATE_PLAY_TURN, kNow);
        EXPECT_EQ(conjure, c.choiceOfTheOtherSide);
        EXPECT_EQ(timers.duration(), c.duration);
        EXPECT_EQ(timers.endMs(), kNow + static_cast<std::int64_t>(c.duration * 1000));
        // The challenger is on turn throughout, so the timer belongs to the challenged side only
        // while that side is choosing.
        EXPECT_EQ(timers.userId(), c.choiceOfTheOtherSide ? instance->challenged->userId()
                                                          : instance->challenger->userId());
        json frame = json::object();
        timers.stamp(frame);
        EXPECT_EQ(frame["timerEnd"], DateUtils::dateTimeToString(
                                         DateUtils::fromUnixMilliseconds(timers.endMs())));
        EXPECT_EQ(frame["timerDuration"], c.duration);
        EXPECT_EQ(frame["timerUserId"], timers.userId());
    }
}

// With 3 seconds given, the first deadline is kNow + 3000 and the grace ends at kNow + 4000, so
// 3999 is still too early and 4000 is the first moment that counts.
TEST_F(BattleTimersTest, TheDeadlineMovesOnlyWithTheRunningTimerAndIsDueOnceAfterTheGrace) {
    BattleTimers timers(3);
    instance->actualTurn = 2;
    timers.follow(*instance, BattleState::STATE_PLAY_TURN, kNow);
    EXPECT_FALSE(timers.follow(*instance, BattleState::STATE_PLAY_TURN, kNow + 2000));
    EXPECT_EQ(timers.endMs(), kNow + 3000) << "the same turn keeps its deadline";
    EXPECT_FALSE(timers.due(kNow + 3999));
    EXPECT_TRUE(timers.due(kNow + 4000));
    timers.handled();
    // Once handled, the same deadline stays quiet however late it gets.
    EXPECT_FALSE(timers.due(kNow + 9000));

    instance->turn = Turn::CHALLENGED;
    instance->actualTurn = 3;
    // Another side and turn make a new timer, which also clears the handled mark: 5000 + 3000 =
    // 8000, due from 9000.
    timers.follow(*instance, BattleState::STATE_PLAY_TURN, kNow + 5000);
    EXPECT_EQ(timers.userId(), instance->challenged->userId());
    EXPECT_EQ(timers.endMs(), kNow + 8000);
    EXPECT_TRUE(timers.due(kNow + 9000)) << "a new deadline is due again";

    // The choice of the side not of turn: a conjure notice carries its deadline.
    reveal(*instance->challenger);
    // The turn has not changed, but the challenger now chooses outside its own turn, and that
    // alone starts a conjure timer.
    EXPECT_TRUE(timers.follow(*instance, BattleState::STATE_PLAY_TURN, kNow + 6000));
    const json notice = timers.conjureNotice();
    EXPECT_EQ(notice["message"], "clientsInGameMessage");
    EXPECT_EQ(notice["content"]["message"], "timerReset");
    EXPECT_EQ(notice["content"]["timerType"], "TIMER_TYPE_CONJURE");
    EXPECT_EQ(notice["content"]["timerUserId"], instance->challenger->userId());
    EXPECT_EQ(notice["content"]["timerDuration"], 3);
}

}  // namespace
}  // namespace qm::testing
