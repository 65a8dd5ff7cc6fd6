/*
 * Switches the pages of the market and keeps the tab buttons in step with what the pages can show.
 * A request enters through selectTab, which notes it as pending and selects the button; the button
 * reports back through onSelected, which shows the page and unselects the other buttons. showPanel
 * starts the slides while the old page is still the current one and then hands over to TabsUI.
 * Purchases and checkEnableTabs can hide buttons and send the selection to the card packs. init
 * must have run before buttons or purchase events reach the bar.
 */
#include "market/screen/market_tabs_ui.h"

#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "market/screen/market_panel_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
// Used for the lookup by name only; slide positions come from the order of `tabButtons`. A new tab
// needs an entry here and a case in marketTabName, or tabByName will not find it.
constexpr MarketTab kTabs[] = {MarketTab::MarketOffer, MarketTab::MarketPack,
                               MarketTab::MarketChampion, MarketTab::MarketCurrency,
                               MarketTab::MarketCosmetic};
}  // namespace

const char* marketTabName(MarketTab tab) {
    switch (tab) {
        case MarketTab::MarketOffer: return "MarketOffer";
        case MarketTab::MarketPack: return "MarketPack";
        case MarketTab::MarketChampion: return "MarketChampion";
        case MarketTab::MarketCurrency: return "MarketCurrency";
        case MarketTab::MarketCosmetic: return "MarketCosmetic";
    }
    // Reached only by a value outside the listed cases, so callers always get a valid string.
    return "MarketOffer";
}

// The match is exact and case sensitive: "MarketPack" is found, "marketpack" gives nullopt.
std::optional<MarketTab> MarketTabsUI::tabByName(std::string_view name) {
    for (MarketTab tab : kTabs)
        if (name == marketTabName(tab))
            return tab;
    return std::nullopt;
}

MarketTab MarketTabsUI::getPanelTabType(const TabPanelUI& page) {
    return tabByName(page.gameObject().name()).value_or(Tab::MarketOffer);
}

// Hidden buttons are returned too, so a caller that needs a visible tab checks activeSelf itself,
// as selectTab does.
TabButton* MarketTabsUI::getTabButton(Tab tab) const {
    for (const auto& ref : tabButtons)
        if (TabButton* button = ref.get(); button && button->gameObject().name() == marketTabName(tab))
            return button;
    return nullptr;
}

// The index of the button that owns the page, or -1 for a null page or one that no button holds.
int MarketTabsUI::getPosPanel(const TabPanelUI* page) const {
    for (std::size_t i = 0; i < tabButtons.size(); ++i)
        if (TabButton* button = tabButtons[i].get(); button && page && button->_panel.get() == page)
            return static_cast<int>(i);
    return -1;
}

// With no current page the position is -1, so every page that has a button counts as next (0 >
// -1).
bool MarketTabsUI::isNextPanel(const TabPanelUI* current, const TabPanelUI* other) const {
    return getPosPanel(other) > getPosPanel(current);
}

bool MarketTabsUI::isAdjacentPanel(const TabPanelUI* a, const TabPanelUI* b) const {
    const int d = getPosPanel(a) - getPosPanel(b);
    return d == 1 || d == -1;
}

// The flag makes a repeated call harmless: a second pass would register the purchase observer
// twice.
void MarketTabsUI::init() {
    if (_initialised)
        return;
    _initialised = true;
    // The callback holds a Ref, not a bare pointer, and does nothing once the bar is gone. It is
    // kept in a member because onDestroy must remove the same callback it added.
    purchaseObserver_ = NotificationCallback([self = engine::Ref<MarketTabsUI>(this)] {
        if (MarketTabsUI* tabs = self.get())
            tabs->purchaseEvent();
    });
    if (NotificationManager* bus = NotificationManager::Instance()) {
        bus->addObserver(NotificationManager::PURCHASE_CHAMPION_EVENT, purchaseObserver_);
        bus->addObserver(NotificationManager::PURCHASE_RESOURCE, purchaseObserver_);
    }
    for (const auto& ref : tabButtons)
        if (TabButton* button = ref.get()) {
            // The button needs its bar before its own init runs.
            button->_tabs = this;
            button->init();
        }
}

// An empty observer means init never ran, so there is nothing to remove.
void MarketTabsUI::onDestroy() {
    if (!purchaseObserver_)
        return;
    if (NotificationManager* bus = NotificationManager::Instance()) {
        bus->removeObserver(NotificationManager::PURCHASE_CHAMPION_EVENT, purchaseObserver_);
        bus->removeObserver(NotificationManager::PURCHASE_RESOURCE, purchaseObserver_);
    }
}

// A pending request wins over the page on screen. With MarketOffer shown and MarketCurrency just
// asked for, the answer is MarketCurrency.
MarketTab MarketTabsUI::getSelectedTab() const {
    if (pendingTab_)
        return *pendingTab_;
    TabPanelUI* current = _currentPanel.get();
    return current ? getPanelTabType(*current) : Tab::MarketOffer;
}

void MarketTabsUI::selectTab(Tab tab) {
    // hasSelectedTab lets the first request through: with no page yet, getSelectedTab already
    // answers MarketOffer, and a first selectTab(MarketOffer) would otherwise be dropped.
    if (hasSelectedTab && tab == getSelectedTab())
        return;
    for (const auto& ref : tabButtons)
        if (TabButton* button = ref.get())
            if (TabPanelUI* page = button->_panel.get())
                page->onDeactivate();
    hasSelectedTab = true;
    TabButton* button = getTabButton(tab);
    // A missing or hidden button turns the request into MarketPack, and that button is used
    // without asking whether it is shown.
    if (!button || !button->gameObject().activeSelf()) {
        tab = Tab::MarketPack;
        button = getTabButton(tab);
    }
    if (!button) {
        Logger::error("MarketTabsUI", "selectTab: no card-pack tab button");
        return;
    }
    // Set before select(), so onSelected finds the request it has to clear.
    pendingTab_ = tab;
    button->select();
}

// The request is cleared only by the page it names. If MarketPack and then MarketCurrency are
// asked for in one frame, a landing MarketPack leaves MarketCurrency pending.
void MarketTabsUI::onSelected(TabButton& tab) {
    if (TabPanelUI* page = tab._panel.get(); page && pendingTab_ == getPanelTabType(*page))
        pendingTab_.reset();
    showPanel(tab._panel.get());
    for (const auto& ref : tabButtons)
        if (TabButton* other = ref.get(); other && other != &tab && other->isSelected())
            other->unSelect();
}

void MarketTabsUI::showPanel(TabPanelUI* page) {
    // Showing the current page again does nothing, so its slide and sound do not repeat; a bar
    // under an inactive layout stays still as well.
    if (!page || !gameObject().activeInHierarchy() || page == _currentPanel.get())
        return;
    for (const auto& ref : tabButtons)
        if (TabButton* button = ref.get())
            if (TabPanelUI* other = button->_panel.get())
                other->onDeactivate();
    // The first page has no old page to slide against and appears without slide or sound. This
    // must come before TabsUI::showPanel, because it reads _currentPanel as the page being left.
    if (_currentPanel.get())
        checkPlayPanelAnims(*page);
    TabsUI::showPanel(page);
}

// Here `a` is the position of the new page and `b` that of the old. Going from position 1 to 3
// gives b >= a false for the slide out and b < a true for the slide in; going back reverses both.
void MarketTabsUI::checkPlayPanelAnims(TabPanelUI& page) {
    TabPanelUI* current = _currentPanel.get();
    const int a = getPosPanel(&page);
    const int b = getPosPanel(current);
    // Without animation the page is only put in its resting place, in case an earlier slide left
    // it elsewhere.
    if (!enableAnims) {
        page.transform().setLocalPosition({0.f, 0.f, 0.f});
        return;
    }
    // A page that is no MarketPanelUI, such as the champion page, has no slide to play.
    if (auto* old = dynamic_cast<MarketPanelUI*>(current))
        old->playAnimOut(b >= a, horizontal, 0.f);
    auto* group = page.gameObject().getOrAddComponent<engine::CanvasGroup>();
    // The new page stays invisible until its slide starts at the end of the frame; otherwise it
    // could flash at its resting place first.
    group->alpha = 0.f;
    startTask([this, pageRef = engine::Ref<TabPanelUI>(&page), a, b]() -> engine::Task {
        co_await engine::endOfFrame();
        // The page may be destroyed during the wait, hence the Ref and this check.
        TabPanelUI* p = pageRef.get();
        if (!p)
            co_return;
        auto* market = dynamic_cast<MarketPanelUI*>(p);
        // enableAnims is read again because it may have been turned off during the wait; the other
        // branch then restores the alpha set to 0 above.
        if (enableAnims && market) {
            market->playAnimIn(b < a, horizontal, 0.f);
        } else if (auto* g = p->gameObject().getComponent<engine::CanvasGroup>()) {
            g->alpha = 1.f;  // no slide to fade it in: shown as it is
        }
    });
    if (auto& play = UiHooks::current().playSfx)
        play(kSwitchSound, "UI_GAME");
}

void MarketTabsUI::checkEnableTabs() {
    // Every button is judged before the fall back: stopping at the hidden selected tab would
    // leave the later tabs shown or hidden by an old check.
    const Tab selected = getSelectedTab();
    bool selectedHidden = false;
    for (const auto& ref : tabButtons) {
        TabButton* button = ref.get();
        if (!button)
            continue;
        auto* page = dynamic_cast<MarketPanelUI*>(button->_panel.get());
        // A button whose page is no MarketPanelUI has nothing to ask and is always shown.
        const bool show = !page || page->checkEnableToShow();
        button->gameObject().setActive(show);
        if (!show && page && getPanelTabType(*page) == selected)
            selectedHidden = true;
    }
    if (selectedHidden)
        selectTab(Tab::MarketPack);
}

// For a page that has moved to another layout: its local position is put back to zero under the
// new parent, and it is made active again.
void MarketTabsUI::changedContainer() {
    if (TabPanelUI* page = _currentPanel.get()) {
        page->transform().setLocalPosition({0.f, 0.f, 0.f});
        page->gameObject().setActive(true);
    }
}

void MarketTabsUI::purchaseEvent() {
    if (!gameObject().activeInHierarchy())
        return;
    // Each purchase starts its own delayed check, which judges the pages as they are when the
    // delay ends.
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kPurchaseCheckDelay);
        checkEnableTabs();
    });
}

// Turns off the drawing and the input of each button that has its own canvas or raycaster; nothing
// in this class turns them on again.
void MarketTabsUI::onStartExit() {
    for (const auto& ref : tabButtons)
        if (TabButton* button = ref.get()) {
            if (auto* canvas = button->gameObject().getComponent<engine::Canvas>())
                canvas->setEnabled(false);
            if (auto* raycaster = button->gameObject().getComponent<engine::GraphicRaycaster>())
                raycaster->setEnabled(false);
        }
    // The bar ends active as before; what counts is the pass through the inactive state.
    gameObject().setActive(false);
    gameObject().setActive(true);
}

}  // namespace qm
