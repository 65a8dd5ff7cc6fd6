/*
 * Fills a zoom popup from one cosmetic and decides which of its parts are visible. Both init
 * variants run setTexts first, because it stores the cosmetic, the callback and the purchase flag
 * that the later steps read from the members. checkIsOnInventory then picks between the favourite
 * button, the unlock text and the buy buttons, going by what CosmeticManager answers at that
 * moment. The skin variant ends by choosing the portrait or the banner. Choosing a favourite
 * leaves through closeScreen, whose callback runs the caller's refresh.
 */
#include "market/screen/cosmetic/cosmetic_zoom_controller.h"

#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/services/logger.h"
#include "core/services/utf8.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/buying/buy_button_champion.h"
#include "market/buying/close_screen.h"
#include "market/champions/champion_icon_ui.h"
#include "market/cosmetic_manager.h"
#include "market/screen/cosmetic/cosmetic_image_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "CosmeticZoomController";

// An unset or expired reference is skipped, so a template may lack the part.
void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* g = object.get())
        g->setActive(on);
}

}  // namespace

void CosmeticZoomController::setTexts(std::shared_ptr<Cosmetic> cosmetic,
                                      std::function<void()> updateBookEvent,
                                      bool disablePurchase) {
    _forceDisablePurchase = disablePurchase;
    _cosmetic = std::move(cosmetic);
    _updateBookEvent = std::move(updateBookEvent);
    // The texts read the member, since the parameter has been moved from by now.
    if (engine::Text* title = _title.get())
        title->setText(_cosmetic ? _cosmetic->nameTranslated() : std::string());
    if (engine::Text* body = _body.get())
        body->setText(_cosmetic ? _cosmetic->description() : std::string());
}

void CosmeticZoomController::init(std::shared_ptr<Cosmetic> cosmetic,
                                  std::function<void()> updateBookEvent, bool disablePurchase) {
    setTexts(std::move(cosmetic), std::move(updateBookEvent), disablePurchase);
    if (CosmeticImageUI* image = cosmeticImage.get())
        image->init(_cosmetic.get());
    checkIsOnInventory();
}

void CosmeticZoomController::checkIsOnInventory() {
    // owned can be true only with a cosmetic present, which the dereference for the favourite
    // button below relies on.
    const bool owned = _cosmetic && CosmeticManager::hasCosmetic(*_cosmetic);
    setActive(_purchaseButtons, !owned);
    if (engine::Text* unlock = _unlockText.get())
        unlock->gameObject().setActive(false);
    setActive(_favoriteButton, owned && !CosmeticManager::isFavorite(*_cosmetic));
    if (owned || !_cosmetic)
        return;
    // All buttons are hidden first, so every early return below leaves none showing and a cosmetic
    // with fewer prices keeps no button from an earlier call.
    for (const auto& button : _buyButtons)
        if (BuyButtonCosmetic* b = button.get())
            b->gameObject().setActive(false);
    if (_forceDisablePurchase)
        return;
    const std::string unlockText = _cosmetic->unlockText();
    // The unlock text gives way to the prices as soon as the cosmetic can be bought.
    if (!unlockText.empty() && !_cosmetic->isEnablePurchase()) {
        if (engine::Text* unlock = _unlockText.get()) {
            unlock->setText(unlockText);
            unlock->gameObject().setActive(true);
        }
        return;
    }
    if (!_cosmetic->isEnablePurchase())
        return;
    const std::size_t prices = _cosmetic->getMonetizations().size();
    if (prices > _buyButtons.size())
        Logger::error(kPrefix, "{0} has {1} prices for {2} buy buttons", _cosmetic->idString,
                      prices, _buyButtons.size());
    // Both bounds are needed: with three prices and two buttons, i takes 0 and 1 and the third
    // price gets no button. The index passed on is the price's position in getMonetizations().
    for (std::size_t i = 0; i < prices && i < _buyButtons.size(); ++i)
        if (BuyButtonCosmetic* b = _buyButtons[i].get()) {
            b->setCosmetic(_cosmetic, i);
            b->gameObject().setActive(true);
        }
}

void CosmeticZoomController::onClickMakeFavorite() {
    if (!_cosmetic)
        return;
    // Set before the close, so the callback already finds the new favourite when it redraws.
    CosmeticManager::setFavorite(*_cosmetic);
    // The popup is usually gone when this runs, so the callback also travels by value.
    closeScreen(gameObject(), [ref = engine::Ref<CosmeticZoomController>(this),
                               callback = _updateBookEvent] {
        // The two branches exclude each other, so the refresh runs at most once per close, whether
        // or not the popup outlived it.
        if (CosmeticZoomController* zoom = ref.get())
            zoom->onExitSelectFavorit();
        else if (callback)
            callback();
    });
}

void CosmeticZoomController::onExitSelectFavorit() {
    if (_updateBookEvent)
        _updateBookEvent();
}

void SkinZoomController::init(std::shared_ptr<Cosmetic> cosmetic,
                              std::function<void()> updateBookEvent, bool disablePurchase) {
    // The base init is not called, so cosmeticImage stays untouched here; the look is drawn by one
    // of the two modes below.
    setTexts(std::move(cosmetic), std::move(updateBookEvent), disablePurchase);
    checkIsOnInventory();
    if (!_cosmetic)
        return;
    if (_cosmetic->isDefault())
        setDefaultMode();
    else
        setBanerMode();
}

void SkinZoomController::setDefaultMode() {
    setActive(_bannerContainer, false);
    setActive(_championContainer, true);
    const auto champion = _cosmetic ? _cosmetic->getChampion() : nullptr;
    if (ChampionIconUI* icon = _championIcon.get(); icon && champion)
        icon->setImage(*champion, false);
}

void SkinZoomController::setBanerMode() {
    setActive(_bannerContainer, true);
    setActive(_championContainer, false);
    const std::string name = _cosmetic ? bannerName(*_cosmetic) : std::string();
    // The containers have been switched by now, so without a champion the banner container shows
    // with its image unchanged.
    if (name.empty()) {
        Logger::error("SkinZoomController", "setBanerMode: no champion for {0}",
                      _cosmetic ? _cosmetic->idString : std::string());
        return;
    }
    if (auto& setSprite = UiHooks::current().setSprite)
        setSprite(name, _bannerImage.get(), {}, true);
}

std::string SkinZoomController::bannerName(const Cosmetic& skin) {
    const auto champion = skin.getChampion();
    if (!champion)
        return {};
    // Only the champion's name is lowered; the image keeps its case: "Vessa" with "Frost" gives
    // "vessa_Frost_banner".
    return utf8::toLower(champion->name) + "_" + skin.image + "_banner";
}

}  // namespace qm
