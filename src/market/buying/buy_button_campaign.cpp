/*
 * Three buy buttons that send their own purchase instead of buying a market offer. Each first gets
 * what it sells and its price. Then purchase() raises the loading popup and sends the request, and
 * the answer closes that popup before the base onSuccess runs. Prices, requests and the purchase
 * report come partly from BuyingHooks, where a hook may be unset, so it is tested before use.
 * Answers are wrapped in whileAlive and do nothing once the button is gone.
 */
#include "market/buying/buy_button_campaign.h"

#include "core/content/campaign.h"
#include "core/content/glory_path.h"
#include "core/content/json_tools.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "market/buying/added_item_controller.h"
#include "market/buying/buying_hooks.h"
#include "market/market_hooks.h"
#include "net/requests/in_game_purchase_service.h"
#include "shell/asset_manager.h"

namespace qm {

void BuyButtonCampaign::setCampaign(std::shared_ptr<Campaign> campaign,
                                    std::optional<Monetization> price) {
    _campaign = std::move(campaign);
    // No price leaves the button with the one it already had. purchase() does nothing until there
    // is both a campaign and a price.
    if (price)
        setMonetization(*price);
    if (!_campaign)
        return;
    requestSuccessIcon(_campaign->getNameLogo());
}

void BuyButtonCampaign::purchase() {
    if (!_campaign || !_monetization)
        return;
    setWaitingForPurchase();
    showLoading();
    if (auto& buy = BuyingHooks::current().buyCampaign)
        buy(_campaign, _monetization->type,
            whileAlive(this, [](BuyButtonCampaign& self) { self.onSuccessPurchaseCampaign(); }));
}

void BuyButtonCampaign::onSuccessPurchaseCampaign() {
    // The loading popup closes first, so it is not on top of or mixed up with the success popup
    // that onSuccess opens.
    closeLoading();
    onSuccess("");
}

// The price is taken from the current glory path, whatever `id` says. The id is what purchase()
// sends and what the success step looks up, so it has to name that same path for the shown price
// to fit the purchase.
void BuyButtonSeason::setGloryPath(const std::string& id) {
    _id = id;
    auto& current = BuyingHooks::current().currentGloryPath;
    const auto path = current ? current() : nullptr;
    if (path && path->monetization)
        setMonetization(*path->monetization);
    else
        Logger::error("BuyButtonSeason", "setGloryPath: no priced current glory path for {0}", id);
}

void BuyButtonSeason::purchase() {
    setWaitingForPurchase();
    showLoading();
    InGamePurchaseService::buy(
        InGamePurchaseService::SEASON_PASS, _id,
        whileAlive(this, [](BuyButtonSeason& self) { self.onSuccessPurchaseSeason(); }), {});
}

void BuyButtonSeason::onSuccessPurchaseSeason() {
    std::shared_ptr<GloryPath> path;
    // The whole list is walked without stopping, so the last entry with this id wins. With no
    // match only the purchase report is skipped, and the success steps still run.
    if (const auto paths = JsonTools::getList<GloryPath>(true))
        for (const auto& p : *paths)
            if (p && p->idString == _id)
                path = p;
    if (auto& send = BuyingHooks::current().sendIngamePurchase; send && path)
        send("GloryPath", path->subtitleKey, path->monetization ? path->monetization->price : 0.0,
             path->monetization ? path->monetization->type : MonetizationType::Emeralds);
    closeLoading();
    onSuccess("");
}

void BuyButtonSeason::showDialogSuccessPurchase() {
    AddedItemController::open(whileAlive(this, [](BuyButtonSeason& self, AddedItemController& popup) {
        popup.init("reward_purchase_complete_title", "reward_purchase_complete_body",
                   self.spriteIcon, [] {
                       // Captures nothing, so the event is posted even if the button is gone when
                       // the popup closes.
                       NotificationManager::post(NotificationManager::PURCHASED_SEASON);
                   });
        popup.setSizeIcon({ICON_WIDTH, ICON_HEIGHT});
    }));
}

void BuyButtonSeason::onFinishSuccessDialog() {
    NotificationManager::post(NotificationManager::PURCHASED_SEASON);
}

void BuyChangeNameButton::init() {
    auto& price = BuyingHooks::current().monetizationChangeName;
    if (const auto monetization = price ? price() : std::nullopt)
        setMonetization(*monetization);
    else
        Logger::error("BuyChangeNameButton", "init: no name-change price");
}

// Sends `_name` as it stands now, so setName() has to run before the click.
void BuyChangeNameButton::purchase() {
    showLoading();
    if (auto& change = BuyingHooks::current().changeUserName)
        change(_name, whileAlive(this, [](BuyChangeNameButton& self) { self.onSuccessBuy(); }));
}

void BuyChangeNameButton::onSuccessBuy() {
    closeLoading();
    onSuccess("");
}

}  // namespace qm
