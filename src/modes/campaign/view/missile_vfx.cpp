/*
 * Plays a shot in stages: the flash and a hidden missile are created at once, a task launches the
 * missile after its delay, and the end of the flight tween triggers the impact. Control returns
 * from the missile to its shooter through the onArrive callback, after which the missile destroys
 * itself. Objects needed after a wait are held as Ref and looked up again afterwards, because they
 * can be destroyed in between.
 */
#include "modes/campaign/view/missile_vfx.h"

#include <algorithm>

#include "core/services/logger.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/helpers/particles_canvas_layer.h"

namespace qm {

namespace {
constexpr const char* kTag = "ShotMissileVFX";

// An empty name and a failed instantiation both log an error and give null, so callers have to
// check the result.
engine::GameObject* make(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* made =
        name.empty() ? nullptr : engine::Engine::current().instantiate(name, parent);
    if (!made)
        Logger::error(kTag, "no effect template {0}", name);
    return made;
}
}  // namespace

// Without a source the missile starts from where it is. Without a target it stays there for the
// given time and still arrives, so onArrive runs either way.
void MissileVFX::shotMissile(engine::GameObject* source, engine::GameObject* target, float time,
                             std::function<void()> onArrive) {
    gameObject().setActive(true);
    _onArrive = std::move(onArrive);
    if (source)
        transform().setPosition(source->transform().position());
    // Read after the move to the source, so that a missing target means no movement at all. The
    // target's local position is taken as it is, so the missile meets the target only if both
    // parents share the same local space.
    const engine::Vector3 to =
        target ? target->transform().localPosition() : transform().localPosition();
    engine::anim::TweenRequest flight;
    flight.kind = engine::anim::TweenKind::MoveTo;
    flight.x = to.x;
    flight.y = to.y;
    flight.isLocal = true;
    flight.time = std::max(0.f, time);
    flight.easeType = easeType;
    flight.completeCallback = [ref = engine::Ref<MissileVFX>(this)] {
        if (MissileVFX* missile = ref.get())
            missile->onArriveMissile();
    };
    engine::anim::Tweens::start(gameObject(), std::move(flight));
}

void MissileVFX::onArriveMissile() {
    if (_onArrive) {
        // Taken out of the member before the call: a repeated arrival finds nothing to run, and
        // the callback can set a new _onArrive without destroying the function being executed.
        const auto arrive = std::move(_onArrive);
        _onArrive = {};
        arrive();
    }
    engine::Object::destroy(&gameObject(), std::max(0.f, _timeDelayDestroy));
}

void ShotMissileVFX::shotMissile(engine::GameObject* source, engine::GameObject* target,
                                 float time) {
    // No source means no flash and no error; only a template that cannot be made is logged.
    engine::GameObject* flash = source ? make(_sourceTemplateVFX, source) : nullptr;
    _sourceVFX = flash;
    engine::GameObject* missileObject = make(_missileTemplateVFX, _containerMissile.get());
    _missileVFX = missileObject;
    MissileVFX* missile = missileObject ? missileObject->getComponent<MissileVFX>() : nullptr;
    if (missileObject) {
        std::vector<engine::Ref<engine::anim::ParticleSystem>> particles;
        for (auto* p : missileObject->getComponentsInChildren<engine::anim::ParticleSystem>(true))
            particles.emplace_back(p);
        ParticlesHelper::setParticlesSimSpace(particles, _containerMissile.get());
    }
    if (flash)
        flash->setActive(true);
    // Stays hidden until the launch task shows it, however long the delay is.
    if (missileObject)
        missileObject->setActive(false);
    const engine::Ref<engine::GameObject> targetRef(target);
    const engine::Ref<engine::GameObject> sourceRef(source);
    const engine::Ref<MissileVFX> missileRef(missile);
    startTask([this, targetRef, sourceRef, missileRef, time]() -> engine::Task {
        co_await engine::seconds(std::max(0.f, _timeDelayShotMissile));
        MissileVFX* m = missileRef.get();
        if (!m)
            co_return;
        m->gameObject().setActive(true);
        co_await engine::endOfFrame();
        // A missile lost here needs no early return, as the check after the next wait ends the
        // task.
        if ((m = missileRef.get()))
            m->gameObject().setActive(false);
        co_await engine::endOfFrame();
        if (!(m = missileRef.get()))
            co_return;
        // The shooter may be gone by the arrival: it is reached through a reference.
        m->shotMissile(sourceRef.get(), targetRef.get(), time,
                       [self = engine::Ref<ShotMissileVFX>(this), targetRef] {
                           if (ShotMissileVFX* shooter = self.get())
                               shooter->startImpact(targetRef);
                       });
    });
}

// The target can also disappear during the impact delay; the task then ends without an effect or a
// log entry.
void ShotMissileVFX::startImpact(engine::Ref<engine::GameObject> targetRef) {
    startTask([this, targetRef]() -> engine::Task {
        co_await engine::seconds(std::max(0.f, _timeDelayTargetVFX));
        engine::GameObject* target = targetRef.get();
        if (!target)
            co_return;
        if (engine::GameObject* impact = make(_targetTemplateVFX, target)) {
            impact->setActive(true);
            _targetVFX = impact;
        }
    });
}

void ShotMissileVFX::destroyAllVFX() {
    // Clearing each reference makes a repeated call harmless, which matters because both enabling
    // and disabling come through here.
    for (engine::Ref<engine::GameObject>* ref : {&_sourceVFX, &_targetVFX, &_missileVFX}) {
        if (engine::GameObject* object = ref->get())
            engine::Object::destroy(object);
        *ref = nullptr;
    }
}

}  // namespace qm
