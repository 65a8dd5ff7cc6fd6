#pragma once
// Base of every ownable or priceable content record.
#include <optional>
#include <string>
#include <vector>

#include "core/content/json_object_base.h"
#include "core/content/monetization.h"

namespace qm {

QM_ENUM(ItemType, ElixirXP = 0, CardPack = 1, Skin = 2, CardBack = 3, Badge = 4, Resource = 5,
        Card = 6, Champion = 7, Campaign = 8)

class Item : public JsonObjectBase {
    QM_RECORD(Item)
  public:
    std::string nameKey;
    ItemType itemType = ItemType::ElixirXP;
    int order = 0;
    std::string imagePath;
    std::optional<Monetization> monetization;
    std::vector<Monetization> monetizations;
    bool buyable = true;
    bool visible = true;

    // The shown name and description in the current language, without arguments.
    std::string nameTranslated() const;
    virtual std::string description() const;
    // How many a user may own; -1 for no limit. Record kinds may override it.
    virtual int MaxOwn() const { return maxOwn; }
    bool isCosmetic() const;
    // `monetizations` followed by `monetization` when set, as a new list.
    std::vector<Monetization> getMonetizations() const;

    const std::vector<std::string>& getDescriptionParam() const { return descriptionParam; }
    const std::string& getDescriptionKey() const { return descriptionKey; }

    template <class V>
    void fields(V& v) {
        v("descriptionParam", descriptionParam);
        v("nameKey", nameKey);
        v("descriptionKey", descriptionKey);
        v("itemType", itemType);
        v("order", order);
        v("imagePath", imagePath);
        v("monetization", monetization);
        v("monetizations", monetizations);
        v("buyable", buyable);
        v("visible", visible);
        v("maxOwn", maxOwn);
        JsonObjectBase::fields(v);
    }

  protected:
    std::vector<std::string> descriptionParam;
    std::string descriptionKey;

  private:
    int maxOwn = -1;
};

}  // namespace qm
