#pragma once
// The touch gestures of the battle input. A press is classified when the finger goes down by
// what lies under it: the played card's details, the side log, the hand, a blood ability, a card
// on the field. Holding a hand card 0.05 s on one card zooms it (sliding to another restarts the
// wait) and leaving the hand drags the card first pressed; holding a field card 0.2 s shows its
// enlarged view, or the tooltip of the status icon under the finger; tapping the player's own
// champion opens the emote selector and a second tap within 0.5 s shows the champion enlarged
// until the next release. A tap on an auto-target blood ability plays it. Releasing ends what
// is shown.
#include <string>

#include "battle/view/input/battle_gesture_base.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class BattleBloodAbility;
class BattleDraggable;
class BattleDropZone;
class BattleIconTooltip;
class CardBattleRefs;
class PlayerHand;
class SideLogController;
class StatusIconView;

// The view of the card standing in a field zone; none for an empty zone.
CardBattleRefs* fieldCardViewOf(const BattleScreen& view, const BattleDropZone& zone);
// The enlarged champion or ally of a field zone on the drag panel; none when nothing is shown.
engine::GameObject* showFieldZoom(BattleScreen& view, BattleInputManager& input,
                                  const BattleDropZone& zone, CardBattleRefs& cardView);

class BattleMobileFreeGesture : public BattleGestureBase {
  public:
    using BattleGestureBase::BattleGestureBase;
    Ptr onUpdate() override;
    Ptr onPointerDown() override;
    Ptr onPointerUp() override { return nullptr; }
    std::string getLogName() const override { return "BattleMobileFreeGesture"; }
};

// The press and inspect gestures keep the screen rectangle of what they are about.
class BattleMobilePressObjectGesture : public BattleGestureBase {
  public:
    using BattleGestureBase::BattleGestureBase;
    engine::Ref<engine::GameObject> rectTransform;
    bool isPointerInsideObject() const;
    Ptr onPointerUp() override { return nullptr; }
};

class BattlePcInspectObjectGesture : public BattleGestureBase {
  public:
    using BattleGestureBase::BattleGestureBase;
    engine::Ref<engine::GameObject> rectTransform;
    bool isPointerInsideObject() const;
};

class BattleMobilePressHandGesture : public BattleMobilePressObjectGesture {
  public:
    static constexpr float HAND_ZOOM_DELAY = 0.05f;
    BattleMobilePressHandGesture(BattleScreen& view, BattlePointerData pointer);
    engine::Ref<BattleDraggable> pointerDraggable;
    engine::Ref<BattleDraggable> startDraggable;
    float currentDraggableStartTime = 0.f;

    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerDown() override { return self(); }
    void refreshPointerDraggable();
    std::string getLogName() const override { return "BattleMobilePressHandGesture"; }
};

class BattleMobileZoomHandGesture : public BattlePcInspectObjectGesture {
  public:
    BattleMobileZoomHandGesture(BattleScreen& view, BattlePointerData pointer);
    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerUp() override { return nullptr; }
    Ptr onPointerDown() override { return self(); }
    void cleanup() override;
    std::string getLogName() const override { return "BattleMobileZoomHandGesture"; }

    // The drag of `draggable` from the hand; none for no card, or after a refusal toast.
    static Ptr resolveDragFromHand(BattleScreen& view, BattlePointerData pointer,
                                   BattleDraggable* draggable);
};

class BattleMobilePressBloodAbilityGesture : public BattleMobilePressObjectGesture {
  public:
    BattleMobilePressBloodAbilityGesture(BattleScreen& view, BattlePointerData pointer,
                                         BattleBloodAbility& ability);
    engine::Ref<BattleBloodAbility> battleAbility;
    engine::Ref<BattleDraggable> draggable;
    bool showingTooltip = false;

    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerUp() override;
    Ptr onPointerDown() override { return nullptr; }
    void cleanup() override;
    std::string getLogName() const override;
};

class BattleMobilePressFieldCardGesture : public BattleMobilePressObjectGesture {
  public:
    static constexpr float FIELD_CARD_ZOOM_DELAY = 0.2f;
    BattleMobilePressFieldCardGesture(BattleScreen& view, BattlePointerData pointer,
                                      BattleDropZone& zone, CardBattleRefs& cardView);
    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<CardBattleRefs> cardView;

    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerUp() override;
    Ptr onCardRemoved(CardBattleRefs& removed) override;
    std::string getLogName() const override;
};

class BattleMobilePlayingCardDetailsGesture : public BattleMobilePressObjectGesture {
  public:
    BattleMobilePlayingCardDetailsGesture(BattleScreen& view, BattlePointerData pointer);
    void onStart() override;
    Ptr onUpdate() override;
    Ptr onPointerDown() override { return nullptr; }
    void cleanup() override;
    std::string getLogName() const override { return "BattleMobilePlayingCardDetailsGesture"; }
};

// Shows something until the finger is lifted.
class BattleMobileDetailsGestureBase : public BattleGestureBase {
  public:
    using BattleGestureBase::BattleGestureBase;
    Ptr onUpdate() override { return self(); }
    Ptr onPointerUp() override { return nullptr; }
    Ptr onPointerDown() override { return self(); }
};

class BattleMobileFieldZoomGesture : public BattleMobileDetailsGestureBase {
  public:
    BattleMobileFieldZoomGesture(BattleScreen& view, BattlePointerData pointer,
                                 BattleDropZone& zone, CardBattleRefs& cardView);
    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<CardBattleRefs> cardView;
    engine::Ref<engine::GameObject> fieldZoomObject;

    void onStart() override;
    void cleanup() override;
    Ptr onCardRemoved(CardBattleRefs& removed) override;
    std::string getLogName() const override;
};

class BattleMobileAbilityIconDetailsGesture : public BattleMobileDetailsGestureBase {
  public:
    BattleMobileAbilityIconDetailsGesture(BattleScreen& view, BattlePointerData pointer,
                                          BattleDropZone& zone, CardBattleRefs& cardView,
                                          StatusIconView& icon, BattleIconTooltip& tooltip);
    engine::Ref<StatusIconView> iconView;
    engine::Ref<BattleIconTooltip> currentTooltip;
    engine::Ref<BattleDropZone> dropZone;
    engine::Ref<CardBattleRefs> cardView;

    void onStart() override;
    void cleanup() override;
    Ptr onCardRemoved(CardBattleRefs& removed) override;
    std::string getLogName() const override;
};

class BattleMobileBloodAbilityDetailsGesture : public BattleMobileDetailsGestureBase {
  public:
    BattleMobileBloodAbilityDetailsGesture(BattleScreen& view, BattlePointerData pointer,
                                           BattleBloodAbility& ability);
    engine::Ref<BattleBloodAbility> battleAbility;

    void cleanup() override;
    std::string getLogName() const override;
};

class BattleMobileSideLogGesture : public BattleMobileDetailsGestureBase {
  public:
    BattleMobileSideLogGesture(BattleScreen& view, BattlePointerData pointer);
    engine::Ref<SideLogController> sideLog;

    void onStart() override;
    Ptr onUpdate() override;
    void cleanup() override;
    std::string getLogName() const override { return "BattleMobileSideLogGesture"; }
};

}  // namespace qm
