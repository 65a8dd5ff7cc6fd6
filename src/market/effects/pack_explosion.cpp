/*
 * Runs a timed pack explosion and, separately, fades a card model from inside an animator state.
 * PackExplosion keeps one material and one callback: setTexture() prepares the material, and
 * execute() stores the callback that animationFinished() later runs. ExplosionEffect shares
 * nothing with it and is driven by the animator's enter and update calls.
 */
#include "market/effects/pack_explosion.h"

#include <algorithm>
#include <string>

#include "battle/flow/game_timer.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/game_object.h"
#include "engine/log_console.h"
#include "engine/ui/sprite.h"
#include "net/game_session.h"

namespace qm {

namespace {

void debugLog(const char* step) {
    engine::writeLog(engine::LogSeverity::Log,
                     std::string(step) + " " + std::to_string(GameSession::frameCounter));
}

// Looks at direct children only and returns the first match, or null; a grandchild of that name is
// not found.
engine::GameObject* childNamed(engine::GameObject& parent, std::string_view name) {
    for (engine::GameObject* child : parent.children())
        if (child->name() == name)
            return child;
    return nullptr;
}

}  // namespace

void PackExplosion::setTexture(std::shared_ptr<engine::Texture> value) {
    debugLog("PackExplosion.setTexture");
    texture = std::move(value);
    // The material is made on the first call and reused afterwards, so later textures go into the
    // same material.
    if (!material)
        material = std::make_shared<engine::Material>("PackExplosion");
    material->setMainTexture(texture);
    if (auto* mesh = skinnedMeshRenderer.get())
        mesh->setMaterial(material);
}

void PackExplosion::execute(std::function<void()> callback) {
    debugLog("PackExplosion.execute");
    onFinishCallback = std::move(callback);
    // The timer's lambda holds a Ref instead of a bare this, and get() is tested before use in
    // case the component has gone by the time the timer ends.
    engine::Ref<PackExplosion> self(this);
    GameTimer::start(
        &gameObject(), kSeconds,
        [self](GameTimer& timer) {
            if (auto* explosion = self.get())
                explosion->animationFinished(timer);
        },
        true);
}

void PackExplosion::animationFinished(GameTimer&) {
    debugLog("PackExplosion.animationFinished");
    // Runs a copy, so the callback may replace onFinishCallback while it is running.
    if (auto callback = onFinishCallback)
        callback();
}

void PackExplosion::onDestroy() {
    debugLog("PackExplosion.OnDestroy");
}

void ExplosionEffect::onStateEnter(engine::anim::Animator& animator,
                                   const engine::anim::AnimatorStateInfo&, int) {
    if (auto* explosion = childNamed(animator.gameObject(), "Explosion"))
        explosion->setActive(true);
}

void ExplosionEffect::onStateUpdate(engine::anim::Animator& animator,
                                    const engine::anim::AnimatorStateInfo& info, int) {
    // The model is searched for once only; if it is not found, cardMaterial stays as it was and
    // later updates do not search again.
    if (!lookedUp_) {
        lookedUp_ = true;
        if (auto* model = childNamed(animator.gameObject(), "mars_godpack"))
            if (auto* mesh = model->getComponentInChildren<engine::SkinnedMeshRenderer>(true))
                cardMaterial = mesh->material();
    }
    // At normalised time 0.25 alpha is 0.75; at 1.5 the raw value of -0.5 is clamped to 0.
    alphaColor = std::clamp(1.f - static_cast<float>(info.normalizedTime), 0.f, 1.f);
    if (!cardMaterial)
        return;
    engine::Color tint = cardMaterial->getColor("_TintColor");
    tint.a = alphaColor;
    cardMaterial->setColor("_TintColor", tint);
}

}  // namespace qm
