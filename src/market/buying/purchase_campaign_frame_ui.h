#pragma once
// The campaign selection's buy frame: for a locked campaign, one buy button per price of the
// campaign, at most two; none for a campaign the user may already play. A purchase makes the
// selection switch the campaign to Normal and select it again.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class BuyButtonCampaign;
class Campaign;

class PurchaseCampaignFrameUI : public engine::Component {
  public:
    engine::Ref<BuyButtonCampaign> _buyButton1;
    engine::Ref<BuyButtonCampaign> _buyButton2;

    void init();
    // The campaign of the selected entry.
    void selected(const std::shared_ptr<Campaign>& campaign);
    void onSuccessPurchase();
};

}  // namespace qm
