#pragma once
// The battle view's drag behaviour of a card, as the card views read it.

namespace qm {

class CardBattleRefs;
struct DropZone;

// The drag behaviour of a battle card: its current drop zone and the card's view.
class IDraggable {
  public:
    virtual ~IDraggable() = default;
    virtual DropZone* currentZone() const = 0;
    virtual CardBattleRefs* cardObject() const = 0;
};

}  // namespace qm
