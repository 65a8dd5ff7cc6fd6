/*
 * Looks up a card's art in the tables of one view size. Realm frames are found by the name of the
 * card's first lore sphere, rarity icons and effects by a star count that serves directly as the
 * index. The overloads for a rarity or a rarity row turn it into stars and end in the int
 * overload. A lookup that finds nothing gives null or an empty string, and callers have to allow
 * for that.
 */
#include "ui/card_assets_template.h"

#include "core/content/rarity.h"

namespace qm {

int getStarsAmount(CardRarity rarity) {
    return Card::rarityToStarsAmount(rarity);
}

const RealmSpritesTemplate* CardAssetsTemplate::getSpritesTemplate(const Card* card) const {
    if (!card || card->loreSpheres.empty() || !card->loreSpheres.front())
        return nullptr;
    const auto lore = card->loreSpheres.front()->loreRef();
    if (!lore)
        return nullptr;
    const std::string& name = lore->name;
    // The pointers lead into this object, so a result is valid no longer than the template itself.
    const std::pair<const char*, const RealmSpritesTemplate*> byName[] = {
        {"Chaos", &chaosTemplate},   {"Light", &lightTemplate},     {"Myth", &mythTemplate},
        {"Nature", &natureTemplate}, {"Neutral", &neutralTemplate}, {"Order", &orderTemplate},
        {"Shadow", &shadowTemplate}};
    for (const auto& [realm, art] : byName)
        if (name == realm)
            return art;
    return nullptr;
}

SpritePtr CardAssetsTemplate::getRarityIcon(CardRarity rarity) const {
    return getRarityIcon(getStarsAmount(rarity));
}

SpritePtr CardAssetsTemplate::getRarityIcon(int starsAmount) const {
    // With six icons, 0 to 5 find one, while -1 and 6 give null.
    if (starsAmount < 0 || starsAmount >= static_cast<int>(rarityIcons.size()))
        return nullptr;
    return rarityIcons[starsAmount];
}

SpritePtr CardAssetsTemplate::getRarityIcon(const Card* card, const Rarity& rarity) const {
    return getRarityIcon(card && rarity.rarity == "SOUL_RARITY" ? 0 : rarity.starsAmount);
}

std::string CardAssetsTemplate::getRarityVFX(CardRarity rarity) const {
    return getRarityIconVFX(getStarsAmount(rarity));
}

std::string CardAssetsTemplate::getRarityIconVFX(int starsAmount) const {
    if (starsAmount < 0 || starsAmount >= static_cast<int>(rarityVFX.size()))
        return {};
    return rarityVFX[starsAmount];
}

// The card is ignored: a "SOUL_RARITY" row keeps the effect of its stars even where its icon is
// the one for 0.
std::string CardAssetsTemplate::getRarityIconVFX(const Card*, const Rarity& rarity) const {
    return getRarityIconVFX(rarity.starsAmount);
}

SpritePtr CardAssetsTemplate::getSpellRarityIcon() const {
    return rarityIcons.empty() ? nullptr : rarityIcons.front();
}

std::vector<RealmSpritesTemplate*> CardAssetsTemplate::realms() {
    return {&chaosTemplate,   &lightTemplate, &mythTemplate,  &natureTemplate,
            &neutralTemplate, &orderTemplate, &shadowTemplate};
}

}  // namespace qm
