#pragma once
// Cosmetics (card backs, champion skins, badges), the simplest item records, and references to a
// cosmetic or a card pack by id.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/content/card_reference.h"
#include "core/content/item.h"

namespace qm {

class Champion;

class Cosmetic : public Item {
    QM_RECORD(Cosmetic)
public:
    static constexpr std::string_view BUY_TYPE = "COSMETIC";
    // The cosmetic kinds; their numbers differ from those of the item types of the same names.
    QM_NESTED_ENUM(type, CardBack = 0, Skin = 1, Badge = 2)

    std::string unlockTextKey;
    std::string image;  // empty for the default skin of a champion
    std::shared_ptr<CardReference> champion;  // skins: the champion the skin belongs to
    bool disable = false;
    bool preown = false;
    std::shared_ptr<JsonObjectBase> bundleOffer;  // only its idString is used
    std::shared_ptr<JsonObjectBase> gloryPath;    // only its idString is used

    Cosmetic() = default;
    // The default skin of a champion: no image of its own.
    Cosmetic(std::string id, std::shared_ptr<CardReference> championReference);

    std::string unlockText() const;
    std::optional<std::string> refId() const;
    std::shared_ptr<Champion> getChampion() const;
    bool isDefault() const;
    bool defaultFavoriteFlag() const { return defaultFavorite; }
    void setDefaultFavorite(bool value) { defaultFavorite = value; }

    // The cosmetic kind of the item type of the same name; any other item type throws
    // std::invalid_argument.
    static type convertItemTypeToCosmetic(ItemType itemType);
    // The kind of this cosmetic; nullopt (with an error line) when its item type is no cosmetic kind.
    std::optional<type> getCosmeticType() const;
    bool isCosmeticType(type kind) const;

    bool hasCompleteOffer() const;
    bool isEnablePurchase() const;
    bool showOnCollection() const;

    template <class V>
    void fields(V& v) {
        v("unlockTextKey", unlockTextKey);
        v("image", image);
        v("defaultFavorite", defaultFavorite);
        v("champion", champion);
        v("disable", disable);
        v("preown", preown);
        v("bundleOffer", bundleOffer);
        v("gloryPath", gloryPath);
        Item::fields(v);
    }

private:
    bool defaultFavorite = false;
};

class Badge : public Cosmetic {
    QM_RECORD(Badge)
public:
    template <class V>
    void fields(V& v) {
        Cosmetic::fields(v);
    }
};

class Consumable : public Item {
    QM_RECORD(Consumable)
public:
    int amount = 0;

    template <class V>
    void fields(V& v) {
        v("amount", amount);
        Item::fields(v);
    }
};

// A currency or other counted resource; its name is the one rewards and prices use.
class Resource : public Item {
    QM_RECORD(Resource)
public:
    template <class V>
    void fields(V& v) {
        Item::fields(v);
    }
};

class CosmeticReference {
public:
    std::string id;

    CosmeticReference() = default;
    explicit CosmeticReference(std::string cosmeticId) : id(std::move(cosmeticId)) {}

    const std::string& refId() const { return id; }
    void setRefId(std::string value) { id = std::move(value); }
    // The cosmetic with `id` from the cosmetic catalogue, looked up on first use and cached.
    std::shared_ptr<Cosmetic> cosmetic() const;

    template <class V>
    void fields(V& v) {
        v("id", id);
        v.ignored("_cosmetic");
        v.property("refId", [this] { return id; }, [this](std::string s) { setRefId(std::move(s)); });
    }

private:
    mutable std::shared_ptr<Cosmetic> _cosmetic;
};

struct CardPackReference {
    std::string id;
    std::string name;

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("name", name);
    }
};

}  // namespace qm
