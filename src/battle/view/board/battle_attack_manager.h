#pragma once
// The attack on the board: the attacking card view follows an animated reference point to each
// target in turn, shakes the target at the hit, and comes back to its place. The manager lays the
// reference's path out per target: placed at the attacker, turned so that its upward axis points
// at the target (rotation atan2(-dx, dy) in degrees) and stretched in y by distance /
// animationDistance, so the clip laid out between attackerReference and targetReference ends on
// the target. Life: idle -> target 1 ... target n ("attack": follow, hit) -> "return" -> idle,
// the card in the drag panel, raised over the board, throughout and back under its parent on
// layer FIELD, lowered, at its exact earlier place, at the end. runAttack while attacking, or without targets, does nothing.
// Main thread only; the clip events arrive as animation events.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
}  // namespace engine
class BattleViewCards;
class CardBattleRefs;

class BattleAttackerReference : public engine::Component, public engine::anim::MessageReceiver {
  public:
    BattleAttackerReference() = default;
    BattleAttackerReference(const BattleAttackerReference&) = default;

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<CardBattleRefs> _attackingCard;
    std::function<void()> _onAttackHit;
    std::function<void()> _onAttackFinish;
    bool _attacking = false;
    bool _followEnabled = false;
    bool _lerpPosition = false;
    float _animationDistance = 0.f;
    engine::Vector3 _lerpVector{};
    // The two ends of the clips' path, in the manager's space: the rest place and the target end.
    engine::Vector3 pathStart{};
    engine::Vector3 pathEnd{};

    void runAttack(CardBattleRefs* attacker, float speed, std::function<void()> onAttackHit);
    void returnAttack(CardBattleRefs* attacker, engine::Vector3 attackerOriginalPosition,
                      float speed, std::function<void()> onAttackFinish);
    void lateUpdate() override;
    void updateAttackerPosition();
    void onAnimatorEnableFollow() { _followEnabled = true; }
    void onAnimatorAttackHit();
    void onAnimatorAttackFinish();
    bool isAttacking() const { return _attacking; }
    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  private:
    void placeOnPath();
};

class BattleAttackManager : public engine::Component {
  public:
    BattleAttackManager() = default;
    BattleAttackManager(const BattleAttackManager&) = default;

    static constexpr float PUNCH_AMPLITUDE = 0.5f;
    static constexpr const char* PUNCH_TWEEN = "attackPunch";

    engine::Ref<BattleAttackerReference> attackerReference;
    engine::Ref<engine::GameObject> targetReference;
    engine::Ref<BattleViewCards> cards;
    engine::Ref<CardBattleRefs> _attackingCard;
    std::vector<engine::Ref<CardBattleRefs>> _attackTargets;
    engine::Ref<CardBattleRefs> _currentAttackTarget;
    engine::Vector3 _originalPosition{};
    engine::Ref<engine::GameObject> _originalParent;
    std::function<void()> _onAttackHit;
    std::function<void()> _onAttackFinish;
    std::size_t _attackIndex = 0;
    bool _attacking = false;
    float _shake = 0.f;
    float animationDistance = 0.f;

    void start() override;
    void runAttack(CardBattleRefs* attacker, const std::vector<CardBattleRefs*>& targets,
                   float shake, std::function<void()> onAttackHit,
                   std::function<void()> onAttackFinish);
    void runNextAttack();
    void onAttackerReferenceReachedTarget();
    void returnToOrigin();
    void onAttackerReferenceReturned();
    void setupTransformForAttack(const CardBattleRefs& attacker, const CardBattleRefs& target);
    void setupTransformForAttack(engine::Vector3 attackerPos, engine::Vector3 targetPos);
    static float getAnimatorSpeed();
    // A decaying shake of the object's local position, amplitude `amplitude` on each axis.
    static void punchPosition(engine::GameObject& target, float amplitude, float seconds);
    void measureAnimationDistance();
};

}  // namespace qm
