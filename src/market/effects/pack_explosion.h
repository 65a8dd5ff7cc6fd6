#pragma once
// A pack exploding on a skinned mesh. execute(callback) starts a 10 s timer on the object
// (destroyed when done) whose end runs the callback. Each step is written to the engine's debug
// log with the session's frame counter ("PackExplosion.execute 42"), apart from Logger.
// ExplosionEffect fades the god pack model while its animator state plays: at the state's
// start it shows the child "Explosion"; at each update the "_TintColor" of the first material
// of the skinned mesh under "mars_godpack" takes alpha 1 - the state's normalised time.
#include <functional>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Material;
class SkinnedMeshRenderer;
struct Texture;
}  // namespace engine
class GameTimer;

class PackExplosion : public engine::Component {
  public:
    static constexpr float kSeconds = 10.f;

    PackExplosion() = default;
    PackExplosion(const PackExplosion&) = default;

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    std::shared_ptr<engine::Texture> texture;
    std::shared_ptr<engine::Material> material;
    std::function<void()> onFinishCallback;

    void setTexture(std::shared_ptr<engine::Texture> texture);
    void execute(std::function<void()> callback);
    void animationFinished(GameTimer& timer);
    void onDestroy() override;
};

class ExplosionEffect : public engine::anim::StateBehaviour {
  public:
    std::shared_ptr<engine::Material> cardMaterial;
    float alphaColor = 1.f;

    void onStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& info,
                      int layer) override;
    void onStateUpdate(engine::anim::Animator& animator,
                       const engine::anim::AnimatorStateInfo& info, int layer) override;

  private:
    bool lookedUp_ = false;
};

}  // namespace qm
