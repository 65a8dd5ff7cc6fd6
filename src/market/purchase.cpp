/*
 * Carries a purchase from the stored offer and callbacks, through a variant's onPurchase step, to
 * a success, an error or a cancel. The variant's answers arrive later as callbacks and come back
 * through successPurchase, errorPurchasing or cancelPurchase, which act on the state that
 * purchase() stored. Popups go through the market hooks; each hook is tested before its call, so
 * an unset one just skips its popup.
 */
#include "market/purchase.h"

#include "core/content/monetization_pack.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/user_resources.h"
#include "market/market_hooks.h"
#include "net/error_manager.h"
#include "net/requests/in_game_purchase_service.h"
#include "platform/store_client.h"

namespace qm {

void Purchase::purchase(std::shared_ptr<MonetizationPack> pack, Success success, Error error,
                        Cancel cancel) {
    // One set of values is held at a time, so a new call overwrites the previous one. They are
    // stored before onPurchase because a variant may answer inside that call, as PurchaseStore
    // does for a null offer, and the error path then clears these callbacks.
    _monetizationPack = std::move(pack);
    _notifySuccess = std::move(success);
    _notifyError = std::move(error);
    _notifyCancel = std::move(cancel);
    if (isInitialized())
        onPurchase(_monetizationPack);
    else
        errorPurchasing("purchase_error_adding_body");
}

void Purchase::successPurchase(const std::string& purchaseId) {
    removeLoadingDialog();
    // Without session resources or a bus only this announcement is skipped; the event and the
    // callback still follow.
    if (const auto resources = DataStore::session().GetData<UserResources>())
        if (auto* bus = NotificationManager::Instance())
            bus->notifyUserResourcesChanged(*resources);
    NotificationManager::post(NotificationManager::PURCHASE_RESOURCE);
    // Taken out first: the callback may start the next purchase, whose callbacks must stay.
    auto success = std::move(_notifySuccess);
    // Drops the error and cancel callbacks too, and resets the success slot, whose content after a
    // move is unspecified.
    removeListeners();
    if (success)
        success(purchaseId);
}

void Purchase::errorPurchasing(const std::string& key) {
    // Returns before removeListeners, so an offline error leaves the callbacks and the offer in
    // place.
    if (ErrorManager::checkShowConnectionProblemPopup(""))
        return;
    std::string body;
    if (isInitialized()) {
        removeListeners();
        // Fills {0} of the text: "Could not buy {0}." with the offer "Gems" gives "Could not buy
        // Gems." No stored offer gives an empty argument. The span only views this local string,
        // so the string must outlive the call.
        const std::string offerName = _monetizationPack ? _monetizationPack->name : std::string();
        body = TextManager::getText(key, std::span<const std::string>(&offerName, 1));
    } else {
        body = TextManager::getText("purchase_error_not_initialize");
    }
    // This also closes the loading popup, which is why the error path has no removeLoadingDialog
    // of its own.
    createMessageWTextPopup(body, TextManager::getText("purchase_error_title"), {});
}

void Purchase::cancelPurchase() {
    removeLoadingDialog();
    // The callback is read when the button is pressed, not when the popup is made, so clearing the
    // listeners here would leave the button without effect.
    createMessagePopup("purchase_canceled_body", "purchase_info_title", [this] {
        if (_notifyCancel)
            _notifyCancel();
    });
}

// The offer is kept, so getCurrentMonetizationPack still returns it after the purchase has ended.
void Purchase::removeListeners() {
    _notifySuccess = nullptr;
    _notifyError = nullptr;
    _notifyCancel = nullptr;
}

void Purchase::createLoadingPopup(const std::string& textKey) {
    auto& hooks = MarketHooks::current();
    // An open loading popup is closed first, so two never stack.
    if (hooks.isLoadingPopupOpen && hooks.isLoadingPopupOpen() && hooks.removeLoadingPopup)
        hooks.removeLoadingPopup();
    if (hooks.createLoadingPopup)
        hooks.createLoadingPopup(textKey.empty() ? std::string() : TextManager::getText(textKey));
}

// Does nothing when no loading popup is open, so the ends of a purchase can call it without
// checking.
void Purchase::removeLoadingDialog() {
    auto& hooks = MarketHooks::current();
    if (hooks.isLoadingPopupOpen && hooks.isLoadingPopupOpen() && hooks.removeLoadingPopup)
        hooks.removeLoadingPopup();
}

void Purchase::createMessagePopup(const std::string& bodyKey, const std::string& titleKey,
                                  std::function<void()> onButton) {
    createMessageWTextPopup(TextManager::getText(bodyKey), TextManager::getText(titleKey),
                            std::move(onButton));
}

void Purchase::createMessageWTextPopup(const std::string& body, const std::string& title,
                                       std::function<void()> onButton) {
    auto& hooks = MarketHooks::current();
    if (hooks.removeMessagePopup)
        hooks.removeMessagePopup();
    removeLoadingDialog();
    if (hooks.showMessagePopup)
        hooks.showMessagePopup(body, title, std::move(onButton));
}

void Purchase::createMessagePopupWait(const std::string& bodyKey, const std::string& titleKey) {
    removeLoadingDialog();
    if (auto& show = MarketHooks::current().showMessagePopupWait)
        show(TextManager::getText(bodyKey), TextManager::getText(titleKey));
}

void Purchase::createMessageOrUpdatePopup(const std::string& bodyKey,
                                          const std::string& titleKey) {
    auto& hooks = MarketHooks::current();
    // An unset isLoadingPopupOpen counts as not open, so the text appears in a message popup. The
    // title is used on this path alone.
    if (!hooks.isLoadingPopupOpen || !hooks.isLoadingPopupOpen()) {
        createMessagePopup(bodyKey, titleKey, {});
        return;
    }
    if (hooks.setLoadingPopupText)
        hooks.setLoadingPopupText(TextManager::getText(bodyKey));
}

void PurchaseInternal::onPurchase(std::shared_ptr<MonetizationPack> pack) {
    // The id from the buy's reply becomes the purchase id here, whereas PurchaseStore passes on
    // the store's id.
    InGamePurchaseService::buyMonetizationPack(
        std::move(pack), [this](const std::string& id) { successPurchase(id); },
        [this](const std::string& key) { errorPurchasing(key); });
}

void PurchaseStore::init() {
    platform::StoreClient::initialize();
}

bool PurchaseStore::isInitialized() const {
    return platform::StoreClient::isInitialized();
}

void PurchaseStore::onPurchase(std::shared_ptr<MonetizationPack> pack) {
    if (!pack)
        return errorPurchasing("purchase_error_adding_body");
    const double price = pack->monetization ? pack->monetization->price : 0;
    // The lambda holds its own shared pointer to the offer, which keeps it alive until the store
    // answers and the buy is sent.
    platform::StoreClient::purchase(
        pack->idString, price, [this, pack](const platform::StoreClient::Result& result) {
            switch (result.answer) {
                case platform::StoreClient::Answer::Cancel:
                    cancelPurchase();
                    return;
                case platform::StoreClient::Answer::Error:
                    errorPurchasing(result.errorKey);
                    return;
                case platform::StoreClient::Answer::Success:
                    break;
            }
            // An open loading popup stays and just changes its text; successPurchase closes it
            // after the reply.
            createMessageOrUpdatePopup(PROCESSING_BODY, "purchase_info_title");
            // The store's id is copied into the lambda because result is a reference that need not
            // outlast this callback. The id in the buy's reply is ignored.
            InGamePurchaseService::buyMonetizationPack(
                pack, [this, id = result.purchaseId](const std::string&) { successPurchase(id); },
                [this](const std::string& key) { errorPurchasing(key); });
        });
}

}  // namespace qm
