/*
 * Fills the rewards panel from the campaign it was given: mission reward cards go into one shared
 * content object, completion rewards into a loader and a tooltip per difficulty. setCampaign()
 * only stores the campaign, so it has to come before show(), which compares it with the one last
 * built and rebuilds on a difference. A rebuild clears the old cards first, then appends the new
 * ones, then sets the completion rewards.
 */
#include "modes/campaign/view/campaign_rewards_help_ui.h"

#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/text/text_manager.h"
#include "core/user/item_reference.h"
#include "core/user/reward.h"
#include "engine/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "modes/campaign/view/campaign_difficulty_ui.h"
#include "progression/view/rewards_loader_ui.h"
#include "ui/card_factory.h"
#include "ui/card_info_refs.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

using Difficulty = Campaign::Difficulty;
// The values are passed on as the ints 1, 2 and 3, and the order here is the order in which the
// cards are appended.
constexpr Difficulty kDifficulties[] = {Difficulty::Normal, Difficulty::Hard, Difficulty::Fearless};

// A missing reference or an item that can't be resolved gives an empty name, so the tooltip is
// still built.
std::string translatedName(const std::shared_ptr<ItemReference>& ref) {
    const auto item = ref ? ref->item() : nullptr;
    return item ? item->nameTranslated() : std::string();
}

}  // namespace

void CampaignRewardsHelpUI::show(bool) {
    showRewardsWithPacks();
    // Goes back to the start of the list on every opening, also when the cards were kept.
    if (engine::ScrollRect* scroll = _scrollRect.get())
        scroll->setVerticalNormalizedPosition(1.f);
}

void CampaignRewardsHelpUI::showRewardsWithPacks() {
    // The pointers are compared, not the contents. Both start out null, so showing the panel
    // before a campaign was set builds nothing.
    if (_campaign == _currentShowingCampaign)
        return;
    _currentShowingCampaign = _campaign;
    ++_builds;
    removeAllRewards();
    for (Difficulty d : kDifficulties)
        addRewardsCards(static_cast<int>(d));
    setRewardCompleteTop(_toolTipPack.get(), static_cast<int>(Difficulty::Normal));
    setRewardCompleteTop(_toolTipPack2.get(), static_cast<int>(Difficulty::Hard));
    setRewardCompleteTop(_toolTipPack3.get(), static_cast<int>(Difficulty::Fearless));
}

void CampaignRewardsHelpUI::removeAllRewards() {
    engine::GameObject* content = _contentCards.get();
    if (!content)
        return;
    for (engine::GameObject* child : content->children()) {
        bool holder = false;
        // The reward loaders can live in the same content object as the cards. A child that is the
        // direct parent of a loader is kept, because setRewardCompleteTop() still needs that
        // loader after the clearing.
        for (const auto& loader : rewardsDifficulty)
            holder = holder || (loader && loader->gameObject().parent() == child);
        if (!holder)
            engine::Object::destroy(child);
    }
}

void CampaignRewardsHelpUI::addRewardsCards(int difficulty) {
    if (!_campaign)
        return;
    // Just the card part of a reward counts here, and entries whose reference leads to no card are
    // skipped.
    for (const auto& reward : _campaign->getRewards(difficulty))
        for (const auto& cardReward : reward->cardRewards)
            if (cardReward && cardReward->card)
                if (const auto card = cardReward->card->card())
                    addCard(card);
}

void CampaignRewardsHelpUI::addCard(const std::shared_ptr<Card>& card) {
    CardFactory* factory = CardFactory::instance();
    if (!factory || !card || !_contentCards)
        return;
    CardInfoRefs* view = factory->instantiateCardBookSmall(card, _contentCards.get(), true);
    if (!view)
        return;
    if (engine::GameObject* rarity = view->rarityContainer.get())
        rarity->setActive(false);
}

std::string CampaignRewardsHelpUI::completionTooltip(int difficulty) {
    if (!_campaign)
        return {};
    const auto d = static_cast<Difficulty>(difficulty);
    // The flag is true as long as the difficulty isn't complete. setRewardCompleteTop() makes the
    // same call, so the tooltip text and the loader describe the same reward.
    const auto reward =
        _campaign->getCompletingReward(d, !_campaign->isCompleteCampaign(difficulty));
    const auto last = _campaign->getLastMission();
    const auto boss = last ? last->getEnemyChampion() : nullptr;
    const std::string champion = boss ? boss->nameTranslated() : std::string();
    // Difficulty 1 gives the key "campaign_dificulty_normal"; the spelling is part of the key and
    // has to match the text tables.
    const std::string level =
        TextManager::getText("campaign_dificulty_" + difficultyNameLower(difficulty));
    // A cosmetic takes precedence: a reward with both a cosmetic and a pack is named after the
    // cosmetic.
    if (reward && reward->cosmetic)
        return TextManager::getText("tooltip_reward_campaign_defeat_runeback",
                                    FormatArgs{champion, level, translatedName(reward->cosmetic)});
    if (reward && reward->cardPack)
        return TextManager::getText("tooltip_reward_campaign_defeat_pack",
                                    FormatArgs{champion, level, translatedName(reward->cardPack)});
    // Covers a missing reward too. The empty third argument fills a {2} in the text with nothing.
    return TextManager::getText("tooltip_reward_campaign_defeat_general",
                                FormatArgs{champion, level, std::string()});
}

void CampaignRewardsHelpUI::setRewardCompleteTop(TooltipCore* tooltip, int difficulty) {
    if (!_campaign)
        return;
    const auto d = static_cast<Difficulty>(difficulty);
    const auto reward =
        _campaign->getCompletingReward(d, !_campaign->isCompleteCampaign(difficulty));
    // Difficulties count from 1 and the array from 0, so Fearless (3) uses slot 2. Values outside
    // 1 to 3 would index past the array.
    if (RewardsLoaderUI* loader = rewardsDifficulty[static_cast<std::size_t>(difficulty - 1)].get())
        loader->setReward(reward, false, nullptr);
    if (tooltip)
        tooltip->setText(completionTooltip(difficulty), true);
}

}  // namespace qm
