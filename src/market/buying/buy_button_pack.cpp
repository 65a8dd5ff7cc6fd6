/*
 * Two market offer buttons that keep the base purchase and change what follows a success. The pack
 * button adds a hook and its own popup, and the free offer button uses the moment its success
 * popup finishes to open a second one.
 */
#include "market/buying/buy_button_pack.h"

#include "core/content/monetization_pack.h"
#include "market/buying/added_item_controller.h"
#include "market/buying/buying_hooks.h"
#include "market/monetization_pack_manager.h"

namespace qm {

void BuyButtonPack::onSuccess(const std::string& id) {
    // The base steps come first, so the success callback has run before the hook hears of the
    // purchase.
    BuyButton::onSuccess(id);
    if (auto& hook = BuyingHooks::current().onPurchasePack)
        hook();
}

void BuyButtonPack::showDialogSuccessPurchase() {
    if (!_iconSuccess || !_showSuccessPurchase)
        return;
    AddedItemController::open([icon = _iconSuccess](AddedItemController& popup) {
        popup.init("reward_purchase_complete_title", "reward_purchase_complete_body", icon, {});
        popup.setGoToPackOpenerDialog();
    });
}

void BuyButtonFreeOffer::init(std::shared_ptr<MonetizationPack> offer, Picture picture,
                              Callback success, ErrorCallback error) {
    BuyButton::init(std::move(offer), std::move(picture), std::move(success), std::move(error));
    // Reads the state again for all free offer buttons at once, since the flag is static.
    _hasPurchased = MonetizationPackManager::hasGot3FreeCorePacksWithEmeralds();
    if (!_iconPackFirstTime && !iconPackFirstTimeName.empty())
        requestPicture(iconPackFirstTimeName, [](BuyButton& self, Picture arrived) {
            static_cast<BuyButtonFreeOffer&>(self)._iconPackFirstTime = std::move(arrived);
        });
}

void BuyButtonFreeOffer::onFinishSuccessDialog() {
    if (!_hasPurchased && _monetizationPack && _monetizationPack->givesFirstPurchase3CorePacks()) {
        AddedItemController::open([icon = _iconPackFirstTime](AddedItemController& popup) {
            popup.init("first_purchase_unlock_title", "first_purchase_unlock_body", icon, {});
        });
    }
    // Set whether or not the unlock popup was shown, so later finishes stay quiet until an init
    // reads the state again.
    _hasPurchased = true;
}

}  // namespace qm
