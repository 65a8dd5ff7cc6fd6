#pragma once
// Our templates of the market screen, registered with the engine by name and listed in the
// sample asset set: "Market View" (a normal and a wide layout, each with its tab bar, sharing
// one set of pages named after their tabs), the tiles "MarketOfferItem", "MarketPackItem",
// "MarketCurrencyItem" and "MarketSignUpItem", the shown pack "MarketPackShown", the purchase
// flight "MarketPackFlight", the champion cell "MarketChampionCell", the offer popup's pack
// line "MarketPackLine", and the popups "BundleInfo Popup" and "SeasonsPackInfo Popup". Parts
// that are made again and again are made from their templates, never copied from a built one
// (a copy keeps its references into the original). Every part is named stably
// ("Wide/Content/Panels/MarketCurrency/Scroll/Viewport/Content/MarketCurrencyItem1");
// the pages' slides are animator states of kSlideSeconds that send "onFinishAnimOut" and
// "onFinishAnimIn". The pages hold no sprites of their own: the tiles load the store pictures
// (kStoreIcons) by name from the asset set. Layout numbers live here.
#include <string>
#include <vector>

namespace qm {

inline constexpr double kSlideSeconds = 0.25;
inline constexpr const char* kStoreIcons[] = {"packs_store_4", "packs_store_20", "packs_store_80",
                                              "currencies_promo", "currencies_promo2"};

void registerMarketScreenTemplates();
std::vector<std::string> marketScreenTemplateNames();

}  // namespace qm
