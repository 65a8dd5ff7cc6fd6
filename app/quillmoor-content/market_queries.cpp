/*
 * Answers a market query by asking the market managers and appending plain text to the result.
 * runMarketQuery installs the market services, picks a helper by the first word, and passes back
 * whether the words made sense. The helpers check their words before writing, so a false return
 * leaves the result untouched. Some managers keep shared static state, such as the sort mode and
 * the user level, which the helpers set before asking and put to a fixed state afterwards.
 */
#include "market_queries.h"

#include <algorithm>
#include <charconv>

#include "core/content/champion.h"
#include "core/services/general_utility.h"
#include "core/user/user.h"
#include "market/card_pack_manager.h"
#include "market/champions_manager.h"
#include "market/cosmetic_manager.h"
#include "market/market_services.h"
#include "market/monetization_pack_manager.h"

namespace qm::tools {

namespace {

// Exit code for a query that was understood but whose subject does not exist, as opposed to a
// usage error, which is reported by returning false.
constexpr int EXIT_PROBLEM = 1;

const char* yesNo(bool value) {
    return value ? "yes" : "no";
}

// Joins the formatted cost and the name of the currency type; an offer without monetization gives
// "no price" instead of an empty column.
std::string price(const std::optional<Monetization>& monetization) {
    if (!monetization)
        return "no price";
    return GeneralUtility::formatCost(monetization->price) + " " +
           std::string(enumName(monetization->type));
}

bool champions(const std::vector<std::string>& words, ContentToolResult& result) {
    // words[0] is the query's own name, so the optional sort order makes two words at most.
    if (words.size() > 2)
        return false;
    const std::string mode = words.size() == 2 ? words[1] : "Name";
    if (mode != "Name" && mode != "Ascension")
        return false;
    // The order is a setting of the manager, not an argument of sortChampions, so it must be set
    // before the list is sorted below.
    ChampionsManager::setSortMode(mode == "Name" ? ChampionsManager::orderBy::Name
                                                 : ChampionsManager::orderBy::Ascension);
    for (const auto& champion :
         ChampionsManager::sortChampions(ChampionsManager::getListedChampions())) {
        // Empty for a champion the user does not own; the level, xp and ready columns are then
        // replaced by "unowned".
        const auto owned = ChampionsManager::getUserChampion(champion->idString);
        result.out += champion->idString + " " + champion->nameTranslated();
        if (owned)
            result.out += " owned level " + std::to_string(owned->level) + " xp " +
                          std::to_string(owned->xp) + " ready " +
                          yesNo(ChampionsManager::isReadyToLevelUp(owned->level, owned->xp));
        else
            result.out += " unowned";
        result.out += " portrait " + ChampionsManager::portraitSpriteName(champion->name, nullptr) +
                      "\n";
    }
    // The sort mode chosen above would otherwise outlast this query in the manager.
    ChampionsManager::reset();
    return true;
}

bool cosmetics(const std::vector<std::string>& words, ContentToolResult& result) {
    if (words.size() != 2)
        return false;
    const auto parsed = enumFromName<Cosmetic::type>(words[1]);
    if (!parsed)
        return false;
    const Cosmetic::type type = *parsed;
    // Fetched once before the loop. A cosmetic of the type that is missing from this list is still
    // printed, with "market no".
    const auto forSale = CosmeticManager::getCosmeticForMarket(type);
    for (const auto& cosmetic : CosmeticManager::getCosmeticsByType(type)) {
        const bool sold = std::find(forSale.begin(), forSale.end(), cosmetic) != forSale.end();
        result.out += cosmetic->idString + (cosmetic->refId() ? " " + *cosmetic->refId() : "") +
                      " owned " + yesNo(CosmeticManager::hasCosmetic(*cosmetic)) + " favourite " +
                      yesNo(CosmeticManager::isFavorite(*cosmetic)) + " market " + yesNo(sold) +
                      " sprite " +
                      CosmeticManager::spriteName(*cosmetic, CosmeticManager::SizeImage::icon) +
                      "\n";
    }
    // The extra line appears just for the Badge type, and just when a badge is selected.
    if (type == Cosmetic::type::Badge)
        if (const auto badge = CosmeticManager::getSelectedBadge())
            result.out += "badge " + badge->idString + "\n";
    return true;
}

bool pack(const std::vector<std::string>& words, ContentToolResult& result) {
    int level = 0;
    if (words.size() != 3)
        return false;
    const auto& text = words[2];
    if (std::from_chars(text.data(), text.data() + text.size(), level).ec != std::errc{})
        return false;
    // An unknown pack still returns true, because the query itself was well formed: the failure
    // travels through err and the exit code, and the caller prints no usage.
    const auto definition = CardPackManager::getPackDefinition(words[1]);
    if (!definition) {
        result.err += "no card pack " + words[1] + "\n";
        result.exitCode = EXIT_PROBLEM;
        return true;
    }
    // The level is a static of User, so it has to be in place before the availability, rules and
    // texts below are asked for.
    User::currentUserLevel = level;
    result.out += "available " + std::string(yesNo(definition->isAvailable())) + "\n";
    result.out += "cards " + std::to_string(definition->amountOfCards) + "\n";
    result.out += "owned " + std::to_string(CardPackManager::getCountUserPacks(words[1])) + "\n";
    for (const auto& rule : definition->sortAndFilterDistributionRules())
        result.out += "row " + std::string(enumName(rule->getRarity())) + " " +
                      std::to_string(rule->quantity) + " " + rule->description + "\n";
    result.out += "info " + CardPackManager::getColoredLongDescription(*definition) + "\n";
    result.out += "description " + CardPackManager::getShortDescription(*definition) + "\n";
    result.out += "distribution " + CardPackManager::getDistributionText(*definition) + "\n";
    // Ends the use of the requested level, so that later code in the process does not go on with
    // it.
    User::currentUserLevel = 1;
    return true;
}

bool offers(const std::vector<std::string>& words, ContentToolResult& result) {
    if (words.size() != 2)
        return false;
    const auto section = enumFromName<MonetizationPack::Section>(words[1]);
    if (!section)
        return false;
    // The sort below is stable, so offers of equal order keep the manager's sequence: orders 2, 1,
    // 2 come out as 1, then the first 2, then the second 2.
    auto records = MonetizationPackManager::getUserMonetizationPack(*section);
    // As a market tab lists them: by the offer's order, only what can be bought again.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return MonetizationPackManager::offerOf(*a)->order <
               MonetizationPackManager::offerOf(*b)->order;
    });
    for (const auto& record : records) {
        // Records that cannot be bought again are dropped after sorting, so they leave no gap or
        // marker in the output.
        if (!MonetizationPackManager::canPurchaseAgain(*record))
            continue;
        const auto offer = MonetizationPackManager::offerOf(*record);
        result.out += offer->idString + " " + price(offer->monetization) + " purchased " +
                      std::to_string(record->purchased) + " max " +
                      std::to_string(offer->maxPurchases) + " viewed " + yesNo(record->viewed) +
                      " affordable " + yesNo(MonetizationPackManager::canPurchase(*offer)) +
                      (record->isExpirable() ? " expires " + std::to_string(record->expiresOn)
                                             : std::string()) +
                      "\n";
    }
    // Written once whatever the section, even when no record was listed.
    result.out += "new special offers " +
                  std::string(yesNo(MonetizationPackManager::hasNewSpecialOfferPacks())) + "\n";
    return true;
}

}  // namespace

bool runMarketQuery(const std::vector<std::string>& words, ContentToolResult& result) {
    if (words.empty())
        return false;
    MarketServices::install();
    // Reset on both sides of the dispatch, so that the query does not start from earlier cosmetic
    // state and does not leave its own behind.
    CosmeticManager::reset();
    // Stays false for an unknown first word, which the caller answers with the usage.
    bool known = false;
    if (words[0] == "champions")
        known = champions(words, result);
    else if (words[0] == "cosmetics")
        known = cosmetics(words, result);
    else if (words[0] == "pack")
        known = pack(words, result);
    else if (words[0] == "offers")
        known = offers(words, result);
    CosmeticManager::reset();
    return known;
}

}  // namespace qm::tools
