#pragma once
// A place on the battle board a card view can sit: one per field slot, hand slot and blood-ability
// widget. The slot map pairs it with the rules' CardSlot once, at the screen's creation. During a
// drag its background shows AvailableColor while marked as a legal target, ValidColor or
// InvalidColor while the dragged object hovers, and its original colour otherwise; the
// "Highlight" child shows the marking too. A zone with UseValidation off never changes colour
// and never reports a valid drop. `draggable` is the object standing in the zone.
#include <memory>

#include "battle/flow/moves/drop_zone.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/color.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class BattleDraggable;
class DropZoneAnimator;
class BattleView;
class CardSlot;

class BattleDropZone : public engine::Component, public DropZone {
  public:
    BattleDropZone() = default;
    BattleDropZone(const BattleDropZone&) = default;

    // The layer a card dropped here takes (dropZoneLayer).
    int layer = 0;
    engine::Ref<engine::GameObject> highlight;
    // Shows the flying look of a card that flies here (field slots); none elsewhere.
    engine::Ref<DropZoneAnimator> animator;
    bool championSlot = false;
    engine::Vector3 DroppedScale{1.f, 1.f, 1.f};
    bool UseValidation = true;
    // The tinted background; the image on the zone's own object when not set.
    engine::Ref<engine::Image> BackgroundImage;
    engine::Color ValidColor{0.25f, 0.85f, 0.35f, 0.9f};
    engine::Color InvalidColor{0.9f, 0.2f, 0.2f, 0.9f};
    engine::Color AvailableColor{0.95f, 0.85f, 0.35f, 0.9f};
    engine::Ref<BattleDraggable> draggable;

    void start() override { takeBackground(); }
    bool canFly() const override { return animator.get() != nullptr; }
    void setFlying(bool flying) override;
    bool isFlying() const;

    void setAvailable(BattleView* battleView, bool available);
    bool isAvailable() const { return available_; }
    // A drag entered the zone: colours it and the highlights; whether the drop is valid.
    bool onPointerEnter(BattleDraggable* dragged);
    void onPointerExit();
    void ResetColor();
    // Parents the object to the zone at zero local position, on the zone's layer when it is a
    // card view; its draggable becomes the occupant.
    void DropObject(engine::GameObject& object);
    void clearObject();
    void beganDraggingCard();
    engine::Color originalColor() const { return originalColor_; }

  private:
    engine::Image* background();
    void takeBackground();
    void setBackground(engine::Color color);
    bool available_ = false;
    bool backgroundTaken_ = false;
    engine::Color originalColor_ = engine::Color::white();
};

}  // namespace qm
