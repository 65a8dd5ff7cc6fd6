/*
 * Tests season paths and recruit steps, mostly on records parsed from small JSON texts. The
 * fixture builds paths with regular thresholds and puts pending rewards into the session store,
 * while the manager answers are set through the inherited meta object. The last test instead
 * restores the default services and checks the recruit count that follows from stored records.
 */
#include "core/content/glory_path.h"

#include <gtest/gtest.h>

#include "core/content/meta_test_support.h"
#include "core/content/record_json.h"
#include "core/services/date_utils.h"
#include "core/user/user_resources.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

class GloryPathTest : public testing::MetaRecordsTest {
  protected:
    // A path of `steps` steps of glory 100, 200, ... and orders 1, 2, ...
    static GloryPath path(int steps, const std::string& extra = "") {
        // The JSON stays open after the rewards array so that extra can add further members; it
        // must therefore start with a comma, as in ,"startBonus":8.
        std::string json = R"({"idString":"s5","rewards":[)";
        for (int i = 1; i <= steps; ++i)
            json += (i > 1 ? "," : "") + std::string(R"({"glory":)") + std::to_string(i * 100) +
                    R"(,"order":)" + std::to_string(i) + R"(,"reward":{"resources":{"Gold":1}}})";
        return fromJsonText<GloryPath>(json + "]" + extra + "}");
    }
    // Stores a resources record whose pending rewards have exactly these ids. A recruit step finds
    // its own by its milestone name.
    static void pending(const std::vector<std::string>& ids) {
        auto resources = std::make_shared<UserResources>();
        for (const auto& id : ids) {
            auto occurrence = std::make_shared<RewardOccurrence>();
            occurrence->rewardId = id;
            resources->pendingRewards.push_back(occurrence);
        }
        DataStore::session().UpdateOrAddData(resources);
    }
};

TEST_F(GloryPathTest, NormalAndBonusSteps) {
    struct Case {
        int steps, startBonus;
        std::size_t normal;
        int bonus;  // -1: no bonus list
        int startGlory;
    };
    // With 10 steps and startBonus 8, steps 1 to 7 are normal, 8 to 10 are bonus, and the bonus
    // starts at glory 800. Startbonus 0 makes all steps normal, while -3 gives neither normal nor
    // bonus steps.
    const Case cases[] = {
        {10, 8, 7, 3, 800},  {10, 0, 10, -1, -1},
        {10, 1, 0, 10, 100}, {3, 9, 3, 0, -1},  // past the end: an empty bonus list
        {0, 2, 0, -1, -1},   {4, -3, 0, -1, -1},
    };
    for (const auto& c : cases) {
        auto p = path(c.steps, R"(,"startBonus":)" + std::to_string(c.startBonus));
        EXPECT_EQ(p.getNormalRewards().size(), c.normal) << c.steps << "/" << c.startBonus;
        // The list is mapped to -1 when absent and to its size otherwise, so the table can tell no
        // list from an empty one.
        const auto bonus = p.getBonusRewards();
        EXPECT_EQ(bonus ? static_cast<int>(bonus->size()) : -1, c.bonus)
            << c.steps << "/" << c.startBonus;
        EXPECT_EQ(p.hasBonusRewards(), c.bonus > 0);
        EXPECT_EQ(p.getStartGloryBonus(), c.startGlory);
    }
}

TEST_F(GloryPathTest, PrologueGainsItsUnlockStepOnce) {
    auto p = fromJsonText<GloryPath>(R"({"prologue":true,"rewards":[{"glory":2000,"order":20}]})");
    // Repeated reads must not add the step again: one parsed step plus the unlock step stays at 2.
    for (int read = 0; read < 3; ++read)
        ASSERT_EQ(p.getRewards().size(), 2u);
    const auto& step = *p.getRewards().back();
    EXPECT_EQ(step.glory, 2100);
    EXPECT_EQ(step.order, 21);
    ASSERT_TRUE(step.getReward(false));
    EXPECT_TRUE(step.getReward(false)->unlockSeasons);
    EXPECT_FALSE(step.hasPremiumReward());
    EXPECT_EQ(path(2).getRewards().size(), 2u);  // not a prologue
}

TEST_F(GloryPathTest, RewardIdsAndAmounts) {
    GloryPath p;
    p.idString = "s5";
    GloryPathReward step;
    step.glory = 300;
    step.order = 3;
    // A value unlike order and glory, so that the check below shows which of the three getAmount
    // returns.
    step.amount = 77;
    EXPECT_EQ(p.getRewardId(step, false), "s5-300-f");
    EXPECT_EQ(p.getRewardId(step, true), "s5-300-p");
    EXPECT_EQ(step.getAmount(), 3);
    RecruitReward recruit;
    recruit.order = 4;
    recruit.amount = 9;
    EXPECT_EQ(recruit.getAmount(), 4);
    EXPECT_EQ(RewardProgress(9, nullptr).getAmount(), 9);
    EXPECT_EQ(RewardProgress().getState(0, false), StateGloryReward::Locked);
}

TEST_F(GloryPathTest, DatesAndClock) {
    const std::int64_t start = 1'700'000'000'000;
    auto p = fromJsonText<GloryPath>("{\"startDate\":" + std::to_string(start) +
                                     ",\"endDate\":" + std::to_string(start + 1000) + "}");
    const DateTime from = DateUtils::fromUnixMilliseconds(start);
    EXPECT_EQ(p.validDateFrom(), from);
    // The bounds are exclusive: at the exact start the path has not started, and one millisecond
    // later it has. The end works the same way.
    EXPECT_FALSE(p.isStarted(from));
    EXPECT_TRUE(p.isStarted(DateUtils::fromUnixMilliseconds(start + 1)));
    EXPECT_FALSE(p.isFinished(DateUtils::fromUnixMilliseconds(start + 1000)));
    EXPECT_TRUE(p.isFinished(DateUtils::fromUnixMilliseconds(start + 1001)));
    // With neither date set, the path is both started and finished at any time.
    const GloryPath open;
    EXPECT_TRUE(open.isStarted(from));
    EXPECT_TRUE(open.isFinished(from));
}

TEST_F(GloryPathTest, ProgressDataFollowsTheThresholds) {
    auto p = path(3);
    const auto first = p.getCurrentProgressLevelData(150);
    EXPECT_EQ(first->levels(), (std::vector<int>{100, 200, 300}));
    // A progress of 150 has passed 100 but not 200, so the level index is 0. Below the first
    // threshold it is -1.
    EXPECT_EQ(first->currentLevelIndex(), 0);
    const auto again = p.getCurrentProgressLevelData(50);
    // Compares pointers: the second call must update the kept object, not make another.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->currentLevelIndex(), -1);
    // 999 lies past all three thresholds, so the index stops at the last one, 2.
    EXPECT_EQ(p.createProgressLevelData(999)->currentLevelIndex(), 2);
}

TEST_F(GloryPathTest, StepStateComesFromTheGloryPathManager) {
    // The key is the step's glory plus the track, so only the premium side of step 300 has an
    // answer; the free side falls back to Locked.
    meta->stepStates["300-p"] = StateGloryReward::PremiumLocked;
    GloryPathReward step;
    step.glory = 300;
    EXPECT_EQ(step.getState(0, true), StateGloryReward::PremiumLocked);
    EXPECT_EQ(step.getState(0, false), StateGloryReward::Locked);
}

TEST_F(GloryPathTest, RecruitStepsByMilestone) {
    RecruitReward step;
    step.order = 2;
    step.milestone = "TWO_RECRUITED_WINS_MISSION";
    pending({"TWO_RECRUITED_WINS_MISSION"});
    struct Case {
        int recruited;
        StateGloryReward state;
    };
    // Both rows have the reward pending. With order 2, a count of 1 must still be Locked, which
    // shows that the count is tested before the pending reward.
    for (const Case c : {Case{1, StateGloryReward::Locked}, Case{2, StateGloryReward::ForClaim}}) {
        meta->recruitedReward = c.recruited;
        EXPECT_EQ(step.getState(0, false), c.state) << c.recruited;
    }
    bool notified = false;
    step.claim([&] { notified = true; });
    EXPECT_TRUE(notified);
    EXPECT_EQ(ManagerCallLog::calls().back(),
              "RewardsManager.claimPendingReward(TWO_RECRUITED_WINS_MISSION)");
    // The count is still 2 here. Only the pending reward has gone, and that turns ForClaim into
    // Claimed.
    EXPECT_EQ(step.getState(0, false), StateGloryReward::Claimed);

    engine::LogCapture log;
    // The second claim finds nothing pending, so it must log the error and leave the callback
    // alone.
    step.claim([&] { FAIL() << "nothing to claim"; });
    EXPECT_TRUE(log.contains("Error claiming recruit reward:TWO_RECRUITED_WINS_MISSION"));
}

TEST(RecruitmentData, LastMilestone) {
    EXPECT_EQ(fromJsonText<RecruitmentData>(
                  R"({"owner":{"milestones":["COMPLETE_TUTORIAL","ONE_RECRUITED_WINS_MISSION"]}})")
                  .lastMilestone(),
              "ONE_RECRUITED_WINS_MISSION");
    // No owner and an owner without milestones are separate optionals, and both must end in an
    // empty string.
    EXPECT_EQ(fromJsonText<RecruitmentData>(R"({"code":"abc"})").lastMilestone(), "");
    EXPECT_EQ(fromJsonText<RecruitmentData>(R"({"owner":{}})").lastMilestone(), "");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(GloryPathTest, RecruitedRewardCountFollowsTheLastMilestone) {
    // The other recruit test sets the count by hand through meta. Here it has to follow from the
    // records, so the default services are put back first.
    MetaServices::restoreDefaults();
    setList("RecruitReward", R"([{"milestone":"COMPLETE_TUTORIAL","order":1},
                                {"milestone":"ONE_RECRUITED_WINS_MISSION","order":2}])");
    EXPECT_EQ(MetaServices::recruits().getAmountRecruitedReward(), 0);
    auto data = std::make_shared<RecruitmentData>(fromJsonText<RecruitmentData>(
        R"({"owner":{"milestones":["COMPLETE_TUTORIAL","ONE_RECRUITED_WINS_MISSION"]}})"));
    DataStore::session().UpdateOrAddData(data);
    EXPECT_EQ(MetaServices::recruits().getAmountRecruitedReward(), 2);
    // Changes the stored record through the same pointer, without storing it again. The new
    // milestone belongs to neither listed step, so the count drops from 2 to 0.
    data->owner->milestones = std::vector<std::string>{"FIVE_RECRUITED_WINS_MISSION"};
    EXPECT_EQ(MetaServices::recruits().getAmountRecruitedReward(), 0);
}

}  // namespace
}  // namespace qm
