/*
 * Sells a champion or a cosmetic at one price picked by position from its record. The set call
 * stores the record and applies the price, and purchase() passes record and currency to
 * startDirectBuy, which reports back to onSuccess. Both onSuccess overrides replace the base steps
 * instead of extending them: they end the wait, then run a delayed task that opens the popup and
 * announces the resources. They differ in when the success callback runs.
 */
#include "market/buying/buy_button_champion.h"

#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "market/buying/added_cosmetic_controller.h"
#include "market/buying/buying_hooks.h"
#include "market/buying/purchased_champion_controller.h"
#include "market/cosmetic_manager.h"
#include "market/market_hooks.h"
#include "net/requests/in_game_purchase_service.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// The price at `position` of the record's list; none (logged, the button hidden) outside it.
std::optional<Monetization> priceAt(const Item* record, std::size_t position,
                                    engine::GameObject& button, const char* operation) {
    // A missing record counts as an empty list, so it takes the same path as a position that is
    // too high.
    const auto prices = record ? record->getMonetizations() : std::vector<Monetization>{};
    // With two prices, positions 0 and 1 return one, while position 2 is logged and hides the
    // button.
    if (position < prices.size())
        return prices[position];
    Logger::error("BuyButton", "{0}: no price at {1} for {2}", operation, position,
                  record ? record->idString : std::string("none"));
    button.setActive(false);
    return std::nullopt;
}

}  // namespace

void BuyButtonChampion::setChampion(std::shared_ptr<Champion> champion, std::size_t position) {
    _selectedChampion = std::move(champion);
    if (auto price = priceAt(_selectedChampion.get(), position, gameObject(), "setChampion"))
        setMonetization(*price);
}

// Without a champion the click stops here, before the base class can open a prompt for a purchase
// that could not be sent.
void BuyButtonChampion::onClickPurchase() {
    if (_selectedChampion && !isWaitingPurchase)
        BuyButton::onClickPurchase();
}

void BuyButtonChampion::purchase() {
    if (!_selectedChampion || !_monetization)
        return;
    // The champion and currency are captured by value, so the request does not read them from the
    // button.
    startDirectBuy([champion = _selectedChampion, currency = _monetization->type](
                       auto onSuccess, auto onError) {
        InGamePurchaseService::buyChampion(champion, currency, std::move(onSuccess),
                                           std::move(onError));
    });
}

// The wait ends at once, and the rest follows after the delay in a fixed order: popup, resources,
// callback. The base onSuccess is not called, which is why the tutorial hook stays silent.
void BuyButtonChampion::onSuccess(const std::string&) {
    endDirectBuy();
    // Copies the champion now, so a setChampion() during the delay does not change what the popup
    // presents.
    startTask([this, champion = _selectedChampion]() -> engine::Task {
        co_await engine::seconds(SUCCESS_DELAY);
        AddedItemController::open<PurchasedChampionController>(
            [champion](PurchasedChampionController& popup) { popup.init(champion, {}); },
            ViewType::PURCHASED_CHAMPION);
        notifyUpdateResources();
        if (_callBackSuccess)
            _callBackSuccess();
    });
}

void BuyButtonCosmetic::setCosmetic(std::shared_ptr<Cosmetic> cosmetic, std::size_t position) {
    _cosmetic = std::move(cosmetic);
    if (auto price = priceAt(_cosmetic.get(), position, gameObject(), "setCosmetic"))
        setMonetization(*price);
}

void BuyButtonCosmetic::purchase() {
    if (!_cosmetic || !_monetization)
        return;
    startDirectBuy([cosmetic = _cosmetic, currency = _monetization->type](auto onSuccess,
                                                                         auto onError) {
        CosmeticManager::buyCosmetic(cosmetic, currency, std::move(onSuccess), std::move(onError));
    });
}

// Closing the top popup depends on `_closeCurrentPopup`, but both waits run either way. The
// success popup is therefore requested after 0.05 + 0.05 = 0.10 s in both cases.
void BuyButtonCosmetic::onSuccess(const std::string&) {
    endDirectBuy();
    startTask([this, cosmetic = _cosmetic]() -> engine::Task {
        co_await engine::seconds(SUCCESS_DELAY);
        if (_closeCurrentPopup)
            if (auto& exitTop = UiHooks::current().exitTopPopup)
                exitTop();
        co_await engine::seconds(SUCCESS_DELAY);
        AddedItemController::open<AddedCosmeticController>(
            whileAlive(this,
                       [cosmetic](BuyButtonCosmetic& self, AddedCosmeticController& popup) {
                           if (!cosmetic)
                               return;
                           popup.init(*cosmetic, "reward_purchase_complete_title",
                                      "reward_purchase_complete_body",
                                      [ref = engine::Ref<BuyButtonCosmetic>(&self)] {
                                          // The book refreshes even when the button is gone.
                                          if (auto* button = ref.get())
                                              button->onFinishSuccessDialog();
                                          else
                                              NotificationManager::post(
                                                  NotificationManager::UPDATE_COSMETIC_BOOK_ITEMS_DATA);
                                      });
                       }),
            ViewType::ADDED_ITEM_COSMETIC);
        // Announced as soon as the popup has been requested. The success callback is not called
        // here, because it belongs to onFinishSuccessDialog() when the popup closes.
        notifyUpdateResources();
    });
}

// Posts the book update before the callback, so the observers have been told by the time the
// hosting screen reacts.
void BuyButtonCosmetic::onFinishSuccessDialog() {
    NotificationManager::post(NotificationManager::UPDATE_COSMETIC_BOOK_ITEMS_DATA);
    if (_callBackSuccess)
        _callBackSuccess();
}

}  // namespace qm
