#pragma once
// Buy buttons of market offers with another success popup: the pack offer adds the button that
// leads to the packs screen and tells the tutorial; the free offer tells once, after the first
// emerald purchase, that it unlocked free core packs (a second ADDED_ITEM).
#include "market/buying/buy_button.h"

namespace qm {

class BuyButtonPack : public BuyButton {
  public:
    void onSuccess(const std::string& id) override;
    void showDialogSuccessPurchase() override;
};

class BuyButtonFreeOffer : public BuyButton {
  public:
    // Shared by every free-offer button for the run: reloaded by each init, set by the first
    // finished success popup.
    static inline bool _hasPurchased = false;
    Picture _iconPackFirstTime;
    // The sprite loaded as `_iconPackFirstTime` by the first init that has none (set on the
    // screen; empty: none).
    std::string iconPackFirstTimeName;

    void init(std::shared_ptr<MonetizationPack> offer, Picture picture, Callback success,
              ErrorCallback error) override;
    using BuyButton::init;
    void onFinishSuccessDialog() override;
};

}  // namespace qm
