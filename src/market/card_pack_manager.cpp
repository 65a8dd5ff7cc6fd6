/*
 * Finds card packs in the content list, counts the user's unopened ones and turns a pack's text
 * keys into display strings. Both lookups go through getPacksDefinitions, which logs a failed load
 * and returns null. Some text methods resolve with icon styles, while others take the plain text
 * and pass it through colorDescription or addRealmIcons.
 */
#include "market/card_pack_manager.h"

#include <utility>

#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/text_utils.h"
#include "core/services/utf8.h"
#include "core/text/text_manager.h"
#include "core/user/user_resources.h"

namespace qm {

namespace {

constexpr StyleText kIconStyles = StyleText::Icons | StyleText::IconsNames;

// Empty text counts as hidden too, and testing it first keeps front() off an empty string. "*Soon"
// is hidden, "Soon*" is not.
bool hiddenText(const std::string& text) {
    return text.empty() || text.front() == '*';
}

}  // namespace

std::shared_ptr<CardPackManager::Packs> CardPackManager::getPacksDefinitions() {
    try {
        return JsonTools::getList<CardPackDefinition>(true);
    } catch (const std::exception& e) {
        Logger::error("CardPackManager", "getPacksDefinitions", e);
        return nullptr;
    }
}

std::shared_ptr<CardPackDefinition> CardPackManager::getPackDefinition(std::string_view id) {
    if (const auto packs = getPacksDefinitions())
        for (const auto& pack : *packs)
            if (pack && pack->idString == id)
                return pack;
    return nullptr;
}

std::shared_ptr<CardPackDefinition> CardPackManager::getPackDefinitionByName(
    std::string_view name, bool onlyAvailableOnes) {
    // Availability is part of the match, so an unavailable pack is passed over and a later one of
    // the same name can be found. "gold pack" matches a pack named "Gold Pack"; "Gold Pack" as the
    // argument matches nothing.
    if (const auto packs = getPacksDefinitions())
        for (const auto& pack : *packs)
            if (pack && (!onlyAvailableOnes || pack->isAvailable()) &&
                utf8::toLower(pack->name) == name)
                return pack;
    return nullptr;
}

int CardPackManager::getCountUserPacks(std::string_view id) {
    const auto inventory = DataStore::session().GetData<UserInventory>();
    if (!inventory)
        return 0;
    // find, unlike operator[], does not add an entry of 0 for a pack the user has never had.
    const auto it = inventory->packs.find(id);
    return it == inventory->packs.end() ? 0 : it->second;
}

std::string CardPackManager::packInfo(const CardPackDefinition& pack) {
    return TextManager::getText(pack.packInfoKey, std::span<const std::string>(pack.packInfoParam));
}

std::string CardPackManager::packInfo2(const CardPackDefinition& pack) {
    return TextManager::getText(pack.packInfo2Key);
}

// The same key and parameters as packInfo, but resolved with the icon styles.
std::string CardPackManager::getPackInfo(const CardPackDefinition& pack) {
    return TextManager::getText(pack.packInfoKey, kIconStyles,
                                std::span<const std::string>(pack.packInfoParam));
}

std::string CardPackManager::getDescriptionText(const CardPackDefinition& pack) {
    const auto plain = TextManager::getText(
        pack.getDescriptionKey(), std::span<const std::string>(pack.getDescriptionParam()));
    // The marker is looked for in text resolved without the icon styles, so styling cannot put
    // anything ahead of the "*".
    if (hiddenText(plain))
        return {};
    return TextManager::getText(pack.getDescriptionKey(), kIconStyles,
                                std::span<const std::string>(pack.packInfoParam));
}

std::string CardPackManager::getDistributionText(const CardPackDefinition& pack) {
    if (hiddenText(packInfo2(pack)))
        return {};
    return TextManager::getText(pack.packInfo2Key, kIconStyles,
                                std::span<const std::string>(pack.packInfoParam));
}

std::string CardPackManager::getColoredLongDescription(const CardPackDefinition& pack) {
    return colorDescription(packInfo(pack));
}

std::string CardPackManager::getShortDescription(const CardPackDefinition& pack) {
    return addRealmIcons(TextManager::getText(pack.getDescriptionKey()));
}

std::string CardPackManager::colorDescription(std::string_view text) {
    // The words are replaced in turn, which works because no replacement contains a later word,
    // and "Common" does not match inside "Uncommon", whose c is small. Apply it once: a second
    // pass would wrap the coloured words again.
    static constexpr std::pair<std::string_view, std::string_view> kColours[] = {
        {"Common", "<color=white>Common</color>"},
        {"Uncommon", "<color=#A3B85B>Uncommon</color>"},
        {"Rare", "<color=#5D6EBB>Rare</color>"},
        {"Epic", "<color=#D107DA>Epic</color>"},
        {"Hercules", "<color=#D107DA>Hercules</color>"},
        {"Legendary", "<color=#EE4A04>Legendary</color>"},
    };
    std::string out(text);
    for (const auto& [word, coloured] : kColours)
        out = TextUtils::replaceAll(std::move(out), word, coloured);
    return out;
}

std::string CardPackManager::addRealmIcons(std::string_view text) {
    // The placeholders are in lower case and so match no realm name: "Order and Chaos" becomes
    // "{ord}  Order and {cha}  Chaos".
    static constexpr std::pair<std::string_view, std::string_view> kRealms[] = {
        {"Order", "{ord}  Order"}, {"Chaos", "{cha}  Chaos"},   {"Nature", "{nat}  Nature"},
        {"Myth", "{myt}  Myth"},   {"Light", "{lig}  Light"},   {"Shadow", "{sha}  Shadow"},
    };
    std::string out(text);
    for (const auto& [word, withIcon] : kRealms)
        out = TextUtils::replaceAll(std::move(out), word, withIcon);
    return out;
}

}  // namespace qm
