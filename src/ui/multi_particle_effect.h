#pragma once
// A group of particle systems under one object, started together after a start delay, with an
// optional sound, reporting its end once per showing. The life of one showing:
//   show()       activates the object, stops and clears the systems, draws the delay
//   waiting      each frame adds the frame step; when the delay has passed: play
//   playing      onPlay(), the sound, every system started
//   finished     a non-persistent effect whose systems all died, or hide(): onFinish(), then
//                the end callback once (it is cleared before it is called)
// A persistent effect plays until hidden. show() during any state starts over, and a callback
// given to it replaces the old one. Delays draw from the presentation random source, never the
// battle's. Tinting, layering and pointing act on the gathered systems and renderers; one that
// fails is logged and the others go on.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine::anim {
class ParticleRenderer;
class ParticleSystem;
}  // namespace engine::anim

class MultiParticleEffect : public engine::Component {
  public:
    MultiParticleEffect() = default;
    MultiParticleEffect(const MultiParticleEffect&) = default;

    using EndCallback = std::function<void(MultiParticleEffect&)>;

    // Gathered from the object and below at first use when left empty.
    std::vector<engine::Ref<engine::anim::ParticleSystem>> particles;
    std::vector<engine::Ref<engine::anim::ParticleRenderer>> renderers;
    bool persistent = false;
    float randomDelayMin = 0.f;
    float randomDelayMax = 0.f;
    // A sound effect played when the particles start; empty for none.
    std::string sound;
    bool tintUsingStartColor = false;
    // The name the effects cache keeps it under.
    std::string effectPath;

    float delay = 0.f;
    bool waitingToPlay = false;
    float waitTime = 0.f;
    EndCallback endCallback;

    void show();
    virtual void show(EndCallback callback);
    void show(engine::Vector3 position);
    virtual void show(engine::Vector3 position, EndCallback callback);
    void hide();
    virtual float calculateDelay();
    virtual bool isAlive() const;
    virtual void initParticles();

    void tint(engine::Color color);
    void iterateRenderers(const std::function<void(engine::anim::ParticleRenderer&)>& action);
    void updateLayerOrder(int order);
    void increaseLayerOrder(int increase);
    void changeLayer(const std::string& layerName);
    // Turns the effect about z so that its x axis points from source to target (world points).
    void pointTowards(engine::Vector3 source, engine::Vector3 target);
    // Plays at once, without the delay.
    void testPlayNow();

    void update() override;

    engine::Color tintColor() const { return tint_; }
    int shownCount() const { return shown_; }
    bool isPlaying() const { return playing_; }

  protected:
    virtual void onPlay() {}
    virtual void onFinish() {}
    void play();
    void finish();
    void gather();

  private:
    engine::Color tint_ = engine::Color::white();
    int shown_ = 0;
    bool playing_ = false;
    bool gathered_ = false;
};

}  // namespace qm
