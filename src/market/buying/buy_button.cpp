/*
 * Shows the price of an offer on a button and takes a tap through the purchase. setMonetization
 * lays out the widgets for the price's type and sets the enabled state, and the observed
 * notifications repeat it to keep that state current. A tap leads to the purchase, to a
 * confirmation or to an offer to visit the store, and the result comes back through onSuccess,
 * onError or onCancel. While isWaitingPurchase is set, taps are ignored, so each way out of a
 * purchase has to clear it.
 */
#include "market/buying/buy_button.h"

#include <cmath>

#include "core/content/monetization_pack.h"
#include "core/services/data_store.h"
#include "core/services/general_utility.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "market/buying/added_item_controller.h"
#include "market/buying/buying_hooks.h"
#include "market/buying/market_controller.h"
#include "market/market_hooks.h"
#include "market/monetization_pack_manager.h"
#include "shell/asset_manager.h"
#include "shell/view_hooks.h"
#include "ui/helpers/material_to_images.h"
#include "ui/helpers/resource_image_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

using Event = ObserverCallback<const std::any&>;

// Shared by awake and onDestroy, so each observer that is added is also removed; a new event
// belongs in this list.
constexpr std::string_view kUpdateEvents[] = {NotificationManager::PURCHASE_RESOURCE,
                                              NotificationManager::UPDATE_BUY_BUTTONS,
                                              NotificationManager::NEWS_CHANGED_NOTIFICATION};

void setTextColour(engine::Text* text, engine::Color colour) {
    if (text)
        text->setColor(colour);
}

bool isMobile() {
    const auto& mobile = UiHooks::current().isMobileDevice;
    return mobile && mobile();
}

}  // namespace

void BuyButton::awake() {
    if (NotificationManager* bus = NotificationManager::Instance())
        for (auto name : kUpdateEvents)
            bus->addObserver(name, Event::bind<&BuyButton::updateButton>(this));
}

void BuyButton::onDestroy() {
    if (NotificationManager* bus = NotificationManager::Instance())
        for (auto name : kUpdateEvents)
            bus->removeObserver(name, Event::bind<&BuyButton::updateButton>(this));
}

// The price stays the same; running setMonetization again refreshes the layout and the enabled
// state. Before a price is set there is nothing to refresh.
void BuyButton::updateButton(const std::any&) {
    if (_monetization)
        setMonetization(*_monetization);
}

// A given picture wins over the offer's icon, which is then not even requested. The icon name is
// read before the offer is moved into setMonetizationPack, after which `offer` is empty.
void BuyButton::init(std::shared_ptr<MonetizationPack> offer, Picture picture, Callback success,
                     ErrorCallback error) {
    if (!picture && offer && !offer->icon.empty())
        requestSuccessIcon(offer->icon);
    setMonetizationPack(std::move(offer));
    if (picture)
        _iconSuccess = std::move(picture);
    _callBackSuccess = std::move(success);
    _callBackError = std::move(error);
}

void BuyButton::init(const std::string& offerId, Picture picture, Callback success,
                     ErrorCallback error) {
    auto offer = MonetizationPackManager::getMonetizationPack(offerId);
    // A missing offer is logged but does not stop the setup: the picture and callbacks are still
    // stored.
    if (!offer)
        Logger::error("BuyButton", "init: no offer {0}", offerId);
    init(std::move(offer), std::move(picture), std::move(success), std::move(error));
}

// A null offer clears the pack without a message; the log is for an offer that has no price.
void BuyButton::setMonetizationPack(std::shared_ptr<MonetizationPack> offer) {
    _monetizationPack = std::move(offer);
    if (_monetizationPack && _monetizationPack->monetization)
        setMonetization(*_monetizationPack->monetization);
    else if (_monetizationPack)
        Logger::error("BuyButton", "setMonetizationPack: {0} has no price",
                      _monetizationPack->idString);
}

void BuyButton::requestSuccessIcon(const std::string& spriteName) {
    requestPicture(spriteName, [](BuyButton& self, Picture picture) {
        self._iconSuccess = std::move(picture);
    });
}

// `arrived` runs only when the loaded asset is a SpriteAsset; an empty entry or another type
// leaves the button's picture unchanged. The load may end after the button is gone, hence
// whileAlive.
void BuyButton::requestPicture(const std::string& spriteName,
                               std::function<void(BuyButton&, Picture)> arrived) {
    AssetManager::loadAssetAsync<engine::SpriteAsset>(
        spriteName, whileAlive(this, [arrived = std::move(arrived)](
                                         BuyButton& self, const AssetManager::Entry& entry) {
            if (const auto sprite =
                    entry ? std::dynamic_pointer_cast<engine::SpriteAsset>(entry->asset) : nullptr)
                arrived(self, sprite->sprite());
        }));
}

void BuyButton::startDirectBuy(
    const std::function<void(TextCallback onSuccess, TextCallback onError)>& send) {
    // The flag and the loading popup come before the send, because an answer given at once would
    // otherwise be followed by both.
    setWaitingForPurchase();
    showLoading();
    send(whileAlive(this, [](BuyButton& self, const std::string& id) { self.onSuccess(id); }),
         whileAlive(this, [](BuyButton& self, const std::string& key) { self.onError(key); }));
}

void BuyButton::endDirectBuy() {
    isWaitingPurchase = false;
    closeLoading();
}

void BuyButton::showLoading() {
    if (auto& loading = MarketHooks::current().createLoadingPopup)
        loading("");
}

void BuyButton::closeLoading() {
    if (auto& close = MarketHooks::current().removeLoadingPopup)
        close();
}

bool BuyButton::isDollars() const {
    return _monetization && _monetization->type == MonetizationType::Dollars;
}

// Dollar prices use the plain text without an icon and are enabled with no balance check; other
// prices use the icon and its text. Each branch sets the visibility of all three widgets, because
// the button may have shown the other kind before.
void BuyButton::setMonetization(const Monetization& price) {
    _monetization = price;
    // Emeralds alone ask for confirmation; an affordable gold price goes to the purchase at once.
    _showConfirmation = price.type == MonetizationType::Emeralds;
    auto* icon = _iconImage.get();
    if (!icon)
        Logger::error(gameObject().name(), "Empty iconName for " + gameObject().name());
    auto* withIcon = _textPriceWithIcon.get();
    auto* plain = _textPrice.get();
    if (isDollars()) {
        _showConfirmation = false;
        if (icon)
            icon->gameObject().setActive(false);
        if (withIcon)
            withIcon->gameObject().setActive(false);
        if (plain) {
            plain->gameObject().setActive(true);
            plain->setText(GeneralUtility::formatCost(price.price));
        }
        setEnable(true);
        return;
    }
    if (icon)
        icon->gameObject().setActive(true);
    if (withIcon)
        withIcon->gameObject().setActive(true);
    if (plain)
        plain->gameObject().setActive(false);
    setPriceText();
    if (icon)
        icon->setMonetizationType(price.type);
    updateStateButton();
}

void BuyButton::setPriceText() {
    if (auto* text = _textPriceWithIcon.get(); text && _monetization)
        text->setText(GeneralUtility::formatCost(_monetization->price));
}

void BuyButton::updateStateButton() {
    if (!_monetization)
        return;
    // Emeralds stay enabled even when too few are held, so that the tap can reach
    // showCantPurchaseEmeralds; other currencies are disabled when canPurchase refuses.
    setEnable(_monetization->type == MonetizationType::Emeralds ||
              MonetizationPackManager::canPurchase(*_monetization));
}

void BuyButton::setEnable(bool enable) {
    auto* material = gameObject().getComponent<MaterialToImages>();
    // Without MaterialToImages the button is left as it is: interactable and the text colours do
    // not change either.
    if (!material)
        return;
    if (enable)
        material->apply(false);
    else
        material->apply();
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->interactable = enable;
    const auto colour = enable ? engine::Color::white() : engine::Color{1.f, 0.f, 0.f, 1.f};
    setTextColour(_textPriceWithIcon.get(), colour);
    setTextColour(_textPrice.get(), colour);
}

// For a price of 50 emeralds, the confirmation comes when canPurchase agrees and the store offer
// when it refuses. A refused gold price does nothing, and dollars go to the purchase without that
// check.
void BuyButton::onClickPurchase() {
    if (isWaitingPurchase || !_monetization)
        return;
    if (isDollars()) {
        purchase();
        return;
    }
    if (MonetizationPackManager::canPurchase(*_monetization)) {
        if (_showConfirmation)
            createConfirmationDialog();
        else
            purchase();
        return;
    }
    if (_monetization->type == MonetizationType::Emeralds)
        showCantPurchaseEmeralds(*_monetization);
}

void BuyButton::createConfirmationDialog() {
    UiHooks::YesOrNo popup;
    popup.title = TextManager::getText("confirm_emeralds_title");
    popup.message = TextManager::getText(
        "confirm_emeralds_body", std::vector<std::string>{GeneralUtility::formatCost(getAmountPrice())});
    popup.yesText = TextManager::getText("button_purchase");
    popup.noText = TextManager::getText("button_cancel");
    // The purchase starts only from this answer, so with no popup hook set the tap buys nothing.
    popup.onYes = whileAlive(this, [](BuyButton& self) { self.purchase(); });
    popup.onNo = [] {};
    if (auto& show = BuyingHooks::current().showYesOrNoResources)
        show(std::move(popup));
}

void BuyButton::showCantPurchaseEmeralds(const Monetization& price, Callback) {
    const auto resources = DataStore::session().GetData<UserResources>();
    // Without loaded resources the player counts as holding 0 and the whole price is missing; a
    // price of 50 with 20 held gives 30.
    const int held = resources ? resources->getEmeralds() : 0;
    const int missing = static_cast<int>(std::trunc(price.price - held));
    UiHooks::YesOrNo popup;
    popup.title = TextManager::getText("not_enough_emeralds_title",
                                       std::vector<std::string>{std::to_string(missing)});
    popup.message = TextManager::getText("not_enough_emeralds_body");
    popup.yesText = TextManager::getText("not_enough_emeralds_button_yes");
    popup.noText = TextManager::getText("not_enough_emeralds_button_no");
    // Captures the amount alone and calls a static method, so the answer still works once the
    // button is gone.
    popup.onYes = [missing] { onGoToStore(missing); };
    popup.onNo = [] {};
    if (auto& show = UiHooks::current().showYesOrNo)
        show(std::move(popup));
}

// The missing amount reaches the market either way: an open market switches to its currency tab
// with it, otherwise it is stored on the controller when the new view is handed over.
void BuyButton::onGoToStore(int missing) {
    auto& hooks = BuyingHooks::current();
    if (MarketController* market = hooks.currentMarket ? hooks.currentMarket() : nullptr) {
        market->selectTab(MarketTab::MarketCurrency, missing);
        return;
    }
    if (hooks.destroyAllPopups)
        hooks.destroyAllPopups();
    if (hooks.goToDialog)
        hooks.goToDialog(ViewType::MARKET_COINS, [missing](engine::GameObject* view) {
            if (auto* market = view ? view->getComponent<MarketController>() : nullptr)
                market->resourcesNeeded = missing;
        });
}

// Only mobile devices set the flag; an unset device hook counts as not mobile.
void BuyButton::setWaitingForPurchase() {
    if (isMobile())
        isWaitingPurchase = true;
}

void BuyButton::purchase() {
    // Set before the call: if the manager answered at once, setting it afterwards would leave the
    // button blocked on mobile.
    setWaitingForPurchase();
    MonetizationPackManager::purchase(
        _monetizationPack,
        whileAlive(this, [](BuyButton& self, const std::string& id) { self.onSuccess(id); }),
        whileAlive(this, [](BuyButton& self, const std::string& key) { self.onError(key); }),
        whileAlive(this, [](BuyButton& self) { self.onCancel(); }));
}

void BuyButton::onSuccess(const std::string&) {
    if (_showSuccessPurchase)
        showDialogSuccessPurchase();
    // On mobile the waiting flag is still set while this runs, so a tap handled during the
    // callback starts no second purchase.
    if (_callBackSuccess)
        _callBackSuccess();
    notifyUpdateResources();
    isWaitingPurchase = false;
    auto& hooks = BuyingHooks::current();
    if (hooks.tutorialActive && hooks.tutorialActive() && hooks.onMonetizationPackPurchased)
        hooks.onMonetizationPackPurchased();
}

void BuyButton::showDialogSuccessPurchase() {
    // An icon that has not arrived yet counts as none, and the purchase then completes without a
    // popup.
    if (!_iconSuccess || !_showSuccessPurchase)
        return;
    AddedItemController::open(
        whileAlive(this, [](BuyButton& self, AddedItemController& popup) {
            // The popup can outlive the button, so its finish callback gets a whileAlive of its
            // own.
            popup.init("reward_purchase_complete_title", "reward_purchase_complete_body",
                       self._iconSuccess,
                       whileAlive(&self, [](BuyButton& b) { b.onFinishSuccessDialog(); }));
        }));
}

void BuyButton::onError(const std::string& key) {
    if (_callBackError)
        _callBackError(key);
    isWaitingPurchase = false;
}

void BuyButton::notifyUpdateResources() {
    const auto resources = DataStore::session().GetData<UserResources>();
    NotificationManager* bus = NotificationManager::Instance();
    if (resources && bus)
        bus->notifyUserResourcesChanged(*resources);
}

// False when the button has no offer or the user has no record of it.
bool BuyButton::canPurchaseMonetizationPackAgain() const {
    const auto record = getUserMonetizationPack();
    return record && MonetizationPackManager::canPurchaseAgain(*record);
}

std::shared_ptr<UserMonetizationPack> BuyButton::getUserMonetizationPack() const {
    if (!_monetizationPack)
        return nullptr;
    return MonetizationPackManager::getUserMonetizationPack(_monetizationPack->idString);
}

}  // namespace qm
