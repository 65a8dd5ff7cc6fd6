#include "market/screen/market_screen_services.h"

#include <optional>

#include "collection/view/collection_view_hooks.h"
#include "engine/game_object.h"
#include "market/buying/buying_hooks.h"
#include "market/screen/cosmetic/cosmetic_templates.h"
#include "market/screen/cosmetic/cosmetic_zoom_controller.h"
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
    decltype(CollectionViewHooks::buildCosmeticSection) cosmeticSection;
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
                              MenuHooks::current().selectMarketTab,
                              CollectionViewHooks::current().buildCosmeticSection};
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
    MarketScreenHooks::current().initSkinZoom = [](engine::GameObject* zoom,
                                                   std::shared_ptr<Cosmetic> skin) {
        if (auto* controller = zoom ? zoom->getComponent<SkinZoomController>() : nullptr)
            controller->init(std::move(skin), {}, true);
    };
    CollectionViewHooks::current().buildCosmeticSection = [](engine::GameObject* section) {
        buildCollectionCosmeticSection(section);
    };
}

void MarketScreenServices::uninstall() {
    if (auto& kept = replaced()) {
        ShellViewHooks::current().setMarketStartTab = kept->startTab;
        MenuHooks::current().selectMarketTab = kept->selectTab;
        CollectionViewHooks::current().buildCosmeticSection = kept->cosmeticSection;
        kept.reset();
    }
    MarketScreenHooks::restoreDefaults();
}

}  // namespace qm
