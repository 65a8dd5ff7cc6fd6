// The glory track: its span and fill in levels, where it opens, claims and what they select
// next, the season pass, and the glory nodes' labels, states and once-only fill.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/content/card_pack_definition.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "progression/view/glory/glory_amount_ui.h"
#include "progression/view/glory/glory_progress_bar_bonus_ui.h"
#include "progression/view/glory/glory_progress_bar_ui.h"
#include "progression/view/glory/glory_reward_selected_ui.h"
#include "progression/view/glory/glory_reward_ui.h"
#include "progression/view/glory/glory_view_test_fixture.h"
#include "progression/view/rewards_loader_ui.h"

namespace qm {
namespace {

using nlohmann::json;
using State = StateGloryReward;

// Tests set paths, the current path and progress before open(), then call settle() when they need
// every node. The steps lie 100 glory apart, so glory 300 means level 3. Tests that loop over
// cases destroy what they built before the next round, since the canvas is shared.
class GloryTrackTest : public testing::GloryViewTest {
  protected:
    void SetUp() override {
        GloryViewTest::SetUp();
        setTexts({{"toast_claim_previous_glory_reward", "Claim the earlier rewards first"}});
    }

    // The panel is attached before init, so the track has somewhere to show a selection from its
    // first node on. The default width of 1600 shows about five steps at 300 pixels each; tests
    // about scrolling pass a narrower size.
    GloryProgressBarUI* open(engine::Vector2 size = {1600.f, kTrackHeight}) {
        bar = gloryTrack(world.canvas, size);
        panel = glorySelectedPanel(world.canvas, {0.f, -400.f});
        bar->_rewardSelected = panel;
        bar->init({});
        return bar;
    }
    // Every node made.
    void settle() { advance(4.0); }

    // Looks a node up by order and track, as a step can have one of each. It gives null for a node
    // not made yet, so callers settle first.
    GloryRewardUI* node(int order, bool premium) const {
        for (const auto& ref : bar->_rewardsUI)
            if (ref && ref->rewardProgress->order == order && ref->isPremium() == premium)
                return dynamic_cast<GloryRewardUI*>(ref.get());
        return nullptr;
    }
    // The key holds the step's glory, not its order: s1(20, 'f') gives "S1-2000-f".
    static std::string s1(int order, char track) {
        return "S1-" + std::to_string(order * 100) + "-" + track;
    }

    GloryProgressBarUI* bar = nullptr;
    GloryRewardSelectedUI* panel = nullptr;
};

// Thirty steps run from 0.5 to 30.5, a span of 30 levels or 9000 pixels. The cases sit on both
// sides of the jump to full: level 29 keeps its plain fraction, while level 30 is set to 1 rather
// than 29.5 / 30.
TEST_F(GloryTrackTest, ThirtyStepsWithoutBonusSpanToHalfPastTheLastAndFillAtTheLast) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(30)}}}));
    onPath("S1");
    progress(0, {});
    open();
    step(2);
    EXPECT_FLOAT_EQ(bar->_pixelPerProgress, 300.f);
    EXPECT_FLOAT_EQ(bar->getStartAmountFrom(), 0.5f);
    EXPECT_FLOAT_EQ(bar->getMaxAmountForBar(), 30.5f);
    EXPECT_NEAR(bar->_rewardsContainer->rectTransform()->rect().width, 30.f * 300.f, 0.5f);
    struct Case {
        const char* name;
        int level;
        float fill;
    };
    const Case cases[] = {
        {.name = "level 0 is clamped to the start", .level = 0, .fill = 0.f},
        {.name = "level 15 is (15 - 0.5) / 30", .level = 15, .fill = 14.5f / 30.f},
        {.name = "level 29 stays below full", .level = 29, .fill = 28.5f / 30.f},
        {.name = "level 30 is full", .level = 30, .fill = 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setProgress(c.level);
        EXPECT_FLOAT_EQ(bar->_background->fillAmount(), c.fill);
        EXPECT_EQ(bar->_gloryAmount->amount, c.level);
        EXPECT_EQ(bar->_gloryAmount->_amountText->text(), std::to_string(c.level));
    }
}

// startBonus 5 leaves orders 1 to 4 as normal steps, so the maximum is 4.5. Level 4 would count as
// full on a path without a bonus part; here it must stay at 3.5 / 4 = 0.875.
TEST_F(GloryTrackTest, WithABonusPartTheLastNormalLevelIsNotForcedFull) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(6)}, {"startBonus", 5}}}));
    onPath("S1");
    progress(400, {});
    open();
    step(2);
    // Four normal steps: the bar runs 0.5..4.5.
    EXPECT_FLOAT_EQ(bar->getMaxAmountForBar(), 4.5f);
    bar->setProgress(4);
    EXPECT_FLOAT_EQ(bar->_background->fillAmount(), 3.5f / 4.f);
}

// The expected values are indexes, so the step at glory 300 is 2. A claimable step wins over the
// nearest one: at glory 500 with steps 3 and 5 pending, the track opens on step 3.
TEST_F(GloryTrackTest, OpeningCentresOnTheFirstClaimableElseTheNearestStep) {
    struct Case {
        const char* name;
        int glory;
        std::vector<std::string> pending;
        int expected;
    };
    const Case cases[] = {
        {.name = "the first claimable step", .glory = 500,
         .pending = {"S1-300-f", "S1-500-f"}, .expected = 2},
        {.name = "a claimable premium track counts", .glory = 500, .pending = {"S1-400-p"},
         .expected = 3},
        {.name = "nothing claimable: the step at the level", .glory = 300, .pending = {},
         .expected = 2},
        {.name = "level 0: the first step", .glory = 0, .pending = {}, .expected = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(6)}}}));
        // The pass is held in all the cases; without it the pending premium reward of step 4 would
        // be PremiumLocked and not count as claimable.
        onPath("S1", true, {"S1"});
        progress(c.glory, c.pending);
        GloryProgressBarUI* made = gloryTrack(world.canvas, {1600.f, kTrackHeight});
        const auto normal = GloryPathManager::getCurrentNormalRewards();
        // The steps are put in by hand, as init would do, so the index can be asked for at once,
        // without starting the task or making nodes.
        made->_rewards = RewardsProgressBarUI::Steps(normal.begin(), normal.end());
        EXPECT_EQ(made->getRewardPosFirstToCenter(), c.expected);
    }
}

// A 600 pixel viewport covers two steps, so step 20 can be in view only if the content moved, and
// it must also be the first node made.
TEST_F(GloryTrackTest, TheOpeningCentresTheFirstNodeMadeWithoutAnimation) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(30)}}}));
    onPath("S1");
    progress(2000, {s1(20, 'f')});
    open({600.f, kTrackHeight});
    // 0.16 s is past the 0.1 s wait but too short for a 0.3 s tween to finish. Finding the content
    // at its goal already shows that it jumped.
    advance(0.16);
    ASSERT_FALSE(bar->_rewardsUI.empty());
    EXPECT_EQ(bar->_rewardsUI.front()->rewardProgress->order, 20);
    // The content moved so that the node of step 20 is at the viewport's origin.
    const float x = bar->_scrollRect->content->transform().localPosition().x;
    EXPECT_NEAR(x, -bar->_rewardsUI.front()->gameObject().transform().localPosition().x, 0.5f);
    EXPECT_LT(x, -5000.f);
}

// Glory 700 reaches steps 1 to 7, and only step 7 has pending rewards. That gives all four states
// at once: step 7 is claimable on the free track and locked by the missing pass on the premium
// one, step 8 is not reached, and step 6 counts as taken because nothing is pending for it.
TEST_F(GloryTrackTest, NodesShowTheirOrderAndTheirManagerState) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(8)}}}));
    onPath("S1");
    progress(700, {s1(7, 'f'), s1(7, 'p')});
    open();
    settle();
    struct Case {
        const char* name;
        int order;
        bool premium;
        State state;
    };
    const Case cases[] = {
        {.name = "reached with its pending reward", .order = 7, .premium = false,
         .state = State::ForClaim},
        {.name = "premium without the pass", .order = 7, .premium = true,
         .state = State::PremiumLocked},
        {.name = "not reached", .order = 8, .premium = false, .state = State::Locked},
        {.name = "reached and taken", .order = 6, .premium = false, .state = State::Claimed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GloryRewardUI* n = node(c.order, c.premium);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->_amountText->text(), std::to_string(c.order));
        EXPECT_EQ(n->getState(), c.state);
        EXPECT_EQ(n->_premium->activeSelf(), c.premium);
        // The objects are matched by name, "State" followed by the enum value's name, so renaming
        // either side alone breaks the match. The loop also requires all the other state objects
        // to be off.
        const std::string wanted = "State" + std::string(enumName(c.state));
        for (const auto& ref : n->_statesObjects)
            EXPECT_EQ(ref->activeSelf(), ref->name() == wanted) << ref->name();
    }
    EXPECT_NE(node(7, false)->forClaimFX(), nullptr) << "visible and claimable";
}

// The premium reward is reached and pending, so the missing pass is the only thing in the way. The
// locked sound doesn't stop the tap from selecting the node.
TEST_F(GloryTrackTest, APremiumNodeWithoutPassPlaysTheLockedSound) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(2)}}}));
    onPath("S1");
    progress(200, {s1(1, 'p')});
    open();
    settle();
    // Cleared after settling, so that sounds from building the track aren't counted as the tap's.
    clips.requests.clear();
    node(1, true)->onClick();
    EXPECT_EQ(sounds(), std::vector<std::string>{"ui_gen_locked"});
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "a tap selects the node";
    EXPECT_EQ(panel->rewardUI.get(), node(1, true));
}

// At 700 pixels only the first few steps are in view. The last node exists by then, but its reward
// is filled only once it is seen.
TEST_F(GloryTrackTest, ANodeOutOfViewIsFilledOnItsFirstVisibleFrameOnly) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(20)}}}));
    onPath("S1");
    progress(0, {});
    open({700.f, kTrackHeight});
    settle();
    GloryRewardUI* first = node(1, false);
    GloryRewardUI* last = node(20, false);
    EXPECT_TRUE(first->_finishInit);
    EXPECT_FALSE(last->_finishInit);
    EXPECT_TRUE(last->_reward->rewardItems.empty());
    // Moves the content left until the last node stands 300 pixels right of the viewport's origin,
    // well inside its width.
    bar->updateLocalPosition(-(last->gameObject().transform().localPosition().x - 300.f));
    step(2);
    EXPECT_TRUE(last->_finishInit);
    EXPECT_EQ(last->_reward->rewardItems.size(), 1u);
    // The address of the first item is kept, so a second fill that built an equal item would be
    // noticed as well.
    const auto* filled = last->_reward->rewardItems.front().get();
    step(5);
    EXPECT_EQ(last->_reward->rewardItems.front().get(), filled) << "filled once";
}

// Step 2 still waits while step 4 is claimed. The refusal must leave no trace apart from the
// toast: the node stays ForClaim, nothing is sent and no event is counted.
TEST_F(GloryTrackTest, AClaimWithEarlierStepsWaitingIsRefusedWithTheToast) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(4)}}}));
    onPath("S1");
    progress(400, {s1(2, 'f'), s1(4, 'f')});
    open();
    settle();
    backendMessages();
    written.clear();
    EXPECT_FALSE(node(4, false)->claim(false));
    EXPECT_EQ(node(4, false)->getState(), State::ForClaim);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Claim the earlier rewards first"});
    EXPECT_TRUE(backendMessages().empty()) << "nothing sent";
    EXPECT_EQ(analyticsCount("sendRewardClaimedEvent"), 0u);
}

// The two cases differ in what is left on step 2 after its free reward is taken. With the pass its
// premium reward is still claimable, so the selection stays on order 2 and changes track; without
// one, nothing is left there and it moves on to order 3.
TEST_F(GloryTrackTest, AClaimSendsItAndMovesOnToTheNextClaimableNode) {
    struct Case {
        const char* name;
        std::vector<std::string> passes;
        std::vector<std::string> pending;
        bool premium;
        int nextOrder;
        bool nextPremium;
    };
    const Case cases[] = {
        {.name = "free claimed, its premium still waits: the same step", .passes = {"S1"},
         .pending = {"S1-200-f", "S1-200-p", "S1-300-f"}, .premium = false, .nextOrder = 2,
         .nextPremium = true},
        {.name = "the last track of a step: the next step", .passes = {},
         .pending = {"S1-200-f", "S1-300-f"}, .premium = false, .nextOrder = 3,
         .nextPremium = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(4)}}}));
        onPath("S1", true, c.passes);
        progress(300, c.pending);
        open();
        settle();
        // Building the track may have sent messages and events, and the earlier case certainly
        // did, so all records are emptied for each case.
        backendMessages();
        written.clear();
        AnalyticsLog::clear();
        GloryRewardUI* claimed = node(2, c.premium);
        ASSERT_TRUE(claimed->claim(true));
        // The node is Claimed as soon as the call returns, before any time has passed or a new
        // status has arrived.
        EXPECT_EQ(claimed->getState(), State::Claimed);
        EXPECT_EQ(backendMessages(), std::vector<std::string>{"claim"});
        EXPECT_EQ(analyticsCount("sendRewardClaimedEvent"), 1u);
        // The selection is due after the 0.2 s delay and the 0.3 s centring, 0.5 s in all. The
        // check at 0.48 s falls just before it and the one at 0.54 s just after.
        advance(0.48);
        EXPECT_NE(panel->rewardUI.get(), node(c.nextOrder, c.nextPremium)) << "not yet";
        advance(0.06);
        EXPECT_EQ(panel->rewardUI.get(), node(c.nextOrder, c.nextPremium));
        EXPECT_TRUE(panel->gameObject().activeSelf());
        // Track and panel are both removed, and a frame passes to let that happen, so that the
        // next case starts on an empty canvas.
        engine::Object::destroy(&bar->_scrollRect->gameObject());
        engine::Object::destroy(&panel->gameObject());
        step();
    }
}

// The claim credits 250 + 10 = 260 at once, and the header double already shows 260. If the
// arriving gold were added again, it would read 270.
TEST_F(GloryTrackTest, AClaimCreditsTheSessionAndItsFlightCountsUpToTheHeadersAmount) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(4)}}}));
    onPath("S1");
    progress(300, {s1(2, 'f')});
    // This is the session's own object and not a copy: the test writes the starting amount into it
    // and later reads the credit from it. The only pending entry is step 2's, hence index 0.
    auto held = DataStore::session().GetData<UserResources>();
    held->resources["Gold"] = 250;
    held->pendingRewards[0]->reward->resources["Gold"] = 10;  // the step's free reward
    // The header follows the session: it shows the credit as soon as it is made.
    testing::HeaderItemDouble& gold = headerItem("Gold", {0.f, 500.f}, 260);
    open();
    settle();
    ASSERT_TRUE(node(2, false)->claim(true));
    EXPECT_EQ(held->resources["Gold"], 260) << "credited at the claim, before any status";
    advance(1.0);
    EXPECT_EQ(gold.arrivals, 1) << "the gold flew";
    EXPECT_EQ(gold.shown, 260) << "counted once";
}

// The premium rewards of all four steps are pending, but glory 300 reaches only three. Buying the
// pass must turn those into ForClaim and leave step 4 Locked, since the pass doesn't replace the
// glory.
TEST_F(GloryTrackTest, BuyingThePassUnlocksReachedPremiumNodesInPlace) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(4)}}}));
    onPath("S1");
    progress(300, {s1(1, 'p'), s1(2, 'p'), s1(3, 'p'), s1(4, 'p')});
    open();
    settle();
    // Selects a premium node beforehand, so that the panel has a state which must change along
    // with the nodes.
    node(2, true)->onClick();
    for (int order : {1, 2, 3})
        EXPECT_EQ(node(order, true)->getState(), State::PremiumLocked);
    // Only the user's passes change here; the nodes learn of it from the direct call below, which
    // stands in for the purchase notification.
    onPath("S1", true, {"S1"});
    bar->onPurchasedSeason();
    for (int order : {1, 2, 3}) {
        SCOPED_TRACE(order);
        EXPECT_EQ(node(order, true)->getState(), State::ForClaim);
    }
    EXPECT_EQ(node(4, true)->getState(), State::Locked);
    EXPECT_EQ(panel->_state, State::ForClaim) << "the panel follows";
    EXPECT_TRUE(panel->_buttonClaim->activeSelf());
}

// One track at glory 300 supplies all three states: step 3 is pending, step 5 is not reached and
// step 1 has nothing pending. The same panel is used again for each case, so a button or state
// object left over from the case before would show up.
TEST_F(GloryTrackTest, ThePanelShowsTheStateTheLockedOrderAndTheClaimButton) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(5)}}}));
    onPath("S1");
    progress(300, {s1(3, 'f')});
    open();
    settle();
    struct Case {
        const char* name;
        int order;
        State state;
        bool claim;
    };
    const Case cases[] = {
        {.name = "claimable", .order = 3, .state = State::ForClaim, .claim = true},
        {.name = "locked shows its order", .order = 5, .state = State::Locked, .claim = false},
        {.name = "claimed", .order = 1, .state = State::Claimed, .claim = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node(c.order, false)->onClick();
        EXPECT_EQ(panel->_state, c.state);
        EXPECT_EQ(panel->_buttonClaim->activeSelf(), c.claim);
        // The order label is checked for the locked state alone; the other states make no promise
        // about its text.
        if (c.state == State::Locked) {
            EXPECT_EQ(panel->_lockAmount->text(), std::to_string(c.order));
        }
        const std::string wanted = "State" + std::string(enumName(c.state));
        for (const auto& ref : panel->_statesObjects)
            EXPECT_EQ(ref->activeSelf(), ref->name() == wanted) << ref->name();
    }
}

// Step 2 is reached but has nothing pending, so pressing claim there sends nothing and leaves the
// panel open. Step 1 then shows that a claim that goes through does close it.
TEST_F(GloryTrackTest, ThePanelClaimsOnlyAClaimableNodeAndThenHides) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(3)}}}));
    onPath("S1");
    progress(300, {s1(1, 'f')});
    open();
    settle();
    backendMessages();
    written.clear();
    node(2, false)->onClick();
    panel->onClickClaim();
    EXPECT_TRUE(backendMessages().empty());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    node(1, false)->onClick();
    panel->onClickClaim();
    EXPECT_EQ(backendMessages(), std::vector<std::string>{"claim"});
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(node(1, false)->getState(), State::Claimed);
}

// The two packs share their item type and differ in typePack, so the info button has to depend on
// the pack's type. Step 3 carries no pack and covers the case where there is nothing to look at.
TEST_F(GloryTrackTest, TheInfoButtonIsForASeasonPackOnly) {
    setList("CardPackDefinition", "[]");
    auto season = std::make_shared<CardPackDefinition>();
    season->idString = "pk_season";
    season->itemType = ItemType::CardPack;
    season->typePack = std::string(CardPackDefinition::SEASON_TYPE);
    auto catalogue = std::make_shared<SimpleItemCatalogue>();
    catalogue->add(season);
    auto plain = std::make_shared<CardPackDefinition>();
    plain->idString = "pk_plain";
    plain->itemType = ItemType::CardPack;
    catalogue->add(plain);
    UserServices::setItems(catalogue);
    paths(json::array({{{"idString", "S1"},
                        {"rewards", numberedSteps(3, {{1, {{"reward", {{"cardPack", {{"id", "pk_season"}}}}}}},
                                                      {2, {{"reward", {{"cardPack", {{"id", "pk_plain"}}}}}}}})}}}));
    onPath("S1");
    progress(0, {});
    open();
    settle();
    struct Case {
        const char* name;
        int order;
        bool info;
    };
    const Case cases[] = {
        {.name = "a season pack", .order = 1, .info = true},
        {.name = "another pack", .order = 2, .info = false},
        {.name = "no pack", .order = 3, .info = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node(c.order, false)->onClick();
        EXPECT_EQ(panel->_infoButton->activeSelf(), c.info);
    }
    // The loop ended on step 3, which has no pack, so the season pack's node is selected again
    // before the info button is pressed.
    node(1, false)->onClick();
    ManagerCallLog::clear();
    panel->onClickInfo();
    EXPECT_EQ(calls("ViewManager.openView(SEASON_PACK_INFO)").size(), 1u);
    // The view must be opened once and given the id of the pack, not that of the step; the panel
    // closes behind it.
    EXPECT_EQ(calls("SEASON_PACK_INFO.init(pk_season)").size(), 1u);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

// Starts from a settled track, so no opening movement mixes with the tween that is measured.
TEST_F(GloryTrackTest, CentringIsALinearTweenOfAThirdOfASecondAndOnlyOnAnActiveBar) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(10)}}}));
    onPath("S1");
    progress(0, {});
    open({600.f, kTrackHeight});
    settle();
    engine::GameObject* content = bar->_scrollRect->content.get();
    const float start = content->transform().localPosition().x;
    engine::GameObject* target = &node(9, false)->gameObject();
    // Centring puts the node at the viewport's origin, so the content has to move to the negative
    // of the node's own position.
    const float goal = -target->transform().localPosition().x;
    bar->centerOnObject(target, true);
    // 0.15 s of 0.3 s is halfway, which a linear tween turns into half the distance. The tolerance
    // of 8 percent allows for whole frames; another 0.2 s takes it past the end.
    advance(0.15);
    EXPECT_NEAR(content->transform().localPosition().x, start + (goal - start) * 0.5f,
                std::abs(goal - start) * 0.08f);
    advance(0.2);
    EXPECT_NEAR(content->transform().localPosition().x, goal, 0.5f);
    // Even a direct jump without a tween has to be ignored while the bar is inactive, so the
    // content stays where the last tween left it.
    bar->setActiveBar(false);
    bar->centerOnObject(&node(1, false)->gameObject(), false);
    EXPECT_NEAR(content->transform().localPosition().x, goal, 0.5f) << "an inactive bar stays";
}

// An empty path and an id that matches no path must both end as a finished track without nodes.
// finishedCreating has to become true even so, because code waiting for it would otherwise never
// go on.
TEST_F(GloryTrackTest, APathWithoutStepsOrAnUnknownPathMakesNoNode) {
    struct Case {
        const char* name;
        json list;
        const char* path;
    };
    const Case cases[] = {
        {.name = "no steps", .list = json::array({{{"idString", "S1"}, {"rewards", json::array()}}}),
         .path = "S1"},
        {.name = "unknown path", .list = json::array({{{"idString", "S1"}, {"rewards", numberedSteps(2)}}}),
         .path = "S9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paths(c.list);
        onPath(c.path);
        // Negative glory is used as well, so the level calculation also has to cope with a value
        // below the first step.
        progress(-50, {});
        open();
        settle();
        EXPECT_TRUE(bar->_rewardsUI.empty());
        EXPECT_TRUE(bar->finishedCreating());
        engine::Object::destroy(&bar->_scrollRect->gameObject());
        step();
    }
}

}  // namespace
}  // namespace qm


namespace qm {
namespace {

// Uses the plain glory fixture, because these tests build a bonus track directly instead of the
// level track that GloryTrackTest opens.
class GloryBonusTrackTest : public testing::GloryViewTest {};

// Six steps with startBonus 5 leave two bonus steps, and each gets a free and a premium node,
// which makes four. The ends are glory amounts here, 400 and 600, where the normal track would
// give levels.
TEST_F(GloryBonusTrackTest, TheBonusTrackSpansTheBonusGloryAndStaysInert) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(6)}, {"startBonus", 5}}}));
    onPath("S1");
    progress(600, {"S1-500-f"});
    auto* bar = rewardTrack<GloryProgressBarBonusUI>(world.canvas, {1200.f, kTrackHeight});
    bar->_templateReward = kGloryNodeTemplate;
    bar->_templateRewardPremium = kGloryNodePremiumTemplate;
    int called = 0;
    bar->init([&called] { ++called; });
    advance(1.0);
    EXPECT_FLOAT_EQ(bar->_pixelPerProgress, 0.6f);
    // Glory 400 (the last normal step) to 600 (the last bonus step).
    EXPECT_FLOAT_EQ(bar->getStartAmountFrom(), 400.f);
    EXPECT_FLOAT_EQ(bar->getMaxAmountForBar(), 600.f);
    EXPECT_EQ(bar->_rewards.size(), 2u);
    EXPECT_EQ(bar->_rewardsUI.size(), 4u);
    EXPECT_EQ(bar->getOffsetCenter(),
              static_cast<int>(bar->gameObject().transform().localPosition().x) + 164);
    // The action was handed to init, yet this track overrides the call with an empty body, so the
    // count must stay at 0.
    bar->checkGoToNextBar(0);
    EXPECT_EQ(called, 0) << "the bonus track never moves on";
}

// All three steps are normal ones. init switches the object off and returns before it starts the
// task, so the result can be checked without letting time pass.
TEST_F(GloryBonusTrackTest, APathWithoutBonusStepsSwitchesTheBonusTrackOff) {
    paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(3)}}}));
    onPath("S1");
    progress(0, {});
    auto* bar = rewardTrack<GloryProgressBarBonusUI>(world.canvas, {1200.f, kTrackHeight});
    bar->init({});
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

// Both cases have reached every step, so the only difference is one pending reward. The action
// must wait for that reward and run when nothing is pending.
TEST_F(GloryTrackTest, CheckGoToNextBarCallsItsActionOnceNothingIsLeftToClaim) {
    struct Case {
        const char* name;
        std::vector<std::string> pending;
        int calls;
    };
    const Case cases[] = {
        {.name = "a step left", .pending = {"S1-100-f"}, .calls = 0},
        {.name = "nothing left", .pending = {}, .calls = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paths(json::array({{{"idString", "S1"}, {"rewards", numberedSteps(2)}}}));
        onPath("S1");
        progress(200, c.pending);
        int called = 0;
        GloryProgressBarUI* made = gloryTrack(world.canvas, {1200.f, kTrackHeight});
        made->init([&called] { ++called; });
        // Called in the same frame as init. This works because onInit stores the action before its
        // first wait, so moving that line behind the wait would make the second case fail.
        made->checkGoToNextBar(0);
        EXPECT_EQ(called, c.calls);
        engine::Object::destroy(&made->_scrollRect->gameObject());
        step();
    }
}

}  // namespace
}  // namespace qm
