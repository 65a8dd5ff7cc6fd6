#pragma once
// One purchase at a time of a market offer: the caller's three callbacks and the offer, and the
// popups every purchase variant uses (loading popup, message popups for errors and cancels).
// Variants override init (before the first purchase), onPurchase (their purchase step) and
// isInitialized; PurchaseInternal buys with the game's own currencies through the "buy" request.
//
// Success, in this order: loading popup closed, the session's resources to the resources
// channel, "PURCHASE_RESOURCE" posted, the success callback with the purchase id, callbacks
// cleared; so the header and buy buttons see the new amounts before the caller's callback runs.
// An error clears the callbacks unless the device is offline (then only the connectivity popup
// shows). A cancel keeps them: its popup's button runs the cancel callback. A "buy" refused by
// the server reaches neither: the general error handling owns it. Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace qm {

class MonetizationPack;

class Purchase {
  public:
    using Success = std::function<void(const std::string& purchaseId)>;
    using Error = std::function<void(const std::string& key)>;
    using Cancel = std::function<void()>;

    virtual ~Purchase() = default;

    virtual void init() {}
    virtual void onPurchase(std::shared_ptr<MonetizationPack> pack) = 0;
    virtual bool isInitialized() const { return true; }

    // Stores the four values, then onPurchase, or the "purchase_error_adding_body" error when
    // not initialised.
    void purchase(std::shared_ptr<MonetizationPack> pack, Success success, Error error,
                  Cancel cancel);
    void successPurchase(const std::string& purchaseId);
    void errorPurchasing(const std::string& key);
    void cancelPurchase();
    void removeListeners();
    const std::shared_ptr<MonetizationPack>& getCurrentMonetizationPack() const {
        return _monetizationPack;
    }
    bool hasListeners() const { return _notifySuccess || _notifyError || _notifyCancel; }

    // Popups, through the market hooks.
    static void createLoadingPopup(const std::string& textKey);
    static void removeLoadingDialog();
    static void createMessagePopup(const std::string& bodyKey, const std::string& titleKey,
                                   std::function<void()> onButton);
    static void createMessageWTextPopup(const std::string& body, const std::string& title,
                                        std::function<void()> onButton);
    static void createMessagePopupWait(const std::string& bodyKey, const std::string& titleKey);
    static void createMessageOrUpdatePopup(const std::string& bodyKey,
                                           const std::string& titleKey);
    static void log(const std::string&) {}

  protected:
    Success _notifySuccess;
    Error _notifyError;
    Cancel _notifyCancel;
    std::shared_ptr<MonetizationPack> _monetizationPack;
};

// Offers priced in emeralds, gold, crafting essence or shards.
class PurchaseInternal : public Purchase {
  public:
    void onPurchase(std::shared_ptr<MonetizationPack> pack) override;
};

// Offers paid with real money, through the platform's store: init before the first purchase, the
// store's answer, then on success the offer's ordinary "buy", whose reply completes the purchase
// with the store's purchase id.
class PurchaseStore : public Purchase {
  public:
    static constexpr const char* PROCESSING_BODY = "purchase_processing_body";

    void init() override;
    void onPurchase(std::shared_ptr<MonetizationPack> pack) override;
    bool isInitialized() const override;
};

}  // namespace qm
