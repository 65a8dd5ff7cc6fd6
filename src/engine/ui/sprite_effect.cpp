#include "engine/ui/sprite_effect.h"

#include "engine/game_object.h"
#include "engine/ui/color.h"
#include "engine/ui/tree_dump.h"

namespace qm::engine {

Color SpriteEffect::overlay() const {
    const float a = alpha * strength;
    return kind == Kind::Greyscale ? Color{0.5f, 0.5f, 0.5f, a} : Color{0.44f, 0.26f, 0.08f, a};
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
