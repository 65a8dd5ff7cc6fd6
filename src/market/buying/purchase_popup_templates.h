#pragma once
// Our templates of the purchase popups, registered with the engine by name and listed in the
// sample asset set: "AddedItem Popup", "AddedCosmetic Popup", "PurchasedChampion Popup" and
// "PurchaseSeason Popup", the elixir panel's entry "ElixirItem", and the buy button "BuyButton" (a button with the currency icon, the
// price beside it, a plain price and the disabled look). Each popup root fills its parent, is
// the tap target of its controller and names its parts stably ("Panel/Title", "Panel/Item").
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class BuyButton;

inline constexpr const char* kBuyButtonTemplate = "BuyButton";
inline constexpr const char* kElixirItemTemplate = "ElixirItem";

// The buy button's parts on `root` around its button component.
BuyButton* buildBuyButton(engine::GameObject& root, BuyButton* button);
template <class T>
T* makeBuyButton(engine::GameObject& root);

void registerPurchasePopupTemplates();

template <class T>
T* makeBuyButton(engine::GameObject& root) {
    auto* button = root.addComponent<T>();
    buildBuyButton(root, button);
    return button;
}
std::vector<std::string> purchasePopupTemplateNames();

}  // namespace qm
