/*
 * Answers questions about a market offer from its raw fields: its translated texts, whether it is
 * on sale at a given time, and what its reward contains. The time checks go through the valid
 * dates, which are converted to client time once and then kept. The reward questions accept an
 * offer without a reward and answer with 0, false or an empty optional. Offers are found by id in
 * the content list, and a reference keeps hold of the offer it found.
 */
#include "core/content/monetization_pack.h"

#include "core/content/client_clock.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"

namespace qm {

QM_RECORD_DEFINE(MonetizationPack)

std::string MonetizationPack::description() const {
    return TextManager::getText(descriptionKey, std::span<const std::string>(descriptionParam));
}

std::string MonetizationPack::descriptionFormat() const {
    // Same key and parameters as description(), but with icons and coloured resource numbers
    // switched on; getDescription() hands out this form.
    return TextManager::getText(descriptionKey, StyleText::Icons | StyleText::ColorResourceNumber,
                                std::span<const std::string>(descriptionParam));
}

std::string MonetizationPack::getDescription() const {
    return descriptionFormat();
}

std::string MonetizationPack::descriptionLong() const {
    return TextManager::getText(descriptionLongKey,
                                std::span<const std::string>(descriptionLongParam));
}

std::string MonetizationPack::nameTranslation() const {
    return TextManager::getText(nameKey);
}

MonetizationType MonetizationPack::getMonetizationType() const {
    // The price is optional, so it has to be tested before its type is read.
    if (!monetization) {
        Logger::error(this, "Monetization pack has id:" + idString + " name:" + name +
                                " monetization field missing");
        return MonetizationType::Emeralds;
    }
    return monetization->type;
}

// Both date accessors come through here, so whichever is called first converts the pair. Changes
// to startDate or endDate after that have no effect on the converted dates.
void MonetizationPack::initDates() const {
    if (datesInitialized)
        return;
    _startDate = ClientClock::clientDate(startDate);
    _endDate = ClientClock::clientDate(endDate);
    datesInitialized = true;
}

DateTime MonetizationPack::validStartDate() const {
    initDates();
    return _startDate;
}

DateTime MonetizationPack::validEndDate() const {
    initDates();
    return _endDate;
}

bool MonetizationPack::hasStartedAt(const DateTime& now) const {
    // The zero test comes first, so an offer without a start limit counts as started without any
    // date being converted.
    return startDate == 0 || ClientClock::isLater(now, validStartDate());
}

bool MonetizationPack::hasEndedAt(const DateTime& now) const {
    return endDate == 0 || ClientClock::isLater(now, validEndDate());
}

// The number that matters depends on the section: card packs for MarketPack, emeralds for
// MarketCurrency. Other sections give 0 even when the reward holds either.
int MonetizationPack::getAmountForSection() const {
    if (!reward)
        return 0;
    switch (section) {
        case Section::MarketPack: {
            const auto pack = reward->getItemRewardOfType(ItemType::CardPack, nullptr);
            return pack ? pack->amount : 0;
        }
        case Section::MarketCurrency:
            return reward->getResource("Emeralds");
        default:
            return 0;
    }
}

int MonetizationPack::GetAmountResource(std::string_view resourceName) const {
    return reward ? reward->getResource(resourceName) : 0;
}

std::optional<std::string> MonetizationPack::getFirstRewardResource() const {
    if (!reward)
        return std::nullopt;
    const auto entry = reward->getItemRewardOfType(ItemType::Resource, nullptr);
    // Both the reward entry and the item behind it can be missing, and each is checked before the
    // name is read.
    const auto item = entry ? entry->getItem() : nullptr;
    if (!item)
        return std::nullopt;
    return item->name;
}

// Counts one particular pack by its idString, unlike getAmountForSection, which asks by item type.
int MonetizationPack::getBundlePackAmount(const Item& packDefinition) const {
    if (!reward)
        return 0;
    const auto entry = reward->getItemReward(packDefinition.idString);
    return entry ? entry->amount : 0;
}

std::optional<std::string> MonetizationPack::getBundleCardsPackId() const {
    if (!reward)
        return std::nullopt;
    // With several card packs in the reward, the first in getItems order decides.
    for (const auto& item : reward->getItems(nullptr))
        if (item && item->itemType == ItemType::CardPack)
            return item->idString;
    return std::nullopt;
}

// Judged by emeralds alone: an offer with 1 emerald qualifies, one with card packs but no emeralds
// does not.
bool MonetizationPack::givesFirstPurchase3CorePacks() const {
    return GetAmountResource("Emeralds") > 0;
}

std::shared_ptr<MonetizationPack> MonetizationPack::getById(std::string_view id) {
    if (auto list = JsonTools::getList<MonetizationPack>(true))
        for (const auto& offer : *list)
            if (offer && offer->idString == id)
                return offer;
    return nullptr;
}

// The shared pointer kept here also keeps the offer alive if the content list lets go of it.
std::shared_ptr<MonetizationPack> MonetizationPackReference::monetizationPack() const {
    if (!_monetizationPack)
        _monetizationPack = MonetizationPack::getById(id);
    return _monetizationPack;
}

QM_RECORD_LIST_DEFINE(MonetizationPack);

}  // namespace qm
