#pragma once
// Everything bought with the game's own currencies goes out as one backend request, "buy", whose
// "purchase" object holds "type" (the kind word), "id", "platform", then "purchaseWith" and
// "value" only when given. The server checks prices and resources; new balances arrive with the
// status pushes, so a success only sends the purchase's analytics event and then calls the
// caller back. A refusal or a time-out goes to the global error handling and its popups: no
// callback runs, and `notifyError` never does. A record without a price in the chosen currency
// is still sent; its analytics event carries the price 0 and a warning is logged. Main thread
// only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/content/monetization.h"
#include "net/message_handler.h"

namespace qm {

class AppConfig;
class Campaign;
class Champion;
class Cosmetic;
class MonetizationPack;

class InGamePurchaseService : public WebsocketServiceBase {
  public:
    static constexpr std::string_view SEASON_PASS = "SEASON_PASS";

    using NotifySuccess = std::function<void()>;
    using NotifyTextSuccess = std::function<void(const std::string&)>;
    using NotifyError = std::function<void(const std::string&)>;

    static void buy(std::string_view type, const std::string& id,
                    const std::optional<std::string>& purchaseWith,
                    const std::optional<std::string>& value, NotifySuccess notifySuccess,
                    NotifyError notifyError);
    static void buy(std::string_view type, const std::string& id, NotifySuccess notifySuccess,
                    NotifyError notifyError);
    static void buy(std::string_view type, const std::string& id,
                    const std::optional<std::string>& purchaseWith, NotifySuccess notifySuccess,
                    NotifyError notifyError);

    static void buyMonetizationPack(std::shared_ptr<MonetizationPack> monetizationPack,
                                    NotifyTextSuccess notifySuccess, NotifyError notifyError);
    static void buyCampaign(std::shared_ptr<Campaign> campaign, MonetizationType monetizationType,
                            NotifySuccess notifySuccess, NotifyError notifyError);
    static void buyChampion(std::shared_ptr<Champion> champion, MonetizationType monetizationType,
                            NotifyTextSuccess notifySuccess, NotifyError notifyError);
    static void buyCosmetic(std::shared_ptr<Cosmetic> cosmetic, MonetizationType monetizationType,
                            NotifyTextSuccess notifySuccess, NotifyError notifyError);
    static void buyChangeUsername(const std::string& newUsername,
                                  std::shared_ptr<AppConfig> usernamePurchaseConfig,
                                  NotifySuccess notifySuccess, NotifyError notifyError);

    // The price of the last entry in `currency`; none when the list has no such entry.
    static std::optional<double> priceIn(const std::vector<Monetization>& monetizations,
                                         MonetizationType currency);
};

}  // namespace qm
