/*
 * Turns the living particles of the object's ParticleSystem into world-space vertices, tinted by
 * the material. collect() only reads; the one change of state is ownMaterial(), which swaps the
 * shared material for a private copy.
 */
#include "engine/anim/particle_renderer.h"

#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/ui/sprite.h"

namespace qm::engine::anim {

ParticleSystem* ParticleRenderer::system() const {
    return getComponent<ParticleSystem>();
}

// ownsMaterial_ is left out on purpose of the sharing: it stays false here, so the copy's first
// ownMaterial() clones instead of editing the source's material.
ParticleRenderer::ParticleRenderer(const ParticleRenderer& o)
    : Component(o), sortingLayerName(o.sortingLayerName), sortingOrder(o.sortingOrder),
      material(o.material) {}

Material& ParticleRenderer::ownMaterial() {
    if (!material || !ownsMaterial_) {
        material = std::make_shared<Material>(material ? *material : Material("Particles"));
        ownsMaterial_ = true;
    }
    return *material;
}

std::size_t ParticleRenderer::collect(std::vector<ParticleVertex>& out) const {
    const ParticleSystem* ps = system();
    if (!ps || !isActiveAndEnabled())
        return 0;
    // Only the x scale counts, so an unevenly scaled object still gets particles with a single
    // size.
    const float scale = transform().lossyScale().x;
    const Color tint = material && material->hasColor("_TintColor")
                           ? material->getColor("_TintColor")
                           : Color::white();
    for (const Particle& p : ps->particles()) {
        const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b,
                      p.color.a * tint.a};
        out.push_back({ps->worldPosition(p), p.size * scale, c});
    }
    return ps->particleCount();
}

}  // namespace qm::engine::anim
