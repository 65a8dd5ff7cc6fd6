#pragma once
// The help panel of the campaign selection: every card the campaign's missions reward, appended
// Normal, then Hard, then Fearless (a card rewarded twice shows twice), and per difficulty the
// reward for completing the campaign with a tooltip naming the final boss. It follows the
// selected campaign and is rebuilt only when opened for another campaign than the last built;
// until a difficulty is complete, a completion cosmetic the user owns shows the campaign's
// alternative reward. Main thread only.
#include <array>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine
class Campaign;
class Card;
class RewardsLoaderUI;
class TooltipCore;

class CampaignRewardsHelpUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _contentCards;
    std::array<engine::Ref<RewardsLoaderUI>, 3> rewardsDifficulty;
    engine::Ref<TooltipCore> _toolTipPack;
    engine::Ref<TooltipCore> _toolTipPack2;
    engine::Ref<TooltipCore> _toolTipPack3;
    engine::Ref<engine::ScrollRect> _scrollRect;

    void setCampaign(std::shared_ptr<Campaign> campaign) { _campaign = std::move(campaign); }
    const std::shared_ptr<Campaign>& campaign() const { return _campaign; }
    void show(bool flag = false);
    void showRewardsWithPacks();
    void addRewardsCards(int difficulty);
    void addCard(const std::shared_ptr<Card>& card);
    void setRewardCompleteTop(TooltipCore* tooltip, int difficulty);
    void removeAllRewards();
    // The tooltip text of a difficulty's completion reward (what setRewardCompleteTop shows).
    std::string completionTooltip(int difficulty);
    int builds() const { return _builds; }

  private:
    std::shared_ptr<Campaign> _campaign;
    std::shared_ptr<Campaign> _currentShowingCampaign;
    int _builds = 0;
};

}  // namespace qm
