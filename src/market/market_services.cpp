/*
 * Connects the market's managers to the service slots and hook tables that other parts of the
 * program ask. install() sets small stateless adapters as services and overwrites single hooks
 * with lambdas that forward to the managers; uninstall() clears the services and puts the former
 * hooks back. The former hooks wait in function-local statics, filled only while they hold
 * nothing, so a repeated install() does not save the market's own lambdas as the former ones. The
 * popup and badge hooks choose at each call: with a view manager they act on the screen, without
 * one they pass the call to the saved hook.
 */
#include "market/market_services.h"

#include <utility>

#include "collection/collection_hooks.h"
#include "core/content/card_services.h"
#include "core/content/json_tools.h"
#include "core/content/meta_services.h"
#include "core/user/user_services.h"
#include "market/card_pack_manager.h"
#include "market/champions/champion_templates.h"
#include "market/champions/champion_view_hooks.h"
#include "market/champions_manager.h"
#include "market/cosmetic_manager.h"
#include "market/items_manager.h"
#include "engine/ui/text.h"
#include "market/buying/gui_monetization_controller.h"
#include "market/buying/purchase_popup_templates.h"
#include "market/market_hooks.h"
#include "engine/engine.h"
#include "shell/factory_popups.h"
#include "shell/menus/button_notification.h"
#include "shell/loading_icon_controller.h"
#include "shell/menu_manager.h"
#include "shell/view_hooks.h"
#include "engine/game_object.h"
#include "market/monetization_pack_manager.h"
#include "shell/menus/menu_hooks.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Shows an offer through the narrower OfferTerms interface. It shares ownership, so the offer
// lives at least as long as its terms. The offer must not be null, as the getters read it
// unchecked; getMonetizationPack() tests it before making one.
class OfferTermsOf final : public OfferTerms {
  public:
    explicit OfferTermsOf(std::shared_ptr<MonetizationPack> offer) : offer_(std::move(offer)) {}
    int maxPurchases() const override { return offer_->maxPurchases; }
    // A plain pointer into the offer, null when it has no reward. A caller has to keep the terms,
    // or the offer, alive while using it.
    const Reward* reward() const override { return offer_->reward.get(); }
    bool hasMonetization() const override { return offer_->monetization.has_value(); }

  private:
    std::shared_ptr<MonetizationPack> offer_;
};

class MarketItemCatalogue final : public ItemCatalogue {
  public:
    std::shared_ptr<Item> getItem(std::string_view id) const override {
        return ItemsManager::getItem(id);
    }
    std::shared_ptr<Item> getItemByName(std::string_view name, ItemType type) const override {
        return ItemsManager::getItemByName(name, type);
    }
    std::shared_ptr<Item> getPackDefinition(std::string_view id) const override {
        return CardPackManager::getPackDefinition(id);
    }
    std::shared_ptr<Item> getCosmetic(std::string_view id) const override {
        return CosmeticManager::getCosmetic(id);
    }
    std::shared_ptr<Item> getSelectedFavorite(CosmeticKind kind,
                                              std::string_view championId) const override {
        // An empty id means that no champion is given: "" becomes nullopt, while "ch_1" becomes an
        // optional holding "ch_1".
        const auto ref = championId.empty() ? std::nullopt
                                            : std::optional<std::string>(std::string(championId));
        // The cast goes by number, so CosmeticKind and Cosmetic::type must give each kind the same
        // value. Reordering one of them alone would pick favourites of the wrong kind without a
        // compile error.
        return CosmeticManager::getSelectedFavorite(static_cast<Cosmetic::type>(kind), ref);
    }
    std::shared_ptr<const OfferTerms> getMonetizationPack(std::string_view id) const override {
        // offerOf() takes a user's record, so a temporary one carrying just the id stands in for
        // it. An id without an offer gives null and not empty terms.
        UserMonetizationPack record;
        record.monetizationPackId = std::string(id);
        auto offer = MonetizationPackManager::offerOf(record);
        return offer ? std::make_shared<OfferTermsOf>(std::move(offer)) : nullptr;
    }
};

class MarketCosmetics final : public CosmeticOwnershipService {
  public:
    bool hasCosmetic(const Cosmetic& cosmetic) const override {
        return CosmeticManager::hasCosmetic(cosmetic);
    }
};

class MarketOffers final : public OfferCatalogueService {
  public:
    std::shared_ptr<MonetizationPack> getMonetizationPack(std::string_view id) const override {
        return MonetizationPackManager::getMonetizationPack(id);
    }
};

class MarketChampions final : public ChampionService {
  public:
    std::shared_ptr<UserChampion> getUserChampion(std::string_view id) const override {
        return ChampionsManager::getUserChampion(id);
    }
};

// An empty function means that nothing is saved. install() fills it only in that state and
// uninstall() empties it again.
std::function<std::shared_ptr<Cosmetic>(const std::string&)>& previousCosmeticLookup() {
    static std::function<std::shared_ptr<Cosmetic>(const std::string&)> previous;
    return previous;
}

// The menus' special-offer question, as it stood before the market answered it.
std::function<bool()>& previousSpecialOffer() {
    static std::function<bool()> previous;
    return previous;
}

decltype(ShellViewHooks::attachHeaderCounter)& previousHeaderCounter() {
    static decltype(ShellViewHooks::attachHeaderCounter) previous;
    return previous;
}

// The collection's champion questions, as they stood before the market answered them.
struct PreviousCollectionHooks {
    // One flag for the whole group, so the hooks are saved and given back together, whether or not
    // one of them was empty.
    bool saved = false;
    decltype(CollectionHooks::getChampionAcensionCards) heroCardChampion;
    decltype(CollectionHooks::getTutorialChampion) tutorialChampion;
};

// The loading popup of purchases and elixir use, the shell's LOADING_ICON popup.
struct PreviousLoadingHooks {
    bool saved = false;
    decltype(MarketHooks::createLoadingPopup) create;
    decltype(MarketHooks::removeLoadingPopup) remove;
    decltype(MarketHooks::isLoadingPopupOpen) isOpen;
    decltype(MarketHooks::setLoadingPopupText) setText;
    decltype(MarketHooks::showMessagePopupWait) messageWait;
    decltype(MarketHooks::updateMarketBadge) badge;
};

PreviousLoadingHooks& previousLoadingHooks() {
    static PreviousLoadingHooks previous;
    return previous;
}

// The controller of the loading popup now open. Null without a view manager, without such a popup,
// or when the popup lacks the controller, so callers need a single test.
LoadingIconController* openLoadingPopup() {
    MenuManager* manager = MenuManager::Instance();
    engine::GameObject* popup = manager ? manager->getPopup(ViewType::LOADING_ICON) : nullptr;
    return popup ? popup->getComponent<LoadingIconController>() : nullptr;
}

void installLoadingPopup() {
    auto& market = MarketHooks::current();
    auto& previous = previousLoadingHooks();
    // Saved on the first install only. On a second one the table already holds the lambdas below;
    // saving those would make each call itself without end when there is no view manager.
    if (!previous.saved)
        previous = {true,
                    market.createLoadingPopup,
                    market.removeLoadingPopup,
                    market.isLoadingPopupOpen,
                    market.setLoadingPopupText,
                    market.showMessagePopupWait,
                    market.updateMarketBadge};
    // Without the view manager (a tool, a test) the recording defaults go on.
    market.createLoadingPopup = [](const std::string& text) {
        // Asked at each call and not once at install, so the hooks may be installed before the
        // view manager exists and move to the real popups once it does.
        if (!MenuManager::Instance())
            return previousLoadingHooks().create(text);
        // A popup already open gets the new text instead of a second popup on top of it. One
        // without a text field stays as it is.
        if (LoadingIconController* open = openLoadingPopup()) {
            if (open->TitleText)
                open->TitleText->setText(text);
            return;
        }
        FactoryPopups::CreateLoadingPopup(text);
    };
    market.removeLoadingPopup = [] {
        if (!MenuManager::Instance())
            return previousLoadingHooks().remove();
        FactoryPopups::hideTopmostLoading();
    };
    market.isLoadingPopupOpen = [] {
        if (!MenuManager::Instance())
            return previousLoadingHooks().isOpen();
        return openLoadingPopup() != nullptr;
    };
    market.setLoadingPopupText = [](const std::string& text) {
        if (!MenuManager::Instance())
            return previousLoadingHooks().setText(text);
        LoadingIconController* open = openLoadingPopup();
        // False tells the caller that no text was changed, either because no loading popup is open
        // or because it has no text field.
        if (!open || !open->TitleText)
            return false;
        open->TitleText->setText(text);
        return true;
    };
    market.showMessagePopupWait = [](const std::string& body, const std::string& title) {
        if (!MenuManager::Instance())
            return previousLoadingHooks().messageWait(body, title);
        FactoryPopups::CreateMessagePopupWait(body, title, {});
    };
    // The header's market button works its notice out from the offers it reads.
    market.updateMarketBadge = [](const std::string& state) {
        // The state string goes to the saved hook alone; with a view manager each badge found is
        // asked to check for itself. When none is found, nothing happens.
        if (!MenuManager::Instance())
            return previousLoadingHooks().badge(state);
        for (ButtonShopNotification* badge :
             engine::Engine::current().findObjectsOfType<ButtonShopNotification>())
            badge->checkShowNotification();
    };
}

void uninstallLoadingPopup() {
    auto& previous = previousLoadingHooks();
    // Without a matching install the saved hooks are empty, and moving them back would wipe the
    // working ones.
    if (!previous.saved)
        return;
    auto& market = MarketHooks::current();
    market.createLoadingPopup = std::move(previous.create);
    market.removeLoadingPopup = std::move(previous.remove);
    market.isLoadingPopupOpen = std::move(previous.isOpen);
    market.setLoadingPopupText = std::move(previous.setText);
    market.showMessagePopupWait = std::move(previous.messageWait);
    market.updateMarketBadge = std::move(previous.badge);
    // Clears the flag along with the moved-from functions, so the next install saves the hooks it
    // finds then.
    previous = {};
}

PreviousCollectionHooks& previousCollectionHooks() {
    static PreviousCollectionHooks previous;
    return previous;
}

}  // namespace

void MarketServices::install() {
    registerPurchasePopupTemplates();
    registerChampionTemplates();
    UserServices::setItems(std::make_shared<MarketItemCatalogue>());
    MetaServices::setCosmetics(std::make_shared<MarketCosmetics>());
    MetaServices::setOffers(std::make_shared<MarketOffers>());
    CardServices::setChampions(std::make_shared<MarketChampions>());
    // A reference into the hook table, so the assignment below replaces the hook itself. The old
    // value therefore has to be copied out first.
    auto& lookup = UiHooks::current().getCosmetic;
    if (!previousCosmeticLookup())
        previousCosmeticLookup() = lookup;
    lookup = [](const std::string& id) { return CosmeticManager::getCosmetic(id); };
    auto& collection = CollectionHooks::current();
    if (auto& previous = previousCollectionHooks(); !previous.saved)
        previous = {true, collection.getChampionAcensionCards, collection.getTutorialChampion};
    collection.getChampionAcensionCards = [](const Card& card) {
        return ChampionsManager::getChampionAcensionCards(card);
    };
    collection.getTutorialChampion = [] { return ChampionsManager::getTutorialChampion(); };
    installChampionViewHooks();
    installLoadingPopup();
    auto& menus = MenuHooks::current();
    if (!previousSpecialOffer())
        previousSpecialOffer() = menus.hasNewSpecialOffer;
    // Replaces the menus' answer outright: unlike the popup hooks, it does not fall back to the
    // saved function.
    menus.hasNewSpecialOffer = [] { return MonetizationPackManager::hasNewSpecialOfferPacks(); };
    auto& header = ShellViewHooks::current().attachHeaderCounter;
    if (!previousHeaderCounter())
        previousHeaderCounter() = header;
    header = [](engine::GameObject& item, engine::Text* text,
           const std::string& resource) -> HeaderCounter* {
        // The resource name decides whether the market supplies a counter. For a name without a
        // monetization type it returns null and leaves the item untouched, with no component
        // added.
        const auto type = GUIMonetizationController::typeOfResource(resource);
        if (!type)
            return nullptr;
        // Reuses the component when the item already has one, so attaching again changes its type
        // and text instead of adding a second counter.
        auto* counter = item.getOrAddComponent<GUIMonetizationController>();
        counter->monetizationType = *type;
        counter->textFieldReference = text;
        // Comes after both fields are set, so the text is right at once and does not wait for a
        // later change of the amount.
        counter->updateText();
        return counter;
    };
}

// Each saved hook is tested first, so a call without an install before it, or a second call in a
// row, leaves the hooks alone. The four services are set to null in either case.
void MarketServices::uninstall() {
    // The exchange gives the former hook back and empties the slot in one step. If the slot stayed
    // filled, the next install would keep this old hook and ignore one set in the meantime.
    if (auto& previous = previousHeaderCounter())
        ShellViewHooks::current().attachHeaderCounter = std::exchange(previous, nullptr);
    UserServices::setItems(nullptr);
    MetaServices::setCosmetics(nullptr);
    MetaServices::setOffers(nullptr);
    CardServices::setChampions(nullptr);
    if (auto& previous = previousCosmeticLookup())
        UiHooks::current().getCosmetic = std::exchange(previous, nullptr);
    if (auto& previous = previousCollectionHooks(); previous.saved) {
        auto& collection = CollectionHooks::current();
        collection.getChampionAcensionCards = std::move(previous.heroCardChampion);
        collection.getTutorialChampion = std::move(previous.tutorialChampion);
        // Resets the flag too; otherwise a second uninstall would move empty functions over the
        // restored hooks.
        previous = {};
    }
    uninstallChampionViewHooks();
    uninstallLoadingPopup();
    if (auto& previous = previousSpecialOffer())
        MenuHooks::current().hasNewSpecialOffer = std::exchange(previous, nullptr);
}

}  // namespace qm
