#pragma once
// The drag of a hand card or a blood ability, in both gesture families. Its start marks the legal
// field zones (the player's, then the opponent's); each frame it colours the field zone under
// the pointer, carries the object to the pointer or aims the arrow at it (a card that drags with
// the arrow turns into the arrow once it leaves the hand and back when it returns, with the
// "Generic/cardPlay_Vanish" and "Generic/cardPlay_Appear" effects; a blood ability that needs a
// target shows the arrow from its own zone and never moves). The release hands the drop to the
// input manager, which makes the move or returns the object; a drag ended any other way (the
// end of the turn, autoplay) returns the card. The step allocates nothing.
#include <string>
#include <vector>

#include "battle/view/input/battle_gesture_base.h"
#include "engine/object.h"

namespace qm {

class BattleDraggable;
class BattleDropZone;
class BattleEffect;

class BattleDragDraggableGestureBase : public BattleGestureBase {
  public:
    BattleDragDraggableGestureBase(BattleScreen& view, BattlePointerData start,
                                   BattlePointerData current, BattleDraggable& draggable);

    static constexpr const char* VANISH_EFFECT = "Generic/cardPlay_Vanish";
    static constexpr const char* APPEAR_EFFECT = "Generic/cardPlay_Appear";
    static constexpr const char* CONSUME_EFFECT = "allies_Consume_Highlight";

    engine::Ref<BattleDraggable> draggable;
    engine::Ref<BattleDropZone> highlightedDropZone;
    bool moveValid = false;
    bool showingArrow = false;
    engine::Ref<BattleEffect> currentEffect;
    std::vector<engine::Ref<BattleEffect>> consumeEffects;

    Ptr onUpdate() override;
    void cleanup() override;
    bool isMovingObject() const override { return true; }
    bool cancelsWhenTurnOver() const override { return true; }
    std::string getLogName() const override;
    virtual bool showArrowPermanently() const;

    void beginDrag();
    void doDrag();
    void showArrow();
    void hideArrow();
    void stopHighlightedDropZone();
    void stopEffect();
    void stopConsumeHighlight();

  protected:
    virtual const char* className() const { return "BattleDragDraggableGestureBase"; }
};

class BattleDragDraggableGesture : public BattleDragDraggableGestureBase {
  public:
    using BattleDragDraggableGestureBase::BattleDragDraggableGestureBase;

    bool draggableWasSelected = false;
    bool draggablePlayed = false;

    void onStart() override;
    Ptr onPointerUp() override;
    Ptr onPointerDown() override { return self(); }
    void cleanup() override;

  protected:
    const char* className() const override { return "BattleDragDraggableGesture"; }
};

}  // namespace qm
