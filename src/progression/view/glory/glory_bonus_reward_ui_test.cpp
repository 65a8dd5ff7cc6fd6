// The bonus chest and the prologue's unlock node.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "progression/view/glory/glory_bonus_reward_ui.h"
#include "progression/view/glory/glory_progress_bar_ui.h"
#include "progression/view/glory/glory_reward_selected_ui.h"
#include "progression/view/glory/glory_view_test_fixture.h"
#include "progression/view/glory/unlock_season_ui.h"
#include "progression/view/rewards_loader_ui.h"

namespace qm {
namespace {

using nlohmann::json;
using State = StateGloryReward;

// Tests share one order: content first, then progress, then chest(), so that the track and the
// chest start from the numbers the test has set. The raw pointers are found again through the
// fixture, not owned by it.
class GloryChestTest : public testing::GloryViewTest {
  protected:
    // Four normal steps (glory 100..400), then bonus steps at 500 (100 Gold) and 600 (50 Gold).
    void bonusSeason() {
        // Both bonus steps drop their premium reward, which leaves just the two free ones to
        // claim, and their Gold differs so that a merged sum (100 + 50 = 150) can't be mistaken
        // for either of them.
        paths(json::array(
            {{{"idString", "S1"},
              {"startBonus", 5},
              {"rewards", numberedSteps(6, {{5, {{"reward", {{"resources", {{"Gold", 100}}}}},
                                                 {"premiumReward", nullptr}}},
                                            {6, {{"reward", {{"resources", {{"Gold", 50}}}}},
                                                 {"premiumReward", nullptr}}}})}}}));
        onPath("S1");
    }
    // The track is built and started before the chest because the chest's init takes it as an
    // argument, and the track gets its selection panel before its own init. Two frames pass before
    // the caller looks at anything. The chest is returned and also kept in made, which the helpers
    // below read, so they may be called only after this.
    GloryBonusRewardUI* chest(int glory) {
        bar = gloryTrack(world.canvas, {1600.f, kTrackHeight});
        bar->_rewardSelected = glorySelectedPanel(world.canvas, {0.f, -400.f});
        bar->init({});
        made = gloryChest(world.canvas, {700.f, 300.f});
        made->init({}, glory, bar);
        step(2);
        return made;
    }
    std::string chestState() const {
        return std::string(made->_chest->currentState().name);
    }
    // Collects the active state objects in the order of _statesObjects. Comparing the whole list
    // with a single name therefore also proves that no other state object was left on.
    std::vector<std::string> shownStates() const {
        std::vector<std::string> out;
        for (const auto& ref : made->_statesObjects)
            if (ref->activeSelf())
                out.push_back(ref->name());
        return out;
    }

    GloryProgressBarUI* bar = nullptr;
    GloryBonusRewardUI* made = nullptr;
};

// 399 is one short of 400, the glory of the last normal step, so this is the highest glory at
// which the chest still has to wait. The object itself stays active; what is missing is the fill,
// seen in both _finishInit and the empty item list.
TEST_F(GloryChestTest, BelowTheLastNormalStepTheChestWaitsToBeActivatedUnfilled) {
    bonusSeason();
    progress(399, {});
    chest(399);
    EXPECT_TRUE(made->gameObject().activeSelf());
    EXPECT_EQ(shownStates(), std::vector<std::string>{"StateToActivate"});
    EXPECT_FALSE(made->_amountText->gameObject().activeSelf());
    EXPECT_FALSE(made->_finishInit);
    EXPECT_TRUE(made->_reward->rewardItems.empty());
}

// Glory 600 reaches both bonus steps and both free rewards are pending, so 100 + 50 Gold must come
// out as one item of 150. The label is not the sum: it reads 5, the order of the first bonus step.
TEST_F(GloryChestTest, ClaimableBonusRewardsAreMergedIntoOneItem) {
    bonusSeason();
    progress(600, {"S1-500-f", "S1-600-f"});
    chest(600);
    ASSERT_TRUE(made->_finishInit);
    ASSERT_EQ(made->_reward->rewardItems.size(), 1u);
    EXPECT_EQ(made->_reward->reward()->resources.at("Gold"), 150);
    EXPECT_EQ(made->_amountText->text(), "5");
    EXPECT_EQ(made->getState(), State::ForClaim);
    EXPECT_EQ(chestState(), "chest_open");
    EXPECT_EQ(made->forClaimFX(), nullptr) << "the chest has no claimable effect";
}

// Follows one claim through its two delays. The first advance ends at 1.02 s, just past the move
// to the next step, and the second at 2.04 s, just past the end of the animation, so each check
// sits right behind the change it looks for.
TEST_F(GloryChestTest, AClaimTakesTheWholeBonusPartAndASecondOneWaitsForItsAnimation) {
    bonusSeason();
    progress(600, {"S1-500-f", "S1-600-f"});
    chest(600);
    // Reading the messages and clearing the record here discards what building the chest sent, so
    // the next comparison sees the claim alone.
    backendMessages();
    written.clear();
    made->onClick();
    EXPECT_EQ(backendMessages(), std::vector<std::string>{"ClaimAllGloryPathRewards"});
    EXPECT_TRUE(made->_claimAnimPlaying);
    written.clear();
    // Pending rewards come back with the next status; a second press is refused meanwhile.
    progress(600, {"S1-500-f", "S1-600-f"});
    // With the rewards pending again there is something to claim, so the refusal can come only
    // from the running animation.
    EXPECT_FALSE(made->claim(false));
    EXPECT_TRUE(backendMessages().empty());
    advance(1.02);
    // Still Locked although rewards are pending: moving on sets this state, and the recomputation
    // that finds them again comes a second later.
    EXPECT_EQ(made->getState(), State::Locked);
    EXPECT_EQ(chestState(), "chest_closing") << chestState();
    advance(1.02);
    EXPECT_FALSE(made->_claimAnimPlaying);
    EXPECT_EQ(made->getState(), State::ForClaim) << "recomputed after the second second";
    EXPECT_TRUE(made->claim(false));
}

// Glory 450 lies between the last normal step (400) and the first bonus step (500). The chest is
// past its waiting state but has nothing to claim, so a tap must open the info view and send
// nothing.
TEST_F(GloryChestTest, ATapOutsideForClaimOpensTheBonusInfo) {
    bonusSeason();
    progress(450, {});
    chest(450);
    ASSERT_NE(made->getState(), State::ForClaim);
    ManagerCallLog::clear();
    backendMessages();
    written.clear();
    made->onClick();
    EXPECT_EQ(calls("ViewManager.openView("),
              std::vector<std::string>{"ViewManager.openView(GLORY_BONUS_INFO)"});
    EXPECT_TRUE(backendMessages().empty());
    EXPECT_EQ(chestState(), "chest_close");
}

// Without a startBonus the four steps are all normal ones. Glory 400 reaches the last of them, so
// the chest is hidden for want of bonus steps and not for want of glory.
TEST_F(GloryChestTest, APathWithoutBonusStepsHidesTheChest) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(4)}}}));
    onPath("S1");
    progress(400, {});
    chest(400);
    EXPECT_FALSE(made->gameObject().activeSelf());
}

// Puts a prologue path P0 beside the season S1, each with two steps, and looks for the one track
// node that is an UnlockSeasonUI.
class UnlockNodeTest : public testing::GloryViewTest {
  protected:
    void SetUp() override {
        GloryViewTest::SetUp();
        paths(json::array({{{"idString", "P0"}, {"prologue", true}, {"rewards", numberedSteps(2)}},
                           {{"idString", "S1"}, {"rewards", numberedSteps(2)}}}));
        onPath("S1", false);
    }
    // The track waits 0.1 s before it makes nodes, so a full second passes before the search. The
    // node is recognised by its dynamic type; null means the track made none, which is why callers
    // assert the result first.
    UnlockSeasonUI* open(int glory) {
        progress(glory, {});
        bar = gloryTrack(world.canvas, {1600.f, kTrackHeight});
        bar->_rewardSelected = glorySelectedPanel(world.canvas, {0.f, -400.f});
        bar->init({});
        advance(1.0);
        for (const auto& ref : bar->_rewardsUI)
            if (auto* node = dynamic_cast<UnlockSeasonUI*>(ref.get()))
                return node;
        return nullptr;
    }
    GloryProgressBarUI* bar = nullptr;
};

// A tap on the locked node must stay local: the locked sound and the popup with the glory still
// needed, but no view. Sounds and calls are cleared after the track is built so that only the tap
// is counted.
TEST_F(UnlockNodeTest, BeforeItIsReachableItTellsTheGloryNeeded) {
    UnlockSeasonUI* node = open(150);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getState(), State::Locked);
    EXPECT_TRUE(node->_reward->rewardItems.empty()) << "no reward items";
    clips.requests.clear();
    ManagerCallLog::clear();
    node->onClick();
    step();
    EXPECT_EQ(sounds(), std::vector<std::string>{"ui_gen_locked"});
    ASSERT_TRUE(node->_lockedInfoPopup->gameObject().activeSelf());
    EXPECT_EQ(node->_lockedInfoPopup->_textAmountGlory->text(), "21");
    EXPECT_TRUE(calls("ViewManager.openView(").empty());
    node->_lockedInfoPopup->onClickHide();
    EXPECT_FALSE(node->_lockedInfoPopup->gameObject().activeSelf());
}

// Tap and claim are two ways to the same view, so the expected list holds FINISH_SEASON twice,
// once for each. The popup must stay closed, since it belongs to the locked state.
TEST_F(UnlockNodeTest, OnceClaimableATapOrAClaimOpensTheSeasonEnd) {
    UnlockSeasonUI* node = open(300);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getState(), State::ForClaim);
    ManagerCallLog::clear();
    node->onClick();
    EXPECT_TRUE(node->claim(false));
    EXPECT_EQ(calls("ViewManager.openView("),
              (std::vector<std::string>{"ViewManager.openView(FINISH_SEASON)",
                                        "ViewManager.openView(FINISH_SEASON)"}));
    EXPECT_FALSE(node->_lockedInfoPopup->gameObject().activeSelf());
}

// The upper bound is 0.008 * 360 = 2.88 degrees above the start angle. Half a second in, the icon
// must have turned, but by no more than that.
TEST_F(UnlockNodeTest, LeavingForClaimStartsTheIconsRock) {
    UnlockSeasonUI* node = open(300);
    ASSERT_NE(node, nullptr);
    node->setState(State::Claimed);
    EXPECT_FLOAT_EQ(node->_icon->transform().localRotationZ(), UnlockSeasonUI::kRockStartDegrees);
    advance(0.5);
    const float rocked = node->_icon->transform().localRotationZ();
    EXPECT_GT(rocked, UnlockSeasonUI::kRockStartDegrees);
    EXPECT_LE(rocked, UnlockSeasonUI::kRockStartDegrees + 0.008f * 360.f);
}

}  // namespace
}  // namespace qm
