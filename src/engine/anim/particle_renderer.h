#pragma once
// Draws the particle system of its object: its sorting layer and order place the particles
// among the canvases, and collect() gives a renderer the living particles in world space.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace qm::engine::anim {

class ParticleSystem;
}  // namespace qm::engine::anim
namespace qm::engine {
class Material;
}
namespace qm::engine::anim {

struct ParticleVertex {
    Vector3 position{};  // world
    float size = 1.f;    // world units: the particle's size times the object's x scale
    Color color = Color::white();
};

class ParticleRenderer : public Component {
  public:
    ParticleRenderer() = default;
    // A copy shares the material until it asks for its own.
    ParticleRenderer(const ParticleRenderer& o);

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Shared with the template; its "_TintColor" multiplies the particles' colour.
    std::shared_ptr<Material> material;

    // The renderer's own material instance, made from the shared one at first use.
    Material& ownMaterial();

    // The particle system of the same object, or null.
    ParticleSystem* system() const;
    // Appends one vertex per living particle, oldest first; returns how many. Nothing while
    // the renderer is disabled or inactive.
    std::size_t collect(std::vector<ParticleVertex>& out) const;

  private:
    bool ownsMaterial_ = false;
};

}  // namespace qm::engine::anim
