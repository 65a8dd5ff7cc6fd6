/*
 * Computes the translucent wash laid over a graphic, from an effect component or from a material's
 * float properties, and writes enabled effects as text for the tree dump.
 */
#include "engine/ui/sprite_effect.h"

#include "engine/game_object.h"
#include "engine/ui/color.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tree_dump.h"

namespace qm::engine {

Color SpriteEffect::washOf(Kind kind, float alpha, float strength) {
    const float a = alpha * strength;
    return kind == Kind::Greyscale ? Color{0.5f, 0.5f, 0.5f, a} : Color{0.44f, 0.26f, 0.08f, a};
}

std::optional<Color> SpriteEffect::materialOverlay(const Material& material) {
    // Presence decides, not the value: a strength of 0 still yields a wash, with alpha 0. A
    // material holding both properties gets sepia.
    if (material.hasFloat("_Sepia"))
        return washOf(Kind::SepiaTint, 1.f, material.getFloat("_Sepia"));
    if (material.hasFloat("_Grey"))
        return washOf(Kind::Greyscale, 1.f, material.getFloat("_Grey"));
    return std::nullopt;
}

std::string SpriteEffect::describe(const GameObject& object) {
    std::string out;
    for (const SpriteEffect* e : object.getComponents<SpriteEffect>())
        if (e->enabled())
            out += std::string(" fx=") + (e->kind == Kind::Greyscale ? "grey" : "sepia") + "(" +
                   TreeDump::number(e->alpha) + "," + TreeDump::number(e->strength) + ")";
    return out;
}

}  // namespace qm::engine
