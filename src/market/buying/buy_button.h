#pragma once
// The buy button of every screen that sells for a currency. It shows one price with the
// currency's icon: emerald prices always look enabled, gold, essence and shards prices only when
// the user holds them (with a MaterialToImages on the button: the configured material, not
// interactable and red texts when not; without one the look never changes); a Dollars price shows
// the plain price text alone, always enabled, never confirmed. Every live button applies its price
// again on "PURCHASE_RESOURCE", "UPDATE_MARKET_ITEMS" and "NEWS_CHANGED".
//
// A click: ignored while a purchase is under way (set on mobile platforms only); affordable:
// emeralds ask first (YES_OR_NO_RESOURCES), the rest buy at once; emeralds short: the prompt that
// leads to the market's currency tab with the missing whole number. The base buys a market offer
// through MonetizationPackManager; on success, in order: the success popup (ADDED_ITEM with the
// offer's picture) when enabled, the success callback, the resources to the channel, waiting
// cleared, the tutorial hook while a tutorial runs. A "buy" the server refuses reaches none of
// these: the general error handling owns it, and the waiting flag stays until the next answer
// reported to the button. Main thread only.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/content/monetization.h"
#include "core/services/observer_callback.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Sprite;
class Text;
}  // namespace engine
class MonetizationPack;
class ResourceImageUI;
struct UserMonetizationPack;

class BuyButton : public engine::Component {
  public:
    using Picture = std::shared_ptr<engine::Sprite>;
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string& key)>;

    engine::Ref<ResourceImageUI> _iconImage;
    engine::Ref<engine::Text> _textPriceWithIcon;
    engine::Ref<engine::Text> _textPrice;
    bool _showSuccessPurchase = true;
    bool _closeCurrentPopup = false;
    std::shared_ptr<MonetizationPack> _monetizationPack;
    std::optional<Monetization> _monetization;
    Picture _iconSuccess;
    Callback _callBackSuccess;
    ErrorCallback _callBackError;
    bool _showConfirmation = false;
    bool isWaitingPurchase = false;

    virtual void init(std::shared_ptr<MonetizationPack> offer, Picture picture, Callback success,
                      ErrorCallback error);
    virtual void init(const std::string& offerId, Picture picture, Callback success,
                      ErrorCallback error);
    virtual void setPriceText();
    virtual void onClickPurchase();
    virtual void purchase();
    virtual void onSuccess(const std::string& id);
    virtual void showDialogSuccessPurchase();
    virtual void onFinishSuccessDialog() {}

    void setMonetizationPack(std::shared_ptr<MonetizationPack> offer);
    void setMonetization(const Monetization& price);
    void updateStateButton();
    void setEnable(bool enable);
    double getAmountPrice() const { return _monetization ? _monetization->price : 0.0; }
    void createConfirmationDialog();
    static void showCantPurchaseEmeralds(const Monetization& price, Callback unused = {});
    static void onGoToStore(int missing);
    void onError(const std::string& key);
    void onCancel() { isWaitingPurchase = false; }
    static void notifyUpdateResources();
    void setWaitingForPurchase();
    void finishWaitingForPurchase() { isWaitingPurchase = false; }
    bool isWaitingForPurchase() const { return isWaitingPurchase; }
    void enableSuccessPurchaseDialog(bool show) { _showSuccessPurchase = show; }
    void setOnSuccessCallBack(Callback callback) { _callBackSuccess = std::move(callback); }
    bool canPurchaseMonetizationPackAgain() const;
    std::shared_ptr<UserMonetizationPack> getUserMonetizationPack() const;
    void updateButton(const std::any&);

    void awake() override;
    void onDestroy() override;

  protected:
    bool isDollars() const;
    // The loading popup of the direct buys (empty text).
    static void showLoading();
    static void closeLoading();
    // The direct buys (champion, cosmetic): waiting set (mobile), the loading popup, then `send`
    // with the button's success and error steps, which reach it only while it lives; the
    // success ends the wait and closes the loading popup first.
    using TextCallback = std::function<void(const std::string&)>;
    void startDirectBuy(const std::function<void(TextCallback onSuccess, TextCallback onError)>& send);
    void endDirectBuy();
    // Requests the sprite of that name; it becomes `_iconSuccess` when it arrives, at once when
    // it is loaded already.
    void requestSuccessIcon(const std::string& spriteName);
    // The same for any picture of the button: `arrived` gets it, only while the button lives.
    void requestPicture(const std::string& spriteName,
                        std::function<void(BuyButton& self, Picture picture)> arrived);
    // The buy requests answer later: their callbacks reach the button only while it lives.
    template <class Self, class F>
    static auto whileAlive(Self* self, F f) {
        return [ref = engine::Ref<Self>(self), f = std::move(f)](auto&&... args) {
            if (Self* button = ref.get())
                f(*button, std::forward<decltype(args)>(args)...);
        };
    }
};

}  // namespace qm
