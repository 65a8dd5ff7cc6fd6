#pragma once
// A place on the battle board a card view can sit: one per field slot, hand slot and blood-ability
// widget. The slot map pairs it with the rules' CardSlot once, at the screen's creation; the drag
// gestures mark it available while a dragged card could land on it. Its "Highlight" child shows
// the availability.
#include <memory>

#include "battle/flow/moves/drop_zone.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class BattleView;
class CardSlot;

class BattleDropZone : public engine::Component, public DropZone {
  public:
    BattleDropZone() = default;
    BattleDropZone(const BattleDropZone&) = default;

    // The layer a card dropped here takes.
    int layer = 0;
    engine::Ref<engine::GameObject> highlight;
    // Set when the zone has a flight animator (field slots).
    bool hasFlightAnimator = false;

    bool canFly() const override { return hasFlightAnimator; }
    void setFlying(bool flying) override { flying_ = flying; }
    bool isFlying() const { return flying_; }

    void setAvailable(BattleView* battleView, bool available);
    bool isAvailable() const { return available_; }
    // Parents the object to the zone at zero local position, on the zone's layer when it is a
    // card view.
    void DropObject(engine::GameObject& object);

  private:
    bool available_ = false;
    bool flying_ = false;
};

}  // namespace qm
