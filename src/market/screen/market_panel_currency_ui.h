#pragma once
// The currency page: the records of section MarketCurrency and a promotion banner. When a
// purchase sent the user here short of emeralds, the offer closest to the missing number is
// highlighted as soon as the tiles are built, and again whenever the page is shown (a prompt of
// a market already open brings the amount to tiles built before). Currency tiles stay after a purchase; the banner
// is refreshed then and at every showing. The banner reads "offer_store_currency_first" with
// "currencies_promo" until the reward of the first emerald purchase has been had, then
// "buy_emeralds" with "currencies_promo2".
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "market/screen/market_panel_ui.h"

namespace qm {

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class MarketCurrencyOfferUI : public engine::Component {
  public:
    MarketCurrencyOfferUI() = default;
    MarketCurrencyOfferUI(const MarketCurrencyOfferUI&) = default;

    static constexpr const char* kFirstText = "offer_store_currency_first";
    static constexpr const char* kFirstIcon = "currencies_promo";
    static constexpr const char* kAfterText = "buy_emeralds";
    static constexpr const char* kAfterIcon = "currencies_promo2";

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> icon;
    std::vector<std::shared_ptr<engine::Sprite>> icons;

    void updateOffer();
    void setFirstOffer() { setValues(kFirstText, kFirstIcon); }
    void setAffterOffer() { setValues(kAfterText, kAfterIcon); }
    void setValues(const std::string& textKey, const std::string& iconName);
    std::shared_ptr<engine::Sprite> getIcon(const std::string& name) const;
};

class MarketPanelCurrencyUI : public MarketPanelUI {
  public:
    MarketPanelCurrencyUI() = default;
    MarketPanelCurrencyUI(const MarketPanelCurrencyUI&) = default;

    engine::Ref<MarketCurrencyOfferUI> offerItem;

    void onInit() override;
    void onActivate() override;
    void onFinishSetMonetizationPacks() override;
    void onPurchaseSuccess(MarketItemUI& item) override;
    void setTestItems() {}

  private:
    void updateBanner();
};

}  // namespace qm
