#pragma once
// The special-offer page. It builds the records of section MarketOffer and, for guests, adds the
// sign-up tile: first on screen, last in `items`. It keeps which tiles are on screen (tiles
// scrolled out hide their content and keep their place) and reports newly seen offers once a
// scroll has stopped: one "MarkMonetizationPackSeen" for all of them and one analytics event
// each. The tab shows only while a special offer can still be bought; the sign-up tile does not
// count. A champion purchase rebuilds the page at once, or at its next showing when hidden.
#include <string>
#include <vector>

#include "engine/object.h"
#include "market/screen/market_panel_ui.h"

namespace qm {

class ArrowsScrollUI;

class MarketPanelOfferUI : public MarketPanelUI {
  public:
    MarketPanelOfferUI() = default;
    MarketPanelOfferUI(const MarketPanelOfferUI&) = default;

    engine::Ref<ArrowsScrollUI> arrowsScroll;
    std::vector<engine::Ref<MarketItemUI>> visibleItems;
    std::string signUpTemplate;  // a registered template
    engine::Ref<engine::GameObject> noOffersSign;
    bool initOnEnable = false;

    void onInit() override;
    void onFinishSetMonetizationPacks() override;
    void onPurchaseSuccess(MarketItemUI& item) override;
    bool checkEnableToShow() override;

    void checkCreateSignUpItem();
    void onChampionPurchased();
    void checkUpdateIsViewed();
    void updateVisibleItems();
    void onScrolling();
    void onScrollFinishedScrolling();
    void markVisiblePacksAsViewed();

    void start() override;
    void onEnable() override;
    void lateUpdate() override;

  private:
    bool isListed(const MarketItemUI& item) const;
};

}  // namespace qm
