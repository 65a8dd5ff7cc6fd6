#pragma once
// Fires one projectile effect of a test scene: each frame `run` is set, it is cleared and the
// effect, marked as a test move, restarts and flies from `source` to `target` with no battle
// and no owner, so it skips the source effect a battle would play. Main thread only.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class ProjectileBattleEffect;

class TargetedEffectTest : public engine::Component {
  public:
    engine::Ref<ProjectileBattleEffect> effect;
    engine::Ref<engine::GameObject> source;
    engine::Ref<engine::GameObject> target;
    bool run = false;

    void update() override;
};

}  // namespace qm
