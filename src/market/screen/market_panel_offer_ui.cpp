/*
 * Builds the special-offer tiles and tracks which of them are on screen, so that offers count as
 * seen only once they were really shown. Scrolling refreshes the visible list, each late update
 * drops tiles that have left the view, and a finished scroll, a showing or a purchase can report
 * the unseen ones. Reporting reads only that list, so the list has to be refreshed first.
 */
#include "market/screen/market_panel_offer_ui.h"

#include <algorithm>

#include "core/services/notification_listener_behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "market/monetization_pack_manager.h"
#include "market/screen/market_item_ui.h"
#include "shell/analytics_controller.h"
#include "ui/scroll/arrows_scroll_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

void MarketPanelOfferUI::start() {
    // Each callback holds a Ref and resolves it when it fires, so an event that comes after the
    // page is gone does nothing.
    NotificationListenerBehaviour::addTo(*this).addObserver(
        NotificationManager::PURCHASE_CHAMPION_EVENT,
        NotificationCallback([self = engine::Ref<MarketPanelOfferUI>(this)] {
            if (MarketPanelOfferUI* page = self.get())
                page->onChampionPurchased();
        }));
    if (ArrowsScrollUI* arrows = arrowsScroll.get())
        arrows->setScrollFinishedListener([self = engine::Ref<MarketPanelOfferUI>(this)] {
            if (MarketPanelOfferUI* page = self.get())
                page->onScrollFinishedScrolling();
        });
    // Movement only updates the list. Reporting waits for the scroll to finish, so tiles that
    // merely fly past are not marked as viewed.
    if (engine::ScrollRect* s = scroll.get())
        s->onValueChanged.addListener([self = engine::Ref<MarketPanelOfferUI>(this)](auto) {
            if (MarketPanelOfferUI* page = self.get())
                page->onScrolling();
        });
}

void MarketPanelOfferUI::onInit() {
    // Init also runs as a rebuild after a champion purchase, so it starts from an empty page.
    removeAllItems();
    setMonetizationPackItems(MonetizationPack::Section::MarketOffer);
    checkCreateSignUpItem();
    // Cleared on both paths, at once or deferred, so one purchase does not rebuild the page again
    // at the next showing.
    initOnEnable = false;
}

void MarketPanelOfferUI::checkCreateSignUpItem() {
    engine::GameObject* container = contentItems.get();
    if (signUpTemplate.empty() || !container || !MarketItemSignUpOfferUI::hasToShow())
        return;
    engine::GameObject* copy = engine::Engine::current().instantiate(signUpTemplate, container);
    if (!copy)
        return;
    // Screen order and list order differ from here on: after three record tiles this one is drawn
    // first but gets index 3.
    copy->setAsFirstSibling();
    copy->setActive(true);
    auto* item = copy->getComponent<MarketItemSignUpOfferUI>();
    // A template without the component would leave a dead tile on the page, so the copy is
    // destroyed before it enters the list.
    if (!item) {
        engine::Object::destroy(copy);
        return;
    }
    items.emplace_back(item);
    copy->setName(itemName());
    item->init(*this, static_cast<int>(items.size()) - 1);
    item->initSignUp();
}

void MarketPanelOfferUI::onFinishSetMonetizationPacks() {
    if (engine::GameObject* sign = noOffersSign.get())
        sign->setActive(liveItems().empty());
}

// Asks the records and not the tiles, so the answer does not depend on the page having been built.
bool MarketPanelOfferUI::checkEnableToShow() {
    for (const auto& record :
         MonetizationPackManager::getUserMonetizationPack(MonetizationPack::Section::MarketOffer))
        if (record && MonetizationPackManager::canPurchaseAgain(*record))
            return true;
    return false;
}

void MarketPanelOfferUI::onChampionPurchased() {
    // A hidden page only notes the change. Several purchases made meanwhile cost a single rebuild
    // in onEnable.
    if (gameObject().activeInHierarchy())
        onInit();
    else
        initOnEnable = true;
}

void MarketPanelOfferUI::onEnable() {
    // The rebuild comes first, because the visible list must be taken from the new tiles.
    if (initOnEnable)
        onInit();
    updateVisibleItems();
    markVisiblePacksAsViewed();
}

void MarketPanelOfferUI::lateUpdate() {
    checkUpdateIsViewed();
}

bool MarketPanelOfferUI::isListed(const MarketItemUI& item) const {
    return std::any_of(visibleItems.begin(), visibleItems.end(),
                       [&item](const auto& r) { return r.get() == &item; });
}

void MarketPanelOfferUI::checkUpdateIsViewed() {
    // This pass only removes. Tiles that come into view are added by updateVisibleItems.
    std::erase_if(visibleItems, [this](const engine::Ref<MarketItemUI>& ref) {
        MarketItemUI* item = ref.get();
        if (!item || item->gameObject().isDestroyed())
            return false;  // gone tiles are dropped by the next update of the list
        if (isItemVisible(*item))
            return false;
        item->setBeingDisplayed(false);
        return true;
    });
}

void MarketPanelOfferUI::updateVisibleItems() {
    visibleItems.clear();
    for (MarketItemUI* item : getVisibleItems())
        visibleItems.emplace_back(item);
    // Walks all live tiles, not just the listed ones, so those that dropped out of the list are
    // switched off too.
    for (MarketItemUI* item : liveItems())
        item->setBeingDisplayed(isListed(*item));
}

void MarketPanelOfferUI::onScrolling() {
    updateVisibleItems();
}

void MarketPanelOfferUI::onScrollFinishedScrolling() {
    updateVisibleItems();
    markVisiblePacksAsViewed();
}

void MarketPanelOfferUI::markVisiblePacksAsViewed() {
    // Tiles without a record are skipped, and the rest go out as one batch.
    Records unseen;
    for (const auto& ref : visibleItems)
        if (MarketItemUI* item = ref.get())
            if (const auto& record = item->getUserMonetizationPack(); record && !record->viewed)
                unseen.push_back(record);
    if (unseen.empty())
        return;
    MonetizationPackManager::markPacksAsViewed(unseen);
    if (AnalyticsController* analytics = AnalyticsController::current())
        analytics->sendSeenInTabUIevent(unseen);
}

void MarketPanelOfferUI::onPurchaseSuccess(MarketItemUI& item) {
    // The bought tile leaves the list before the base handler runs, so the list does not depend on
    // what that does with the tile.
    std::erase_if(visibleItems, [&item](const auto& r) { return r.get() == &item; });
    MarketPanelUI::onPurchaseSuccess(item);
    // With a tile gone others may have moved into view, so they are listed and reported as after a
    // scroll. This waits until the market hint has been viewed; an unset hook counts as not
    // viewed.
    auto& hint = UiHooks::current().isHintAlreadyViewed;
    if (hint && hint(kTutorialHintMarket))
        onScrollFinishedScrolling();
}

}  // namespace qm
