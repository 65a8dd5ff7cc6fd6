/*
 * Passes tab calls on to this layout's own tab bar, doing nothing without one, and on activation
 * moves the shared pages under this layout.
 */
#include "market/screen/market_content_ui.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace qm {

void MarketContentUI::init() {
    if (MarketTabsUI* bar = tabs.get())
        bar->init();
}

void MarketContentUI::activate() {
    gameObject().setActive(true);
    engine::GameObject* shared = panels.get();
    engine::GameObject* place = contentPanels.get();
    if (!shared || !place)
        return;
    // The pages may come from the other layout's parent, so position, anchors and size are all
    // reset after the move.
    shared->setParent(place, false);
    shared->transform().setLocalPosition({0.f, 0.f, 0.f});
    if (engine::RectTransform* rect = shared->rectTransform()) {
        rect->setAnchorMin({0.f, 0.f});
        rect->setAnchorMax({1.f, 1.f});
        rect->setAnchoredPosition({0.f, 0.f});
        rect->setSizeDelta({0.f, 0.f});
    }
}

void MarketContentUI::deactivate() {
    gameObject().setActive(false);
}

void MarketContentUI::selectTab(MarketTab tab) {
    if (MarketTabsUI* bar = tabs.get())
        bar->selectTab(tab);
}

MarketTab MarketContentUI::getSelectedTab() const {
    MarketTabsUI* bar = tabs.get();
    // Without a bar the offers tab is reported, so callers still get a valid tab.
    return bar ? bar->getSelectedTab() : MarketTab::MarketOffer;
}

void MarketContentUI::onStartAnimExit() {
    if (MarketTabsUI* bar = tabs.get())
        bar->onStartExit();
}

}  // namespace qm
