#pragma once
// Draws the particle system of its object: its sorting layer and order place the particles
// among the canvases, and collect() gives a renderer the living particles in world space.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace qm::engine::anim {

class ParticleSystem;

struct ParticleVertex {
    Vector3 position{};  // world
    float size = 1.f;    // world units: the particle's size times the object's x scale
    Color color = Color::white();
};

class ParticleRenderer : public Component {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The particle system of the same object, or null.
    ParticleSystem* system() const;
    // Appends one vertex per living particle, oldest first; returns how many. Nothing while
    // the renderer is disabled or inactive.
    std::size_t collect(std::vector<ParticleVertex>& out) const;
};

}  // namespace qm::engine::anim
