/*
 * Answers cosmetic queries from two kinds of data: content lists cached for the run, and the
 * session's inventory, which is looked up again on each call. The per-type lists are built from
 * the full list, and the default and market queries walk those. Favourites of different kinds
 * share one list of plain ids, so an entry's type and reference id are found through its cosmetic
 * whenever the list is read or changed. The two setters send their request first, then write the
 * inventory, making one if the session has none.
 */
#include "market/cosmetic_manager.h"

#include <algorithm>
#include <map>

#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/champion.h"
#include "core/content/json_tools.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/services/utf8.h"
#include "core/user/user_resources.h"
#include "net/requests/collection_requests.h"
#include "net/requests/in_game_purchase_service.h"
#include "net/requests/progression_requests.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

struct Caches {
    // Null means not loaded yet, which keeps a loaded but empty list from being loaded again.
    std::shared_ptr<CosmeticManager::Cosmetics> cosmetics;
    std::map<Cosmetic::type, CosmeticManager::Cosmetics> byType;
};

Caches& caches() {
    static Caches c;
    return c;
}

std::shared_ptr<UserInventory> inventory() {
    return DataStore::session().GetData<UserInventory>();
}

// An absent reference id equals another absent one, so all card backs count as one kind, while
// skins match only within the same champion. A cosmetic without a type matches nothing.
bool sameKind(const Cosmetic& c, Cosmetic::type type, const std::optional<std::string>& refId) {
    return c.getCosmeticType() == type && c.refId() == refId;
}

std::string championName(const Cosmetic& skin) {
    const auto champion = skin.getChampion();
    return champion ? champion->nameTranslated() : std::string();
}

}  // namespace

const CosmeticManager::Cosmetics& CosmeticManager::getCosmetics() {
    auto& c = caches();
    if (!c.cosmetics) {
        // The list is stored before loading starts, so a load that throws is logged once and
        // leaves whatever was collected, possibly nothing, as the cached list until reset().
        c.cosmetics = std::make_shared<Cosmetics>();
        try {
            if (const auto list = JsonTools::getList<Cosmetic>(true))
                for (const auto& cosmetic : *list)
                    if (cosmetic && !cosmetic->disable)
                        c.cosmetics->push_back(cosmetic);
        } catch (const std::exception& e) {
            Logger::error("CosmeticManager", "getCosmetics", e);
        }
    }
    return *c.cosmetics;
}

std::shared_ptr<Cosmetic> CosmeticManager::getCosmetic(std::string_view id) {
    if (id.empty())
        return nullptr;
    for (const auto& cosmetic : getCosmetics())
        if (cosmetic->idString == id)
            return cosmetic;
    return nullptr;
}

// The first request for a type filters the full list and stores the result, even an empty one;
// later requests return the stored list.
const CosmeticManager::Cosmetics& CosmeticManager::getCosmeticsByType(Type type) {
    auto& byType = caches().byType;
    if (const auto it = byType.find(type); it != byType.end())
        return it->second;
    Cosmetics list;
    for (const auto& cosmetic : getCosmetics())
        if (cosmetic->getCosmeticType() == type)
            list.push_back(cosmetic);
    if (type == Type::Skin) {
        std::vector<std::pair<std::string, std::shared_ptr<Cosmetic>>> keyed;
        // The name is read before the pointer is moved: std::move is only a cast here, and the
        // move itself happens inside emplace_back, after championName has returned.
        for (auto& skin : list)
            keyed.emplace_back(championName(*skin), std::move(skin));
        // The stable sort keeps content order where the comparison finds no difference, as between
        // two priced skins of one champion. Content order v_frost, a_default, v_default, v_ember,
        // a_gold becomes a_default, a_gold, v_default, v_frost, v_ember.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            if (const int c = cultureCompare(a.first, b.first); c != 0)
                return c < 0;
            return a.second->isDefault() && !b.second->isDefault();
        });
        list.clear();
        for (auto& [name, skin] : keyed)
            list.push_back(std::move(skin));
    }
    // Map nodes do not move when other types are added, so references handed out earlier stay
    // valid until reset().
    return byType.emplace(type, std::move(list)).first->second;
}

// Default and pre-owned cosmetics count as owned even without an inventory; anything else needs
// its id in the inventory's list.
bool CosmeticManager::hasCosmetic(const Cosmetic& cosmetic) {
    if (cosmetic.isDefault() || cosmetic.preown)
        return true;
    const auto inv = inventory();
    return inv && std::find(inv->cosmetics.begin(), inv->cosmetics.end(), cosmetic.idString) !=
                      inv->cosmetics.end();
}

std::vector<std::string>* CosmeticManager::getFavorites() {
    // The inventory's list always exists as a member; a record without the key reads as empty.
    const auto inv = inventory();
    return inv ? &inv->favoriteCosmetics : nullptr;
}

// The first entry of the right kind wins. Ids that no longer resolve, disabled cosmetics included,
// are passed over, and with no match the kind's default is returned, which may be null.
std::shared_ptr<Cosmetic> CosmeticManager::getSelectedFavorite(
    Type type, const std::optional<std::string>& refId) {
    if (const auto* favorites = getFavorites())
        for (const auto& id : *favorites)
            if (const auto cosmetic = getCosmetic(id); cosmetic && sameKind(*cosmetic, type, refId))
                return cosmetic;
    return getDefault(type, refId);
}

std::shared_ptr<Cosmetic> CosmeticManager::getDefault(Type type,
                                                      const std::optional<std::string>& refId) {
    for (const auto& cosmetic : getCosmeticsByType(type))
        if (cosmetic->isDefault() && cosmetic->refId() == refId)
            return cosmetic;
    return nullptr;
}

// Compares with the selected favourite rather than searching the list, so a default look counts as
// the favourite while its kind has no usable entry.
bool CosmeticManager::isFavorite(const Cosmetic& cosmetic) {
    const auto type = cosmetic.getCosmeticType();
    if (!type)
        return false;
    const auto selected = getSelectedFavorite(*type, cosmetic.refId());
    return selected && selected->idString == cosmetic.idString;
}

void CosmeticManager::setFavorite(const Cosmetic& cosmetic) {
    MarkFavoriteCosmeticService::sendMarkAsFavorite(cosmetic.idString);
    const auto type = cosmetic.getCosmeticType();
    auto inv = inventory();
    if (!inv) {
        // Favourites always have a list to live in: the inventory that holds it is made too.
        inv = std::make_shared<UserInventory>();
        DataStore::session().UpdateOrAddData(inv);
    }
    auto& favorites = inv->favoriteCosmetics;
    bool replaced = false;
    // Replaces the first entry of the same kind, the very one getSelectedFavorite would return, so
    // the new choice takes effect at once. Other entries keep their places. An untyped cosmetic
    // skips the search and is appended.
    if (type)
        for (auto& id : favorites)
            if (const auto other = getCosmetic(id);
                other && sameKind(*other, *type, cosmetic.refId())) {
                id = cosmetic.idString;
                replaced = true;
                break;
            }
    if (!replaced)
        favorites.push_back(cosmetic.idString);
    NotificationManager::post(SELECTED_COSMETIC_FAVORITE);
}

// The badge is read from its own inventory field, not from the favourites list, so setFavorite on
// a badge does not change this result.
std::shared_ptr<Cosmetic> CosmeticManager::getSelectedBadge() {
    if (const auto inv = inventory(); inv && !inv->favoriteBadge.empty())
        if (auto badge = getCosmetic(inv->favoriteBadge))
            return badge;
    return getDefault(Type::Badge, std::nullopt);
}

void CosmeticManager::setBadge(const Cosmetic& cosmetic) {
    BadgeService::setFavoriteBadge(cosmetic.idString);
    auto inv = inventory();
    if (!inv) {
        inv = std::make_shared<UserInventory>();
        DataStore::session().UpdateOrAddData(inv);
    }
    inv->favoriteBadge = cosmetic.idString;
}

// Builds a new list on each call because ownership can change between calls; the order is that of
// the type list, and the cosmetics themselves are shared.
CosmeticManager::Cosmetics CosmeticManager::getCosmeticForMarket(Type type) {
    Cosmetics out;
    for (const auto& cosmetic : getCosmeticsByType(type))
        if (cosmetic->isEnablePurchase() && cosmetic->showOnCollection() &&
            !hasCosmetic(*cosmetic) && !cosmetic->getMonetizations().empty())
            out.push_back(cosmetic);
    return out;
}

void CosmeticManager::buyCosmetic(std::shared_ptr<Cosmetic> cosmetic, MonetizationType currency,
                                  std::function<void(const std::string&)> success,
                                  std::function<void(const std::string&)> error) {
    // With no cosmetic, neither callback runs; the caller gets only the log entry.
    if (!cosmetic) {
        Logger::error("CosmeticManager", "buyCosmetic");
        return;
    }
    InGamePurchaseService::buyCosmetic(std::move(cosmetic), currency, std::move(success),
                                       std::move(error));
}

// Gives null when the side is absent or its skin id is empty or unknown; there is no fall back to
// the champion's default skin.
std::shared_ptr<Cosmetic> CosmeticManager::getChampionSkin(const GameInstance& game,
                                                           bool isPlayer) {
    const GameUser* side = game.GetGameUser(isPlayer);
    return side ? getCosmetic(side->skinId) : nullptr;
}

std::string CosmeticManager::spriteName(const Cosmetic& cosmetic, SizeImage size) {
    if (cosmetic.getCosmeticType() == Type::Skin) {
        // A default skin has no art of its own and borrows the champion's card image; if the
        // champion or its image is missing, the name is empty.
        if (!cosmetic.isDefault())
            return utf8::toLower(skinSpriteName(cosmetic));
        const auto champion = cosmetic.getChampion();
        const auto image = champion ? champion->image() : std::nullopt;
        return image ? cardSpriteName(*image) : std::string();
    }
    return cosmetic.image + "_" + std::string(enumName(size));
}

void CosmeticManager::setCosmeticSprite(const Cosmetic* cosmetic, engine::Image* image,
                                        SizeImage size) {
    if (!cosmetic)
        return;
    if (auto& setSprite = UiHooks::current().setSprite)
        setSprite(spriteName(*cosmetic, size), image, {}, true);
}

// Looks up with no reference id, which suits kinds that have one favourite overall, such as card
// backs; a skin tied to a champion would not match.
void CosmeticManager::setFavoriteSprite(Type type, engine::Image* image, SizeImage size) {
    const auto favorite = getSelectedFavorite(type, std::nullopt);
    setCosmeticSprite(favorite.get(), image, size);
}

// Ends the life of the lists, so references from getCosmetics and getCosmeticsByType must not be
// used after it.
void CosmeticManager::reset() {
    caches() = {};
}

}  // namespace qm
