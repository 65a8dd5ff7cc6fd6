/*
 * Turns an offer record into a filled tile and carries the tile's events back to its page. init
 * ties the tile to the page and has to run before the record is set, because icons are sought
 * among the page's sprites first. setMonetizationPack then resolves the offer and fills the parts;
 * the pack and currency tiles run that base version first and adjust picture, price or bonus label
 * afterwards. Callbacks for a finished load, an ended timer or a purchase hold a Ref to the tile
 * and do nothing once it is gone.
 */
#include "market/screen/market_item_ui.h"

#include "core/content/monetization_pack.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/services/general_utility.h"
#include "core/services/logger.h"
#include "core/services/text_utils.h"
#include "core/text/text_icons_parser.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "core/user/user_resources.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "market/buying/buy_button.h"
#include "market/buying/buying_hooks.h"
#include "market/card_pack_manager.h"
#include "market/market_hooks.h"
#include "market/monetization_pack_manager.h"
#include "shell/analytics_controller.h"
#include "market/screen/bundle_info_controller.h"
#include "market/screen/item_bundle_timer_ui.h"
#include "market/screen/market_panel_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// A missing hook counts as not viewed, which keeps the new mark hidden.
bool hintViewed(const char* hint) {
    auto& ask = UiHooks::current().isHintAlreadyViewed;
    return ask && ask(hint);
}


// Descriptions carry "\n" as two characters; the tile breaks the line there.
}  // namespace

// ---- bonus label, new mark

void MarketBonusItemUI::setText(const std::string& value) {
    gameObject().setActive(true);
    if (engine::Text* t = text.get())
        t->setText(value);
}

void MarketBonusItemUI::setBonusResource(int amount, const std::string& resourceName) {
    // 500 of "Gold" reaches the parser as "Gold +500".
    setText(TextIconsParser::parseTextIcons(
        resourceName + " +" + GeneralUtility::formatCost(amount), false, TypeString::All, false));
}

void MarketItemNewVfxUI::setBeingDisplayed(bool displayed) {
    beingDisplayed = displayed;
    updateState();
}

engine::GameObject* MarketItemNewVfxUI::getTextParent() const {
    return beingDisplayed ? textParentCanvas.get() : textParentNoCanvas.get();
}

void MarketItemNewVfxUI::updateState() {
    if (engine::GameObject* p = particles.get())
        p->setActive(beingDisplayed);
    engine::GameObject* label = newText.get();
    engine::GameObject* parent = getTextParent();
    // Moves the label only on a real change of parent, so repeated updates leave its place among
    // its siblings alone.
    if (label && parent && label->parent() != parent)
        label->setParent(parent, false);
}

// ---- the tile

std::string MarketItemUI::breakLines(std::string text) {
    return TextUtils::replaceAll(std::move(text), "\\n", "\n");
}

std::shared_ptr<MonetizationPack> MarketItemUI::offer() const {
    return userMonetizationPack ? MonetizationPackManager::offerOf(*userMonetizationPack) : nullptr;
}

void MarketItemUI::init(MarketPanelUI& panel, int position) {
    // Hidden until a kind with a bonus calls setText, which shows the label again; a tile without
    // a bonus leaves it off.
    if (MarketBonusItemUI* bonus = bonusItem.get())
        bonus->gameObject().setActive(false);
    marketPanel = &panel;
    pos = position;
}

void MarketItemUI::setMonetizationPack(std::shared_ptr<UserMonetizationPack> record) {
    userMonetizationPack = std::move(record);
    const auto pack = offer();
    // A null record and a record whose offer is unknown both end here, before any view part is
    // touched.
    if (!userMonetizationPack || !pack) {
        Logger::error("MarketItemUI", "setMonetizationPack: no offer for the record");
        return;
    }
    setIcon(pack->icon);
    // setPrice, getAmount and setAmount are virtual, so a derived tile's versions already run
    // during this base fill.
    setPrice(pack);
    setAmount(getAmount(*pack));
    setName(pack->nameTranslation());
    setDescription(pack->getDescription());
    setTimer(*userMonetizationPack);
    setAmountLeft(amountLeftText.get(), *userMonetizationPack);
    // A snapshot taken at fill time: a later change of the record's flag does not reach the mark,
    // which markedViewed clears.
    newOfferWhenCreated = !userMonetizationPack->viewed;
    updateNewVfx();
}

int MarketItemUI::getAmount(const MonetizationPack& pack) const {
    return pack.getAmountForSection();
}

void MarketItemUI::setPrice(std::shared_ptr<MonetizationPack> pack) {
    BuyButton* button = buyButton.get();
    if (!button)
        return;
    engine::Image* image = icon.get();
    // The button gets the sprite the icon has at this moment, possibly none; loadPicture hands it
    // one later when a load ends.
    button->init(std::move(pack), image ? image->sprite() : nullptr,
                 [self = engine::Ref<MarketItemUI>(this)] {
                     if (MarketItemUI* item = self.get())
                         item->onSuccessPurchase();
                 },
                 {});
}

void MarketItemUI::setAmount(int amount) {
    if (engine::Text* t = amountText.get())
        t->setText(GeneralUtility::formatCost(amount));
}

void MarketItemUI::setIcon(const std::string& name) {
    if (name.empty())
        return;
    engine::Image* image = icon.get();
    if (!image)
        return;
    // The page is searched without the ending, so "coin.png" is sought as "coin", while a load
    // further down gets the name unchanged. The length test leaves a bare ".png" as it is.
    const std::string bare = name.size() > 4 && name.ends_with(".png")
                                 ? name.substr(0, name.size() - 4)
                                 : name;
    if (MarketPanelUI* panel = marketPanel.get())
        if (auto sprite = panel->getIcon(bare)) {
            // Set at once, so the setPrice that follows in the fill already sees this sprite.
            image->setSprite(std::move(sprite));
            return;
        }
    loadPicture(name, image);
}

void MarketItemUI::loadPicture(const std::string& name, engine::Image* image) {
    auto& set = UiHooks::current().setSprite;
    if (!set || !image)
        return;
    // Decided before the load starts, so that the callback knows which of the tile's pictures it
    // was started for.
    const bool main = image == icon.get();
    // Opaque once loaded: the load makes the image transparent until the sprite arrives.
    set(name, image,
        [self = engine::Ref<MarketItemUI>(this), main](engine::Image* loaded) {
            MarketItemUI* item = self.get();
            BuyButton* button = item ? item->buyButton.get() : nullptr;
            if (!button || !loaded || !loaded->sprite())
                return;
            // If another picture arrives first, the main icon still replaces it on the button; if
            // the main icon came first, the other picture leaves it there.
            if (main || !button->_iconSuccess)
                button->_iconSuccess = loaded->sprite();
        },
        true);
}

void MarketItemUI::setName(const std::string& value) {
    if (engine::Text* t = nameText.get())
        t->setText(value);
}

void MarketItemUI::setDescription(const std::string& value) {
    if (engine::Text* t = descriptionText.get())
        t->setText(MarketItemUI::breakLines(value));
}

void MarketItemUI::setTimer(UserMonetizationPack& record) {
    ItemBundleTimerUI* timer = itemTimerUI.get();
    // A record without an expiry leaves the timer on its zero date, so the countdown hides at its
    // first update. No listener is added in that case, so the tile itself stays on the page.
    if (!timer || !record.isExpirable())
        return;
    timer->init(record.validExpiresOnDate());
    timer->addListenerOnEndTimer([self = engine::Ref<MarketItemUI>(this)] {
        if (MarketItemUI* item = self.get())
            item->onExpired();
    });
}

void MarketItemUI::setAmountLeft(engine::Text* text, const UserMonetizationPack& record) {
    if (!text)
        return;
    const auto pack = MonetizationPackManager::offerOf(record);
    // With a limit of 3 and one bought the text is given 2. A limit of 1 or less hides it, and so
    // does a record whose offer is unknown.
    if (pack && pack->maxPurchases > 1) {
        text->gameObject().setActive(true);
        text->setText(TextManager::getText(
            "amount_purchases_left", FormatArgs{pack->maxPurchases - record.purchased}));
    } else {
        text->gameObject().setActive(false);
    }
}

void MarketItemUI::updateNewVfx() {
    MarketItemNewVfxUI* mark = newVfx.get();
    if (!mark)
        return;
    mark->gameObject().setActive(false);
    // While the hint is unviewed the mark stays off and the flag makes the next onEnable ask
    // again. Once the hint is viewed the flag clears, and enabling the tile no longer repeats the
    // question.
    const bool hintDone = hintViewed(kTutorialHintMarket);
    toCheckNewsVFX = !hintDone;
    mark->gameObject().setActive(hintDone && newOfferWhenCreated);
    // Runs for a hidden mark too, so its particles and label already match the tile's state when
    // it appears.
    mark->setBeingDisplayed(beingDisplayed);
}

void MarketItemUI::onEnable() {
    if (toCheckNewsVFX)
        updateNewVfx();
}

void MarketItemUI::setBeingDisplayed(bool displayed) {
    beingDisplayed = displayed;
    updateNewVfx();
    // Switches only the content, not the tile's own object, so the tile keeps its place on the
    // page while it is out of view.
    if (engine::GameObject* c = content.get())
        c->setActive(displayed);
}

void MarketItemUI::onSuccessPurchase() {
    // The page is told first, while the tile still holds the record it had when the purchase was
    // made.
    if (MarketPanelUI* panel = marketPanel.get())
        panel->onPurchaseSuccess(*this);
    // The manager may by now hold a record with a higher purchase count. If it has none for this
    // offer, the old record stays and the text is written from that.
    if (userMonetizationPack)
        if (auto fresh = MonetizationPackManager::getUserMonetizationPack(
                userMonetizationPack->monetizationPackId))
            userMonetizationPack = std::move(fresh);
    if (userMonetizationPack)
        setAmountLeft(amountLeftText.get(), *userMonetizationPack);
}

void MarketItemUI::onExpired() {
    MarketPanelUI* panel = marketPanel.get();
    if (!panel)
        return;
    // Removal comes first, so the finishing step works on the list without this tile. The page is
    // kept in a local, so the second call reads no field of the removed tile.
    panel->removeItem(*this);
    panel->onFinishSetMonetizationPacks();
}

void MarketItemUI::testExpire() {
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kTestExpireSeconds);
        onExpired();
    });
}

void MarketItemUI::onClickInfo() {
    // Opening the info counts as seeing the offer, so the mark goes before the popup is asked for.
    markedViewed();
    // The callback keeps its own share of the record and a Ref to the button instead of the tile,
    // so filling the popup does not depend on the tile still existing.
    BuyingHooks::current().goToDialog(
        ViewType::BUNDLE_INFO,
        [record = userMonetizationPack,
         button = engine::Ref<BuyButton>(buyButton.get())](engine::GameObject* popup) {
            if (auto* info = popup ? popup->getComponent<BundleInfoController>() : nullptr)
                if (record)
                    info->init(record, button.get());
        });
}

void MarketItemUI::markedViewed() {
    if (MarketItemNewVfxUI* mark = newVfx.get())
        mark->gameObject().setActive(false);
    // Cleared so that a later updateNewVfx, after scrolling or enabling, does not bring the mark
    // back.
    newOfferWhenCreated = false;
    // A tile without a record, such as the sign-up invitation, has nothing to mark or report.
    if (!userMonetizationPack)
        return;
    MonetizationPackManager::markPacksAsViewed({userMonetizationPack});
    if (AnalyticsController* analytics = AnalyticsController::current())
        analytics->sendSeenSpecialOfferDescription(*userMonetizationPack);
}

void MarketItemUI::suggest() {
    if (engine::GameObject* effect = suggestVFX.get())
        effect->setActive(true);
}

bool MarketItemUI::canPurchaseAgain() const {
    BuyButton* button = buyButton.get();
    return button && button->canPurchaseMonetizationPackAgain();
}

void MarketItemUI::createMessagePopup(const std::string& bodyKey, const std::string& titleKey,
                                      std::function<void()> callback) {
    auto& hooks = MarketHooks::current();
    // An earlier popup is removed before the new one shows. Both hooks are optional; without
    // showMessagePopup the callback is dropped uncalled.
    if (hooks.removeMessagePopup)
        hooks.removeMessagePopup();
    if (hooks.showMessagePopup)
        hooks.showMessagePopup(TextManager::getText(bodyKey), TextManager::getText(titleKey),
                               std::move(callback));
}

// ---- kinds

std::string MarketItemPackUI::iconForPacks(int packs) {
    // Tested from the largest limit down, so the first match wins: 80 and more, then 20 to 79,
    // then 4 to 19. The last test excludes its limit, so 3 packs give the empty name.
    if (packs >= kManyPacks)
        return "packs_store_80";
    if (packs >= kSomePacks)
        return "packs_store_20";
    if (packs > kFewPacks)
        return "packs_store_4";
    return {};
}

void MarketItemPackUI::setMonetizationPack(std::shared_ptr<UserMonetizationPack> record) {
    // The base fills the tile with the offer's own icon first; the picture chosen by the number of
    // packs replaces it below.
    MarketItemUI::setMonetizationPack(std::move(record));
    const auto pack = offer();
    if (!pack)
        return;
    const int packs = pack->getAmountForSection();
    const std::string storeIcon = iconForPacks(packs);
    if (storeIcon.empty()) {
        engine::Image* single = iconPackSingle.get();
        const auto packId = pack->getBundleCardsPackId();
        const auto definition = packId ? CardPackManager::getPackDefinition(*packId) : nullptr;
        // Needs both the second picture and a known pack definition; without either, the main icon
        // set by the base stays visible.
        if (single && definition) {
            loadPicture(definition->imagePath, single);
            single->gameObject().setActive(true);
            if (engine::Image* main = icon.get())
                main->gameObject().setActive(false);
        }
    } else {
        setIcon(storeIcon);
    }
    // The base has already set a price, but with the sprite from before the store picture was
    // chosen. Setting it again hands the button the sprite the icon has now.
    setPrice(pack);
    // A reward of card packs alone has no resource, so the label stays hidden as init left it.
    if (const auto resource = pack->getFirstRewardResource())
        if (MarketBonusItemUI* bonus = bonusItem.get())
            bonus->setBonusResource(pack->GetAmountResource(*resource), *resource);
}

void MarketItemPackUI::setPrice(std::shared_ptr<MonetizationPack> pack) {
    // Only the button can receive a different offer here; name, amount and description still come
    // from the record's own offer.
    MarketItemUI::setPrice(MonetizationPackManager::offerForItem(std::move(pack)));
}

void MarketItemPackUI::setAmount(int amount) {
    if (engine::Text* t = amountText.get())
        t->setText("x" + GeneralUtility::formatCost(amount));
}

void MarketItemCurrencyUI::setMonetizationPack(std::shared_ptr<UserMonetizationPack> record) {
    MarketItemUI::setMonetizationPack(std::move(record));
    const auto pack = offer();
    // A bonus of 20 reads "20%", and a bonus of 0 leaves the label hidden.
    if (pack && pack->bonus > 0)
        if (MarketBonusItemUI* bonus = bonusItem.get())
            bonus->setText(formatText("{0}%", pack->bonus));
}

DateTime MarketItemSignUpOfferUI::getDateFinish() {
    const auto user = DataStore::session().GetData<User>();
    // Without a user the installation counts as now, which puts the end three days ahead.
    const DateTime installed = user ? user->installedDate() : DateUtils::localNow();
    const DateTime now = DateUtils::localNow();
    const DateTime first = DateUtils::add(installed, TimeSpan::of(kFirstDays, 0, 0, 0));
    const DateTime late = DateUtils::add(installed, TimeSpan::of(kLateAfterDays, 0, 0, 0));
    // Both comparisons are strict, so exactly 14 days after the install the 3-day end still holds.
    // On day 5 the result lies two days back, on day 15 two days ahead.
    if (DateUtils::subtract(now, first) > TimeSpan{} && DateUtils::subtract(now, late) > TimeSpan{})
        return DateUtils::add(installed, TimeSpan::of(kSecondDays, 0, 0, 0));
    return first;
}

bool MarketItemSignUpOfferUI::hasToShow() {
    const auto user = DataStore::session().GetData<User>();
    return user && user->isGuest();
}

void MarketItemSignUpOfferUI::initSignUp() {
    ItemBundleTimerUI* timer = itemTimerUI.get();
    if (!timer)
        return;
    // There is no record for setTimer to read here, so the date and the same expiry listener are
    // set directly.
    timer->init(getDateFinish());
    timer->addListenerOnEndTimer([self = engine::Ref<MarketItemUI>(this)] {
        if (MarketItemUI* item = self.get())
            item->onExpired();
    });
    // Shown last, with the date and the listener already in place for the first update.
    timer->gameObject().setActive(true);
}

void MarketItemSignUpOfferUI::onClickSignIn() {
    BuyingHooks::current().goToDialog(ViewType::CREATE_ACCOUNT, [](engine::GameObject*) {});
}

}  // namespace qm
