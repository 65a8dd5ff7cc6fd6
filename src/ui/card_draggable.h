#pragma once
// The click and drag handler of a card view, added by CardBattleRefs::enableDragging. The battle
// view's input completes its gestures.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class CardBattleRefs;

class CardDraggable : public engine::Component {
  public:
    CardDraggable() = default;
    CardDraggable(const CardDraggable&) = default;
    engine::Ref<CardBattleRefs> card;
};

}  // namespace qm
