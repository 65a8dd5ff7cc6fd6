#pragma once
// An older card holder kept for the screens that still carry it.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// An older card holder: a name and two images, filled by no operation.
class CardRefs : public engine::Component {
  public:
    CardRefs() = default;
    CardRefs(const CardRefs&) = default;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Component> CardImage;
    engine::Ref<engine::Component> CardLock;
};

}  // namespace qm
