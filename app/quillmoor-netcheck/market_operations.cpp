// The market managers' operations of the request mode: an offer bought through the purchase
// flow, seen marks, the favourite cosmetic and the badge, each reporting what it left in the
// session.
#include <stdexcept>
#include <string>

#include "core/services/data_store.h"
#include "core/services/text_utils.h"
#include "core/user/user_resources.h"
#include "market/cosmetic_manager.h"
#include "market/monetization_pack_manager.h"
#include "request_runner.h"

namespace qm {
namespace {

using Arguments = RequestArguments;
using Outcome = std::shared_ptr<RequestOutcome>;

// Never returns null: an unknown id throws, so the callers can dereference the result at once.
std::shared_ptr<Cosmetic> cosmeticOf(const Arguments& arguments) {
    auto cosmetic = CosmeticManager::getCosmetic(arguments.text("cosmeticId"));
    if (!cosmetic)
        throw std::invalid_argument("no cosmetic " + arguments.text("cosmeticId"));
    return cosmetic;
}

// "purchased N" of the user's record of the offer, "no record" without one.
std::string recordOf(const std::string& offerId) {
    const auto record = MonetizationPackManager::getUserMonetizationPack(offerId);
    return record ? "purchased " + std::to_string(record->purchased) : std::string("no record");
}

}  // namespace

// Two kinds of failure are kept apart: an id that names nothing throws invalid_argument, while a
// refusal, an error or a cancellation of a purchase is reported as its outcome.
void addMarketOperations(RequestOperations& operations) {
    operations.add("MonetizationPackManager.purchase", [](const Arguments& a, Outcome o) {
        const std::string id = a.text("offerId");
        auto offer = MonetizationPackManager::getMonetizationPack(id);
        if (!offer)
            throw std::invalid_argument("no offer " + id);
        // Reported without starting the purchase flow.
        if (!offer->monetization) {
            o->report("refused: the offer has no price");
            return;
        }
        // Each callback holds its own share of the outcome, which therefore lives on if the flow
        // ends after this handler has returned. The record is read inside the success callback, so
        // the line shows its state at that time and not before the purchase.
        MonetizationPackManager::purchase(
            offer,
            [o, id](const std::string& purchaseId) {
                o->report("success '" + purchaseId + "'; " + recordOf(id));
            },
            [o](const std::string& key) { o->report("error " + key); },
            [o] { o->report("cancelled"); });
    });
    operations.add("MonetizationPackManager.markPacksAsViewed", [](const Arguments& a, Outcome o) {
        // All records are looked up before any is marked: with one unknown id among several, the
        // throw leaves the others unmarked too.
        MonetizationPackManager::Records records;
        for (const auto& id : a.texts("offerIds")) {
            auto record = MonetizationPackManager::getUserMonetizationPack(id);
            if (!record)
                throw std::invalid_argument("no record of offer " + id);
            records.push_back(std::move(record));
        }
        MonetizationPackManager::markPacksAsViewed(records);
        // Read straight after the call, without waiting for a reply.
        o->report("sent; new special offers " +
                  std::string(MonetizationPackManager::hasNewSpecialOfferPacks() ? "yes" : "no"));
    });
    operations.add("CosmeticManager.setFavorite", [](const Arguments& a, Outcome o) {
        CosmeticManager::setFavorite(*cosmeticOf(a));
        // The whole list is read back from the manager, not just the cosmetic that was passed.
        o->report("sent; favourites [" + TextUtils::concat(CosmeticManager::getFavorites(), false) +
                  "]");
    });
    operations.add("CosmeticManager.setBadge", [](const Arguments& a, Outcome o) {
        CosmeticManager::setBadge(*cosmeticOf(a));
        // Asked of the manager again, so the report shows what is selected now, or "none" when
        // there is no badge.
        const auto badge = CosmeticManager::getSelectedBadge();
        o->report("sent; badge " + (badge ? badge->idString : std::string("none")));
    });
}

}  // namespace qm
