#pragma once
// One layout of the market screen (normal or wide) with its own tab bar. The tab pages exist
// once, under one object (`panels`) that the active layout takes under its `contentPanels`,
// stretched to fill it.
#include "engine/component.h"
#include "engine/object.h"
#include "market/screen/market_tabs_ui.h"

namespace qm {

class MarketContentUI : public engine::Component {
  public:
    MarketContentUI() = default;
    MarketContentUI(const MarketContentUI&) = default;

    engine::Ref<engine::GameObject> contentPanels;
    engine::Ref<MarketTabsUI> tabs;
    engine::Ref<engine::GameObject> panels;

    void init();
    void activate();
    void deactivate();
    void selectTab(MarketTab tab);
    MarketTab getSelectedTab() const;
    void onStartAnimExit();
};

}  // namespace qm
