/*
 * Moves a figure from one random point to the next in an endless task begun in start(). wander()
 * picks the target, the facing and the two times, and GoToPosition() does one walk and the rest
 * after it, moving a step each frame.
 */
#include "shell/alien_move.h"

#include <algorithm>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace qm {
namespace {
// The ends may come in either order: between(3, -2) draws from -2 to 3.
float between(float a, float b) {
    return engine::anim::AnimationSystem::current().presentationRandom().range(std::min(a, b),
                                                                             std::max(a, b));
}
}  // namespace

void AlienMove::awake() {
    m_Transform = &transform();
}

void AlienMove::start() {
    // Seeds the last target, so the first facing is judged from where the figure stands.
    m_Position = transform().position();
    startTask([this]() { return wander(); });
}

engine::Vector3 AlienMove::GetRandomPosition() const {
    // Braces fix the order of the draws as x, y, z.
    return {between(m_TopLeftBound.x, m_BottomRightBound.x),
            between(m_TopLeftBound.y, m_BottomRightBound.y),
            between(m_TopLeftBound.z, m_BottomRightBound.z)};
}

engine::Task AlienMove::wander() {
    while (true) {
        const engine::Vector3 target = GetRandomPosition();
        transform().setLocalScale({target.x >= m_Position.x ? 1.f : -1.f, 1.f, 1.f});
        m_Position = target;
        const float moveTime = between(m_MinMoveTime, m_MaxMoveTime);
        const float waitTime = between(m_MinWaitTime, m_MaxWaitTime);
        co_await GoToPosition(moveTime, waitTime, transform().position(), target);
    }
}

engine::Task AlienMove::GoToPosition(float time, float waitTime, engine::Vector3 from,
                                     engine::Vector3 to) {
    if (auto* animator = m_Animator.get())
        animator->setBool("IsWalking", true);
    float elapsed = 0.f;
    // At 0.5 of 2 seconds t is 0.25, a quarter of the way. A time of 0 skips the loop, so it never
    // divides by zero.
    while (elapsed < time) {
        const float t = std::clamp(elapsed / time, 0.f, 1.f);
        transform().setPosition(from + (to - from) * t);
        elapsed += static_cast<float>(engine::Time::deltaTime());
        co_await engine::nextFrame();
    }
    // The animator is looked up again because the task was suspended between frames since the last
    // lookup.
    if (auto* animator = m_Animator.get())
        animator->setBool("IsWalking", false);
    co_await engine::seconds(waitTime);
}

}  // namespace qm
