#pragma once
// The drag behaviour of a card view or a blood-ability widget on the battle screen: whether it
// may be dragged now (and the translated reason shown when not), its highlight, and the move
// controller's callbacks for the drag's begin, each zone's validation, the drop, the tap of an
// auto-target card and the failed play. The drag gestures themselves come with the input.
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
class BattleDropZone;
class CardBattleRefs;
class CardHighlight;

class BattleDraggable : public engine::Component, public IDraggable {
  public:
    BattleDraggable() = default;
    BattleDraggable(const BattleDraggable&) = default;

    engine::Ref<CardBattleRefs> card;
    engine::Ref<engine::GameObject> dragParent;
    engine::Ref<CardHighlight> highlight;
    bool autoTarget = false;
    bool dragsWithArrow = false;
    engine::Vector3 dragScale{1.f, 1.f, 1.f};
    // Set by the drag gestures while the card is being dragged.
    bool dragging = false;

    std::function<void()> dragBeganCallback;
    BattleMovesValidator::DropValidation dragValidationCallBack;
    BattleMovesController::DropAction afterDragAction;
    BattleMovesController::AutoCastAction autoCastAction;
    std::function<void()> failedToPlayAction;

    DropZone* currentZone() const override;
    CardBattleRefs* cardObject() const override { return card.get(); }
    void setZone(BattleDropZone* zone);
    void DettachFromPreviousZone() { zone_ = {}; }

    void setDragAllowed(bool allowed, std::optional<std::string> reason);
    bool isDragAllowed() const { return allowed_; }
    const std::optional<std::string>& refusalReason() const { return reason_; }
    // False without a validation.
    bool validates(const BattleDropZone& zone) const;

  private:
    engine::Ref<BattleDropZone> zone_;
    bool allowed_ = false;
    std::optional<std::string> reason_;
};

}  // namespace qm
