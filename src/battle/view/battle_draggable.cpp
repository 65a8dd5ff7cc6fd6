#include "battle/view/battle_draggable.h"

#include "battle/view/battle_drop_zone.h"

namespace qm {

DropZone* BattleDraggable::currentZone() const {
    return zone_.get();
}

void BattleDraggable::setZone(BattleDropZone* zone) {
    zone_ = zone;
}

void BattleDraggable::setDragAllowed(bool allowed, std::optional<std::string> reason) {
    allowed_ = allowed;
    reason_ = std::move(reason);
}

bool BattleDraggable::validates(const BattleDropZone& zone) const {
    return dragValidationCallBack && dragValidationCallBack(zone);
}

}  // namespace qm
