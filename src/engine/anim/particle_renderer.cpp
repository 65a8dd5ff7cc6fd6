#include "engine/anim/particle_renderer.h"

#include "engine/anim/particle_system.h"
#include "engine/game_object.h"

namespace qm::engine::anim {

ParticleSystem* ParticleRenderer::system() const {
    return getComponent<ParticleSystem>();
}

std::size_t ParticleRenderer::collect(std::vector<ParticleVertex>& out) const {
    const ParticleSystem* ps = system();
    if (!ps || !isActiveAndEnabled())
        return 0;
    const float scale = transform().lossyScale().x;
    for (const Particle& p : ps->particles())
        out.push_back({ps->worldPosition(p), p.size * scale, p.color});
    return ps->particleCount();
}

}  // namespace qm::engine::anim
