#pragma once
// The market's offers: the content's MonetizationPack list (disabled offers do not exist here)
// and the user's offer records in the session (UserMonetizationPack), which decide what the
// market shows. Lookups by section, id and currency; the cleaning of the user's records; seen
// marks; affordability; purchases in the game's own currencies; the tutorial's offer rules.
//
// The record lookups first clean the session's own list, in place: a record whose offer is
// unknown or disabled is dropped for good (until the server sends a new list). Nothing else is
// stored but the one PurchaseInternal, made on the first purchase. An offer without a price can
// be neither afforded nor bought. Main thread only; a caller walking the session's list must not
// call a record lookup meanwhile.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/monetization_pack.h"
#include "core/user/user_resources.h"

namespace qm {

class Purchase;

class MonetizationPackManager {
  public:
    using Section = MonetizationPack::Section;
    using Offers = std::vector<std::shared_ptr<MonetizationPack>>;
    using Records = std::vector<std::shared_ptr<UserMonetizationPack>>;
    static constexpr std::string_view TUTORIAL_REPLACED_OFFER = "5d0a4e3112c28fdfd1b71af2";
    static constexpr std::string_view FIRST_EMERALD_PURCHASE_REWARD =
        "FIRST_EMERALD_PURCHASE_REWARD";

    static Offers getMonetizationPacks();
    static Offers getMonetizationPacks(Section section);
    static Offers getMonetizationPacks(MonetizationType currency);
    static std::shared_ptr<MonetizationPack> getMonetizationPack(std::string_view id);
    // The offer a record names, from the whole content list (disabled ones too).
    static std::shared_ptr<MonetizationPack> offerOf(const UserMonetizationPack& record);

    // The session's cleaned list itself; null without one.
    static std::shared_ptr<Records> getUserMonetizationPack();
    static Records getUserMonetizationPack(Section section);
    static std::shared_ptr<UserMonetizationPack> getUserMonetizationPack(std::string_view id);
    static Records getUserMonetizationPack(MonetizationType currency);
    // A record that can be bought again: below the offer's maxPurchases, or no limit.
    static bool canPurchaseAgain(const UserMonetizationPack& record);

    static bool hasNewSpecialOfferPacks();
    // An expirable record that can still be bought.
    static bool hasTimedOffer();
    // One "MarkMonetizationPackSeen" naming every record's offer, then viewed set on each at
    // once; nothing for an empty list.
    static void markPacksAsViewed(const Records& records);

    static bool canPurchase(const MonetizationPack& offer);
    static bool canPurchase(const Monetization& price);
    static void purchase(std::shared_ptr<MonetizationPack> offer,
                         std::function<void(const std::string&)> success,
                         std::function<void(const std::string&)> error,
                         std::function<void()> cancel);
    static void purchaseInternal(std::shared_ptr<MonetizationPack> offer,
                                 std::function<void(const std::string&)> success,
                                 std::function<void(const std::string&)> error,
                                 std::function<void()> cancel);
    // Offers priced in Dollars: through the platform store, then the ordinary "buy".
    static void purchaseStore(std::shared_ptr<MonetizationPack> offer,
                              std::function<void(const std::string&)> success,
                              std::function<void(const std::string&)> error,
                              std::function<void()> cancel);
    static Purchase* purchaseObject();
    static Purchase* storePurchaseObject();

    static bool hasGot3FreeCorePacksWithEmeralds();
    static bool shouldReplaceWithTutorialPack(const MonetizationPack& offer);
    static std::shared_ptr<MonetizationPack> getMonetizationPackTutorial();
    // The offer an item's buy button binds to: the tutorial offer while the tutorial is at its
    // BuyPack checkpoint and the item's offer is the replaced one (its own offer when the content
    // has no tutorial offer).
    static std::shared_ptr<MonetizationPack> offerForItem(std::shared_ptr<MonetizationPack> offer);
    static void purchaseChampion(std::string_view, std::string_view) {}

    // "new", "timer" or "none", as the header's market notice shows it.
    static std::string badgeState();

    // For tests: the purchase objects dropped.
    static void reset();
};

}  // namespace qm
