#pragma once
// The flying look of a field slot: while the zone holds a card that flies, its animator plays
// the "flying" clip, and "land" otherwise. setFlying fires a trigger only when the value
// changes, so a status refresh that repeats the same answer never restarts the clip.
// `animator` is the one on the component's own object when none was configured. The clips'
// events show and hide `look` (the glow under a flying card); without an animator nothing
// changes.
#include <string_view>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
}  // namespace engine

class DropZoneAnimator : public engine::Component, public engine::anim::MessageReceiver {
  public:
    static constexpr std::string_view FLYING_TRIGGER = "flying";
    static constexpr std::string_view LAND_TRIGGER = "land";

    DropZoneAnimator() = default;
    DropZoneAnimator(const DropZoneAnimator&) = default;

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::GameObject> look;
    bool flying = false;

    void awake() override;
    void updateAnimator();
    void setFlying(bool value);

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;
};

}  // namespace qm
