#pragma once
// A missile between two screen objects: a flash on the source, the missile shown a frame, hidden
// a frame, then flying (a tween in its container's space to the target's local position), and
// an impact effect on the target once it arrives, when the target still exists. ShotMissileVFX
// keeps the three objects of its last shot only and destroys those whenever it is enabled or
// disabled; a new shot leaves the earlier objects alone. Negative delays count as 0. The
// missile destroys itself after its arrival and delay. Main thread only.
#include <functional>
#include <string>

#include "engine/anim/easing.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
}

class MissileVFX : public engine::Component {
  public:
    engine::anim::EaseType easeType = engine::anim::EaseType::linear;
    float _timeDelayDestroy = 0.f;

    void shotMissile(engine::GameObject* source, engine::GameObject* target, float time,
                     std::function<void()> onArrive);
    void onArriveMissile();

  private:
    std::function<void()> _onArrive;
};

class ShotMissileVFX : public engine::Component {
  public:
    std::string _sourceTemplateVFX;
    std::string _targetTemplateVFX;
    std::string _missileTemplateVFX;
    engine::Ref<engine::GameObject> _containerMissile;
    float _timeDelayShotMissile = 0.f;
    float _timeDelayTargetVFX = 0.f;
    engine::Ref<engine::GameObject> _sourceVFX;
    engine::Ref<engine::GameObject> _targetVFX;
    engine::Ref<engine::GameObject> _missileVFX;

    void shotMissile(engine::GameObject* source, engine::GameObject* target, float time);
    void destroyAllVFX();
    void onEnable() override { destroyAllVFX(); }
    void onDisable() override { destroyAllVFX(); }

  private:
    void startImpact(engine::Ref<engine::GameObject> targetRef);
};

}  // namespace qm
