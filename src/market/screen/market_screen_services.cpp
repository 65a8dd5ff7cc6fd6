/*
 * Connects the market screen to the shell, the menus and the collection by filling their hooks
 * with functions that find the right component and forward to it. install first keeps the hooks it
 * is about to replace, and uninstall puts them back, so the two belong together as a pair. The
 * deck editor's hooks also create missing views on demand: a bar slot gets its component the first
 * time a deck or cosmetic is set on it. Many of the functions accept a null object or a missing
 * component and then do nothing or return an empty result.
 */
#include "market/screen/market_screen_services.h"

#include <optional>

#include "collection/view/collection_view_hooks.h"
#include "collection/view/deck_editor/edit_deck_cosmetic_ui.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "market/champions/champion_icon_ui.h"
#include "market/cosmetic_manager.h"
#include "market/screen/cosmetic/cosmetic_book_ui.h"
#include "market/screen/cosmetic/cosmetic_image_ui.h"
#include "market/screen/cosmetic/cosmetic_item_on_book_ui.h"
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
    // decltype keeps each field in step with the type of the hook it saves.
    decltype(ShellViewHooks::setMarketStartTab) startTab;
    decltype(MenuHooks::selectMarketTab) selectTab;
    decltype(CollectionViewHooks::buildCosmeticSection) cosmeticSection;
    decltype(CollectionViewHooks::cosmeticBookEditDeckMode) bookEditMode;
    decltype(CollectionViewHooks::setCosmeticBarDeck) barDeck;
    decltype(CollectionViewHooks::setCosmeticBarCosmetic) barCosmetic;
    decltype(CollectionViewHooks::draggedCosmetic) dragged;
};
// An empty optional means that nothing is installed, which both install and uninstall test.
std::optional<Replaced>& replaced() {
    static std::optional<Replaced> kept;
    return kept;
}
// The deck editor's bar slot is a bare image until the market gives it its view: the card back
// image or the champion portrait of the bar's type.
CosmeticItemOnBarUI* barItem(engine::GameObject* item) {
    if (!item)
        return nullptr;
    // A slot that already has its view is returned as it is, so repeated calls do not stack up
    // components.
    if (auto* onBar = item->getComponent<CosmeticItemOnBarUI>())
        return onBar;
    auto* bar = item->getComponentInParent<EditDeckCosmeticUI>(true);
    auto* image = item->getComponent<engine::Image>();
    // The bar supplies the type and the image is what the portrait draws on, so without either the
    // slot is reported and left unchanged.
    if (!bar || !image) {
        Logger::error("MarketScreenServices", "a cosmetic bar item outside a bar or without image");
        return nullptr;
    }
    // The portrait component is added and set up first, then handed to the bar view that drives
    // it.
    if (bar->type == Cosmetic::type::Skin) {
        auto* icon = item->addComponent<ChampionIconUI>();
        icon->_image = image;
        icon->_type = ChampionIconUI::type::CollectionChamp;
        auto* skin = item->addComponent<SkinOnBarUI>();
        skin->_icon = icon;
        return skin;
    }
    auto* view = item->addComponent<CosmeticImageUI>();
    view->_size = CosmeticManager::SizeImage::big;
    auto* cardBack = item->addComponent<CardBackOnBarUI>();
    cardBack->_item = view;
    return cardBack;
}

}  // namespace

void MarketScreenServices::install() {
    registerMarketScreenTemplates();
    // Only the first install saves the hooks. A second one would save this class's own functions,
    // and uninstall could then no longer bring back the earlier ones.
    if (!replaced())
        replaced() = Replaced{ShellViewHooks::current().setMarketStartTab,
                              MenuHooks::current().selectMarketTab,
                              CollectionViewHooks::current().buildCosmeticSection,
                              CollectionViewHooks::current().cosmeticBookEditDeckMode,
                              CollectionViewHooks::current().setCosmeticBarDeck,
                              CollectionViewHooks::current().setCosmeticBarCosmetic,
                              CollectionViewHooks::current().draggedCosmetic};
    ShellViewHooks::current().setMarketStartTab = [](MarketTab tab) {
        MarketScreenController::init(tab);
    };
    // Returns false when the hook is unset or no market is open, so the caller knows the tab still
    // has to be chosen another way. The 0 clears any missing amount left from an earlier
    // selection.
    MenuHooks::current().selectMarketTab = [](int tab) {
        auto& current = BuyingHooks::current().currentMarket;
        MarketController* market = current ? current() : nullptr;
        if (!market)
            return false;
        market->selectTab(static_cast<MarketTab>(tab), 0);
        return true;
    };
    // Not part of Replaced: uninstall resets this hook through restoreDefaults instead.
    MarketScreenHooks::current().initSkinZoom = [](engine::GameObject* zoom,
                                                   std::shared_ptr<Cosmetic> skin) {
        // The empty argument is the absent book callback and true turns purchase off. A null
        // object or one without the controller is ignored.
        if (auto* controller = zoom ? zoom->getComponent<SkinZoomController>() : nullptr)
            controller->init(std::move(skin), {}, true);
    };
    CollectionViewHooks::current().buildCosmeticSection = [](engine::GameObject* section) {
        buildCollectionCosmeticSection(section);
    };
    installDeckEditorHooks();
}

// The deck editor's cosmetic bars reach the collection's cosmetic books, the bars' items and
// the books' drag.
void MarketScreenServices::installDeckEditorHooks() {
    auto& hooks = CollectionViewHooks::current();
    // The bar pointer doubles as the switch: with a bar, the books of that type start editing for
    // it, and with null they stop. Books of other types are left alone.
    hooks.cosmeticBookEditDeckMode = [](Cosmetic::type type, EditDeckCosmeticTarget* bar) {
        for (CosmeticBookUI* book :
             engine::Engine::current().findObjectsOfType<CosmeticBookUI>(true)) {
            if (book->getCosmeticType() != type)
                continue;
            if (bar)
                book->startEditDeckMode(*bar);
            else
                book->stopEditDeckMode();
        }
    };
    // Either this hook or the next may be called first on a slot, because both go through barItem,
    // which creates the view if needed.
    hooks.setCosmeticBarDeck = [](engine::GameObject* item, const DeckForEdit& deck) {
        if (auto* onBar = barItem(item))
            onBar->setDeck(deck);
    };
    hooks.setCosmeticBarCosmetic = [](engine::GameObject* item,
                                      const std::shared_ptr<Cosmetic>& cosmetic) {
        if (auto* onBar = barItem(item))
            onBar->setCosmetic(cosmetic);
    };
    hooks.draggedCosmetic = [](engine::GameObject* dragged) -> std::shared_ptr<Cosmetic> {
        auto* drag = dragged ? dragged->getComponent<CosmeticDrag>() : nullptr;
        // A component that is present but not being dragged gives null, so a resting item is not
        // taken for a drop.
        return drag && drag->isDragging() ? drag->getCosmetic() : nullptr;
    };
}

// Calling this without an earlier install, or twice, only resets the market screen's own hooks.
void MarketScreenServices::uninstall() {
    if (auto& kept = replaced()) {
        ShellViewHooks::current().setMarketStartTab = kept->startTab;
        MenuHooks::current().selectMarketTab = kept->selectTab;
        CollectionViewHooks::current().buildCosmeticSection = kept->cosmeticSection;
        CollectionViewHooks::current().cosmeticBookEditDeckMode = kept->bookEditMode;
        CollectionViewHooks::current().setCosmeticBarDeck = kept->barDeck;
        CollectionViewHooks::current().setCosmeticBarCosmetic = kept->barCosmetic;
        CollectionViewHooks::current().draggedCosmetic = kept->dragged;
        // Emptying the record lets the next install save the hooks afresh.
        kept.reset();
    }
    MarketScreenHooks::restoreDefaults();
}

}  // namespace qm
