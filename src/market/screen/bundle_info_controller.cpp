/*
 * Fills the offer info popup from the user's record of an offer and handles its buttons and the
 * end of its countdown. init keeps the record and the calling tile's buy button, and the later
 * clicks work from these two. Widgets are reached through references that are tested for null, so
 * a popup without one of them still fills the rest. The close button, the purchase click and an
 * expired offer all leave through close().
 */
#include "market/screen/bundle_info_controller.h"

#include "core/content/cosmetic.h"
#include "core/content/monetization_pack.h"
#include "core/services/format.h"
#include "core/user/user_resources.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/buying/buy_button.h"
#include "market/buying/buying_hooks.h"
#include "market/monetization_pack_manager.h"
#include "market/pack_info_ui.h"
#include "market/screen/item_bundle_timer_ui.h"
#include "market/screen/market_item_ui.h"
#include "market/screen/market_screen_hooks.h"
#include "shell/menu_controller.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

void setText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* t = ref.get())
        t->setText(value);
}

}  // namespace

// The record and the caller are stored even when no offer is found; the widgets then stay as they
// were. Pack lines are not listed here: that takes a separate call to setPacks.
void BundleInfoController::init(std::shared_ptr<UserMonetizationPack> record, BuyButton* caller) {
    monetization = std::move(record);
    buyButtonCaller = caller;
    const auto offer = monetization ? MonetizationPackManager::offerOf(*monetization) : nullptr;
    if (!offer)
        return;
    // Offer texts can hold a backslash followed by n as two characters, which breakLines turns
    // into a real line break. The long description is shown without this step.
    setText(description, MarketItemUI::breakLines(offer->getDescription()));
    setText(nameText, offer->nameTranslation());
    setText(descriptionLong, offer->descriptionLong());
    if (engine::Image* image = icon.get())
        if (auto& set = UiHooks::current().setSprite; set && !offer->icon.empty())
            set(offer->icon, image, {}, true);
    // The popup's own button gets the offer and no callbacks; onClickPurchase buys through the
    // tile's button instead.
    if (BuyButton* own = buyButton.get())
        own->init(offer, nullptr, {}, {});
    setTimer(*monetization);
    MarketItemUI::setAmountLeft(amountLeftText.get(), *monetization);
    if (engine::GameObject* discount = discountContainer.get())
        discount->setActive(offer->bonus > 0);
    // A bonus of 30 gives "-30%". At 0 the text is left alone, since its container is hidden.
    if (offer->bonus > 0)
        setText(discountText, formatText("-{0}%", offer->bonus));
    checkShowMoreInfoButton();
}

void BundleInfoController::setTimer(UserMonetizationPack& record) {
    engine::GameObject* section = timerSection.get();
    // An offer without an expiry hides the section and starts no timer.
    if (!record.isExpirable()) {
        if (section)
            section->setActive(false);
        return;
    }
    if (ItemBundleTimerUI* timer = itemTimerUI.get()) {
        timer->init(record.validExpiresOnDate());
        // Holds a reference rather than this, so a countdown that ends after the popup has been
        // destroyed finds null and does nothing.
        timer->addListenerOnEndTimer([self = engine::Ref<BundleInfoController>(this)] {
            if (BundleInfoController* popup = self.get())
                popup->onExpired();
        });
    }
    if (section)
        section->setActive(true);
}

// Returns the first skin among the reward's cosmetics, or null when there is no offer, no reward
// or no skin. The more-info button's visibility and its click both rest on this result.
std::shared_ptr<Cosmetic> BundleInfoController::getSkinReward() const {
    const auto offer = monetization ? MonetizationPackManager::offerOf(*monetization) : nullptr;
    if (!offer || !offer->reward)
        return nullptr;
    for (const auto& cosmetic : offer->reward->getItems<Cosmetic>(nullptr))
        if (cosmetic && cosmetic->isCosmeticType(Cosmetic::type::Skin))
            return cosmetic;
    return nullptr;
}

void BundleInfoController::checkShowMoreInfoButton() {
    if (engine::GameObject* button = buttonMoreInfo.get())
        button->setActive(getSkinReward() != nullptr);
}

void BundleInfoController::onClickMoreInfo() {
    auto skin = getSkinReward();
    if (!skin)
        return;
    // The lambda holds the skin by shared pointer, so it stays alive until the dialog exists and
    // can be filled.
    BuyingHooks::current().goToDialog(ViewType::SKIN_ZOOM,
                                      [skin](engine::GameObject* zoom) {
                                          if (auto& init = MarketScreenHooks::current().initSkinZoom)
                                              init(zoom, skin);
                                      });
}

void BundleInfoController::setPacks(const UserMonetizationPack& record) {
    const auto offer = MonetizationPackManager::offerOf(record);
    engine::GameObject* container = cointainerPack.get();
    if (!offer || !offer->reward || !container)
        return;
    const auto& packs = offer->reward->cardPacks;
    // The container and its section are hidden when the reward has no card packs.
    container->setActive(!packs.empty());
    if (engine::GameObject* section = containerPacksSection.get())
        section->setActive(!packs.empty());
    // Adds one line per entry, not per pack: an entry with amount 2 makes a single line that is
    // given the 2. Entries without an item reference are skipped.
    for (const auto& entry : packs) {
        const auto& ref = entry ? entry->getItemRef() : nullptr;
        if (!ref)
            continue;
        engine::GameObject* copy =
            engine::Engine::current().instantiate(packLineTemplate, container);
        if (!copy)
            continue;
        // Makes the line visible even if the template itself is inactive.
        copy->setActive(true);
        if (auto* info = copy->getComponent<PackInfoUI>())
            info->init(ref->id, entry->amount);
    }
}

void BundleInfoController::onExpired() {
    if (!test)
        onClickClose();
}

// With a MenuController, `then` is handed to its exit. Without one, the exit hook is called if set
// and `then` runs straight after it, without waiting.
void BundleInfoController::close(std::function<void()> then) {
    if (auto* controller = getComponent<MenuController>()) {
        controller->onExit(std::move(then));
        return;
    }
    if (auto& exit = UiHooks::current().exitScreen)
        exit(&gameObject());
    if (then)
        then();
}

void BundleInfoController::onClickClose() {
    close({});
}

// The lambda carries its own copy of the button reference, because reading the member would need
// the popup that has just closed.
void BundleInfoController::onClickPurchase() {
    // The popup is gone when this runs; the calling tile's button may still be there.
    close([caller = buyButtonCaller] {
        if (BuyButton* button = caller.get())
            button->onClickPurchase();
    });
}

// Runs the tile's button without closing this popup, unlike onClickPurchase.
void BundleInfoController::goToPurchase() {
    if (BuyButton* button = buyButtonCaller.get())
        button->onClickPurchase();
}

}  // namespace qm
