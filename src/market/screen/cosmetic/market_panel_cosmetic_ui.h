#pragma once
// The market's cosmetic tab: one sub-page per cosmetic type (card backs, skins, badges), switched
// by the type buttons through showCosmetics. The tab shows only while some type has something for
// sale; at its first showing the first sub-page in list order with something for sale opens
// without a slide; later switches slide the old sub-page out and the new one in (towards the
// right when the new one comes later in the list, else towards the left), and asking for the
// type already shown changes nothing unless forced.
//
// A sub-page lays the market list of its type on the pages of a horizontal paging scroll view:
// the first page made tells how many fit (MarketCosmeticPageUI), and enough pages are made for the
// list (always at least one; none for sale shows the no-more sign). The build is one step: the
// observer of "ADDED_COSMETIC" and the ratio handler are registered again, old pages go, new ones
// come, the current page fills. A page fills when it is shown, when the paging view turns to it
// and when showPage names it. "ADDED_COSMETIC" rebuilds a sub-page that is on screen; a ratio
// change marks it, and every later showing of it rebuilds it at the end of that frame. The page
// arrows show after the entry slide (or at once without a slide) only with more than one page.
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "core/services/notification_manager.h"
#include "engine/object.h"
#include "engine/task.h"
#include "market/cosmetic_manager.h"
#include "market/screen/market_panel_ui.h"

namespace qm {

class CosmeticsMarketHeaderButtons;
class MarketCosmeticPageUI;
class PagingScrollView;

class MarketSubPanelCosmeticUI : public MarketPanelUI {
  public:
    CosmeticManager::Type type = CosmeticManager::Type::CardBack;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::GameObject> noMoreSign;
    bool isNext = true;
    std::vector<engine::Ref<MarketCosmeticPageUI>> pages;
    std::string pageTemplate;
    bool active = false;
    engine::Ref<PagingScrollView> scrollSnap;
    bool destroy = false;
    bool waitingForChagingRatio = false;

    bool startedPages() const { return startedPages_; }
    void setStartedPages(bool value) { startedPages_ = value; }

    void onInit() override;
    bool checkEnableToShow() override;
    void onFinishAnimOut() override;
    void onFinishAnimIn() override;

    void setCosmeticsItems(bool force);
    engine::TaskHandle initPanel(bool force);
    void showP(bool animate, bool rebuild);
    void hide(bool animate);
    void show(bool show, bool rebuild, bool animate);
    void showPage(int index);
    MarketCosmeticPageUI* getPage(int index) const;
    MarketCosmeticPageUI* getCurrentPage() const;
    void restartAnims();
    void stopAnim();
    void purchasedCosmetic(const std::any& argument);
    void onChangedRatio();

    void onEnable() override;
    void onDestroy() override;

  private:
    void registerHandlers();
    void removeHandlers();
    void updateArrow();

    bool startedPages_ = false;
    bool wired_ = false;
    NotificationCallback purchaseObserver_;
    int ratioListener_ = -1;
    engine::TaskHandle build_;
    engine::TaskHandle ratioBuild_;
};

class MarketPanelCosmeticUI : public MarketPanelUI {
  public:
    std::vector<engine::Ref<MarketSubPanelCosmeticUI>> cosmeticPanels;
    engine::Ref<MarketSubPanelCosmeticUI> currentSelected;
    std::optional<CosmeticManager::Type> selected;
    bool startedCosmetics = false;
    engine::Ref<CosmeticsMarketHeaderButtons> headerButtons;

    void onInit() override;
    void onActivate() override;
    void onDeactivate() override;
    bool checkEnableToShow() override;
    void setCosmeticsItems(CosmeticManager::Type type, bool force);
    void showCosmetics(CosmeticManager::Type type) { setCosmeticsItems(type, false); }
    MarketSubPanelCosmeticUI* subPanel(CosmeticManager::Type type) const;
};

}  // namespace qm
