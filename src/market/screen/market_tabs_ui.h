#pragma once
// The tab bar of one market layout. Every tab button and tab page object bears exactly its tab's
// name ("MarketOffer", "MarketPack", ...); a page whose name is no tab name counts as
// MarketOffer, and a button's index in `tabButtons` is its page's position for the slides: to a
// higher position the old page leaves to the left and the new one comes from the right, to a
// lower one the other way, with "ui_store_tab_switch". A tab whose page has nothing to show is
// hidden, and asking for a hidden tab shows the card-pack tab. A selection takes effect at the
// end of the frame (TabButton); until then the tab asked for counts as the selected one, so a
// check made in the same frame judges the tab that is coming. Purchases ("PURCHASE_RESOURCE",
// "PURCHASE_CHAMPION_EVENT") re-check the tabs 0.1 s later. Main thread only.
#include <optional>
#include <string_view>
#include <vector>

#include "core/services/notification_manager.h"
#include "engine/object.h"
#include "shell/view_hooks.h"
#include "ui/tabs_ui.h"

namespace qm {

class MarketPanelUI;

class MarketTabsUI : public TabsUI {
  public:
    using Tab = MarketTab;
    static constexpr double kPurchaseCheckDelay = 0.1;
    static constexpr const char* kSwitchSound = "ui_store_tab_switch";

    MarketTabsUI() = default;
    MarketTabsUI(const MarketTabsUI&) = default;

    std::vector<engine::Ref<TabButton>> tabButtons;
    bool _initialised = false;  // `init` of the tab bar
    bool enableAnims = true;
    bool horizontal = true;
    bool hasSelectedTab = false;

    void onSelected(TabButton& tab) override;
    void showPanel(TabPanelUI* page) override;

    void init();
    void selectTab(Tab tab);
    Tab getSelectedTab() const;
    void checkEnableTabs();
    void changedContainer();
    void onStartExit();
    void setEnableAnims(bool on) { enableAnims = on; }

    TabButton* getTabButton(Tab tab) const;
    static Tab getPanelTabType(const TabPanelUI& page);
    static std::optional<Tab> tabByName(std::string_view name);
    int getPosPanel(const TabPanelUI* page) const;
    bool isNextPanel(const TabPanelUI* current, const TabPanelUI* other) const;
    bool isAdjacentPanel(const TabPanelUI* a, const TabPanelUI* b) const;
    void checkPlayPanelAnims(TabPanelUI& page);
    void purchaseEvent();

    void onDestroy() override;

  private:
    std::optional<Tab> pendingTab_;
    NotificationCallback purchaseObserver_;
};

const char* marketTabName(MarketTab tab);

}  // namespace qm
