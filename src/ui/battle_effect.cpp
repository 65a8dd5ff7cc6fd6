#include "ui/battle_effect.h"

#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/engine.h"

namespace qm {

void BattleEffect::setupForBattleViewLayer(int viewLayer) {
    layer_ = viewLayer;
    for (auto* r : gameObject().getComponentsInChildren<engine::anim::ParticleRenderer>(true))
        r->sortingOrder = viewLayer;
}

void BattleEffect::removeFromCard() {
    if (persistent)
        for (auto* ps : gameObject().getComponentsInChildren<engine::anim::ParticleSystem>(true)) {
            ps->stop(false);
            ps->clear(false);
        }
    gameObject().setActive(false);
}

}  // namespace qm
