/*
 * Looks up the rarity row that matches a card, shows its icon and creates its effect. The effect
 * instance is kept in rarityVFX, which setup replaces and the hide and show methods switch on and
 * off.
 */
#include "ui/card_rarity_refs.h"

#include "core/content/json_tools.h"
#include "core/content/rarity.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "ui/card_assets_template.h"

namespace qm {

void CardRarityRefs::setup(const Card* card, const CardAssetsTemplate* assets,
                           const RealmSpritesTemplate*, bool isSizeChange) {
    engine::Image* image = icon.get();
    if (!image || isSizeChange)
        return;
    // The old effect goes before the card is checked, so a set-up without a card still clears it
    // while the icon stays.
    if (engine::GameObject* old = rarityVFX.get())
        engine::Object::destroy(old);
    rarityVFX = nullptr;
    if (!card || !assets)
        return;
    std::shared_ptr<JsonList<Rarity>> rows;
    try {
        rows = JsonTools::getList<Rarity>(true);
    } catch (const std::exception& e) {
        // Content is outside input: a list that cannot be read leaves the template's icon.
        Logger::error(*this, "The rarity list could not be read", e);
    }
    if (!rows)
        return;
    std::shared_ptr<Rarity> row;
    // Null rows are skipped and the first match wins; without a match the icon keeps its sprite.
    for (const auto& r : *rows)
        if (r && r->rarity == card->rarity) {
            row = r;
            break;
        }
    if (row) {
        image->setSprite(assets->getRarityIcon(card, *row));
        const std::string effect = assets->getRarityIconVFX(card, *row);
        auto& engine = engine::Engine::current();
        if (!effect.empty() && engine.hasTemplate(effect))
            rarityVFX = engine.instantiate(
                effect, rarityContainerVFX.get() ? rarityContainerVFX.get() : &gameObject());
    }
    // An image without a sprite would draw as a plain box, so it is made fully transparent.
    if (!image->sprite())
        image->setColor(engine::withAlpha(image->color(), 0.f));
}

// The instance is only deactivated, so showRarityVFX can bring the same one back.
void CardRarityRefs::hideRarityVFX() {
    if (engine::GameObject* vfx = rarityVFX.get())
        vfx->setActive(false);
}

void CardRarityRefs::showRarityVFX() {
    if (engine::GameObject* vfx = rarityVFX.get())
        vfx->setActive(true);
}

}  // namespace qm
