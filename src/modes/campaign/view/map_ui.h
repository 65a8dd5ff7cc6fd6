#pragma once
// Small parts around the world map behind the main menu and the campaign mode:
// - MapUI: the map's effects container and its ambient loop "ambience_world_map", started at
//   most once (3 s fade-in) until the view that started it stops it (fade-out speed 3); a
//   destroyed view stops it unless the application is quitting.
// - MapZoom: mouse-wheel zoom of a plain scroll view's content, scale 1 .. 1.5, the view's
//   normalised position moved by half the change (vertical down, horizontal up).
// - MapParticle: a map effect switched off (paused, not drawn) while it is outside the screen's
//   world rectangle, fixed when the effect is created; a point exactly on the border is outside.
// - BossBubbleUI: the unlock presentation's boss bubble, one localised text.
// Main thread only; none of the per-frame checks allocates.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class ScrollRect;
class Text;
namespace anim {
class ParticleRenderer;
class ParticleSystem;
}  // namespace anim
}  // namespace engine

class MapUI : public engine::Component {
  public:
    static constexpr const char* kAmbience = "ambience_world_map";
    static constexpr float kFadeIn = 3.f;
    static constexpr float kFadeOutSpeed = 3.f;

    bool _exitingApp = false;
    engine::Ref<engine::GameObject> _vfxContainer;
    bool playingAmbience = false;

    void showVFX();
    void hideVFX();
    void playBackgroundAudio();
    void stopBackgroundAudio();
    void onFocus() { playBackgroundAudio(); }
    void onOutOfFocus() { stopBackgroundAudio(); }
    void onApplicationQuit() override { _exitingApp = true; }
    void onDestroy() override;
};

class MapZoom : public engine::Component {
  public:
    static constexpr float kMinScale = 1.f;
    static constexpr float kMaxScale = 1.5f;
    static constexpr float kDeadZone = 0.01f;

    engine::Ref<engine::GameObject> _content;
    float _speedScroll = 0.2f;
    engine::Ref<engine::ScrollRect> _scrollRect;

    void update() override;
    // One wheel movement of `axis`; what update() does with the frame's wheel.
    void zoomBy(float axis);
};

class MapParticle : public engine::Component {
  public:
    bool _useRect = false;
    bool _stopParticlesOutside = true;
    bool _controlChildParticles = false;

    void awake() override;
    void update() override;
    bool isInsideScreen();
    engine::Rect GetWorldRect() const;
    void enableAllParticles();
    void disableAllParticles();
    bool effectEnabled() const { return _enabled; }
    engine::Rect visibleRect() const { return _rectScreen; }

  private:
    void switchParticles(engine::GameObject& object, bool on);
    void enableParticles(engine::anim::ParticleSystem* particles,
                         engine::anim::ParticleRenderer* renderer);
    void disableParticles(engine::anim::ParticleSystem* particles,
                          engine::anim::ParticleRenderer* renderer);

    engine::Ref<engine::anim::ParticleSystem> _particleSystem;
    engine::Ref<engine::anim::ParticleRenderer> _renderer;
    float _maxX = 0.f;
    float _maxY = 0.f;
    engine::Rect _rect;
    engine::Rect _rectScreen;
    bool _enabled = true;
};

class BossBubbleUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _text;

    void setText(const std::string& idText);
};

}  // namespace qm
