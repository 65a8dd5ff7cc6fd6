#include "market/screen/go_to_market.h"

#include "market/buying/buying_hooks.h"
#include "market/screen/market_screen_controller.h"

namespace qm {

ViewType GoToMarket::viewFor(const std::string& word) {
    if (word == "GOLD" || word == "SILVER")
        return ViewType::MARKET_COINS;
    if (word == "EVENTBOX")
        return ViewType::MARKET;
    if (word == "CHAMPION")
        return ViewType::MARKET_CHAMPIONS;
    return ViewType::MARKET_PACK;
}

void GoToMarket::onClick() {
    const ViewType view = viewFor(type);
    // MARKET has no start tab of its own: the special offers are asked for here.
    if (view == ViewType::MARKET)
        MarketScreenController::init(MarketTab::MarketOffer);
    if (auto& open = BuyingHooks::current().goToDialog)
        open(view, {});
}

}  // namespace qm
