/*
 * Swaps the forge's placeholder particle systems for instantiated templates and leaves them
 * inactive. The work rests on one index shared by kNames and fields(), so both lists must keep the
 * same order. Until start() has run, the fields still refer to whatever they were given before,
 * and hideAllSelectedParticles() acts on that.
 */
#include "market/effects/forge_upgrade_particles_reference.h"

#include <string>

#include "core/services/logger.h"
#include "engine/anim/particle_system.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace qm {

std::array<ForgeUpgradeParticlesReference::Field*, 12> ForgeUpgradeParticlesReference::fields() {
    return {&orderLightningParticle,  &lightLightningParticle, &mythLightningParticle,
            &natureLightningParticle, &chaosLightningParticle, &shadowLightningParticle,
            &orderSelectedParticle,   &lightSelectedParticle,  &mythSelectedParticle,
            &natureSelectedParticle,  &chaosSelectedParticle,  &shadowSelectedParticle};
}

void ForgeUpgradeParticlesReference::start() {
    auto& engine = engine::Engine::current();
    const auto all = fields();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string name = "ForgeParticles/" + std::string(kNames[i]);
        if (!engine.hasTemplate(name)) {
            Logger::error("ForgeUpgradeParticlesReference", "No built-in resource {0}", name);
            continue;
        }
        engine::GameObject* made = engine.instantiate(name, &gameObject());
        if (!made)
            continue;
        Field& field = *all[i];
        // The placeholder is touched only once the new object exists, and its position and scale
        // are read before it is destroyed. An empty field just skips the copying.
        if (auto* placeholder = field.get()) {
            made->transform().setLocalPosition(placeholder->transform().localPosition());
            made->transform().setLocalScale(placeholder->transform().localScale());
            engine::Object::destroy(&placeholder->gameObject());
        }
        field = made->getComponent<engine::anim::ParticleSystem>();
        made->setActive(false);
    }
}

void ForgeUpgradeParticlesReference::hideAllSelectedParticles() {
    const auto all = fields();
    // Indexes 0 to 5 hold the lightning effects and 6 to 11 the selected ones, so a reordering of
    // fields() must keep that split.
    for (std::size_t i = 6; i < all.size(); ++i)
        if (auto* ps = all[i]->get())
            ps->gameObject().setActive(false);
}

}  // namespace qm
