#pragma once
// An animated pack reward: show(callback) sets the animator trigger "explode"; the animation's
// events call onAnimatorPlaySound (plays getSound(), nothing when empty), onAnimatorExplode (the
// stored callback) and onAnimatorFinish (the object goes). The god pack's variant sounds
// "Open_Godpack". No screen starts one; tests and developer tools do.
#include <functional>
#include <string>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
namespace anim {
class Animator;
}
}  // namespace engine

class PackRewardAnimation : public engine::Component, public engine::anim::MessageReceiver {
  public:
    PackRewardAnimation() = default;
    PackRewardAnimation(const PackRewardAnimation&) = default;

    engine::Ref<engine::GameObject> packContainer;
    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::Image> blackOverlay;
    std::function<void()> explodeCallback;

    virtual std::string getSound() const { return {}; }
    void show(std::function<void()> onExplode);
    void onAnimatorPlaySound();
    void onAnimatorExplode();
    void onAnimatorFinish();

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;
};

class GodpackRewardAnimation : public PackRewardAnimation {
  public:
    GodpackRewardAnimation() = default;
    GodpackRewardAnimation(const GodpackRewardAnimation&) = default;

    std::string getSound() const override { return "Open_Godpack"; }
};

}  // namespace qm
