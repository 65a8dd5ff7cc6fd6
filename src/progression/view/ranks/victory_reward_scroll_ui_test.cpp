/*
 * Tests which battles show the reward scroll, when the glory bar appears, and the text and sounds
 * of the streak banner. The scroll tests build a new scroll from the template for each case,
 * because showingScroll starts true and the code under test just turns it off.
 */
#include "progression/view/ranks/victory_reward_scroll_ui.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_info.h"
#include "core/content/campaign.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "progression/view/glory/glory_bar_level_ui.h"
#include "progression/view/ranks/bonus_streak_scroll_ui.h"
#include "progression/view/ranks/rank_ui.h"
#include "progression/view/ranks/ranks_test_fixture.h"

namespace qm::testing {
namespace {

class VictoryScrollTest : public RanksTest {
  protected:
    // Builds a battle record of the given kind. Campaign and tutorial both get a campaign and a
    // mission with one difficulty, and differ in that difficulty's tutorial flag. Versus gets
    // neither of these nor the challenge flag, so it is what remains when the other checks fail. A
    // null expected leaves the battle without an expected reward.
    static std::shared_ptr<BattleInfo> battle(const char* kind, const char* expected) {
        auto info = std::make_shared<BattleInfo>();
        const std::string k = kind;
        if (k == "campaign" || k == "tutorial") {
            info->campaign = std::make_shared<Campaign>();
            info->mission = std::make_shared<Mission>();
            auto difficulty = std::make_shared<DifficultyDefinition>();
            difficulty->tutorial = k == "tutorial";
            info->mission->definitions.push_back(difficulty);
        }
        info->challange = k == "challenge";
        if (expected)
            info->expectedReward = reward(expected);
        return info;
    }
};

TEST_F(VictoryScrollTest, TheScrollShowsForBattlesWithSomethingToShow) {
    struct Case {
        const char* kind;
        const char* expected;  // the battle's expected reward
        bool shown;
    };
    // Gold counts as a resource and the card does not, so the same card reward hides the scroll in
    // a campaign battle and leaves it visible in a versus one.
    const char* gold = R"({"resources": {"Gold": 20}})";
    const char* card = R"({"items": [{"item": {"id": "c_wolf"}, "amount": 1}]})";
    for (const Case& c : {Case{"versus", nullptr, true}, Case{"versus", card, true},
                          Case{"campaign", card, false}, Case{"campaign", gold, true},
                          Case{"tutorial", nullptr, false}, Case{"tutorial", gold, true},
                          Case{"challenge", gold, false}}) {
        SCOPED_TRACE(std::string(c.kind) + " " + (c.expected ? c.expected : "none"));
        // The record has to be in the session before checkShowRewardScroll runs, since the scroll
        // reads it from there.
        DataStore::session().UpdateOrAddData(battle(c.kind, c.expected));
        auto* scroll = make<VictoryRewardScrollUI>(kVictoryRewardScrollTemplate);
        scroll->checkShowRewardScroll();
        EXPECT_EQ(scroll->showingScroll, c.shown);
        EXPECT_FLOAT_EQ(scroll->getComponent<engine::CanvasGroup>()->alpha, c.shown ? 1.f : 0.f);
    }
    // Takes the last case's battle out of the session again; the null check below passes its
    // argument directly and does not read the session.
    DataStore::session().RemoveData<BattleInfo>();
    EXPECT_FALSE(VictoryRewardScrollUI::showsFor(nullptr)) << "no battle record";
}

TEST_F(VictoryScrollTest, TheGloryBarCountsOnlyARewardsGlory) {
    // Path and progress are set up before any scroll exists, because the first case starts the
    // bar's glory animation inside setReward.
    paths(nlohmann::json::array({{{"idString", "S1"}, {"rewards", numberedSteps(5)}}}));
    onPath("S1");
    progress(140, {});
    struct Case {
        const char* reward;
        bool bar;
    };
    for (const Case& c : {Case{R"({"resources": {"Gold": 20, "Glory": 40}})", true},
                          Case{R"({"resources": {"Gold": 20}})", false}}) {
        SCOPED_TRACE(c.reward);
        auto* scroll = make<VictoryRewardScrollUI>(kVictoryRewardScrollTemplate);
        scroll->setReward(reward(c.reward));
        EXPECT_FALSE(scroll->_maxGloryText->gameObject().activeSelf());
        EXPECT_EQ(scroll->_gloryBarLevelUI->gameObject().activeSelf(), c.bar);
        // The reward list stays active in both cases; the missing glory affects the bar alone.
        EXPECT_TRUE(scroll->_rewardsLoader->gameObject().activeSelf());
    }
}

TEST_F(VictoryScrollTest, TheStreakBannerNamesItsPoints) {
    auto* widget = make<RankUI>(kRankWidgetTemplate);
    ASSERT_NE(widget, nullptr);
    auto* banner = widget->gameObject().getComponentsInChildren<BonusStreakScrollUI>(true).front();
    banner->gameObject().setActive(true);
    // The points passed in appear in the banner's text with a plus sign, and the two sounds must
    // come in the order of the calls.
    banner->playAnimIn(3);
    EXPECT_EQ(text(banner->_text.get()), "+3 streak");
    banner->playAnimOut();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"ui_arena_win_streak_show", "ui_arena_win_streak_hide"}));
}

}  // namespace
}  // namespace qm::testing
