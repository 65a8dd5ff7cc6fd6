/*
 * Matches two buy buttons to the prices of the selected campaign. init hides both and wires their
 * success callback, which runs through onSuccessPurchase to the campaignUpdateOnPurchase hook.
 * Each call of selected starts again from two hidden buttons.
 */
#include "market/buying/purchase_campaign_frame_ui.h"

#include "core/content/campaign.h"
#include "engine/game_object.h"
#include "market/buying/buy_button_campaign.h"
#include "market/buying/buying_hooks.h"

namespace qm {

namespace {

void show(BuyButtonCampaign* button, bool on) {
    if (button)
        button->gameObject().setActive(on);
}

}  // namespace

void PurchaseCampaignFrameUI::init() {
    for (auto* button : {_buyButton1.get(), _buyButton2.get()}) {
        show(button, false);
        if (button)
            button->setOnSuccessCallBack([ref = engine::Ref<PurchaseCampaignFrameUI>(this)] {
                if (auto* frame = ref.get())
                    frame->onSuccessPurchase();
            });
    }
}

void PurchaseCampaignFrameUI::selected(const std::shared_ptr<Campaign>& campaign) {
    show(_buyButton1.get(), false);
    show(_buyButton2.get(), false);
    if (!campaign)
        return;
    // With no hook set the campaign counts as locked, so its prices are shown.
    if (auto& available = BuyingHooks::current().isCampaignAvailable;
        available && available(*campaign))
        return;
    const auto prices = campaign->getMonetizations();
    BuyButtonCampaign* buttons[] = {_buyButton1.get(), _buyButton2.get()};
    // Price i belongs to button i: if the first button is missing, price 0 is not shown, and price
    // 1 still goes to the second.
    for (std::size_t i = 0; i < prices.size() && i < 2; ++i)
        if (buttons[i]) {
            // Shown first: a button sets up its look only while active.
            show(buttons[i], true);
            buttons[i]->setCampaign(campaign, prices[i]);
        }
}

void PurchaseCampaignFrameUI::onSuccessPurchase() {
    if (auto& update = BuyingHooks::current().campaignUpdateOnPurchase)
        update();
}

}  // namespace qm
