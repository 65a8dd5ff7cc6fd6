// The campaign rewards help: the mission reward cards by difficulty, built once per campaign,
// and the completion tooltips.
#include "modes/campaign/view/campaign_rewards_help_ui.h"

#include <gtest/gtest.h>

#include "core/content/card_reference.h"
#include "core/user/item_reference.h"
#include "core/user/reward.h"
#include "modes/campaign/view/campaign_view_fixture.h"
#include "ui/card_info_refs.h"

namespace qm {
namespace {

// Puts a panel with just a card container on the canvas. Loaders, tooltips and scroll rect stay
// unset, so these tests also run the panel's paths for missing parts.
class RewardsHelpTest : public testing::CampaignViewTest {
  protected:
    void SetUp() override {
        CampaignViewTest::SetUp();
        // The tooltip texts join their arguments with bars, so an expected string shows the chosen
        // key and every argument in its place.
        setTexts({{"campaign_dificulty_normal", "Normal"},
                  {"campaign_dificulty_hard", "Hard"},
                  {"campaign_dificulty_fearless", "Fearless"},
                  {"c2_name", "Marsh Queen"},
                  {"tooltip_reward_campaign_defeat_runeback", "{0}|{1}|runeback:{2}"},
                  {"tooltip_reward_campaign_defeat_pack", "{0}|{1}|pack:{2}"},
                  {"tooltip_reward_campaign_defeat_general", "{0}|{1}|general:{2}"}});
        help = canvas->addComponent<CampaignRewardsHelpUI>();
        help->_contentCards = engine::UiFactory::object("Cards", canvas);
    }
    // Gives mission `id`'s definition of `difficulty` a reward of these cards.
    void rewardCards(std::uint64_t id, int difficulty, const std::vector<std::string>& cards) {
        auto reward = std::make_shared<Reward>();
        for (const auto& card : cards) {
            auto entry = std::make_shared<CardReward>();
            entry->card = std::make_shared<CardReference>(card);
            reward->cardRewards.push_back(entry);
        }
        story()->getMission(id)->getDifficultyDefinition(difficulty)->reward = reward;
    }
    std::vector<std::string> shownCards() const {
        std::vector<std::string> out;
        // Children already marked as destroyed may still be listed until a later frame, and
        // children without card data are no cards; both are left out.
        for (const auto* child : help->_contentCards->children())
            if (!child->isDestroyed())
                if (auto* refs = child->getComponent<CardInfoRefs>(); refs && refs->cardDataInfo)
                    out.push_back(refs->cardDataInfo->idString);
        return out;
    }

    // Created on the canvas in SetUp(), so the test holds a plain pointer and doesn't delete it.
    CampaignRewardsHelpUI* help = nullptr;
};

// The rewards are set up from Fearless down to Normal, so the expected order can come only from
// the panel, not from the order of these calls. The repeated "a2" and "a1" check that duplicates
// are kept.
TEST_F(RewardsHelpTest, CardsComeNormalHardFearlessAndAreBuiltOncePerCampaign) {
    rewardCards(1, 3, {"a3"});
    rewardCards(1, 2, {"a2", "a1"});
    rewardCards(2, 1, {"a1"});
    rewardCards(1, 1, {"a2"});
    help->setCampaign(story());
    help->show();
    // Normal: mission 1 then 2 (content order 1, 3, 2), then Hard, then Fearless.
    EXPECT_EQ(shownCards(), (std::vector<std::string>{"a2", "a1", "a2", "a1", "a3"}));
    help->show();
    frame();
    EXPECT_EQ(help->builds(), 1) << "the same campaign keeps the panel";
    // A second build without clearing would show ten cards here instead of five.
    EXPECT_EQ(shownCards().size(), 5u);
    // Changing the campaign builds nothing by itself; the count goes to 2 with the show() that
    // follows.
    help->setCampaign(CampaignManager::getCampaignById(testing::kSecondStory));
    help->show();
    frame();
    EXPECT_EQ(help->builds(), 2);
    EXPECT_TRUE(shownCards().empty()) << "the other campaign rewards no card";
}

// Calls completionTooltip() directly, without show(), because the text depends on the campaign
// alone and not on a built panel.
TEST_F(RewardsHelpTest, TheCompletionTooltipNamesTheFinalBossAndTheRewardsKind) {
    const auto campaign = story();
    help->setCampaign(campaign);
    struct Case {
        const char* name;
        // Fills one kind of reward into a fresh object, so nothing is left over from the case
        // before.
        std::function<void(Reward&)> fill;
        const char* expected;
    };
    for (const Case& c : {
             // The expected text ends right after the colon because the item's translated name
             // comes out empty; the key alone tells the kinds apart.
             Case{.name = "a cosmetic",
            .fill = [](Reward& r) { r.cosmetic = std::make_shared<ItemReference>("back_1", ""); },
            .expected = "Marsh Queen|Normal|runeback:"},
             Case{.name = "a pack",
             .fill = [](Reward& r) { r.cardPack = std::make_shared<ItemReference>("pack_1", ""); },
             .expected = "Marsh Queen|Normal|pack:"},
             Case{.name = "neither",
             .fill = [](Reward& r) { r.resources["Gold"] = 300; },
             .expected = "Marsh Queen|Normal|general:"},
         }) {
        SCOPED_TRACE(c.name);
        auto reward = std::make_shared<Reward>();
        c.fill(*reward);
        // This field supplies the completion reward for Normal, the difficulty 1 asked for below.
        // In the last case it holds 300 Gold, neither cosmetic nor pack, so the general text is
        // used.
        campaign->rewardNormal = reward;
        EXPECT_EQ(help->completionTooltip(1), c.expected);
    }
}

}  // namespace
}  // namespace qm
