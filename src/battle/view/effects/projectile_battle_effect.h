#pragma once
// A battle effect that flies from a source to a target: it may play a source effect where it
// starts and an impact effect at the target (on arrival, or at the start). The flight starts
// once both the set-up and the effect's own start have happened, in either order, and reports
// its arrival once per flight, also when the effect is hidden or dies before it arrives. A
// projectile without particle systems does not fly: it ends at once and still reports.
#include <string>
#include <vector>

#include "battle/flow/view/battle_effects_view.h"
#include "engine/object.h"
#include "ui/battle_effect.h"

namespace qm {

class BattleEffectsManager;
class BattleFlowContext;
class PositionLerp;

class ProjectileBattleEffect : public BattleEffect, public TargetedBattleEffect {
  public:
    ProjectileBattleEffect() = default;
    ProjectileBattleEffect(const ProjectileBattleEffect&) = default;

    std::string sourceEffect;
    std::string impactEffect;
    bool pointToTarget = false;
    bool pointSourceToTarget = true;
    bool finishOnImpact = true;
    bool playImpactEffectOnStart = false;
    engine::Ref<PositionLerp> positionLerp;
    float duration = 0.4f;
    engine::Vector3 projectileLocalOffset{};
    bool localOffestAffectsSource = false;
    BattleEffectLocation targetLocation = BattleEffectLocation::CARD;

    bool isTestMove = false;
    bool movementSetup = false;
    bool effectStarted = false;
    bool reachedTarget = false;
    engine::Vector3 startPosition{};
    BattleFlowContext* battleController = nullptr;
    engine::Ref<BattleEffectsManager> manager;
    int flights = 0;

    void setupMovement(BattleFlowContext* controller, engine::Vector3 source,
                       engine::GameObject* target, const std::string& ownerId);
    void setReachTargetCallback(std::function<void()> callback) {
        onReachTargetCallback = std::move(callback);
    }
    // Shows and flies it without a battle, so without source and impact effects.
    void testMove(engine::Vector3 source, engine::GameObject* target);
    bool isAlive() const override;
    std::vector<std::string> getChildrenEffects() const override;
    engine::Vector3 getPositionDeltaWhenRotated() const override { return {}; }

  protected:
    void onPlay() override;
    void onFinish() override;

  private:
    void findPositionLerp();
    void startMove();
    void onReachTarget();
    engine::Vector3 endPosition_{};
    engine::Ref<engine::GameObject> target_;
};

}  // namespace qm
