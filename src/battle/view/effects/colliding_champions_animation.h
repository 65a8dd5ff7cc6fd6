#pragma once
// Components that screens keep on their animated parts without behaviour of their own: the
// champions' collision (its animator and the two champion pictures, driven by the animation)
// and the discard's animation holder.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Image;
namespace anim {
class Animator;
}
}  // namespace engine

class CollidingChampionsAnimation : public engine::Component {
  public:
    CollidingChampionsAnimation() = default;
    CollidingChampionsAnimation(const CollidingChampionsAnimation&) = default;

    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<engine::Image> _leftChampion;
    engine::Ref<engine::Image> _rightChampion;
};

class BattleDiscardAnimation : public engine::Component {
  public:
    BattleDiscardAnimation() = default;
    BattleDiscardAnimation(const BattleDiscardAnimation&) = default;
};

}  // namespace qm
