/*
 * Prepares a particle effect for display: gathers its particle systems, gives their renderers a
 * drawing order and scales their playback speed. initParticles does the gathering, and both the
 * layer and the speed set-up call it first, so they can be called in either order. Drawing order
 * is the view layer plus an offset that depends on the layer kind, taken once for the whole effect
 * or, for COMBINED, separately by each particle component.
 */
#include "ui/battle_effect.h"

#include <algorithm>
#include <cctype>

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "core/services/logger.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/engine.h"
#include "engine/transform.h"

namespace qm {

void BattleEffectParticleSystem::init() {
    if (!particle)
        particle = gameObject().getComponent<engine::anim::ParticleSystem>();
    if (!particleRenderer)
        particleRenderer = gameObject().getComponent<engine::anim::ParticleRenderer>();
    // Read once only: setupPlaybackSpeed later overwrites the system's speed, and reading it again
    // would take the scaled value for the authored one.
    if (!speedRead_)
        if (auto* ps = particle.get()) {
            simulationSpeed = ps->main.simulationSpeed;
            speedRead_ = true;
        }
}

void BattleEffectParticleSystem::setupForBattleViewLayer(int viewLayer) {
    init();
    if (auto* r = particleRenderer.get())
        r->sortingOrder = viewLayer + BattleEffect::calculateLayerDelta(viewLayer, effectLayer);
}

void BattleEffectParticleSystem::setupPlaybackSpeed() {
    init();
    if (auto* ps = particle.get())
        ps->main.simulationSpeed = BattleSettings::ScaleSpeedBySpeedSettingFlat(simulationSpeed);
}

// For example "Effects/Fire/Burn_Hit" gives "battlevfx_burn_hit"; a path without a slash is used
// whole. The cast to unsigned char matters because tolower is undefined for negative values other
// than EOF.
std::string BattleEffect::getPathForBundles(const std::string& path) {
    const auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "battlevfx_" + name;
}

// Returns a difference for the caller to add to viewLayer, not a finished order. SAME and COMBINED
// give 0.
int BattleEffect::calculateLayerDelta(int viewLayer, BattleEffectLayer effectLayer) {
    auto offset = [](BattleEffectLayer kind) {
        switch (kind) {
            case BattleEffectLayer::ABOVE:
            case BattleEffectLayer::ABOVE_DRAG_PANEL:
                return 3;
            case BattleEffectLayer::MIDDLE:
                return -1;
            case BattleEffectLayer::BELOW:
                return -3;
            case BattleEffectLayer::ICON:
                return 2;
            case BattleEffectLayer::BELOW_ICON:
                return 1;
            default:
                return 0;
        }
    };
    // On the ability layer everything draws on it, except what goes under the field cards.
    if (viewLayer == BattleViewLayer::ABILITY_VFX)
        return effectLayer == BattleEffectLayer::BELOW
                   ? BattleViewLayer::FIELD + offset(BattleEffectLayer::BELOW) -
                         BattleViewLayer::ABILITY_VFX
                   : 0;
    return offset(effectLayer);
}

// Adds a component to each particle system that has none before collecting them, inactive children
// included. The list is filled only while empty, so repeated calls do not add duplicates.
void BattleEffect::initParticles() {
    MultiParticleEffect::initParticles();
    for (auto& ref : particles)
        if (auto* ps = ref.get())
            ps->gameObject().getOrAddComponent<BattleEffectParticleSystem>();
    if (battleEffectParticles.empty())
        for (auto* p : gameObject().getComponentsInChildren<BattleEffectParticleSystem>(true)) {
            p->init();
            battleEffectParticles.emplace_back(p);
        }
    if (battleEffectParticles.size() != particles.size())
        Logger::warn(*this, "{0}: {1} particle systems but {2} battle particle components",
                     gameObject().name(), particles.size(), battleEffectParticles.size());
}

// The lists must be emptied first, since initParticles leaves a filled battleEffectParticles as it
// is.
void BattleEffect::reloadParticles() {
    particles.clear();
    renderers.clear();
    battleEffectParticles.clear();
    initParticles();
}

// A zero or negative delay is passed on unscaled.
float BattleEffect::calculateDelay() {
    const float value = MultiParticleEffect::calculateDelay();
    return value > 0 ? BattleSettings::ScaleTimeBySpeedSettingFlat(value) : value;
}

// Remembers the layer without its offset, which is what viewLayer() returns.
void BattleEffect::setupForBattleViewLayer(int viewLayer) {
    initParticles();
    layer_ = viewLayer;
    switch (effectLayer) {
        case BattleEffectLayer::COMBINED:
            if (battleEffectParticles.size() != renderers.size())
                Logger::warn(*this, "{0}: {1} battle particle components but {2} renderers",
                             gameObject().name(), battleEffectParticles.size(), renderers.size());
            // Each particle system takes its own layer kind here, so one effect can draw partly
            // above and partly below the same view layer.
            for (auto& ref : battleEffectParticles)
                if (auto* p = ref.get())
                    p->setupForBattleViewLayer(viewLayer);
            break;
        // Ignores the layer asked for: the effect goes to DRAG_PANEL + 3, and viewLayer() then
        // returns DRAG_PANEL.
        case BattleEffectLayer::ABOVE_DRAG_PANEL:
            layer_ = BattleViewLayer::DRAG_PANEL;
            updateLayerOrder(BattleViewLayer::DRAG_PANEL +
                             calculateLayerDelta(BattleViewLayer::DRAG_PANEL, effectLayer));
            break;
        default:
            updateLayerOrder(viewLayer + calculateLayerDelta(viewLayer, effectLayer));
            break;
    }
}

// Turns the effect by 180 degrees for the opponent's side and shifts it by the delta. Inside a
// card the delta is the whole local position; elsewhere it is added to the present one, so with
// ROTATION_DELTA (10, 20, 0) becomes (11, 7, 0).
void BattleEffect::setRotated(bool isPlayer, bool displayedInsideCard) {
    if (!isPlayer) {
        isRotated = true;
        transform().setRotationZ(180);
        const engine::Vector3 delta = getPositionDeltaWhenRotated();
        transform().setLocalPosition(displayedInsideCard ? delta
                                                         : transform().localPosition() + delta);
        return;
    }
    isRotated = false;
    transform().setRotationZ(0);
    // Clears the shift a former turned use left inside a card. Outside a card the position is left
    // alone.
    if (displayedInsideCard)
        transform().setLocalPosition({});
}

void BattleEffect::setupPlaybackSpeed() {
    initParticles();
    for (auto& ref : battleEffectParticles)
        if (auto* p = ref.get())
            p->setupPlaybackSpeed();
}

void BattleEffect::removeFromCard() {
    hide();
    // The effects cache switches off what it played; nothing else would switch this one off.
    if (gameObject().activeSelf())
        gameObject().setActive(false);
}

}  // namespace qm
