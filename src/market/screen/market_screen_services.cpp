#include "market/screen/market_screen_services.h"

#include <optional>

#include "market/buying/buying_hooks.h"
#include "market/screen/market_screen_controller.h"
#include "market/screen/market_screen_hooks.h"
#include "market/screen/market_screen_templates.h"
#include "shell/menus/menu_hooks.h"
#include "shell/view_hooks.h"

namespace qm {

namespace {
// What install() replaced, for uninstall().
struct Replaced {
    decltype(ShellViewHooks::setMarketStartTab) startTab;
    decltype(MenuHooks::selectMarketTab) selectTab;
};
std::optional<Replaced>& replaced() {
    static std::optional<Replaced> kept;
    return kept;
}
}  // namespace

void MarketScreenServices::install() {
    registerMarketScreenTemplates();
    if (!replaced())
        replaced() = Replaced{ShellViewHooks::current().setMarketStartTab,
                              MenuHooks::current().selectMarketTab};
    ShellViewHooks::current().setMarketStartTab = [](MarketTab tab) {
        MarketScreenController::init(tab);
    };
    MenuHooks::current().selectMarketTab = [](int tab) {
        auto& current = BuyingHooks::current().currentMarket;
        MarketController* market = current ? current() : nullptr;
        if (!market)
            return false;
        market->selectTab(static_cast<MarketTab>(tab), 0);
        return true;
    };
}

void MarketScreenServices::uninstall() {
    if (auto& kept = replaced()) {
        ShellViewHooks::current().setMarketStartTab = kept->startTab;
        MenuHooks::current().selectMarketTab = kept->selectTab;
        kept.reset();
    }
    MarketScreenHooks::restoreDefaults();
}

}  // namespace qm
