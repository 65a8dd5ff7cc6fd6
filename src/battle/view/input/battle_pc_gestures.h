#pragma once
// The mouse gestures of the battle input, for a pointer that hovers: hovering over the hand, a
// blood ability or a field card inspects it (a field card zooms after 0.7 s, never a champion,
// never on the zone of the last drop), a click on a hand card or an ability selects it so that
// the next left press and release places it, and a press that moves drags as in the touch
// family. Reached only from BattlePcFreeMouseoverGesture, which the input manager makes only
// when its `mobile` switch is off (it is on as configured).
#include <memory>
#include <string>

#include "battle/view/input/battle_drag_gestures.h"
#include "battle/view/input/battle_mobile_gestures.h"
#include "battle/view/input/battle_select_target_gesture.h"

namespace qm {

class BattleBloodAbility;
class BattleIconTooltip;
class StatusIconView;

class BattlePcFreeMouseoverGesture : public BattleGestureBase {
  public:
    using BattleGestureBase::BattleGestureBase;
    Ptr onUpdate() override;
    Ptr onPointerDown() override;
    std::string getLogName() const override { return "BattlePcFreeMouseoverGesture"; }
};

class BattlePcInspectHandGesture : public BattlePcInspectObjectGesture {
  public:
    static constexpr float HAND_ZOOM_DELAY = 0.05f;
    BattlePcInspectHandGesture(BattleScreen& view, BattlePointerData pointer);
    Ptr onUpdate() override;
    Ptr onPointerDown() override;
    Ptr onPointerUp() override { return nullptr; }
    std::string getLogName() const override { return "BattlePcInspectHandGesture"; }

    // The press on the hand card under the pointer (see BattlePcPressDraggableGesture).
    static Ptr resolvePress(BattleScreen& view, BattlePointerData pointer, Ptr fallback);
};

class BattlePcZoomHandGesture : public BattlePcInspectObjectGesture {
  public:
    BattlePcZoomHandGesture(BattleScreen& view, BattlePointerData pointer);
    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerDown() override;
    Ptr onPointerUp() override { return self(); }
    void cleanup() override;
    std::string getLogName() const override { return "BattlePcZoomHandGesture"; }
};

class BattlePcInspectBloodAbilityGesture : public BattlePcInspectObjectGesture {
  public:
    BattlePcInspectBloodAbilityGesture(BattleScreen& view, BattlePointerData pointer,
                                       BattleBloodAbility& ability);
    engine::Ref<BattleBloodAbility> battleAbility;
    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerDown() override;
    Ptr onPointerUp() override { return self(); }
    void cleanup() override;
    std::string getLogName() const override;
};

class BattlePcPressDraggableGesture : public BattleGestureBase {
  public:
    BattlePcPressDraggableGesture(BattleScreen& view, BattlePointerData pointer,
                                  BattleDraggable& pressed);
    engine::Ref<BattleDraggable> draggable;
    engine::Ref<BattleDropZone> dropZone;

    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerUp() override;
    void cleanup() override;
    std::string getLogName() const override;

    // None for no draggable; the press when it may be dragged; otherwise the refusal toast and
    // `fallback` (the press leaves the current gesture in place).
    static Ptr resolvePress(BattleScreen& view, BattlePointerData pointer,
                            BattleDraggable* draggable, Ptr fallback);

  private:
    bool insideAbilityTooltip() const;
    Ptr clickOnAbility(BattlePointerData pointer);
};

class BattlePcSelectedDraggableGesture : public BattleDragDraggableGestureBase {
  public:
    using BattleDragDraggableGestureBase::BattleDragDraggableGestureBase;
    bool startedDrag = false;

    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerDown() override;
    Ptr onPointerUp() override { return nullptr; }
    bool cancelsWithEscape() const override { return true; }
    void cleanup() override;

  protected:
    const char* className() const override { return "BattlePcSelectedDraggableGesture"; }
};

class BattlePcInspectFieldCardGesture : public BattlePcInspectObjectGesture {
  public:
    static constexpr float FIELD_CARD_ZOOM_DELAY = 0.7f;
    // The zone of the last drop: hovering there does not zoom.
    static inline engine::Ref<BattleDropZone> ignoreFieldZoomZone;

    BattlePcInspectFieldCardGesture(BattleScreen& view, BattlePointerData pointer,
                                    BattleDropZone& zone, CardBattleRefs& card);
    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<CardBattleRefs> cardView;
    bool preventFieldZoom = false;
    bool zoomed = false;

    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerDown() override;
    Ptr onPointerUp() override { return nullptr; }
    Ptr onCardRemoved(CardBattleRefs& removed) override;
    void cleanup() override;
    std::string getLogName() const override;
};

class BattlePcPressFieldCardGesture : public BattleGestureBase {
  public:
    BattlePcPressFieldCardGesture(BattleScreen& view, BattlePointerData pointer,
                                  BattleDropZone& zone, CardBattleRefs& card);
    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<CardBattleRefs> cardView;

    Ptr onUpdate() override { return isInStartingPosition() ? self() : nullptr; }
    Ptr onPointerUp() override;
    std::string getLogName() const override;
};

class BattlePcFieldZoomGesture : public BattlePcInspectObjectGesture {
  public:
    BattlePcFieldZoomGesture(BattleScreen& view, BattlePointerData pointer, BattleDropZone& zone,
                             CardBattleRefs& card);
    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<CardBattleRefs> cardView;
    engine::Ref<engine::GameObject> fieldZoomObject;

    void onStart() override;
    Ptr onUpdate() override { return isPointerInsideObject() ? self() : nullptr; }
    Ptr onPointerDown() override { return nullptr; }
    Ptr onPointerUp() override { return self(); }
    Ptr onCardRemoved(CardBattleRefs& removed) override;
    void cleanup() override;
    std::string getLogName() const override;
};

class BattlePcAbilityIconDetailsGesture : public BattlePcInspectObjectGesture {
  public:
    BattlePcAbilityIconDetailsGesture(BattleScreen& view, BattlePointerData pointer,
                                      BattleDropZone& zone, CardBattleRefs& card,
                                      StatusIconView& icon, BattleIconTooltip& tooltip);
    engine::Ref<StatusIconView> iconView;
    engine::Ref<BattleIconTooltip> currentTooltip;
    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<CardBattleRefs> cardView;

    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerDown() override { return self(); }
    Ptr onPointerUp() override { return self(); }
    Ptr onCardRemoved(CardBattleRefs& removed) override;
    void cleanup() override;
    std::string getLogName() const override;
};

class BattlePcPlayingCardDetailsGesture : public BattlePcInspectObjectGesture {
  public:
    static constexpr float MAX_CARD_DETAIL_DURATION = 5.f;
    BattlePcPlayingCardDetailsGesture(BattleScreen& view, BattlePointerData pointer);
    engine::Ref<CardBattleRefs> cardView;

    void onStart() override;
    Ptr onUpdate() override;
    void cleanup() override;
    std::string getLogName() const override { return "BattlePcPlayingCardDetailsGesture"; }
};

class BattlePcSelectTargetGesture : public BattleSelectTargetGestureBase {
  public:
    using BattleSelectTargetGestureBase::BattleSelectTargetGestureBase;
    bool showingArrow = false;

    void onStart() override;
    Ptr onUpdate() override;
    void cleanup() override;

  protected:
    const char* className() const override { return "BattlePcSelectTargetGesture"; }
};

}  // namespace qm
