#pragma once
// What the card views ask of the battle's drag and drop: the zone a dragged card is over and
// whether it shows a flying card. The battle view completes these.
namespace qm {

class DropZone {
  public:
    virtual ~DropZone() = default;
    // True when the zone has an animator to show a flying card with.
    virtual bool canFly() const = 0;
    virtual void setFlying(bool flying) = 0;
};

}  // namespace qm
