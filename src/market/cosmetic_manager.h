#pragma once
// Every question about cosmetics (card backs, champion skins, badges): which exist, which the
// user owns, which is the favourite per type (and per champion for skins), which the market can
// still sell, and which sprite shows one; and the three cosmetic requests (global favourite,
// profile badge, buy). Main thread only.
//
// Two caches live for the whole run and are never refreshed: the enabled cosmetic list (loaded on
// first use, disabled records dropped) and the per-type lists (filled one type at a time; skins
// grouped by champion name in the language of the first request, each group led by its default
// look). Ownership and favourites are read from the session's inventory on every call;
// setFavorite and setBadge change it at once, without waiting for the server.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/cosmetic.h"
#include "core/content/monetization.h"

namespace qm {

namespace engine {
class Image;
}
class GameInstance;

class CosmeticManager {
  public:
    using Type = Cosmetic::type;
    using Cosmetics = std::vector<std::shared_ptr<Cosmetic>>;
    QM_NESTED_ENUM(SizeImage, icon = 0, small = 1, big = 2, medium = 3)
    static constexpr std::string_view SELECTED_COSMETIC_FAVORITE = "SELECTED_COSMETIC_FAVORITE";

    static const Cosmetics& getCosmetics();
    // Null for an empty id or an unknown one.
    static std::shared_ptr<Cosmetic> getCosmetic(std::string_view id);
    // The same list object on every call for a type.
    static const Cosmetics& getCosmeticsByType(Type type);
    static bool hasCosmetic(const Cosmetic& cosmetic);
    // The inventory's list, created and stored when missing; null without an inventory.
    static std::vector<std::string>* getFavorites();
    static std::shared_ptr<Cosmetic> getSelectedFavorite(Type type,
                                                         const std::optional<std::string>& refId);
    static std::shared_ptr<Cosmetic> getDefault(Type type, const std::optional<std::string>& refId);
    static bool isFavorite(const Cosmetic& cosmetic);
    static void setFavorite(const Cosmetic& cosmetic);
    static std::shared_ptr<Cosmetic> getSelectedBadge();
    static void setBadge(const Cosmetic& cosmetic);
    static Cosmetics getCosmeticForMarket(Type type);
    static void filterLockedCosmetics(Cosmetics&) {}
    static void buyCosmetic(std::shared_ptr<Cosmetic> cosmetic, MonetizationType currency,
                            std::function<void(const std::string&)> success,
                            std::function<void(const std::string&)> error);
    static std::shared_ptr<Cosmetic> getChampionSkin(const GameInstance& game, bool isPlayer);

    // The sprite a cosmetic shows at a size: a skin is its champion's card art (size unused),
    // any other "{image}_{size}".
    static std::string spriteName(const Cosmetic& cosmetic, SizeImage size);
    static void setCosmeticSprite(const Cosmetic* cosmetic, engine::Image* image, SizeImage size);
    static void setFavoriteSprite(Type type, engine::Image* image, SizeImage size);

    // For tests: both caches dropped.
    static void reset();
};

}  // namespace qm
