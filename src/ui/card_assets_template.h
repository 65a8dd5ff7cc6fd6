#pragma once
// The art of one card view size: the seven realms' frames and icons, the rarity icons by number
// of stars and the rarity effects by number of stars; and the templates of one size's battle
// views. Sprites are shared values (null until the art has loaded); object templates are
// registered template names (empty for none).
#include <memory>
#include <string>
#include <vector>

#include "core/content/card.h"

namespace qm {

namespace engine {
struct Sprite;
}
struct Rarity;

using SpritePtr = std::shared_ptr<engine::Sprite>;

// The frame and icon of a realm. The names say which sprites the art loader fills in.
struct RealmSpritesTemplate {
    SpritePtr background;
    SpritePtr realmIcon;
    std::string backgroundName;
    std::string realmIconName;
};

// The background and image mask of a small champion view.
struct ChampionSpritesTemplate {
    SpritePtr background;
    SpritePtr mask;
    std::string backgroundName;
    std::string maskName;
};

struct CardAssetsTemplate {
    RealmSpritesTemplate chaosTemplate, lightTemplate, mythTemplate, natureTemplate,
        neutralTemplate, orderTemplate, shadowTemplate;
    // By number of stars, index 0 for none.
    std::vector<SpritePtr> rarityIcons;
    std::vector<std::string> rarityIconNames;
    std::vector<std::string> rarityVFX;

    // The realm of the card's first lore sphere, by its exact name; none for another name, no
    // lore spheres or no card.
    const RealmSpritesTemplate* getSpritesTemplate(const Card* card) const;
    SpritePtr getRarityIcon(CardRarity rarity) const;
    SpritePtr getRarityIcon(int starsAmount) const;
    // A rarity row's stars, but none for the row "SOUL_RARITY" when a card is given.
    SpritePtr getRarityIcon(const Card* card, const Rarity& rarity) const;
    std::string getRarityVFX(CardRarity rarity) const;
    std::string getRarityIconVFX(int starsAmount) const;
    // Always the row's stars.
    std::string getRarityIconVFX(const Card* card, const Rarity& rarity) const;
    SpritePtr getSpellRarityIcon() const;

    // Every realm template, in the realms' alphabetical order.
    std::vector<RealmSpritesTemplate*> realms();
};

// The stars of a rarity: COMMON 1, UNCOMMON 2, RARE 3, EPIC_RARE 4, ULTRA_RARE 0,
// LEGEND_RARE 5, DRAGON_HUNTER_RARITY 4, SOUL_RARITY 2, any other 0.
int getStarsAmount(CardRarity rarity);

// The templates of one size's battle (or champion) views. Only cardTemplate, stats and rarity
// are instantiated; top and description come inside cardTemplate.
struct CardContentTemplate {
    std::string cardTemplate;
    std::string top;
    std::string description;
    std::string stats;
    std::string rarity;
};

}  // namespace qm
