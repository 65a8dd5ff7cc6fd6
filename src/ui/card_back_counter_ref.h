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

// One row of a detail box with two columns; the screens that write detail boxes fill them.
class CardDetailBoxSplitRow : public engine::Component {
  public:
    CardDetailBoxSplitRow() = default;
    CardDetailBoxSplitRow(const CardDetailBoxSplitRow&) = default;
    engine::Ref<engine::GameObject> leftColumn;
    engine::Ref<engine::GameObject> rightColumn;
};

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
