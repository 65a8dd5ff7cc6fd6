#pragma once
// A reward card standing on a stack of card backs: the count, and the stack shown only for more
// than one.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class CardBackCounterRef : public engine::Component {
  public:
    CardBackCounterRef() = default;
    CardBackCounterRef(const CardBackCounterRef&) = default;

    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::GameObject> _cardContainer;
    engine::Ref<engine::GameObject> _back;

    void setCount(int count);
    // Moves a card view under the container, at its local origin.
    void setCard(engine::GameObject& cardView);
};

}  // namespace qm
