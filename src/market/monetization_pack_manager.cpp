/*
 * Decides what the market may show, sell and mark as new. It joins two sources by offer id: the
 * content's offer list and the session's list of the user's records. Filtered offer queries go
 * through enabledOffers and filtered record queries through cleanedRecords, which first prunes the
 * session's list; the badge and tutorial decisions build on those two. A purchase picks its route
 * by the type of the price, and both routes end in startPurchase, which keeps one object per route
 * until reset.
 */
#include "market/monetization_pack_manager.h"

#include <algorithm>

#include "core/content/json_tools.h"
#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "market/market_hooks.h"
#include "market/purchase.h"
#include "net/requests/collection_requests.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Returned by reference so that startPurchase can fill the slot and reset can empty it. The slot
// stays null until the first internal purchase.
std::unique_ptr<Purchase>& internalPurchase() {
    static std::unique_ptr<Purchase> purchase;
    return purchase;
}

std::unique_ptr<Purchase>& storePurchase() {
    static std::unique_ptr<Purchase> purchase;
    return purchase;
}

// The variant's one object is made and initialised on first use, then reused.
template <class Variant>
void startPurchase(std::unique_ptr<Purchase>& object, std::shared_ptr<MonetizationPack> offer,
                   Purchase::Success success, Purchase::Error error, Purchase::Cancel cancel) {
    if (!object) {
        object = std::make_unique<Variant>();
        object->init();
    }
    Purchase::createLoadingPopup("");
    object->purchase(std::move(offer), std::move(success), std::move(error), std::move(cancel));
}

// A list that fails to load is logged and becomes null, so offer queries then find nothing instead
// of throwing.
std::shared_ptr<JsonList<MonetizationPack>> contentOffers() {
    try {
        return JsonTools::getList<MonetizationPack>(true);
    } catch (const std::exception& e) {
        Logger::error("MonetizationPackManager", "getMonetizationPacks", e);
        return nullptr;
    }
}

// Keeps the content's order, which matters to callers that take the first match. `keep` is asked
// last, so it never sees a null or disabled offer.
template <class Keep>
MonetizationPackManager::Offers enabledOffers(Keep keep) {
    MonetizationPackManager::Offers out;
    if (const auto list = contentOffers())
        for (const auto& offer : *list)
            if (offer && !offer->disable && keep(*offer))
                out.push_back(offer);
    return out;
}

// The result is a new vector that shares the record objects, so setting `viewed` through it
// changes the session's record. The cleaning has already erased null records, hence the unchecked
// dereference. A session without a list gives an empty result.
template <class Keep>
MonetizationPackManager::Records cleanedRecords(Keep keep) {
    MonetizationPackManager::Records out;
    if (const auto records = MonetizationPackManager::getUserMonetizationPack())
        for (const auto& record : *records)
            if (const auto offer = MonetizationPackManager::offerOf(*record); offer && keep(*offer))
                out.push_back(record);
    return out;
}

}  // namespace

MonetizationPackManager::Offers MonetizationPackManager::getMonetizationPacks() {
    return enabledOffers([](const MonetizationPack&) { return true; });
}

MonetizationPackManager::Offers MonetizationPackManager::getMonetizationPacks(Section section) {
    return enabledOffers([section](const MonetizationPack& o) { return o.section == section; });
}

MonetizationPackManager::Offers MonetizationPackManager::getMonetizationPacks(
    MonetizationType currency) {
    return enabledOffers(
        [currency](const MonetizationPack& o) { return o.getMonetizationType() == currency; });
}

// Treats a disabled offer as unknown, unlike offerOf. If two enabled offers share an id, the first
// in the content wins.
std::shared_ptr<MonetizationPack> MonetizationPackManager::getMonetizationPack(
    std::string_view id) {
    if (const auto list = contentOffers())
        for (const auto& offer : *list)
            if (offer && !offer->disable && offer->idString == id)
                return offer;
    return nullptr;
}

std::shared_ptr<MonetizationPack> MonetizationPackManager::offerOf(
    const UserMonetizationPack& record) {
    if (const auto list = contentOffers())
        for (const auto& offer : *list)
            if (offer && offer->idString == record.monetizationPackId)
                return offer;
    return nullptr;
}

std::shared_ptr<MonetizationPackManager::Records>
MonetizationPackManager::getUserMonetizationPack() {
    auto records = DataStore::session().GetData<JsonList<UserMonetizationPack>>();
    if (!records)
        return nullptr;
    // Records for an enabled, a disabled and an unknown offer shrink to the first one alone. The
    // erasing moves later elements forward, so iterators into the list become invalid.
    std::erase_if(*records, [](const std::shared_ptr<UserMonetizationPack>& record) {
        if (!record)
            return true;
        const auto offer = offerOf(*record);
        return !offer || offer->disable;
    });
    return records;
}

MonetizationPackManager::Records MonetizationPackManager::getUserMonetizationPack(
    Section section) {
    return cleanedRecords([section](const MonetizationPack& o) { return o.section == section; });
}

std::shared_ptr<UserMonetizationPack> MonetizationPackManager::getUserMonetizationPack(
    std::string_view id) {
    // The lambda holds a view of the caller's string, which is enough because it runs only within
    // this call. When several records name the offer, the first is returned.
    const auto records = cleanedRecords([id](const MonetizationPack& o) { return o.idString == id; });
    return records.empty() ? nullptr : records.front();
}

MonetizationPackManager::Records MonetizationPackManager::getUserMonetizationPack(
    MonetizationType currency) {
    return cleanedRecords(
        [currency](const MonetizationPack& o) { return o.getMonetizationType() == currency; });
}

// A maximum of zero or less means no limit, and so does an offer that cannot be found. With
// maxPurchases 3, two purchases give true and three give false.
bool MonetizationPackManager::canPurchaseAgain(const UserMonetizationPack& record) {
    const auto offer = offerOf(record);
    const int max = offer ? offer->maxPurchases : 0;
    return max <= 0 || record.purchased < max;
}

bool MonetizationPackManager::hasNewSpecialOfferPacks() {
    return std::ranges::any_of(getUserMonetizationPack(Section::MarketOffer),
                               [](const auto& record) { return !record->viewed; });
}

// Unlike the new mark, this covers every section. An offer bought up to its limit no longer
// counts, even if it still has an expiry.
bool MonetizationPackManager::hasTimedOffer() {
    return std::ranges::any_of(
        cleanedRecords([](const MonetizationPack&) { return true; }),
        [](const auto& record) { return record->isExpirable() && canPurchaseAgain(*record); });
}

void MonetizationPackManager::markPacksAsViewed(const Records& records) {
    if (records.empty())
        return;
    std::vector<std::shared_ptr<MonetizationPack>> offers;
    // The whole batch is gathered first so that one message carries it. offerOf reads only the
    // content, so `records` may be the session's own list here.
    for (const auto& record : records) {
        if (!record)
            continue;
        auto offer = offerOf(*record);
        if (!offer) {
            // The seen mark still names the record's id, as the server keys records by it.
            offer = std::make_shared<MonetizationPack>();
            offer->idString = record->monetizationPackId;
        }
        offers.push_back(std::move(offer));
    }
    MarkMonetizationPacksSeenService::sendMarkAsSeen(offers);
    // Does not wait for a reply, so the badge worked out below already counts these records as
    // seen.
    for (const auto& record : records)
        if (record)
            record->viewed = true;
    // Comes after both loops because badgeState cleans the session's list, which may be `records`
    // itself.
    if (auto& badge = MarketHooks::current().updateMarketBadge)
        badge(badgeState());
}

bool MonetizationPackManager::canPurchase(const MonetizationPack& offer) {
    if (!offer.monetization)
        return false;
    return canPurchase(*offer.monetization);
}

bool MonetizationPackManager::canPurchase(const Monetization& price) {
    if (price.type == MonetizationType::Dollars)
        return true;  // paid through the store, not from the user's resources
    // A type that maps to no resource gives an empty name and counts as not affordable.
    const std::string resource = Monetization::mTypeToResource(price.type);
    if (resource.empty())
        return false;
    const auto resources = DataStore::session().GetData<UserResources>();
    // Without resources in the session the count is 0, so only a price of 0 or less passes. A
    // price of 500 passes with 500 in hand and fails with 499.
    const int count = resources ? resources->getResourceCount(resource) : 0;
    return price.price <= count;
}

void MonetizationPackManager::purchase(std::shared_ptr<MonetizationPack> offer,
                                       std::function<void(const std::string&)> success,
                                       std::function<void(const std::string&)> error,
                                       std::function<void()> cancel) {
    // Without a price there is no route to choose: the call is logged and ends here, and none of
    // the three callbacks runs.
    if (!offer || !offer->monetization) {
        Logger::error("MonetizationPackManager", "purchase: an offer without a price ({0})",
                      offer ? offer->idString : std::string("none"));
        return;
    }
    // The type has to be read before `offer` is moved into either route, since the move leaves the
    // pointer empty.
    if (offer->monetization->type == MonetizationType::Dollars) {
        purchaseStore(std::move(offer), std::move(success), std::move(error), std::move(cancel));
        return;
    }
    purchaseInternal(std::move(offer), std::move(success), std::move(error), std::move(cancel));
}

void MonetizationPackManager::purchaseStore(std::shared_ptr<MonetizationPack> offer,
                                            std::function<void(const std::string&)> success,
                                            std::function<void(const std::string&)> error,
                                            std::function<void()> cancel) {
    startPurchase<PurchaseStore>(storePurchase(), std::move(offer), std::move(success),
                                 std::move(error), std::move(cancel));
}

// The caller borrows this pointer: it is null before the first store purchase and must not be used
// after reset.
Purchase* MonetizationPackManager::storePurchaseObject() {
    return storePurchase().get();
}

void MonetizationPackManager::purchaseInternal(std::shared_ptr<MonetizationPack> offer,
                                               std::function<void(const std::string&)> success,
                                               std::function<void(const std::string&)> error,
                                               std::function<void()> cancel) {
    startPurchase<PurchaseInternal>(internalPurchase(), std::move(offer), std::move(success),
                                    std::move(error), std::move(cancel));
}

Purchase* MonetizationPackManager::purchaseObject() {
    return internalPurchase().get();
}

// Rests on one stored progression entry, not on a count of packs or purchases.
bool MonetizationPackManager::hasGot3FreeCorePacksWithEmeralds() {
    return UserProgression::hasProgression(FIRST_EMERALD_PURCHASE_REWARD);
}

bool MonetizationPackManager::shouldReplaceWithTutorialPack(const MonetizationPack& offer) {
    return offer.idString == TUTORIAL_REPLACED_OFFER;
}

// Takes the first enabled ftuePack offer in content order, so reordering the content can change
// the tutorial's offer. Null when there is none.
std::shared_ptr<MonetizationPack> MonetizationPackManager::getMonetizationPackTutorial() {
    const auto offers = enabledOffers([](const MonetizationPack& o) { return o.ftuePack; });
    return offers.empty() ? nullptr : offers.front();
}

// Each failed condition falls back to the offer passed in, including an unset hook, so the result
// is null only when the argument is.
std::shared_ptr<MonetizationPack> MonetizationPackManager::offerForItem(
    std::shared_ptr<MonetizationPack> offer) {
    if (!offer || !shouldReplaceWithTutorialPack(*offer))
        return offer;
    const auto& atBuyPack = MarketHooks::current().tutorialAtBuyPack;
    if (!atBuyPack || !atBuyPack())
        return offer;
    auto tutorial = getMonetizationPackTutorial();
    return tutorial ? tutorial : offer;
}

// The order of the checks is the priority: a timed offer hides the new mark even when unviewed
// offers exist. An unset hint hook adds nothing; it does not count as an unseen hint.
std::string MonetizationPackManager::badgeState() {
    if (hasTimedOffer())
        return "timer";
    const auto& viewed = UiHooks::current().isHintAlreadyViewed;
    if (hasNewSpecialOfferPacks() || (viewed && !viewed(kTutorialHintMarket)))
        return "new";
    return "none";
}

// Pointers handed out by purchaseObject and storePurchaseObject become invalid here. The next
// purchase on each route makes and initialises a new object.
void MonetizationPackManager::reset() {
    internalPurchase().reset();
    storePurchase().reset();
}

}  // namespace qm
