#pragma once
// Our templates of the purchase popups, registered with the engine by name and listed in the
// sample asset set: "AddedItem Popup", "AddedCosmetic Popup", "PurchasedChampion Popup" and
// "PurchaseSeason Popup", and the buy button "BuyButton" (a button with the currency icon, the
// price beside it, a plain price and the disabled look). Each popup root fills its parent, is
// the tap target of its controller and names its parts stably ("Panel/Title", "Panel/Item").
#include <string>
#include <vector>

namespace qm {

inline constexpr const char* kBuyButtonTemplate = "BuyButton";

void registerPurchasePopupTemplates();
std::vector<std::string> purchasePopupTemplateNames();

}  // namespace qm
