/*
 * Uses the assigned effect or else the one on its own object, shows it once and reapplies the tint
 * every update.
 */
#include "battle/view/effects/effect_tinter.h"

#include "engine/game_object.h"
#include "ui/multi_particle_effect.h"

namespace qm {

void EffectTinter::start() {
    if (!effect)
        effect = gameObject().getComponent<MultiParticleEffect>();
    if (MultiParticleEffect* e = effect.get())
        e->show();
}

void EffectTinter::update() {
    if (MultiParticleEffect* e = effect.get())
        e->tint(tintColor);
}

}  // namespace qm
