/*
 * Flies a card to its targets one after another and back, driven by animation events. The manager
 * moves, turns and stretches its own transform so that the reference's fixed local path runs from
 * the card to the target; the reference moves along that path and takes the card with it. The hit
 * event leads back to the manager, which shakes the target, reports the hit and starts the next
 * leg, or the return after the last target. The finish event of the return puts the card back and
 * frees the manager for another attack.
 */
#include "battle/view/board/battle_attack_manager.h"

#include <cmath>
#include <numbers>
#include <variant>

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/board/battle_board_clips.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/card_battle_refs.h"

namespace qm {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

// Where a punched object rests.
class PunchRest : public engine::Component {
  public:
    engine::Vector3 position{};
};

float planarDistance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

engine::anim::Animator* ensureAnimator(engine::Ref<engine::anim::Animator>& ref,
                                       engine::GameObject& owner) {
    // The animator is looked up on first use, and a controller already set on it is kept.
    if (!ref)
        ref = owner.getComponent<engine::anim::Animator>();
    engine::anim::Animator* a = ref.get();
    if (a && !a->controller())
        a->setController(BoardClips::controller(BoardClips::ATTACKER_REFERENCE));
    return a;
}

}  // namespace

// --- the reference -----------------------------------------------------------------------------

void BattleAttackerReference::runAttack(CardBattleRefs* attacker, float speed,
                                        std::function<void()> onAttackHit) {
    _attackingCard = attacker;
    _onAttackHit = std::move(onAttackHit);
    _attacking = true;
    // The card stays put until the clip's onAnimatorEnableFollow event, whatever the reference
    // does before that.
    _followEnabled = false;
    if (engine::anim::Animator* a = ensureAnimator(animator, gameObject())) {
        a->setSpeed(speed);
        a->setTrigger("attack");
    }
}

void BattleAttackerReference::returnAttack(CardBattleRefs* attacker, engine::Vector3, float speed,
                                           std::function<void()> onAttackFinish) {
    _attackingCard = attacker;
    _onAttackFinish = std::move(onAttackFinish);
    // _followEnabled is left as the attack set it, so the card keeps following on the way back.
    _attacking = true;
    if (engine::anim::Animator* a = ensureAnimator(animator, gameObject())) {
        a->setSpeed(speed);
        a->setTrigger("return");
    }
}

void BattleAttackerReference::placeOnPath() {
    const engine::anim::Animator* a = animator.get();
    if (!a)
        return;
    const engine::anim::AnimatorStateInfo info = a->currentState();
    // Time past the clip's length holds the end of the path, and a clip without length counts as
    // finished. At time 0.1 of length 0.4, t is 0.25, a quarter of the way. In a state other than
    // the two clips the reference stays where it is.
    const double t =
        info.length > 0.0 ? std::clamp(info.time / info.length, 0.0, 1.0) : 1.0;
    const auto lerp = [](engine::Vector3 from, engine::Vector3 to, float f) {
        return from + (to - from) * f;
    };
    if (info.isName("attack"))
        transform().setLocalPosition(lerp(pathStart, pathEnd, static_cast<float>(t)));
    else if (info.isName("return"))
        transform().setLocalPosition(lerp(pathEnd, pathStart, static_cast<float>(t)));
}

void BattleAttackerReference::lateUpdate() {
    if (!_attacking)
        return;
    placeOnPath();
    if (_followEnabled)
        updateAttackerPosition();
}

void BattleAttackerReference::updateAttackerPosition() {
    if (CardBattleRefs* card = _attackingCard.get())
        card->transform().setPosition(transform().position());
}

void BattleAttackerReference::onAnimatorAttackHit() {
    // The event does not wait for lateUpdate, so the card is placed here first: the callback lays
    // out the next path from the card's position.
    placeOnPath();
    if (_followEnabled)
        updateAttackerPosition();
    if (_onAttackHit)
        _onAttackHit();
}

void BattleAttackerReference::onAnimatorAttackFinish() {
    // Cleared before the callback, so that a new run started from it keeps its own flag.
    _attacking = false;
    _lerpPosition = false;
    if (_onAttackFinish)
        _onAttackFinish();
}

bool BattleAttackerReference::receiveMessage(std::string_view name,
                                             const engine::anim::MessageArg&) {
    if (name == "onAnimatorEnableFollow")
        onAnimatorEnableFollow();
    else if (name == "onAnimatorAttackHit")
        onAnimatorAttackHit();
    else if (name == "onAnimatorAttackFinish")
        onAnimatorAttackFinish();
    else
        return false;
    return true;
}

// --- the manager -------------------------------------------------------------------------------

void BattleAttackManager::start() {
    measureAnimationDistance();
}

void BattleAttackManager::measureAnimationDistance() {
    BattleAttackerReference* ref = attackerReference.get();
    engine::GameObject* target = targetReference.get();
    if (!ref || !target)
        return;
    // This must be measured while the manager's transform is unstretched, or the world distance
    // would contain the stretch of an earlier attack. The path ends are local, so they hold under
    // any later turn or stretch.
    animationDistance =
        planarDistance(ref->transform().position(), target->transform().position());
    ref->pathStart = ref->transform().localPosition();
    ref->pathEnd = target->transform().localPosition();
}

void BattleAttackManager::runAttack(CardBattleRefs* attacker,
                                    const std::vector<CardBattleRefs*>& targets, float shake,
                                    std::function<void()> onAttackHit,
                                    std::function<void()> onAttackFinish) {
    if (_attacking || targets.empty() || !attacker)
        return;
    _attacking = true;
    _attackingCard = attacker;
    _attackTargets.clear();
    for (CardBattleRefs* t : targets)
        _attackTargets.emplace_back(t);
    _onAttackHit = std::move(onAttackHit);
    _onAttackFinish = std::move(onAttackFinish);
    // This is the shake's duration in seconds, not its strength, which is PUNCH_AMPLITUDE.
    _shake = shake;
    _attackIndex = 0;
    // Place and parent are read before PutCardInDragPanel changes the parent.
    _originalPosition = attacker->transform().position();
    _originalParent = attacker->gameObject().parent();
    if (BattleViewCards* c = cards.get())
        c->PutCardInDragPanel(*attacker);
    runNextAttack();
}

void BattleAttackManager::runNextAttack() {
    if (_attackIndex >= _attackTargets.size()) {
        returnToOrigin();
        return;
    }
    CardBattleRefs* target = _attackTargets[_attackIndex++].get();
    _currentAttackTarget = target;
    CardBattleRefs* attacker = _attackingCard.get();
    // Each leg starts where the card is now: for targets A and B, the first path runs from its own
    // place to A and the second from A to B. A null target leaves the previous path in use but
    // still counts as a hit.
    if (attacker && target)
        setupTransformForAttack(*attacker, *target);
    // Without a reference the hits follow at once, and the whole attack, finish callback included,
    // ends inside runAttack.
    if (BattleAttackerReference* ref = attackerReference.get())
        ref->runAttack(attacker, getAnimatorSpeed(), [this] { onAttackerReferenceReachedTarget(); });
    else
        onAttackerReferenceReachedTarget();
}

void BattleAttackManager::onAttackerReferenceReachedTarget() {
    if (CardBattleRefs* target = _currentAttackTarget.get())
        punchPosition(target->gameObject(), PUNCH_AMPLITUDE, _shake);
    if (_onAttackHit)
        _onAttackHit();
    runNextAttack();
}

void BattleAttackManager::returnToOrigin() {
    CardBattleRefs* target = _currentAttackTarget.get();
    // The return clip runs the path from its end to its start, so the path is laid from the
    // original place to the last target. With that target gone, both ends coincide and the path
    // shrinks to the original place.
    setupTransformForAttack(_originalPosition,
                            target ? target->transform().position() : _originalPosition);
    if (BattleAttackerReference* ref = attackerReference.get())
        ref->returnAttack(_attackingCard.get(), _originalPosition, getAnimatorSpeed(),
                          [this] { onAttackerReferenceReturned(); });
    else
        onAttackerReferenceReturned();
}

void BattleAttackManager::onAttackerReferenceReturned() {
    // The position is set after the change of parent and from the recorded value, not from where
    // following left the card. If the card has gone, this is skipped and the attack still
    // finishes.
    if (CardBattleRefs* attacker = _attackingCard.get()) {
        attacker->gameObject().setParent(_originalParent.get(), true);
        attacker->updateBattleViewLayer(BattleViewLayer::FIELD);
        attacker->transform().setPosition(_originalPosition);
        attacker->transform().setLocalRotationZ(0.f);
    }
    _attacking = false;
    if (_onAttackFinish) {
        // The callback is moved out and _attacking cleared first, so that it can start another
        // attack without the new callback being wiped.
        auto finish = std::move(_onAttackFinish);
        _onAttackFinish = nullptr;
        finish();
    }
}

void BattleAttackManager::setupTransformForAttack(const CardBattleRefs& attacker,
                                                  const CardBattleRefs& target) {
    setupTransformForAttack(attacker.transform().position(), target.transform().position());
}

void BattleAttackManager::setupTransformForAttack(engine::Vector3 attackerPos,
                                                  engine::Vector3 targetPos) {
    const float d = planarDistance(attackerPos, targetPos);
    engine::Transform& t = transform();
    t.setPosition({attackerPos.x, attackerPos.y, 0.f});
    // A turn by r carries the up axis to (-sin r, cos r), hence atan2(-dx, dy): a target 300 right
    // and 400 up gives -36.87 degrees. With a measured distance of 400 the y scale is then 500 /
    // 400 = 1.25.
    t.setLocalRotationZ(std::atan2(-(targetPos.x - attackerPos.x), targetPos.y - attackerPos.y) *
                        kRadiansToDegrees);
    engine::Vector3 scale = t.localScale();
    // A zero measured distance leaves the stretch neutral rather than infinite.
    scale.y = animationDistance != 0.f ? d / animationDistance : 1.f;
    t.setLocalScale(scale);
}

float BattleAttackManager::getAnimatorSpeed() {
    // Read again for each leg, so a changed speed setting counts from the next one.
    return BattleSettings::ScaleSpeedBySpeedSetting(1);
}

void BattleAttackManager::punchPosition(engine::GameObject& target, float amplitude,
                                        float seconds) {
    // A punch stopped midway puts its object back where that punch began.
    auto* rest = target.getOrAddComponent<PunchRest>();
    // Checked before the stop, which would leave nothing to count. With a rest at 10 and a shake
    // now at 10.4, a base read without this reset would leave the object at 10.4.
    if (engine::anim::Tweens::count(target, PUNCH_TWEEN) > 0)
        target.transform().setLocalPosition(rest->position);
    engine::anim::Tweens::stopByName(target, PUNCH_TWEEN);
    const engine::Vector3 base = target.transform().localPosition();
    rest->position = base;
    engine::anim::TweenRequest request;
    request.name = PUNCH_TWEEN;
    request.time = seconds;
    request.easeType = engine::anim::EaseType::linear;
    engine::Ref<engine::GameObject> ref(&target);
    request.updateCallback = [ref, base, amplitude](const engine::anim::Tweenable& v) {
        engine::GameObject* o = ref.get();
        const float* f = std::get_if<float>(&v);
        if (!o || !f)
            return;
        // Decays from the full amplitude to rest, shaking back and forth.
        const float left = 1.f - *f;
        // The punch makes five full swings: at 0.05 of its time the sine is 1 and the offset is
        // 0.95 of the amplitude, 0.475 for an amplitude of 0.5.
        const float wave = std::sin(*f * 10.f * std::numbers::pi_v<float>) * amplitude * left;
        o->transform().setLocalPosition(base + engine::Vector3{wave, wave, wave});
    };
    request.completeCallback = [ref, base] {
        if (engine::GameObject* o = ref.get())
            o->transform().setLocalPosition(base);
    };
    engine::anim::Tweens::valueTo(target, 0.f, 1.f, std::move(request));
}

}  // namespace qm
