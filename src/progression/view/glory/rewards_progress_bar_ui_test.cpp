// The base reward track: creation order and pacing, positions and fill, the once-only fill of a
// node on its first visible frame, state objects, claims and the next claimable node.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/content/glory_path.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "progression/view/glory/glory_view_templates.h"
#include "progression/view/glory/reward_progress_ui.h"
#include "progression/view/glory/rewards_progress_bar_ui.h"
#include "progression/view/reward_view_test_fixture.h"
#include "progression/view/rewards_loader_ui.h"

namespace qm {
namespace {

// A step whose state the test sets.
class FixedStep : public RewardProgress {
  public:
    // The getState override returns this whatever its arguments, so a test can change a step's
    // state at any time, even after the bar holds the step.
    StateGloryReward state = StateGloryReward::Locked;
    StateGloryReward getState(int, bool) const override { return state; }
    // Fills the inherited free reward. A step that never gets this call has a premium reward at
    // most, which the glory container test relies on.
    void setFree(std::shared_ptr<Reward> value) { reward = std::move(value); }
};

// A bar that records selections and answers claims as told.
class RecordingBar : public RewardsProgressBarUI {
  public:
    // True by default, so a test that wants a refusal has to say so.
    bool claimAnswer = true;
    std::vector<int> claimed;
    std::vector<int> selected;
    // Does not call the base, so a claim leaves the step itself unchanged and the answer alone
    // decides what the node does next.
    bool onClickClaim(RewardProgress& reward, bool, bool) override {
        claimed.push_back(reward.getAmount());
        return claimAnswer;
    }
    // Notes the amount instead of running the base selection. The node must already have its step.
    void selectReward(RewardProgressUI* node) override {
        selected.push_back(node->rewardProgress->getAmount());
    }
};

// Builds steps and bars for the tests below. The bars are made on the shared world's canvas, and
// nothing is created on them until a test calls init or setRewards.
class RewardTrackTest : public testing::RewardViewTest {
  protected:
    // The base goes first because it prepares the fixture that the next lines add to. The
    // templates must be registered before a test instantiates a node by name.
    void SetUp() override {
        RewardViewTest::SetUp();
        registerGloryViewTemplates();
        // These are the two sounds that the click test expects.
        clips.add("ui_gen_locked");
        clips.add("ui_gen_select");
    }

    // `amounts` with a free reward each; `premiumFrom` on also a premium one.
    RewardsProgressBarUI::Steps steps(const std::vector<int>& amounts, bool premium = false) {
        RewardsProgressBarUI::Steps out;
        for (int a : amounts) {
            auto step = std::make_shared<FixedStep>();
            step->amount = a;
            // The order equals the amount, so lists written in ascending amounts are also in
            // ascending order.
            step->order = a;
            step->setFree(reward(R"({"resources": {"Gold": 10}})"));
            if (premium)
                step->premiumReward = reward(R"({"resources": {"Emeralds": 1}})");
            out.push_back(step);
        }
        return out;
    }

    // The default size is wide enough for the short bars; a test passes a smaller one to get a bar
    // that is longer than its view.
    RecordingBar* track(engine::Vector2 size = {1600.f, kTrackHeight}) {
        RecordingBar* made = rewardTrack<RecordingBar>(world.canvas, size);
        // A round scale that keeps expected widths easy to work out: four units of amount make 800
        // px. It has to be set before init lays the bar out.
        made->_pixelPerProgress = 200.f;
        return made;
    }

    // Lists the node names in the order of _rewardsUI, which is what the sorting test compares. A
    // node that no longer exists shows as "?" instead of being dereferenced.
    static std::vector<std::string> names(const RewardsProgressBarUI& bar) {
        std::vector<std::string> out;
        for (const auto& ref : bar._rewardsUI)
            out.push_back(ref ? ref->gameObject().name() : "?");
        return out;
    }
    static FixedStep& fixed(const RewardProgressUI& node) {
        return static_cast<FixedStep&>(*node.rewardProgress);
    }
};

// The expected values are list indices, not amounts. With 6 steps and index 1 selected the order
// starts 1, 0, 2; the left side is then used up, so 3, 4 and 5 follow on the right.
TEST(RewardTrackOrder, NodesAreMadeOutwardsFromTheSelectedStep) {
    struct Case {
        const char* name;
        int count;
        int selected;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {.name = "the middle alternates left then right", .count = 5, .selected = 2,
         .expected = {2, 1, 3, 0, 4}},
        {.name = "the first goes on to the right", .count = 4, .selected = 0,
         .expected = {0, 1, 2, 3}},
        {.name = "the last goes on to the left", .count = 4, .selected = 3,
         .expected = {3, 2, 1, 0}},
        {.name = "near one end the longer side finishes alone", .count = 6, .selected = 1,
         .expected = {1, 0, 2, 3, 4, 5}},
        {.name = "minus one keeps the list order", .count = 3, .selected = -1,
         .expected = {0, 1, 2}},
        {.name = "an empty list has no order", .count = 0, .selected = 0, .expected = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list holds null pointers, so the order has to come from the list's size and the
        // selected index alone.
        RewardsProgressBarUI::Steps list(static_cast<std::size_t>(c.count));
        EXPECT_EQ(RewardsProgressBarUI::getOrderToLoadRewards(list, c.selected), c.expected);
    }
}

// The result is an index into the list. For amounts 2, 4, 9 and a wanted 3, both 2 and 4 are one
// away, and the later one gives index 1. Amounts outside the range fall to the nearest end.
TEST(RewardTrackOrder, TheClosestStepWinsAndALaterOneWinsATie) {
    struct Case {
        const char* name;
        std::vector<int> amounts;
        int amount;
        int expected;
    };
    const Case cases[] = {
        {.name = "exact amount", .amounts = {1, 2, 3}, .amount = 2, .expected = 1},
        {.name = "tie between 2 and 4 picks 4", .amounts = {2, 4, 9}, .amount = 3, .expected = 1},
        {.name = "tie between the first two picks the second", .amounts = {1, 3}, .amount = 2,
         .expected = 1},
        {.name = "below every step picks the first", .amounts = {5, 6}, .amount = -4,
         .expected = 0},
        {.name = "past every step picks the last", .amounts = {5, 6}, .amount = 40, .expected = 1},
        {.name = "empty list", .amounts = {}, .amount = 3, .expected = -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardsProgressBarUI::Steps list;
        for (int a : c.amounts)
            list.push_back(std::make_shared<RewardProgress>(a, nullptr));
        EXPECT_EQ(RewardsProgressBarUI::getRewardClosesToAmount(&list, c.amount), c.expected);
    }
    // A null list is answered like an empty one, with -1, so callers have one value to check for.
    EXPECT_EQ(RewardsProgressBarUI::getRewardClosesToAmount(nullptr, 1), -1);
}

// An empty span gives 0 instead of dividing by zero. A reversed span still measures from a towards
// b: from 10 to 0, the value 7.5 is (7.5 - 10) / (0 - 10) = 0.25.
TEST(RewardTrackOrder, InverseLerpIsClampedAndNeutralOnAnEmptySpan) {
    struct Case {
        const char* name;
        float a, b, v, expected;
    };
    const Case cases[] = {
        {.name = "middle", .a = 0.f, .b = 10.f, .v = 2.5f, .expected = 0.25f},
        {.name = "below", .a = 0.f, .b = 10.f, .v = -3.f, .expected = 0.f},
        {.name = "above", .a = 0.f, .b = 10.f, .v = 30.f, .expected = 1.f},
        {.name = "empty span", .a = 4.f, .b = 4.f, .v = 4.f, .expected = 0.f},
        {.name = "reversed span", .a = 10.f, .b = 0.f, .v = 7.5f, .expected = 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(inverseLerp(c.a, c.b, c.v), c.expected);
    }
}

// With the right padding the fill is (amount - 1) / 5, so 3 gives 0.4. By that rule the maximum 5
// would give 0.8, yet it must show a full bar, so the maximum is a case of its own.
TEST_F(RewardTrackTest, FillIsWholeOnlyAtTheMaximumAmountAndTheMarkerFollows) {
    RecordingBar* bar = track();
    bar->_paddingRight = 1.f;  // the bar runs 1..6
    bar->init({}, steps({1, 2, 3, 4, 5}), 5, 0);
    step();
    const float width = bar->_rewardsContainer->rectTransform()->rect().width;
    // With a width of 0 every expected marker position would be 0, and the position check below
    // would prove nothing.
    ASSERT_GT(width, 0.f);
    struct Case {
        const char* name;
        int amount;
        float fill;
    };
    const Case cases[] = {
        {.name = "the start", .amount = 1, .fill = 0.f},
        {.name = "3 of 1..6 is two fifths", .amount = 3, .fill = 0.4f},
        {.name = "the maximum is full despite the padding", .amount = 5, .fill = 1.f},
        {.name = "below the start is clamped", .amount = -7, .fill = 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one bar and go up and then down again, so each call must set the fill
        // outright and not add to the last one.
        bar->setProgress(c.amount);
        EXPECT_FLOAT_EQ(bar->_background->fillAmount(), c.fill);
        EXPECT_NEAR(bar->_labelAmount->transform().localPosition().x, width * c.fill, 0.01f);
    }
}

// The paddings are in units of amount, not pixels. Amounts 1 to 4 alone span 3 units or 600 px,
// and half a unit on either side adds 200 px.
TEST_F(RewardTrackTest, BarWidthSpansTheAmountsAtItsPixelsPerUnit) {
    RecordingBar* bar = track();
    bar->_paddingLeft = 0.5f;
    bar->_paddingRight = 0.5f;
    bar->init({}, steps({1, 2, 3, 4}), 4, 0);
    step(3);
    // (4 + 0.5) - (1 - 0.5) = 4 units of 200 px.
    EXPECT_NEAR(bar->_rewardsContainer->rectTransform()->rect().width, 800.f, 0.5f);
}

// Counts nodes frame by frame, so it depends on the fixture's fixed frame time. A change to that
// time or to the waits in the bar shifts the step counts below.
TEST_F(RewardTrackTest, NodesAreMadeOneAFrameForTheFirstTenThenEveryTenthOfASecond) {
    RecordingBar* bar = track();
    bar->init({}, steps({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 12, 0);
    // Frame 1: the start waits for the end of the frame, then the first step's node is made.
    step();
    EXPECT_EQ(bar->_rewardsUI.size(), 1u);
    step(9);
    EXPECT_EQ(bar->_rewardsUI.size(), 10u) << "one a frame for the first ten";
    step();
    EXPECT_EQ(bar->_rewardsUI.size(), 11u) << "the eleventh after the tenth's short wait";
    // The 0.1 s wait takes five frames here: four more still show 11 nodes, and the fifth makes
    // the twelfth.
    step(4);
    EXPECT_EQ(bar->_rewardsUI.size(), 11u) << "then 0.1 s between nodes";
    step();
    EXPECT_EQ(bar->_rewardsUI.size(), 12u);
    // Having all the nodes is not yet being finished: the flag is still false in the frame that
    // makes the last node and must be true six frames later.
    EXPECT_FALSE(bar->finishedCreating());
    step(6);
    EXPECT_TRUE(bar->finishedCreating());
}

// The first node comes in frame 1 as for an active bar, but the quick run of ten is skipped: there
// is still one node after frame 5 and the second arrives in frame 6.
TEST_F(RewardTrackTest, AnInactiveBarWaitsATenthOfASecondFromTheFirstNode) {
    RecordingBar* bar = track();
    // Set before init, so that the pacing is slow from the start.
    bar->_activeBar = false;
    bar->init({}, steps({1, 2, 3}), 3, 0);
    step();
    EXPECT_EQ(bar->_rewardsUI.size(), 1u);
    step(4);
    EXPECT_EQ(bar->_rewardsUI.size(), 1u);
    step();
    EXPECT_EQ(bar->_rewardsUI.size(), 2u);
}

// Index 2 of four steps gives the creation order 2, 1, 3, 0, which is amounts 3, 2, 4, 1. The list
// keeps that order while nodes are still missing and is sorted by amount at the end.
TEST_F(RewardTrackTest, NodesAreNamedByAmountAndSortedOnceAllExist) {
    RecordingBar* bar = track();
    // This test starts setRewards itself to choose the selected index, so it also sets the
    // template and the step list by hand.
    bar->_templateReward = kTrackNodeTemplate;
    bar->_rewards = steps({1, 2, 3, 4});
    // The task runs to its first wait at once: the selected step's node exists already.
    bar->startTask(bar->setRewards(bar->_rewards, 2));
    step(2);
    EXPECT_EQ(names(*bar),
              (std::vector<std::string>{"RewardTrack Node(Clone) Amount 3",
                                        "RewardTrack Node(Clone) Amount 2",
                                        "RewardTrack Node(Clone) Amount 4"}));
    // The first of these frames can make the last node, amount 1; the others leave time for the
    // sort that follows.
    step(3);
    EXPECT_EQ(names(*bar),
              (std::vector<std::string>{"RewardTrack Node(Clone) Amount 1",
                                        "RewardTrack Node(Clone) Amount 2",
                                        "RewardTrack Node(Clone) Amount 3",
                                        "RewardTrack Node(Clone) Amount 4"}));
}

// A premium reward gets a node of its own beside the free one. Step 1 gives one node and step 2
// gives two, so three in all with one premium.
TEST_F(RewardTrackTest, AStepWithoutAPremiumRewardHasNoPremiumNode) {
    RecordingBar* bar = track();
    auto list = steps({1, 2}, true);
    // Cleared before init, because the nodes are made from what the steps hold.
    list[0]->premiumReward = nullptr;
    bar->init({}, list, 2, 0);
    step(5);
    int premium = 0;
    for (const auto& ref : bar->_rewardsUI)
        premium += ref->isPremium() ? 1 : 0;
    EXPECT_EQ(bar->_rewardsUI.size(), 3u);
    EXPECT_EQ(premium, 1);
}

// Step 1 has both rewards and step 2 only a premium one, which makes three nodes. Just the node of
// step 2 shows the container; both nodes of step 1 keep it hidden.
TEST_F(RewardTrackTest, APremiumOnlyStepShowsItsGloryContainer) {
    RecordingBar* bar = track();
    auto list = steps({1}, true);
    static_cast<FixedStep&>(*list[0]).state = StateGloryReward::Locked;
    // Built by hand, since steps() gives each step a free reward.
    auto bare = std::make_shared<FixedStep>();
    bare->amount = 2;
    bare->premiumReward = reward(R"({"resources": {"Gold": 3}})");
    list.push_back(bare);
    bar->init({}, list, 2, 0);
    step(5);
    ASSERT_EQ(bar->_rewardsUI.size(), 3u);
    for (const auto& ref : bar->_rewardsUI) {
        SCOPED_TRACE(ref->gameObject().name());
        const bool alone = ref->rewardProgress->getAmount() == 2;
        EXPECT_EQ(ref->_gloryContainer->activeSelf(), alone);
    }
}

// The distance along the bar follows the amount, not the index. With amounts 1, 3, 5 the node of 3
// sits at (3 - 1) / 4, half the width.
TEST_F(RewardTrackTest, NodePositionsFollowTheirAmounts) {
    RecordingBar* bar = track();
    bar->init({}, steps({1, 3, 5}), 5, 0);
    step(6);
    const float width = bar->_rewardsContainer->rectTransform()->rect().width;
    for (const auto& ref : bar->_rewardsUI) {
        const int amount = ref->rewardProgress->getAmount();
        SCOPED_TRACE(amount);
        // The bar runs 1..5.
        EXPECT_NEAR(ref->gameObject().transform().localPosition().x, width * (amount - 1) / 4.f,
                    0.01f);
    }
}

TEST_F(RewardTrackTest, ANodeIsFilledOnceHoweverOftenItIsSeen) {
    // The base node counts as visible at once; the watcher keeps asking while it is in view.
    RecordingBar* bar = track({300.f, kTrackHeight});
    bar->init({}, steps({1, 2, 3}), 3, 0);
    step(6);
    ASSERT_EQ(bar->_rewardsUI.size(), 3u);
    RewardProgressUI* first = bar->_rewardsUI.front().get();
    EXPECT_TRUE(first->_finishInit);
    EXPECT_EQ(first->_amountText->text(), "1");
    ASSERT_EQ(first->_reward->rewardItems.size(), 1u);
    // The address of the item is compared after more frames: a second fill would put another
    // object in its place, even if it looked the same.
    const auto* shownBefore = first->_reward->rewardItems.front().get();
    step(3);
    EXPECT_EQ(first->_reward->rewardItems.front().get(), shownBefore) << "not refilled";
}

// The singular needs both an amount of 1 and a singular key; otherwise the plural key is used.
// Without keys the label is the bare number.
TEST_F(RewardTrackTest, TheAmountLabelUsesTheSingularKeyOnlyWhenSet) {
    setTexts({{"one_win", "{0} win"}, {"many_wins", "{0} wins"}});
    struct Case {
        const char* name;
        const char* singular;
        const char* plural;
        int amount;
        const char* expected;
    };
    const Case cases[] = {
        {.name = "one with both keys", .singular = "one_win", .plural = "many_wins", .amount = 1,
         .expected = "1 win"},
        {.name = "one without the singular key", .singular = "", .plural = "many_wins",
         .amount = 1, .expected = "1 wins"},
        {.name = "several", .singular = "one_win", .plural = "many_wins", .amount = 3,
         .expected = "3 wins"},
        {.name = "no keys", .singular = "", .plural = "", .amount = 3, .expected = "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh node straight from the template, with no bar behind it, so no
        // earlier fill can affect the label.
        engine::GameObject* object = world.engine.instantiate(kTrackNodeTemplate, world.canvas);
        auto* node = object->getComponent<RewardProgressUI>();
        // The keys are set before the step is given, because that call writes the label.
        node->_textIdAmount = c.singular;
        node->_textIdAmounts = c.plural;
        node->seRewardProgress(steps({c.amount}).front());
        EXPECT_EQ(node->_amountText->text(), c.expected);
    }
}

// State objects are matched by name, for example "StateForClaim" for ForClaim. Renaming an enum
// value or a template child therefore breaks the link without a compile error.
TEST_F(RewardTrackTest, StateObjectsAreShownByStateName) {
    RecordingBar* bar = track();
    auto list = steps({1});
    bar->init({}, list, 1, 0);
    step(3);
    RewardProgressUI* node = bar->_rewardsUI.front().get();
    for (auto state : {StateGloryReward::Locked, StateGloryReward::PremiumLocked,
                       StateGloryReward::ForClaim, StateGloryReward::Claimed}) {
        const std::string wanted = "State" + std::string(enumName(state));
        SCOPED_TRACE(wanted);
        node->setState(state);
        for (const auto& ref : node->_statesObjects)
            EXPECT_EQ(ref->activeSelf(), ref->name() == wanted) << ref->name();
    }
}

// The state comes from the step before init, so the node gets its effect by being created and
// seen, without a direct setState.
TEST_F(RewardTrackTest, TheClaimableEffectIsMadeOnceWhenVisible) {
    RecordingBar* bar = track();
    auto list = steps({1});
    static_cast<FixedStep&>(*list[0]).state = StateGloryReward::ForClaim;
    bar->init({}, list, 1, 0);
    step(3);
    RewardProgressUI* node = bar->_rewardsUI.front().get();
    ASSERT_NE(node->forClaimFX(), nullptr);
    engine::GameObject* made = node->forClaimFX();
    // Setting the same state again must keep the existing effect and not stack a second one on the
    // node.
    node->setState(StateGloryReward::ForClaim);
    step();
    EXPECT_EQ(node->forClaimFX(), made);
    // Counts the children as well, since a second effect could exist even while forClaimFX() still
    // returned the first. The prefix match allows for the suffix that instances get, such as
    // "(Clone)".
    int effects = 0;
    for (auto* child : node->gameObject().children())
        effects += child->name().starts_with(kTrackForClaimFXTemplate) ? 1 : 0;
    EXPECT_EQ(effects, 1);
}

// Both locked states share one sound, and ForClaim and Claimed share the other. The callback must
// run in all four, including the locked ones.
TEST_F(RewardTrackTest, AClickCallsTheBarAndPlaysTheSoundOfItsState) {
    struct Case {
        const char* name;
        StateGloryReward state;
        const char* sound;
    };
    const Case cases[] = {
        {.name = "locked", .state = StateGloryReward::Locked, .sound = "ui_gen_locked"},
        {.name = "premium locked", .state = StateGloryReward::PremiumLocked,
         .sound = "ui_gen_locked"},
        {.name = "claimable", .state = StateGloryReward::ForClaim, .sound = "ui_gen_select"},
        {.name = "claimed", .state = StateGloryReward::Claimed, .sound = "ui_gen_select"},
    };
    RecordingBar* bar = track();
    bar->init({}, steps({1}), 1, 0);
    step(3);
    RewardProgressUI* node = bar->_rewardsUI.front().get();
    std::vector<RewardProgressUI*> clicked;
    // Replaces the callback that the node had, so clicks end in this list.
    node->_clickCallBack = [&](RewardProgressUI* n) { clicked.push_back(n); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clips.requests.clear();
        clicked.clear();
        // Only the node's state changes; the step stays Locked. The sound must therefore follow
        // the node's own state.
        node->setState(c.state);
        node->onClick();
        EXPECT_EQ(clicked, std::vector<RewardProgressUI*>{node});
        EXPECT_EQ(sounds(), std::vector<std::string>{c.sound});
    }
}

// The bar decides and the node follows. The bar is asked both times, so amount 1 is recorded twice
// although the first claim is refused.
TEST_F(RewardTrackTest, AClaimChangesTheNodeOnlyWhenTheBarAgrees) {
    RecordingBar* bar = track();
    auto list = steps({1});
    static_cast<FixedStep&>(*list[0]).state = StateGloryReward::ForClaim;
    bar->init({}, list, 1, 0);
    step(3);
    RewardProgressUI* node = bar->_rewardsUI.front().get();
    bar->claimAnswer = false;
    EXPECT_FALSE(node->claim(false));
    EXPECT_EQ(node->getState(), StateGloryReward::ForClaim);
    bar->claimAnswer = true;
    EXPECT_TRUE(node->claim(false));
    // The step still reports ForClaim, as the recording bar changes nothing, so the node itself
    // moves to Claimed.
    EXPECT_EQ(node->getState(), StateGloryReward::Claimed);
    EXPECT_EQ(bar->claimed, (std::vector<int>{1, 1}));
}

// The search starts strictly after the given amount: after 2 it finds 4 and not 2 again. Steps 2
// and 4 are the claimable ones.
TEST_F(RewardTrackTest, TheNextClaimableNodeIsSelectedAfterTheCentringPause) {
    RecordingBar* bar = track();
    auto list = steps({1, 2, 3, 4});
    static_cast<FixedStep&>(*list[1]).state = StateGloryReward::ForClaim;
    static_cast<FixedStep&>(*list[3]).state = StateGloryReward::ForClaim;
    bar->init({}, list, 4, 0);
    step(8);
    // Refreshes the node states after creation, so the search does not depend on which nodes have
    // been seen.
    for (const auto& ref : bar->_rewardsUI)
        ref->updateState();
    struct Case {
        const char* name;
        int after;
        bool panel;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {.name = "the first claimable after 0", .after = 0, .panel = true, .selected = {2}},
        {.name = "past 2 the next is 4", .after = 2, .panel = true, .selected = {4}},
        {.name = "nothing claimable after 4", .after = 4, .panel = true, .selected = {}},
        {.name = "without the panel nothing is selected", .after = 0, .panel = false,
         .selected = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar is shared between the cases, so the last selection is removed first.
        bar->selected.clear();
        bar->selectNextReward(c.after, c.panel);
        // The two advances bracket the pause: 0.28 s falls short of 0.3 s, and 0.04 s more makes
        // 0.32 s. The cases without a selection must stay empty at both points.
        advance(0.28);
        EXPECT_TRUE(bar->selected.empty()) << "not before 0.3 s";
        advance(0.04);
        EXPECT_EQ(bar->selected, c.selected);
    }
}

}  // namespace
}  // namespace qm
