/*
 * Runs the season logic against small content lists and user records that each test builds itself,
 * then compares states, outgoing messages, opened dialogs and log lines with tables of cases. A
 * test first sets the content, then the user's path, then glory and pending rewards, because
 * looking up a step goes through the current path, which depends on both content and user. Claims
 * are checked from both ends: the session records change at once, the written frames show what was
 * sent, and a reply fed in by hand settles the outcome. Session, logs and hooks are shared by the
 * cases of a test, so loops set or clear what they rely on before each case.
 */
#include "progression/glory_path_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/content/user_progress.h"
#include "net/session_hooks.h"
#include "progression/progression_hooks.h"
#include "progression/progression_test_fixture.h"
#include "shell/menus/pending_actions_manager.h"

namespace qm {
namespace {

using nlohmann::json;
using State = StateGloryReward;

// As the tests use it, step i has order i and needs i * 100 glory, so `steps(3)` reaches 300.
// `custom` is keyed by that order and overrides fields of a single step: `{3, {{"reward",
// nullptr}}}` takes away the free reward of step 3 and leaves its premium one.
json steps(int count, const std::map<int, json>& custom = {}) {
    return testing::gloryPathSteps(count, custom);
}

// Holds the setup shared by the tests here. `step` and the manager's calls read whatever `paths`,
// `user` and `resources` stored last, so a case that leaves one out works on the values of the
// case before it.
class GloryPathManagerTest : public testing::ProgressionTest {
  protected:
    // Replaces the content list; the list read before is dropped from the session.
    void paths(const json& list) {
        DataStore::session().RemoveData<JsonList<GloryPath>>();
        setList("GloryPath", list.dump());
    }
    // The user on `pathId` (the prologue until `prologueCompleted`), with the passes given.
    static void user(const std::string& pathId, bool prologueCompleted,
                     std::vector<std::string> passes = {}) {
        // Built from scratch with path, flag and passes all set, so a pass given to one case is
        // not carried into the next by way of this record.
        auto record = std::make_shared<UserGloryPath>();
        record->pathId = pathId;
        record->prologueCompleted = prologueCompleted;
        record->seasonPasses = std::move(passes);
        DataStore::session().UpdateOrAddData(record);
    }
    // Searches the current path by order, not by position, so content and user must be set before.
    // Gives null when there is no current path step of that order; callers that dereference the
    // result directly count on the step being in their content.
    static std::shared_ptr<GloryPathReward> step(int order) {
        for (const auto& s : GloryPathManager::getCurrentRewards())
            if (s->order == order)
                return s;
        return nullptr;
    }
    // Names of the backend messages sent so far, oldest first. The list is cumulative: `written`
    // is not emptied, so a second call that gives the same list as the first proves that nothing
    // was sent in between. Frames of other kinds are skipped, and one whose content has no message
    // name counts as an empty string.
    std::vector<std::string> backendMessages() {
        flush();
        std::vector<std::string> out;
        for (const auto& text : written)
            if (const auto frame = json::parse(text); frame.value("message", "") == "backendMessage")
                out.push_back(frame["content"].value("message", ""));
        return out;
    }
};

// Several cases meet more than one condition on purpose, to fix which check wins. At 249 glory the
// pending entry "S1-250-f" exists, yet the step is Locked because the threshold comes first; at
// 250 without the pass "S1-250-p" is pending, yet the track is PremiumLocked because the pass is
// asked before the pending entry.
TEST_F(GloryPathManagerTest, TrackStatesInTheirOrder) {
    struct Case {
        std::string name;
        int glory;
        bool pass;
        std::vector<std::string> pending;
        bool premium;
        // Fields that replace those of the base step built in the loop; empty leaves the step with
        // a free and a premium reward.
        json stepExtra = json::object();
        State state;
    };
    const Case cases[] = {
        {.name = "below the threshold", .glory = 249, .pass = true, .pending = {"S1-250-f"},
         .premium = false, .state = State::Locked},
        {.name = "premium below the threshold is locked, not premium-locked", .glory = 0,
         .pass = false, .pending = {}, .premium = true, .state = State::Locked},
        {.name = "premium without the pass", .glory = 250, .pass = false,
         .pending = {"S1-250-p"}, .premium = true, .state = State::PremiumLocked},
        {.name = "premium without the pass and without a premium reward", .glory = 250,
         .pass = false, .pending = {}, .premium = true,
         .stepExtra = {{"premiumReward", nullptr}}, .state = State::PremiumLocked},
        {.name = "an exact threshold with its pending reward", .glory = 250, .pass = false,
         .pending = {"S1-250-f"}, .premium = false, .state = State::ForClaim},
        {.name = "premium with the pass and its pending reward", .glory = 900, .pass = true,
         .pending = {"S1-250-p"}, .premium = true, .state = State::ForClaim},
        {.name = "a reward that unlocks the seasons needs no pending entry", .glory = 250,
         .pass = false, .pending = {}, .premium = false,
         .stepExtra = {{"reward", {{"unlockSeasons", true}}}}, .state = State::ForClaim},
        {.name = "reached without pending reward", .glory = 250, .pass = true,
         .pending = {"S1-250-p"}, .premium = false, .state = State::Claimed},
        {.name = "a reached track without reward", .glory = 250, .pass = true, .pending = {},
         .premium = true, .stepExtra = {{"premiumReward", nullptr}}, .state = State::Claimed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json only = {{"glory", 250}, {"order", 1}, {"reward", {{"resources", {{"Gold", 5}}}}},
                     {"premiumReward", {{"resources", {{"Gold", 9}}}}}};
        // The merge is shallow: a key in `stepExtra` replaces the whole value. The `unlockSeasons`
        // case thus has a reward without the 5 gold, and a null `premiumReward` removes the 9 gold
        // rather than adding to it.
        only.update(c.stepExtra);
        paths(json::array({{{"idString", "S1"}, {"rewards", json::array({only})}}}));
        // A pass is the path's own id in the user's list, so holding "S1" opens the premium track
        // of S1.
        user("S1", true, c.pass ? std::vector<std::string>{"S1"} : std::vector<std::string>{});
        resources(c.glory, c.pending);
        const auto s = step(1);
        ASSERT_TRUE(s);
        EXPECT_EQ(GloryPathManager::getGloryRewardState(*s, c.premium), c.state);
        // The 0 must not be taken for the user's glory: with 250 held and the free reward pending
        // the answer has to be ForClaim, whereas a glory of 0 would give Locked.
        EXPECT_EQ(s->getState(0, c.premium), c.state) << "the record asks the manager";
    }
}

// Pending rewards are matched by these ids, so a change of format would make reached steps read as
// Claimed. The step here is a loose one with 250 glory, which is not among the 100, 200 and 300 of
// the path: the id is put together from the path and the step's glory without looking the step up.
TEST_F(GloryPathManagerTest, RewardIdsNameThePathTheGloryAndTheTrack) {
    paths(json::array({{{"idString", "S1"}, {"rewards", steps(3)}}}));
    const auto path = GloryPathManager::getGloryPath("S1");
    ASSERT_TRUE(path);
    GloryPathReward s;
    s.glory = 250;
    EXPECT_EQ(path->getRewardId(s, false), "S1-250-f");
    EXPECT_EQ(path->getRewardId(s, true), "S1-250-p");
}

TEST_F(GloryPathManagerTest, TheCurrentPathFollowsTheUsersRecord) {
    paths(json::array({{{"idString", "pro"}, {"prologue", true}, {"rewards", steps(2)}},
                       {{"idString", "s1"}, {"order", 1}, {"rewards", steps(3)}}}));
    struct Case {
        std::string name;
        // The path id and whether the prologue is completed; without a value the session holds no
        // record at all.
        std::optional<std::pair<std::string, bool>> user;
        std::string current;  // empty: none
        // Not simply the record's flag: for the unknown "s9" the flag is true but the answer is
        // false, since there is no current path.
        bool completePrologue;
    };
    const Case cases[] = {
        {.name = "no record", .user = std::nullopt, .current = "", .completePrologue = false},
        {.name = "prologue until completed", .user = std::pair{"s1", false}, .current = "pro",
         .completePrologue = false},
        {.name = "the named season once completed", .user = std::pair{"s1", true},
         .current = "s1", .completePrologue = true},
        {.name = "an unknown path id gives none", .user = std::pair{"s9", true}, .current = "",
         .completePrologue = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the case with no record could find one left in the session, and its outcome
        // would depend on what ran before.
        DataStore::session().RemoveData<UserGloryPath>();
        if (c.user)
            user(c.user->first, c.user->second);
        const auto current = GloryPathManager::getCurrentGloryPath();
        EXPECT_EQ(current ? current->idString : "", c.current);
        EXPECT_EQ(GloryPathManager::hasCompletePrologue(), c.completePrologue);
    }
    // Only the last case names an unlisted path, so the warning is looked for once, after the
    // loop.
    EXPECT_TRUE(log.contains("No glory path s9"));
}

// The content lists two steps, but the prologue's current rewards hold a third at 300 glory. Its
// reward unlocks the seasons, so it becomes ForClaim on reaching 300 although the pending list is
// empty. At 250 it is still Locked and the maximum is not reached.
TEST_F(GloryPathManagerTest, TheProloguesExtraStepIsClaimableAndSetsTheMaximum) {
    paths(json::array({{{"idString", "pro"}, {"prologue", true}, {"rewards", steps(2)}}}));
    user("", false);
    resources(250, {});
    EXPECT_EQ(GloryPathManager::getMaxGlory(), 300) << "the last step (200) + 100";
    EXPECT_FALSE(GloryPathManager::hasMaxGlory());
    EXPECT_EQ(GloryPathManager::getGloryRewardState(*step(3), false), State::Locked);
    resources(300, {});
    EXPECT_EQ(GloryPathManager::getGloryRewardState(*step(3), false), State::ForClaim);
    EXPECT_TRUE(GloryPathManager::hasMaxGlory());
    EXPECT_TRUE(GloryPathManager::hasToCompletePrologue());
    EXPECT_TRUE(GloryPathManager::hasForceToComplete());
    EXPECT_EQ(GloryPathManager::MAX_GLORY_PROLOGUE, 21);
}

// Both steps have neither a free nor a premium reward, so both are left out and the maximum is 0.
// A bare comparison would then call 5000 glory enough; `hasMaxGlory` has to answer false, or a
// path with unusable content would count as complete.
TEST_F(GloryPathManagerTest, WithoutNormalStepsThereIsNoMaximum) {
    paths(json::array({{{"idString", "s1"},
                        {"rewards", steps(2, {{1, {{"reward", nullptr}, {"premiumReward", nullptr}}},
                                              {2, {{"reward", nullptr}, {"premiumReward", nullptr}}}})}}}));
    user("s1", true);
    resources(5000, {});
    EXPECT_TRUE(GloryPathManager::getCurrentNormalRewards().empty());
    EXPECT_EQ(GloryPathManager::getMaxGlory(), 0);
    EXPECT_EQ(GloryPathManager::getGloryLastReward(), 0);
    EXPECT_FALSE(GloryPathManager::hasMaxGlory());
    EXPECT_TRUE(log.contains("Glory reward has null reward of glory: 100 on glory path:s1"));
}

// A season of 15 steps whose bonus part starts at order 11: steps 1 to 10 are normal and 11 to 15
// are bonus. Step 3 has only a premium reward, and steps 11 and 12 give 100 and 50 gold on the
// free track. The second season exists only as a further entry in the list.
class BonusPartTest : public GloryPathManagerTest {
  protected:
    void SetUp() override {
        GloryPathManagerTest::SetUp();
        paths(json::array(
            {{{"idString", "s1"},
              {"startBonus", 11},
              {"rewards", steps(15, {{11, {{"reward", {{"resources", {{"Gold", 100}}}}}}},
                                     {12, {{"reward", {{"resources", {{"Gold", 50}}}}}}},
                                     {3, {{"reward", nullptr}}}})}},
             {{"idString", "s2"}, {"rewards", steps(2)}}}));
    }
    // Every track of steps 1 to `upTo` pending.
    static std::vector<std::string> pendingUpTo(int upTo) {
        // Two ids for each step, whether or not the step has a reward on that track:
        // `pendingUpTo(12)` gives 24, among them "s1-300-f" although step 3 has no free reward.
        std::vector<std::string> out;
        for (int i = 1; i <= upTo; ++i)
            for (const char* track : {"f", "p"})
                out.push_back("s1-" + std::to_string(i * 100) + "-" + track);
        return out;
    }
};

// `startBonus` is compared with the 1-based order, so step 10 is the last normal one and step 11
// the first bonus one. Step 3 still counts as normal because one reward is enough, which keeps the
// count at 10. The maxima are the glory of steps 10 and 15.
TEST_F(BonusPartTest, NormalAndBonusSteps) {
    user("s1", true);
    resources(0, {});
    EXPECT_EQ(GloryPathManager::getCurrentNormalRewards().size(), 10u);
    EXPECT_EQ(GloryPathManager::getBonusRewards().size(), 5u);
    EXPECT_EQ(GloryPathManager::getCurrentGloryPathMaxLevel(), 10);
    EXPECT_EQ(GloryPathManager::getMaxGlory(), 1000);
    EXPECT_EQ(GloryPathManager::getMaxGloryBonus(), 1500);
    EXPECT_FALSE(GloryPathManager::isBonusReward(*step(10)));
    EXPECT_TRUE(GloryPathManager::isBonusReward(*step(11)));
}

// True means that nothing earlier stands in the way, despite how the name reads. With the pass
// both tracks of a normal step count; without it only a free reward the step really has does. The
// pending "s1-300-f" shows the difference: step 3 has no free reward, so it blocks with the pass
// but not without it.
TEST_F(BonusPartTest, ABonusClaimNeedsTheNormalPartClaimed) {
    struct Case {
        std::string name;
        bool pass;
        std::vector<std::string> pending;
        bool previousClaimed;
    };
    const Case cases[] = {
        {.name = "a pending free reward of step 4 blocks", .pass = false,
         .pending = {"s1-400-f", "s1-1200-f"}, .previousClaimed = false},
        {.name = "without the pass premium rewards never block", .pass = false,
         .pending = {"s1-400-p", "s1-1200-f"}, .previousClaimed = true},
        {.name = "without the pass a step without free reward does not block", .pass = false,
         .pending = {"s1-300-f", "s1-1200-f"}, .previousClaimed = true},
        {.name = "with the pass premium rewards block", .pass = true,
         .pending = {"s1-400-p", "s1-1200-f"}, .previousClaimed = false},
        {.name = "with the pass a step without free reward blocks too", .pass = true,
         .pending = {"s1-300-f"}, .previousClaimed = false},
        {.name = "a pending bonus step does not block another", .pass = true,
         .pending = {"s1-1100-f", "s1-1200-f"}, .previousClaimed = true},
        {.name = "nothing pending", .pass = true, .pending = {}, .previousClaimed = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user("s1", true, c.pass ? std::vector<std::string>{"s1"} : std::vector<std::string>{});
        // 1500 glory reaches all 15 steps, so no track is Locked and the outcome depends on the
        // pass and the pending entries alone.
        resources(1500, c.pending);
        EXPECT_EQ(GloryPathManager::hasToClaimedPreviousReward(*step(12)), c.previousClaimed);
        // Step 1 belongs to the normal part, where the rule does not apply: the answer stays true
        // even while step 4 is pending.
        EXPECT_TRUE(GloryPathManager::hasToClaimedPreviousReward(*step(1)));
    }
}

// The claim names step 12 but covers the normal steps as well. With 1200 glory and the pass, both
// tracks of steps 1 to 12 are claimable, so their 24 entries leave before any reply has come in.
TEST_F(BonusPartTest, ClaimingABonusStepClaimsEverythingAtOnce) {
    user("s1", true, {"s1"});
    auto pending = pendingUpTo(12);
    // An entry that belongs to no glory path step; it has to survive, which shows that the claim
    // removes matching entries and does not empty the list.
    pending.push_back("x:VERSUS_REWARD");
    resources(1200, pending);
    bool finished = false;
    GloryPathManager::claimGloryReward(*step(12), false, [&] { finished = true; });
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"x"})
        << "both tracks of every claimable step leave at once";
    EXPECT_EQ(backendMessages(), std::vector<std::string>{"ClaimAllGloryPathRewards"});
    flush();
    const auto frame = json::parse(written.back());
    EXPECT_EQ(frame["content"], (json{{"message", "ClaimAllGloryPathRewards"}})) << "no fields";
    EXPECT_FALSE(finished) << "a bonus claim passes no callback";
}

// Only tracks that are ForClaim are merged. The premium entry of step 13 is pending, but without
// the pass it is PremiumLocked and adds nothing, so the sum is 100 + 50.
TEST_F(BonusPartTest, BonusRewardsOfOneResourceAddUp) {
    user("s1", true);
    resources(1500, {"s1-1100-f", "s1-1200-f", "s1-1300-p"});
    const auto merged = GloryPathManager::consolidateBonusForClaimReward();
    EXPECT_EQ(merged->resources.at("Gold"), 150) << "steps 11 and 12; step 13 premium-locked";
    EXPECT_EQ(merged->getResource("Gold"), 150);
    // A resource that no claimable track gives must have no key at all, not an amount of 0.
    EXPECT_FALSE(merged->resources.count("Emeralds"));
}

// The choice goes by state before position. With "s1-1300-f" pending, step 13 wins over step 11,
// although the premium track of 11 is locked for want of the pass and comes earlier in the list.
// Within one state the first step is taken; the last one is the answer only when all are claimed.
TEST_F(BonusPartTest, TheActiveBonusStep) {
    struct Case {
        // More than a label: a name containing "claimed" gives the user the pass in the loop
        // below, so rewording it can change the expected step. "claimable" does not match.
        std::string name;
        int glory;
        std::vector<std::string> pending;
        int order;
    };
    const Case cases[] = {
        {.name = "the first claimable", .glory = 1500, .pending = {"s1-1300-f"}, .order = 13},
        {.name = "else the first premium-locked", .glory = 1500, .pending = {}, .order = 11},
        {.name = "every bonus step claimed: the last", .glory = 1500, .pending = {}, .order = 15},
        {.name = "else the first locked", .glory = 1000, .pending = {}, .order = 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass turns premium-locked tracks into claimed ones.
        user("s1", true,
             c.name.find("claimed") != std::string::npos ? std::vector<std::string>{"s1"}
                                                         : std::vector<std::string>{});
        resources(c.glory, c.pending);
        const auto active = GloryPathManager::getActiveBonusReward();
        ASSERT_TRUE(active);
        EXPECT_EQ(active->order, c.order);
    }
}

// The elixir replaces the free reward of step 2 only, so the same step can show both sides: its
// free track has a pending entry and is claimed, while its premium track has none and is refused
// locally.
TEST_F(GloryPathManagerTest, ANormalClaimGoesThroughItsPendingEntry) {
    json elixir = json::parse(R"({"reward":{"items":[{"item":{"id":"el_xp"},"amount":1}]}})");
    json prologue = {{"idString", "pro"}, {"prologue", true}, {"rewards", steps(2, {{2, elixir}})}};
    paths(json::array({prologue, {{"idString", "s1"}, {"rewards", steps(1)}}}));
    user("", false);
    resources(200, {"pro-200-f", "pro-100-f"});
    std::vector<std::pair<int, bool>> marked;
    ProgressionHooks::current().setPendingAction = [&](int action, bool persist) {
        marked.emplace_back(action, persist);
    };
    GloryPathManager::claimGloryReward(*step(2), false, nullptr);
    // No reply has been received at this point: the entry leaves as soon as the claim is made, and
    // the entry of step 1 stays.
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"pro-100-f"});
    EXPECT_EQ(marked, (std::vector<std::pair<int, bool>>{
                          {ProgressionHooks::PENDING_ACTION_ELIXIR_UNLOCK, true}}))
        << "a prologue elixir makes ElixirUnlock pending";
    EXPECT_EQ(backendMessages(), std::vector<std::string>{"claim"});

    // "pro-200-p" is not pending, so the claim ends with the error line. Neither the list of sent
    // messages nor the list of marked actions may grow.
    GloryPathManager::claimGloryReward(*step(2), true, nullptr);
    EXPECT_TRUE(log.contains("Error claiming glory reward:pro-200-p"));
    EXPECT_EQ(backendMessages(), std::vector<std::string>{"claim"}) << "nothing more sent";
    EXPECT_EQ(marked.size(), 1u) << "the premium track holds no elixir";
}

// The server's answer decides: a refusal gives the entry back, takes back the gold the claim
// credited at once (unless a status has replaced the records since) and reports the server's
// text; an acceptance keeps both.
TEST_F(GloryPathManagerTest, ARefusedClaimGivesItsEntryAndCreditBackAndShowsTheServersAnswer) {
    struct Case {
        std::string name;
        std::string result;
        // Whether the user's resources are replaced between the claim and its answer, as a status
        // from the server would do.
        bool statusBetween;
        int gold;  // after the answer; the claim credits 50 to the 100 held
        std::vector<std::string> pending;
        // What the session-wide error hook received; `refused` is what the claim's own callback
        // received. A refusal has to reach both with the same text, an acceptance neither.
        std::vector<std::string> reported;
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        {.name = "refused", .result = "RewardNotAvailable", .statusBetween = false, .gold = 100,
         .pending = {"S1-100-f"}, .reported = {"RewardNotAvailable"},
         .refused = {"RewardNotAvailable"}},
        {.name = "refused after a status: the server's amounts stay", .result = "NotFound",
         .statusBetween = true, .gold = 150, .pending = {"S1-100-f"}, .reported = {"NotFound"},
         .refused = {"NotFound"}},
        {.name = "accepted", .result = "OK", .statusBetween = false, .gold = 150, .pending = {},
         .reported = {}, .refused = {}},
    };
    auto& hooks = SessionHooks::current();
    // Kept so it can go back after the loop, because each case installs a lambda that refers to
    // that case's local `reported`.
    const auto previous = hooks.onGlobalError;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        paths(json::array({{{"idString", "S1"}, {"rewards", steps(1)}}}));
        user("S1", true);
        // `held` points at the record in the session, so the credit made by the claim can be read
        // through it: 100 held plus the entry's 50 gives 150 before any answer.
        auto held = resources(100, {"S1-100-f"});
        held->resources["Gold"] = 100;
        held->pendingRewards.front()->reward->resources["Gold"] = 50;
        std::vector<std::string> reported;
        hooks.onGlobalError = [&](GameErrors::ErrorCodes code, const std::string& error,
                                  const WSMessagePtr&) {
            EXPECT_EQ(code, GameErrors::ErrorCodes::ERR_RETURNED_SERVICE);
            reported.push_back(error);
        };
        std::vector<std::string> refused;
        GloryPathManager::claimGloryReward(*step(1), false, nullptr,
                                           [&](const std::string& e) { refused.push_back(e); });
        ASSERT_EQ(held->resources["Gold"], 150) << "credited at once";
        ASSERT_TRUE(pendingIds().empty());
        if (c.statusBetween) {
            // A new record takes the place of the one that was credited. Its 150 gold is the
            // server's own amount, so taking the 50 back from it would wrongly leave 100; the
            // refused entry is still added to the new record.
            held = resources(100, {});
            held->resources["Gold"] = 150;
        }
        // The reply's content is itself JSON in a string and repeats the message being answered,
        // here "claim".
        receive({{"message", "backendMessageResult"},
                 {"result", c.result},
                 {"content", R"({"message":"claim"})"}});
        EXPECT_EQ(DataStore::session().GetData<UserResources>()->resources["Gold"], c.gold);
        EXPECT_EQ(pendingIds(), c.pending);
        // Glory stays at the threshold of 100 throughout, so the state follows the pending entry
        // alone: given back it is ForClaim, gone it is Claimed.
        EXPECT_EQ(GloryPathManager::getGloryRewardState(*step(1), false),
                  c.pending.empty() ? State::Claimed : State::ForClaim);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(refused, c.refused);
    }
    hooks.onGlobalError = previous;
}

TEST_F(GloryPathManagerTest, TheInstalledHookMarksTheMenusPendingAction) {
    PendingActionsManager::donePendingAction(PendingAction::Collection);  // what others left
    ASSERT_FALSE(PendingActionsManager::hasPendingAction(PendingAction::Collection));
    // The hook takes a plain int, so this call ties the constant on the progression side to the
    // menus' own enum value; if the two drift apart, another action would be marked.
    ProgressionHooks::current().setPendingAction(ProgressionHooks::PENDING_ACTION_COLLECTION, false);
    EXPECT_TRUE(PendingActionsManager::hasPendingAction(PendingAction::Collection));
    // Reports whether the action was pending and also clears it, so later tests do not find it.
    EXPECT_TRUE(PendingActionsManager::donePendingAction(PendingAction::Collection));
}

TEST_F(GloryPathManagerTest, TheSeasonEndCheck) {
    // The clock is pinned and the dates below are offsets from it, so the cases do not depend on
    // when the test runs.
    const std::int64_t now = 1'600'000'000'000;
    setClock(now);
    const json prologue = {{"idString", "pro"}, {"prologue", true}, {"rewards", steps(2)}};
    const json ended = {{"idString", "s1"}, {"order", 1}, {"endDate", now - 1000},
                        {"rewards", steps(2)}};
    const json running = {{"idString", "s1"}, {"order", 1}, {"endDate", now + 1000},
                          {"rewards", steps(2)}};
    // Its end lies in the past too, but no path follows it in the list, so there is no season to
    // move on to and no dialog opens.
    const json last = {{"idString", "s2"}, {"order", 2}, {"endDate", now - 1000},
                       {"rewards", steps(2)}};
    struct Case {
        std::string name;
        json list;
        std::string pathId;
        bool prologueCompleted;
        int glory;
        // The length sets how many times the check is made. Two checks show the difference between
        // the dialogs: the season end answers true both times, the unlocked seasons true and then
        // false.
        std::vector<bool> answers;  // one check each
        std::vector<std::string> views;
    };
    const Case cases[] = {
        {.name = "an ended season with a next one", .list = {prologue, ended, last},
         .pathId = "s1", .prologueCompleted = true, .glory = 0, .answers = {true, true},
         .views = {"ViewManager.openView(FINISH_SEASON)", "ViewManager.openView(FINISH_SEASON)"}},
        {.name = "a running season", .list = {prologue, running, last}, .pathId = "s1",
         .prologueCompleted = true, .glory = 0, .answers = {false}, .views = {}},
        {.name = "the last season, even ended", .list = {prologue, running, last},
         .pathId = "s2", .prologueCompleted = true, .glory = 0, .answers = {false}, .views = {}},
        {.name = "the prologue at its maximum: once per run", .list = {prologue, running},
         .pathId = "s1", .prologueCompleted = false, .glory = 300, .answers = {true, false},
         .views = {"ViewManager.openView(SEASONS_UNLOCKED)"}},
        {.name = "the prologue below its maximum", .list = {prologue, running}, .pathId = "s1",
         .prologueCompleted = false, .glory = 299, .answers = {false}, .views = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The once-per-run flag is static and would otherwise last through the loop; the call and
        // analytics logs are cleared as well because each case compares their whole content.
        GloryPathManager::reset();
        ManagerCallLog::clear();
        AnalyticsLog::clear();
        paths(c.list);
        user(c.pathId, c.prologueCompleted);
        resources(c.glory, {});
        std::vector<bool> answers;
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            answers.push_back(GloryPathManager::checkShowCompleteSeason());
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(calls("ViewManager."), c.views);
        // True only for the prologue at 300 glory, which is the last step's 200 plus 100 for the
        // extra step; 299 falls short. It expects a single analytics entry although that case
        // makes two checks, so the repeated check must not log again.
        const bool unlocked = !c.prologueCompleted && c.answers.front();
        ASSERT_EQ(AnalyticsLog::entries().size(), unlocked ? 1u : 0u);
        if (unlocked) {
            EXPECT_EQ(json::parse(AnalyticsLog::entries()[0].parameters),
                      (json{{"featureName", "SEASONS_UNLOCKED"}, {"featureType", "GLORY PATH"}}));
        }
    }
}

// The clock lies inside the dates of s1 and 10 before the start of s2, so s1 has started and not
// finished while s2 has not started. "Next" goes by the list and not by the dates: s2 follows the
// current s1, and the prologue does not although it is listed.
TEST_F(GloryPathManagerTest, SeasonsByTheUsersClock) {
    const std::int64_t now = 1'600'000'000'000;
    setClock(now);
    paths(json::array({{{"idString", "pro"}, {"prologue", true}, {"rewards", steps(1)}},
                       {{"idString", "s1"}, {"order", 1}, {"startDate", now - 10}, {"endDate", now + 10}, {"rewards", steps(1)}},
                       {{"idString", "s2"}, {"order", 2}, {"startDate", now + 10}, {"endDate", now + 20}, {"rewards", steps(1)}}}));
    user("s1", true);
    const auto started = GloryPathManager::getCurrentServerStaredSeason();
    ASSERT_TRUE(started);
    EXPECT_EQ(started->idString, "s1");
    EXPECT_TRUE(GloryPathManager::hasStarted("s1"));
    EXPECT_FALSE(GloryPathManager::hasStarted("s2"));
    EXPECT_FALSE(GloryPathManager::hasFinished("s1"));
    EXPECT_TRUE(GloryPathManager::isNextSeason("s2"));
    EXPECT_FALSE(GloryPathManager::isNextSeason("pro"));
    EXPECT_EQ(GloryPathManager::getNextGloryPath()->idString, "s2");
    // The card and meta services must give the same answers as the manager. Both orders are 1 here
    // because the user's season and the one running by the clock are both s1.
    EXPECT_EQ(CardServices::gloryPath().currentSeasonOrder(), 1);
    EXPECT_EQ(CardServices::gloryPath().serverStartedSeasonOrder(), 1);
    EXPECT_TRUE(MetaServices::gloryPath().isNextSeason("s2"));
}

// The pending entry of step 1 does not help: glory is read as 0, which is below 100, so the step
// stays Locked and the level is 0.
TEST_F(GloryPathManagerTest, NegativeGloryCountsAsNone) {
    paths(json::array({{{"idString", "s1"}, {"rewards", steps(2)}}}));
    user("s1", true);
    resources(-50, {"s1-100-f"});
    EXPECT_EQ(GloryPathManager::getGlory(), 0);
    EXPECT_EQ(GloryPathManager::getGloryRewardState(*step(1), false), State::Locked);
    EXPECT_TRUE(log.contains("Negative glory -50"));
    EXPECT_EQ(GloryPathManager::getCurrentGloryPathLevel(), 0);
}

}  // namespace
}  // namespace qm
