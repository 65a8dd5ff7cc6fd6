#pragma once
// A two-column row of a card's detail box.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One row of a detail box with two columns; the screens that write detail boxes fill them.
class CardDetailBoxSplitRow : public engine::Component {
  public:
    CardDetailBoxSplitRow() = default;
    CardDetailBoxSplitRow(const CardDetailBoxSplitRow&) = default;
    engine::Ref<engine::GameObject> leftColumn;
    engine::Ref<engine::GameObject> rightColumn;
};

}  // namespace qm
