/*
 * Sends purchases as "buy" frames and, once one succeeds, reports it to the session hooks before
 * telling the caller. The shorter buy overloads and the typed methods all end in the full buy,
 * which builds the frame. Campaigns, champions and cosmetics share buyItem, while packs and the
 * username change put together their own success handlers. Those handlers run after the typed
 * method has returned, so they own copies or shared pointers of what they report.
 */
#include "net/requests/in_game_purchase_service.h"

#include "core/content/app_config.h"
#include "core/content/campaign.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/content/monetization_pack.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "net/json_builder.h"
#include "net/requests/backend_request.h"
#include "net/session_hooks.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "InGamePurchaseService";

std::string currencyName(MonetizationType type) {
    return std::string(enumName(type));
}

// The analytics price of an item bought in `currency`: 0, with a warning, when it has none.
double analyticsPrice(const Item& item, MonetizationType currency) {
    // A missing price affects just the reported number; the purchase is still sent.
    if (auto price = InGamePurchaseService::priceIn(item.monetizations, currency))
        return *price;
    Logger::warn(kPrefix, "{0} has no price in {1}: the purchase event says 0", item.idString,
                 currencyName(currency));
    return 0;
}

// A purchase of one item kind: sent with the currency, then on success its analytics event
// before the caller's callback.
void buyItem(std::string_view kind, const Item& item, const std::string& itemType,
             MonetizationType currency, std::function<void()> beforeEvent,
             std::function<void()> then) {
    // Price and name are taken now because item is a plain reference that may be gone when the
    // reply comes. The event therefore reports the price known when the purchase was sent.
    const double price = analyticsPrice(item, currency);
    InGamePurchaseService::buy(
        kind, item.idString, currencyName(currency),
        [itemType, name = item.name, price, currency, beforeEvent = std::move(beforeEvent),
         then = std::move(then)] {
            // The order is fixed: beforeEvent, then the analytics event, then the caller. For a
            // champion this means that observers of the purchase notification run before the other
            // two.
            if (beforeEvent)
                beforeEvent();
            SessionHooks::current().sendIngamePurchase(itemType, name, price,
                                                       currencyName(currency));
            if (then)
                then();
        },
        nullptr);
}

// Adapts a callback that takes a text to one without arguments. The result can be called even when
// notify is empty, which is why buyMonetizationPack calls it without a check.
std::function<void()> withEmptyText(InGamePurchaseService::NotifyTextSuccess notify) {
    return [notify = std::move(notify)] {
        if (notify)
            notify(std::string());
    };
}
}  // namespace

// The loop does not stop at a match, so the last entry in a currency wins: 100 followed by 80 in
// the same currency gives 80. An empty result means there is no entry in that currency, which
// differs from a price of 0.
std::optional<double> InGamePurchaseService::priceIn(
    const std::vector<Monetization>& monetizations, MonetizationType currency) {
    std::optional<double> price;
    for (const auto& entry : monetizations)
        if (entry.type == currency)
            price = entry.price;
    return price;
}

void InGamePurchaseService::buy(std::string_view type, const std::string& id,
                                const std::optional<std::string>& purchaseWith,
                                const std::optional<std::string>& value,
                                NotifySuccess notifySuccess, NotifyError) {
    // Built without a message name because it becomes the nested "purchase" object of the frame
    // below.
    JsonBuilder purchase;
    purchase.addStringField("type", type);
    purchase.addStringField("id", id);
    purchase.addStringField("platform", AppConfig::getPlatform());
    // An absent optional leaves its key out of the object altogether, so the request does not
    // carry an empty currency or value.
    if (purchaseWith)
        purchase.addStringField("purchaseWith", *purchaseWith);
    if (value)
        purchase.addStringField("value", *value);
    JsonBuilder frame("buy");
    frame.addField("purchase", purchase);
    BackendRequest::sendAndThen(frame, std::move(notifySuccess));
}

void InGamePurchaseService::buy(std::string_view type, const std::string& id,
                                NotifySuccess notifySuccess, NotifyError notifyError) {
    // Passing both optionals selects the six-parameter overload, so this call does not come back
    // to itself.
    buy(type, id, std::nullopt, std::nullopt, std::move(notifySuccess), std::move(notifyError));
}

void InGamePurchaseService::buy(std::string_view type, const std::string& id,
                                const std::optional<std::string>& purchaseWith,
                                NotifySuccess notifySuccess, NotifyError notifyError) {
    buy(type, id, purchaseWith, std::nullopt, std::move(notifySuccess), std::move(notifyError));
}

void InGamePurchaseService::buyMonetizationPack(std::shared_ptr<MonetizationPack> pack,
                                                NotifyTextSuccess notifySuccess, NotifyError) {
    // A missing pack ends here without calling notifySuccess; the typed methods below treat their
    // missing objects the same way.
    if (!pack) {
        Logger::error(kPrefix, "buyMonetizationPack without a pack");
        return;
    }
    // These defaults stay in place for a pack without a price, which is still bought and reported.
    double price = 0;
    std::string currency;
    if (pack->monetization) {
        price = pack->monetization->price;
        currency = currencyName(pack->monetization->type);
    } else {
        Logger::warn(kPrefix, "{0} has no price: the purchase event says 0", pack->idString);
    }
    // This overload sends no "purchaseWith": the currency of a pack appears in the analytics event
    // but not in the request.
    buy(MonetizationPack::BUY_TYPE, pack->idString,
        [itemType = std::string(enumName(pack->section)), name = pack->name, price, currency,
         then = withEmptyText(std::move(notifySuccess))] {
            SessionHooks::current().sendIngamePurchase(itemType, name, price, currency);
            then();
        },
        nullptr);
}

void InGamePurchaseService::buyCampaign(std::shared_ptr<Campaign> campaign,
                                        MonetizationType monetizationType,
                                        NotifySuccess notifySuccess, NotifyError) {
    if (!campaign) {
        Logger::error(kPrefix, "buyCampaign without a campaign");
        return;
    }
    // No step is needed before the event, hence the nullptr. The caller's callback already takes
    // no arguments, so it is passed on without withEmptyText.
    buyItem(Campaign::BUY_TYPE, *campaign, "Campaign", monetizationType, nullptr,
            std::move(notifySuccess));
}

void InGamePurchaseService::buyChampion(std::shared_ptr<Champion> champion,
                                        MonetizationType monetizationType,
                                        NotifyTextSuccess notifySuccess, NotifyError) {
    if (!champion) {
        Logger::error(kPrefix, "buyChampion without a champion");
        return;
    }
    // The notification is posted from the success handler, so its observers hear of a champion
    // after the server has confirmed the purchase, not when it is requested.
    buyItem(
        Champion::BUY_TYPE, *champion, "Champion", monetizationType,
        [] { NotificationManager::post(NotificationManager::PURCHASE_CHAMPION_EVENT); },
        withEmptyText(std::move(notifySuccess)));
}

void InGamePurchaseService::buyCosmetic(std::shared_ptr<Cosmetic> cosmetic,
                                        MonetizationType monetizationType,
                                        NotifyTextSuccess notifySuccess, NotifyError) {
    if (!cosmetic) {
        Logger::error(kPrefix, "buyCosmetic without a cosmetic");
        return;
    }
    // The cosmetic's own type is appended after "Cosmetic ", so the events tell the kinds apart
    // while the request uses one buy type for all of them.
    buyItem(Cosmetic::BUY_TYPE, *cosmetic, "Cosmetic " + std::string(enumName(cosmetic->itemType)),
            monetizationType, nullptr, withEmptyText(std::move(notifySuccess)));
}

void InGamePurchaseService::buyChangeUsername(const std::string& newUsername,
                                              std::shared_ptr<AppConfig> config,
                                              NotifySuccess notifySuccess, NotifyError) {
    if (!config) {
        Logger::error(kPrefix, "buyChangeUsername without its configuration");
        return;
    }
    // Stays unset when the configuration has no price, and the request then goes out without
    // "purchaseWith".
    std::optional<std::string> currency;
    if (config->monetization)
        currency = currencyName(config->monetization->type);
    else
        Logger::warn(kPrefix, "{0} has no price: the purchase event says 0", config->idString);
    // The new name travels as "value". The handler shares ownership of the configuration because
    // the hook reads it when the reply arrives, so the event reflects its contents at that moment
    // and not at sending.
    buy(AppConfig::CHANGE_USERNAME, config->idString, currency, newUsername,
        [config, then = std::move(notifySuccess)] {
            SessionHooks::current().buyChangeUsernameInGamePuchase(*config);
            if (then)
                then();
        },
        nullptr);
}

}  // namespace qm
