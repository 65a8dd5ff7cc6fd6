/*
 * Builds the currency page from its records and keeps the promotion banner in step with the
 * player's state. Init, showing and purchase share one refresh, which asks the pack manager anew
 * each time, so no answer is cached here.
 */
#include "market/screen/market_panel_currency_ui.h"

#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "market/monetization_pack_manager.h"

namespace qm {

void MarketCurrencyOfferUI::updateOffer() {
    if (MonetizationPackManager::hasGot3FreeCorePacksWithEmeralds())
        setAffterOffer();
    else
        setFirstOffer();
}

std::shared_ptr<engine::Sprite> MarketCurrencyOfferUI::getIcon(const std::string& name) const {
    return MarketPanelUI::spriteNamed(icons, name);
}

// Both references are checked before either is changed, so a half-wired banner keeps its old look
// as a whole.
void MarketCurrencyOfferUI::setValues(const std::string& textKey, const std::string& iconName) {
    engine::Image* image = icon.get();
    if (!image) {
        Logger::warn("MarketCurrencyOfferUI", "setValues _icon is null");
        return;
    }
    engine::Text* label = text.get();
    if (!label) {
        Logger::warn("MarketCurrencyOfferUI", "setValues text is null");
        return;
    }
    // An icon name that is not in the list hides the image instead of leaving the previous
    // promotion's picture beside the new text. The next name that is found shows it again.
    if (auto sprite = getIcon(iconName)) {
        image->setSprite(std::move(sprite));
        image->gameObject().setActive(true);
    } else {
        image->gameObject().setActive(false);
    }
    label->setText(TextManager::getText(textKey));
}

void MarketPanelCurrencyUI::updateBanner() {
    if (MarketCurrencyOfferUI* banner = offerItem.get())
        banner->updateOffer();
}

void MarketPanelCurrencyUI::onInit() {
    setMonetizationPackItems(MonetizationPack::Section::MarketCurrency);
    updateBanner();
}

void MarketPanelCurrencyUI::onActivate() {
    updateBanner();
    // The not-enough prompt of a market already open comes back to tiles built before: they
    // are highlighted for the amount it brings too.
    checkSuggestItem("Emeralds");
}

void MarketPanelCurrencyUI::onFinishSetMonetizationPacks() {
    checkSuggestItem("Emeralds");
}

// This replaces the base handler without calling it. Which tile was bought does not matter, since
// the banner depends only on the manager's answer.
void MarketPanelCurrencyUI::onPurchaseSuccess(MarketItemUI&) {
    updateBanner();
}

}  // namespace qm
