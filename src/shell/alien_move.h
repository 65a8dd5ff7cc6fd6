#pragma once
// A decorative figure that wanders inside a box for as long as it exists: it picks a point
// (each coordinate uniform between the two bounds, bounds included), faces it (scale x -1 when
// the point's x is below the last target's, else 1), walks there in a straight line over a time
// drawn from [m_MinMoveTime, m_MaxMoveTime] with the animator's "IsWalking" on, then stands for
// a time drawn from [m_MinWaitTime, m_MaxWaitTime], and starts again. Draws come from the
// engine's presentation random source, never the battle's.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Transform;
namespace anim {
class Animator;
}
}  // namespace engine

class AlienMove : public engine::Component {
  public:
    engine::Vector3 m_TopLeftBound;
    engine::Vector3 m_BottomRightBound;
    float m_MinMoveTime = 2.f;
    float m_MaxMoveTime = 5.f;
    float m_MinWaitTime = 0.f;
    float m_MaxWaitTime = 2.f;
    engine::Ref<engine::anim::Animator> m_Animator;
    engine::Transform* m_Transform = nullptr;
    engine::Vector3 m_Position;

    void awake() override;
    void start() override;

    engine::Vector3 GetRandomPosition() const;
    engine::Task GoToPosition(float time, float waitTime, engine::Vector3 from, engine::Vector3 to);

  private:
    engine::Task wander();
};

}  // namespace qm
