#pragma once
// The reward list view every screen showing a Reward uses: one item view per consolidated entry
// (Reward::getItemsRewards), in entry order. Resource -> amount item; Cosmetic or Champion ->
// cosmetic item; Card -> card box (its own entry's card); CardPack -> pack item; anything else
// (elixirs, campaigns) -> amount item. `_showOnlyResources` keeps the resources only. A refill
// destroys the previous views. A missing template makes no view for its entries (one error line
// per fill).
//
// Claim, in view order: a card or a cosmetic opens the general reward dialog, a campaign the
// campaign-unlocked popup, a champion PURCHASED_CHAMPION; every other view with a
// RewardFlyToHeader flies its amount to the header. With `_amountsAdded` the session already
// holds what the views show (a collected quest), so their flights count up to the header's amount
// rather than past it.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class Champion;
class Reward;
class RewardItemUI;

class RewardsLoaderUI : public engine::Component {
  public:
    std::string rewardItemTemplate;
    std::string _rewardCardsTemplate;
    std::string _cosmeticTemplate;
    bool _showOnlyResources = false;
    bool _amountsAdded = false;
    std::vector<engine::Ref<RewardItemUI>> rewardItems;

    void setReward(std::shared_ptr<Reward> reward, bool showContentBox, const Champion* champion);
    void clear();
    void playAnimClaim();
    void playClaim();
    void playClaimVFX();
    std::vector<RewardItemUI*> getRewards() const;
    void dismissAllRewards() {}
    const std::shared_ptr<Reward>& reward() const { return _reward; }

  private:
    RewardItemUI* create(const std::string& templateName);
    std::shared_ptr<Reward> _reward;
};

}  // namespace qm
