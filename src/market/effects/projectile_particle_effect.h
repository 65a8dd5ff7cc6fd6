#pragma once
// A particle projectile from one point to another, with optional effects at both ends; the
// market flies it from a bought pack offer to the header's packs button. show() plays
// "ui_store_single_core_pack_pt1"; whichever ends first, the flight (`duration` s) or the
// projectile's own effect, reaches the target once per show: the projectile hides, the target
// effect plays a copy of itself there, the callback runs once and "ui_store_single_core_pack_pt2"
// plays. Copies made for the end effects go when their particles have died.
#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

class MultiParticleEffect;
class PositionLerp;

class ProjectileParticleEffect : public engine::Component {
  public:
    ProjectileParticleEffect() = default;
    ProjectileParticleEffect(const ProjectileParticleEffect&) = default;

    engine::Ref<MultiParticleEffect> projectileEffect;
    engine::Ref<MultiParticleEffect> sourceEffect;  // optional
    engine::Ref<MultiParticleEffect> targetEffect;  // optional
    bool pointToTarget = false;
    engine::Ref<PositionLerp> positionLerp;
    float duration = 1.f;
    engine::Vector3 projectileLocalOffset{};
    engine::Vector3 targetPosition{};
    bool reachedTarget = false;
    std::function<void()> onReachTargetCallback;

    void show(engine::Vector3 sourcePosition, engine::Vector3 target,
              std::function<void()> onReachTarget);
    MultiParticleEffect* cloneAndPlay(MultiParticleEffect& effect, engine::Vector3 position);
    void onFinishProjectileEffect(MultiParticleEffect& fx);
    void onReachTarget();

  private:
    engine::Task watchProjectile(engine::Ref<MultiParticleEffect> fx, int show);
    engine::Task destroyWhenDone(engine::Ref<MultiParticleEffect> fx);
    int shows_ = 0;
};

}  // namespace qm
