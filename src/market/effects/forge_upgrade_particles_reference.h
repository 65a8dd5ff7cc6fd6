#pragma once
// The holder of the crafting forge's twelve realm particle effects. At its start each field's
// placeholder is replaced by the built-in template "ForgeParticles/" + its name (order, light,
// myth, nature, chaos, shadow lightning, then the same realms selected), created under the
// holder with the placeholder's local position and scale, and hidden; the placeholder goes. A
// template that is not there keeps the placeholder and logs its name.
#include <array>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine::anim {
class ParticleSystem;
}

class ForgeUpgradeParticlesReference : public engine::Component {
  public:
    using Field = engine::Ref<engine::anim::ParticleSystem>;
    static constexpr std::array<std::string_view, 12> kNames = {
        "order_lightning_particle",  "light_lightning_particle", "myth_lightning_particle",
        "nature_lightning_particle", "chaos_lightning_particle", "shadow_lightning_particle",
        "order_selected_particle",   "light_selected_particle",  "myth_selected_particle",
        "nature_selected_particle",  "chaos_selected_particle",  "shadow_selected_particle"};

    ForgeUpgradeParticlesReference() = default;
    ForgeUpgradeParticlesReference(const ForgeUpgradeParticlesReference&) = default;

    Field orderLightningParticle, lightLightningParticle, mythLightningParticle,
        natureLightningParticle, chaosLightningParticle, shadowLightningParticle;
    Field orderSelectedParticle, lightSelectedParticle, mythSelectedParticle,
        natureSelectedParticle, chaosSelectedParticle, shadowSelectedParticle;

    // The fields in the order of kNames.
    std::array<Field*, 12> fields();

    void start() override;
    void hideAllSelectedParticles();
};

}  // namespace qm
