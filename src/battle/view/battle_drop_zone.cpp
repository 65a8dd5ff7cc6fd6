#include "battle/view/battle_drop_zone.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/card_battle_refs.h"

namespace qm {

void BattleDropZone::setAvailable(BattleView*, bool available) {
    available_ = available;
    if (engine::GameObject* h = highlight.get())
        h->setActive(available);
}

void BattleDropZone::DropObject(engine::GameObject& object) {
    object.setParent(&gameObject(), false);
    object.transform().setLocalPosition({0.f, 0.f, 0.f});
    if (auto* view = object.getComponent<CardBattleRefs>(); view && layer != 0)
        view->updateBattleViewLayer(layer);
}

}  // namespace qm
