#pragma once
// Sprite effects of interface images: a grey-scale look and a sepia tint laid over what the
// graphic on the same object draws. They change no mesh and no colour of the graphic: the
// renderer draws the effect over the graphic's own pixels (strength x alpha of its colour), and
// the tree dump names each enabled effect ("fx=sepia(0.5,0.4)"). A disabled effect draws nothing.
// A material with a "_Sepia" or "_Grey" strength draws the same wash.
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace qm::engine {

class GameObject;
class Material;

class SpriteEffect : public Component {
  public:
    enum class Kind { Greyscale, SepiaTint };

    SpriteEffect() = default;
    explicit SpriteEffect(Kind k) : kind(k) {}
    SpriteEffect(const SpriteEffect&) = default;

    Kind kind = Kind::SepiaTint;
    float alpha = 1.f;
    float strength = 1.f;

    // The colour the renderer lays over the graphic: the effect's hue with alpha x strength.
    Color overlay() const { return washOf(kind, alpha, strength); }
    static Color washOf(Kind kind, float alpha, float strength);
    // The look a material asks for: its "_Sepia" or "_Grey" strength as an overlay; none for a
    // material without either.
    static std::optional<Color> materialOverlay(const Material& material);
    // " fx=NAME(alpha,strength)" for every enabled effect of the object, "" without one.
    static std::string describe(const GameObject& object);
};

}  // namespace qm::engine
