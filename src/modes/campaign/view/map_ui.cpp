/*
 * Holds the working parts of a map: its effects and ambience sound, the wheel zoom, the culling of
 * particles outside the screen and the boss bubble's text. The zoom and the culling run by
 * themselves from their update calls, while the effects, the sound and the text wait to be called.
 * The parts share no state. MapUI and MapParticle each keep a flag of what is running, so that
 * repeated calls or frames do not start it again.
 */
#include "modes/campaign/view/map_ui.h"

#include <algorithm>
#include <cmath>

#include "core/text/text_manager.h"
#include "engine/anim/camera_component.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "shell/audio_manager.h"

namespace qm {

// ---- the map view

void MapUI::showVFX() {
    if (engine::GameObject* effects = _vfxContainer.get())
        effects->setActive(true);
}

void MapUI::hideVFX() {
    if (engine::GameObject* effects = _vfxContainer.get())
        effects->setActive(false);
}

// The flag pairs starts with stops: a second start does nothing until stopBackgroundAudio has run.
// It is set even when there is no audio manager.
void MapUI::playBackgroundAudio() {
    if (playingAmbience)
        return;
    if (AudioManager* audio = AudioManager::instance()) {
        audio->stopAudio(kAmbience);
        audio->startPlayLoopSFXSlowly(kAmbience, kFadeIn);
    }
    playingAmbience = true;
}

void MapUI::stopBackgroundAudio() {
    if (!playingAmbience)
        return;
    playingAmbience = false;
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(kAmbience, kFadeOutSpeed);
}

void MapUI::onDestroy() {
    // During shutdown the audio manager is left alone; otherwise the loop would outlive the map
    // that started it.
    if (!_exitingApp && !engine::Application::isQuitting())
        stopBackgroundAudio();
}

// ---- wheel zoom

void MapZoom::update() {
    zoomBy(engine::Input::getAxis("Mouse ScrollWheel"));
}

void MapZoom::zoomBy(float axis) {
    engine::GameObject* content = _content.get();
    // The negated comparison also turns away a NaN axis, which a plain less-than test would let
    // through.
    if (!content || !(std::fabs(axis) >= kDeadZone))
        return;
    const float old = content->transform().localScale().x;
    const float scale = std::clamp(old + axis * _speedScroll, kMinScale, kMaxScale);
    // At a limit the clamp gives the old scale back, so turning the wheel further leaves the
    // scroll position untouched.
    if (std::fabs(scale - old) < kDeadZone)
        return;
    // The positions as they stood before the scale changed the content's bounds.
    engine::ScrollRect* scroll = _scrollRect.get();
    const engine::Vector2 at = scroll ? scroll->normalizedPosition() : engine::Vector2{};
    content->transform().setLocalScale({scale, scale, scale});
    // Half the change moves the view: growing by 0.2 gives 0.1, so a position of (0.5, 0.5)
    // becomes (0.6, 0.4). Shrinking moves it the other way.
    const float d = (scale - old) * 0.5f;
    if (scroll) {
        scroll->setVerticalNormalizedPosition(at.y - d);
        scroll->setHorizontalNormalizedPosition(at.x + d);
    }
}

// ---- effect culling

void MapParticle::awake() {
    _particleSystem = getComponent<engine::anim::ParticleSystem>();
    _renderer = getComponent<engine::anim::ParticleRenderer>();
    const auto* camera = engine::anim::CameraComponent::main();
    const float height = static_cast<float>(engine::Screen::height());
    // Half the visible height, with 5 standing in when there is no camera. At 1920 by 1080 that
    // makes _maxX about 8.89. The bounds are centred on the world origin and taken once, so a
    // later change of the screen size or camera is not followed.
    _maxY = camera ? camera->orthographicSize : 5.f;
    _maxX = height > 0.f ? static_cast<float>(engine::Screen::width()) / height * _maxY : _maxY;
    _rectScreen = {-_maxX, -_maxY, 2.f * _maxX, 2.f * _maxY};
}

engine::Rect MapParticle::GetWorldRect() const {
    const engine::RectTransform* rect = gameObject().rectTransform();
    // An object without a rect transform gives the empty rect, which sends isInsideScreen to its
    // position test.
    if (!rect)
        return {};
    engine::Vector3 corners[4];
    rect->getWorldCorners(corners);
    const engine::Vector3 scale = rect->lossyScale();
    const engine::Rect local = rect->rect();
    return {corners[0].x, corners[0].y, local.width * scale.x, local.height * scale.y};
}

bool MapParticle::isInsideScreen() {
    if (_useRect) {
        _rect = GetWorldRect();
        // An overlap is enough, so a partly visible effect counts as inside, while one that only
        // touches the edge does not.
        if (!(_rect == engine::Rect{}))
            return _rect.xMin() < _rectScreen.xMax() && _rect.xMax() > _rectScreen.xMin() &&
                   _rect.yMin() < _rectScreen.yMax() && _rect.yMax() > _rectScreen.yMin();
    }
    const engine::Vector3 p = transform().position();
    return p.x > -_maxX && p.x < _maxX && p.y > -_maxY && p.y < _maxY;
}

// Acts only when the effect crosses the edge, so the walk through the children is not repeated
// each frame.
void MapParticle::update() {
    const bool inside = isInsideScreen();
    if (inside && !_enabled)
        enableAllParticles();
    else if (!inside && _enabled)
        disableAllParticles();
}

void MapParticle::enableParticles(engine::anim::ParticleSystem* particles,
                                  engine::anim::ParticleRenderer* renderer) {
    if (!particles)
        return;
    // Without _stopParticlesOutside the particles are not paused outside the screen; only their
    // renderer is switched.
    if (_stopParticlesOutside)
        particles->play(false);
    if (renderer)
        renderer->setEnabled(true);
}

void MapParticle::disableParticles(engine::anim::ParticleSystem* particles,
                                   engine::anim::ParticleRenderer* renderer) {
    if (!particles)
        return;
    if (_stopParticlesOutside)
        particles->pause(false);
    if (renderer)
        renderer->setEnabled(false);
}

// Goes down through all levels below the object but leaves the object itself to the caller.
// Children without particles are still searched further.
void MapParticle::switchParticles(engine::GameObject& object, bool on) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        engine::GameObject* child = object.child(i);
        if (!child)
            continue;
        auto* particles = child->getComponent<engine::anim::ParticleSystem>();
        auto* renderer = child->getComponent<engine::anim::ParticleRenderer>();
        if (on)
            enableParticles(particles, renderer);
        else
            disableParticles(particles, renderer);
        switchParticles(*child, on);
    }
}

void MapParticle::enableAllParticles() {
    enableParticles(_particleSystem.get(), _renderer.get());
    _enabled = true;
    if (_controlChildParticles)
        switchParticles(gameObject(), true);
}

void MapParticle::disableAllParticles() {
    disableParticles(_particleSystem.get(), _renderer.get());
    _enabled = false;
    if (_controlChildParticles)
        switchParticles(gameObject(), false);
}

// ---- the boss bubble

void BossBubbleUI::setText(const std::string& idText) {
    // The argument is a text key, looked up at the time of the call.
    if (engine::Text* text = _text.get())
        text->setText(TextManager::getText(idText));
}

}  // namespace qm
