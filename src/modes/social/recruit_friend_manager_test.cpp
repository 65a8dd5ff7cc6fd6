/*
 * Checks the recruit-a-friend rules through the static manager: the amount that counts, the state
 * of the track's steps, when data is requested and what the link needs. The fixture stores a
 * four-step reward list and then runs init(); each test puts recruitment data or pending rewards
 * into the session store and reads the manager's answers back. Manager and store outlive a single
 * case, so the table-driven tests replace or remove the session record before they check.
 */
#include "modes/social/recruit_friend_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/content/glory_path.h"
#include "core/content/meta_services.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/user/user_resources.h"
#include "modes/modes_test_fixture.h"

namespace qm {
namespace {

using Manager = RecruitFriendManager;

class RecruitFriendManagerTest : public testing::ModesSocketTest {
  protected:
    void SetUp() override {
        ModesSocketTest::SetUp();
        // The order values here are the amounts the tests expect; order 0 belongs to the tutorial
        // step, which the track leaves out.
        setList("RecruitReward", R"([
            {"milestone": "COMPLETE_TUTORIAL", "order": 0},
            {"milestone": "ONE_RECRUITED_WINS_MISSION", "order": 1},
            {"milestone": "TWO_RECRUITED_WINS_MISSION", "order": 2},
            {"milestone": "THREE_RECRUITED_WINS_MISSION", "order": 3}])");
        Manager::init();
    }
    // The argument is pasted into the JSON text as it is, so it must be valid JSON itself: "null"
    // gives a null milestones member and "[]" an empty list.
    void recruited(const std::string& milestonesJson) {
        DataStore::session().UpdateOrAddData(std::make_shared<RecruitmentData>(
            fromJsonText<RecruitmentData>(R"({"url": "https://r.example/abc", "owner": {"milestones": )" +
                                          milestonesJson + "}}")));
    }
    // Stores a new user record holding exactly these pending rewards in place of the previous one.
    // The last case of the track test relies on that: step one is Claimed again after having been
    // ForClaim.
    void pending(const std::vector<std::string>& rewardIds) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& id : rewardIds)
            list.push_back({{"rewardId", id}, {"rewardKey", "RECRUITMENT_REWARD"}});
        DataStore::session().UpdateOrAddData(std::make_shared<UserResources>(
            fromJsonText<UserResources>(nlohmann::json{{"pendingRewards", list}}.dump())));
    }
};

// The amount is neither a count nor a maximum. Three milestones ending in
// TWO_RECRUITED_WINS_MISSION give 2, and an unknown last milestone gives 0 although the one before
// it has order 1.
TEST_F(RecruitFriendManagerTest, TheAmountIsTheOrderOfTheLastMilestonesStep) {
    struct Case {
        const char* name;
        const char* milestones;  // null: no recruitment data
        int amount;
    } cases[] = {
        {.name = "no data", .milestones = nullptr, .amount = 0},
        {.name = "no milestones", .milestones = "null", .amount = 0},
        {.name = "empty", .milestones = "[]", .amount = 0},
        {.name = "only the tutorial", .milestones = R"(["COMPLETE_TUTORIAL"])", .amount = 0},
        {.name = "two wins",
         .milestones = R"(["COMPLETE_TUTORIAL", "ONE_RECRUITED_WINS_MISSION", "TWO_RECRUITED_WINS_MISSION"])",
         .amount = 2},
        {.name = "unknown last",
         .milestones = R"(["ONE_RECRUITED_WINS_MISSION", "FIVE_RECRUITED_WINS_MISSION"])",
         .amount = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The null case stores nothing, so without this removal it would read whatever record was
        // there before.
        DataStore::session().RemoveData<RecruitmentData>();
        if (c.milestones)
            recruited(c.milestones);
        EXPECT_EQ(Manager::getAmountRecruitedReward(), c.amount);
        EXPECT_EQ(MetaServices::recruits().getAmountRecruitedReward(), c.amount)
            << "the recruit steps ask the manager";
    }
}

TEST_F(RecruitFriendManagerTest, TheTrackLeavesOutOrderZeroAndShowsEachStepsState) {
    std::vector<std::string> milestones;
    for (const auto& step : Manager::getRecruitFriend())
        milestones.push_back(step->milestone);
    EXPECT_EQ(milestones, (std::vector<std::string>{"ONE_RECRUITED_WINS_MISSION",
                                                    "TWO_RECRUITED_WINS_MISSION",
                                                    "THREE_RECRUITED_WINS_MISSION"}));
    // The order-0 step is hidden from the lookup by milestone as well, not just from the list.
    EXPECT_FALSE(Manager::getRecruitRewardByMilestone("COMPLETE_TUTORIAL"));

    // Fixes the amount at 1 for all cases below: step one is reached, steps two and three are not,
    // and just the pending rewards vary.
    recruited(R"(["ONE_RECRUITED_WINS_MISSION"])");
    struct Case {
        const char* name;
        std::vector<std::string> pending;
        bool forClaim;
        std::vector<StateGloryReward> states;
    } cases[] = {
        {.name = "nothing pending", .pending = {}, .forClaim = false,
         .states = {StateGloryReward::Claimed, StateGloryReward::Locked, StateGloryReward::Locked}},
        {.name = "only the order-0 step's", .pending = {"COMPLETE_TUTORIAL"}, .forClaim = false,
         .states = {StateGloryReward::Claimed, StateGloryReward::Locked, StateGloryReward::Locked}},
        {.name = "the reached step's", .pending = {"ONE_RECRUITED_WINS_MISSION"}, .forClaim = true,
         .states = {StateGloryReward::ForClaim, StateGloryReward::Locked, StateGloryReward::Locked}},
        {.name = "a step above the amount", .pending = {"THREE_RECRUITED_WINS_MISSION"},
         .forClaim = true,
         .states = {StateGloryReward::Claimed, StateGloryReward::Locked, StateGloryReward::Locked}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pending(c.pending);
        // The claim flag and the step states can differ. With THREE_RECRUITED_WINS_MISSION pending
        // and an amount of 1 the flag is set, yet step three stays Locked; a pending order-0
        // reward does not set the flag.
        EXPECT_EQ(Manager::hasRewardForClaim(), c.forClaim);
        EXPECT_EQ(Manager::hasToShowNotification(), c.forClaim);
        std::vector<StateGloryReward> states;
        for (const auto& step : Manager::getRecruitFriend())
            states.push_back(step->getState(0, false));
        EXPECT_EQ(states, c.states);
    }
}

TEST_F(RecruitFriendManagerTest, DataIsAskedForOncePerStartUp) {
    Manager::loadRecruitmentData();
    EXPECT_EQ(Manager::state(), Manager::State::LoadingData);
    // A call while the first request is still open must not send a second one.
    Manager::loadRecruitmentData();
    const auto frames = flush();
    EXPECT_EQ(frames.size(), 1u);
    // Stops here on an empty list, because the next check reads frames[0].
    ASSERT_FALSE(frames.empty());
    EXPECT_NE(frames[0].find(R"("content":{"message":"recruitFriends"})"), std::string::npos)
        << frames[0];
    EXPECT_FALSE(Manager::hasFinishLoadingData());
    // The reply ends the loading; having sent the request does not.
    answerBackend(lastId, "recruitFriendsResult");
    EXPECT_TRUE(Manager::hasFinishLoadingData());
    Manager::loadRecruitmentData();
    EXPECT_TRUE(flush().empty());

    // Data already in the session: ready at once, nothing sent.
    Manager::init();
    recruited("[]");
    Manager::loadRecruitmentData();
    EXPECT_TRUE(Manager::hasFinishLoadingData());
    EXPECT_TRUE(flush().empty());
}

TEST_F(RecruitFriendManagerTest, TheLinkNeedsTheData) {
    // Without data the link is an empty string plus a log entry, not a failure.
    EXPECT_EQ(Manager::getRecruitURL(), "");
    EXPECT_TRUE(logged("get recruit url is empty"));
    recruited("[]");
    EXPECT_EQ(Manager::getRecruitURL(), "https://r.example/abc");
    // After the reset the getter gives null, although a record was stored just before.
    Manager::resetData();
    EXPECT_FALSE(Manager::getRecruitmentData());
}

}  // namespace
}  // namespace qm
