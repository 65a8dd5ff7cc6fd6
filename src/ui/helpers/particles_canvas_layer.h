#pragma once
// Particles among canvases. Particle renderers sort by their own sorting layer and order while
// the UI sorts by canvases, so:
// - ParticlesCanvasLayer keeps the particles of an object (and of its descendants) drawn just
//   above the canvas that holds them: the nearest canvas above that overrides sorting or is a
//   root, at its order plus _offsetSortingOrder. It looks at its transform's changed flag at
//   most every _minTimeCheck seconds of frame time; after a change it forgets the canvas and
//   checks again in a short task (at once the first time, after 0.01 s later on), and touches
//   the renderers only when the canvas's layer or order differs from the values last applied.
//   During the two collection checkpoints of the tutorial it switches itself off for good.
// - ParticlesHelper plays lists of systems and gives them a custom simulation space.
// - ParticlesOnDialog puts every particle renderer and canvas below an object (not the object
//   itself) on one sorting layer, and hides every object that has a particle system.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Canvas;
class GameObject;
namespace anim {
class ParticleRenderer;
class ParticleSystem;
}  // namespace anim
}  // namespace engine

inline constexpr int kCheckpointCollection = 12;
inline constexpr int kCheckpointCollectionDeck = 13;

class ParticlesCanvasLayer : public engine::Component {
  public:
    static constexpr double _minTimeCheck = 0.1;

    int _offsetSortingOrder = 1;
    std::string _sortingLayerName;
    int _sortingOrder = 0;

    void start() override;
    void update() override;

    engine::Canvas* getCanvas(engine::GameObject* from);
    void updateLayer();
    void checkChangedLayer();
    const std::vector<engine::Ref<engine::anim::ParticleRenderer>>& renderers() const {
        return _particlesRender;
    }

  private:
    engine::Ref<engine::Canvas> _canvas;
    std::vector<engine::Ref<engine::anim::ParticleSystem>> _particles;
    std::vector<engine::Ref<engine::anim::ParticleRenderer>> _particlesRender;
    double _lastChecked = 0.0;
    bool _init = false;
};

class ParticlesHelper : public engine::Component {
  public:
    std::vector<engine::Ref<engine::anim::ParticleSystem>> particles;

    void setParticlesSimSpace(engine::GameObject* space) { setParticlesSimSpace(particles, space); }
    static void setParticlesSimSpace(
        const std::vector<engine::Ref<engine::anim::ParticleSystem>>& particles,
        engine::GameObject* space);
    static void playAll(const std::vector<engine::Ref<engine::anim::ParticleSystem>>& particles);
};

class ParticlesOnDialog : public engine::Component {
  public:
    static constexpr const char* LAYER_OVER_POPUPS = "Particles Over Popups";
    static constexpr const char* LAYER_OVER_VIEWS = "Particles Over Views";

    void setOverPopup() { setChildLayer(&gameObject(), LAYER_OVER_POPUPS); }
    void setOverView() { setChildLayer(&gameObject(), LAYER_OVER_VIEWS); }
    static void setChildLayer(engine::GameObject* parent, const std::string& layerName);
    static void hideAllParticles(engine::GameObject* object);
};

}  // namespace qm
