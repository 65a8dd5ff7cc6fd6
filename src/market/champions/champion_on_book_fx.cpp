/*
 * Switches the effect object and walks the child tree to put one material on its images; enabling
 * and disabling share the walk and differ in the material.
 */
#include "market/champions/champion_on_book_fx.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"

namespace qm {

void ChampionOnBookFX::enableFX() {
    if (auto* fx = _fx.get())
        fx->setActive(true);
    applyAllFX(gameObject());
}

// Images get the shared normal material, not the one they wore before enabling, so an image with
// its own material must be excluded to keep it.
void ChampionOnBookFX::disableFX() {
    if (auto* fx = _fx.get())
        fx->setActive(false);
    unApplyAllFX(gameObject());
}

bool ChampionOnBookFX::excluded(const engine::GameObject& g) const {
    for (const auto& e : _exclude)
        if (e.get() == &g)
            return true;
    return false;
}

void ChampionOnBookFX::apply(engine::GameObject& g, const std::shared_ptr<engine::Material>& material) {
    // Checked before the image and its children, so listing a parent is enough.
    if (excluded(g))
        return;
    if (auto* image = g.getComponent<engine::Image>())
        image->setMaterial(material);
    for (auto* child : g.children())
        if (child)
            apply(*child, material);
}

}  // namespace qm
