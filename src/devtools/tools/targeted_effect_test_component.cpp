/*
 * Turns the `run` flag into one testMove() call; the flag is cleared even without an effect, and a
 * missing source means a default-constructed start position.
 */
#include "devtools/tools/targeted_effect_test_component.h"

#include "battle/view/effects/projectile_battle_effect.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace qm {

void TargetedEffectTest::update() {
    if (!run)
        return;
    run = false;
    if (ProjectileBattleEffect* projectile = effect.get()) {
        const engine::GameObject* from = source.get();
        projectile->testMove(from ? from->transform().position() : engine::Vector3{}, target.get());
    }
}

}  // namespace qm
