#pragma once
// The drag behaviour of a card view or a blood-ability widget on the battle screen: whether it
// may be dragged now (and the translated reason shown when not), its highlight, and the move
// controller's callbacks for the drag's begin, each zone's validation, the drop, the tap of an
// auto-target card and the failed play. The drag gestures (battle/view/input) carry it: a carried
// drag moves it under its drag parent at DraggingScale and back to its zone when it ends
// unplayed; a played card stays where the drop left it until the battle actions take it. A blood
// ability aimed with the arrow never changes parent.
#include <functional>
#include <optional>
#include <string>

#include "battle/flow/moves/battle_moves_controller.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/idraggable.h"

namespace qm {

namespace engine {
class GameObject;
}
class BattleBloodAbility;
class BattleDropZone;
class BattleScreen;
class CardBattleRefs;
class CardHighlight;

class BattleDraggable : public engine::Component, public IDraggable {
  public:
    BattleDraggable() = default;
    BattleDraggable(const BattleDraggable&) = default;

    static constexpr engine::Vector2 halfVector{0.5f, 0.5f};

    engine::Ref<CardBattleRefs> card;
    engine::Ref<BattleBloodAbility> bloodAbilityObject;
    engine::Ref<engine::GameObject> dragParent;
    engine::Ref<CardHighlight> highlight;
    bool autoTarget = false;
    bool dragsWithArrow = false;
    engine::Vector3 dragScale{1.f, 1.f, 1.f};
    bool DisableStretch = false;
    // Set while a drag of this object is under way.
    bool dragging = false;
    engine::Ref<engine::GameObject> lastParent;
    bool anchorChanged = false;
    engine::Vector2 lastAnchorMin, lastAnchorMax, lastSizeDelta;

    std::function<void()> dragBeganCallback;
    BattleMovesValidator::DropValidation dragValidationCallBack;
    BattleMovesController::DropAction afterDragAction;
    BattleMovesController::AutoCastAction autoCastAction;
    std::function<void()> failedToPlayAction;

    DropZone* currentZone() const override;
    BattleDropZone* zone() const { return zone_.get(); }
    CardBattleRefs* cardObject() const override { return card.get(); }
    void setZone(BattleDropZone* zone);
    void DettachFromPreviousZone();

    void setDragAllowed(bool allowed, std::optional<std::string> reason);
    bool isDragAllowed() const { return allowed_; }
    const std::optional<std::string>& refusalReason() const { return reason_; }
    // False without a validation.
    bool validates(const BattleDropZone& zone) const;
    bool CanValidate() const { return static_cast<bool>(dragValidationCallBack); }

    // The drag itself.
    void beginDrag(BattleScreen& battleView);
    virtual void SetDragParent(engine::GameObject* draggedElement);
    void onDragCard(engine::Vector2 pointer);
    void onEndDrag(bool cardPlayed);
    void finishDragging();
    void resetDrag();
    void ZoneAwareness();
    virtual void SetNewZone(BattleDropZone& zone);
    virtual bool callFinishDraggingIfCardPlayed() const { return false; }
    void moveCardContentUp(bool animated);
    void moveCardContentDown(bool animated);

    bool isBloodAbility() const;
    bool isAlly() const;
    bool hasConsume() const;
    std::string getLogName() const;

  private:
    void setBlocksRaycasts(bool blocks);
    engine::Ref<BattleDropZone> zone_;
    bool allowed_ = false;
    std::optional<std::string> reason_;
};

// The draggable of a blood ability: carried under the card fader, and back in its place after a
// successful play; a drop only records the zone it was aimed at.
class DraggableEquipment : public BattleDraggable {
  public:
    DraggableEquipment() = default;
    DraggableEquipment(const DraggableEquipment&) = default;

    engine::Ref<BattleDropZone> TargetZone;
    // The card fader's object, as the drag parent.
    engine::Ref<engine::GameObject> fader;

    void SetDragParent(engine::GameObject* draggedElement) override;
    void SetNewZone(BattleDropZone& zone) override;
    bool callFinishDraggingIfCardPlayed() const override { return true; }
};

}  // namespace qm
