/*
 * Copies a canvas's sorting layer and order onto particle renderers. start gathers the renderers,
 * update polls the transform's changed flag and starts a task, and the task runs
 * checkChangedLayer, which finds the canvas through getCanvas and lets updateLayer write. _canvas
 * caches the canvas found until the next change, while _sortingLayerName and _sortingOrder hold
 * what was last applied. The static helpers further down work on the lists or trees handed to them
 * and share none of that state.
 */
#include "ui/helpers/particles_canvas_layer.h"

#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "ui/ui_hooks.h"

namespace qm {

using engine::anim::ParticleRenderer;
using engine::anim::ParticleSystem;

void ParticlesCanvasLayer::start() {
    const int checkpoint = UiHooks::current().tutorialCheckpoint();
    if (checkpoint == kCheckpointCollection || checkpoint == kCheckpointCollectionDeck) {
        setEnabled(false);
        return;
    }
    // Raised by hand so that the first look in update leads to a check even if nothing has moved.
    transform().setHasChanged(true);
    _particles.clear();
    _particlesRender.clear();
    // The search goes by particle system, so a renderer on an object without one is not followed.
    for (ParticleSystem* system : gameObject().getComponentsInChildren<ParticleSystem>(true)) {
        _particles.emplace_back(system);
        _particlesRender.emplace_back(system->gameObject().getComponent<ParticleRenderer>());
    }
}

void ParticlesCanvasLayer::update() {
    const double now = engine::Time::time();
    // Returning here leaves the changed flag up, so a move between two looks is found by the next
    // one.
    if (now - _lastChecked < _minTimeCheck)
        return;
    _lastChecked = now;
    if (!transform().hasChanged())
        return;
    // Lowered before the task starts, so a change during its wait raises the flag again for a
    // later look.
    transform().setHasChanged(false);
    _canvas = nullptr;
    // A check still waiting from an earlier change gives way to the new one.
    stopAllTasks();
    startTask([this]() -> engine::Task {
        if (_init)
            co_await engine::seconds(0.01);
        checkChangedLayer();
    });
}

void ParticlesCanvasLayer::checkChangedLayer() {
    _init = true;
    engine::Canvas* canvas = getCanvas(&gameObject());
    if (canvas && (canvas->sortingLayerName() != _sortingLayerName ||
                   canvas->sortingOrder != _sortingOrder))
        updateLayer();
}

engine::Canvas* ParticlesCanvasLayer::getCanvas(engine::GameObject* from) {
    if (_canvas)
        return _canvas.get();
    // A canvas that neither overrides sorting nor is a root is passed over, and the search resumes
    // from its parent. A nested canvas at 7 without the override below one at 120 with it yields
    // the one at 120.
    for (engine::GameObject* at = from; at;) {
        auto* canvas = at->getComponentInParent<engine::Canvas>(true);
        if (!canvas)
            return nullptr;
        if (canvas->overrideSorting || canvas->isRootCanvas()) {
            _canvas = canvas;
            return canvas;
        }
        at = canvas->gameObject().parent();
    }
    return nullptr;
}

void ParticlesCanvasLayer::updateLayer() {
    engine::Canvas* canvas = _canvas.get();
    if (!canvas)
        return;
    _sortingLayerName = canvas->sortingLayerName();
    _sortingOrder = canvas->sortingOrder;
    for (const auto& r : _particlesRender)
        if (ParticleRenderer* renderer = r.get()) {
            renderer->sortingLayerName = _sortingLayerName;
            // The offset goes to the renderer only: for a canvas at 120 and an offset of 1 it gets
            // 121, while _sortingOrder stays 120 to match the canvas in checkChangedLayer.
            renderer->sortingOrder = _sortingOrder + _offsetSortingOrder;
        }
}

void ParticlesHelper::setParticlesSimSpace(const std::vector<engine::Ref<ParticleSystem>>& particles,
                                           engine::GameObject* space) {
    for (const auto& p : particles)
        if (ParticleSystem* system = p.get()) {
            system->main.space = engine::anim::SimulationSpace::Custom;
            system->main.customSimulationSpace = space;
        }
}

void ParticlesHelper::playAll(const std::vector<engine::Ref<ParticleSystem>>& particles) {
    for (const auto& p : particles)
        if (ParticleSystem* system = p.get())
            system->play();
}

void ParticlesOnDialog::setChildLayer(engine::GameObject* parent, const std::string& layerName) {
    if (!parent)
        return;
    for (engine::GameObject* child : parent->children()) {
        if (child->getComponent<ParticleSystem>())
            if (auto* renderer = child->getComponent<ParticleRenderer>())
                renderer->sortingLayerName = layerName;
        if (auto* canvas = child->getComponent<engine::Canvas>())
            canvas->setSortingLayerName(layerName);
        // Outside both tests above, so the walk also passes through plain objects.
        setChildLayer(child, layerName);
    }
}

void ParticlesOnDialog::hideAllParticles(engine::GameObject* object) {
    if (!object)
        return;
    if (object->getComponent<ParticleSystem>())
        object->setActive(false);
    // Goes on below an object just hidden, so nested systems have their own active flag cleared
    // too.
    for (engine::GameObject* child : object->children())
        hideAllParticles(child);
}

}  // namespace qm
