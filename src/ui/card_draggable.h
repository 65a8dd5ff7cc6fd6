#pragma once
// The click and drag handler of a card view, added by CardBattleRefs::enableDragging: it forwards
// the view's pointer events to whichever handlers its owner set, each with the card view (and
// the event, for presses, releases and drags). A click goes to primaryClickDelegate for the left
// button and to secondaryClickDelegate for the right one. An event without a handler does
// nothing, and every event reaches a handler only while the component is enabled. The battle
// view's input completes its own gestures and sets none.
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace qm {

class CardBattleRefs;

class CardDraggable : public engine::Component,
                      public engine::PointerClickHandler,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::BeginDragHandler,
                      public engine::DragHandler,
                      public engine::EndDragHandler {
  public:
    using ClickDelegate = std::function<void(CardBattleRefs*)>;
    using EventHandler = std::function<void(CardBattleRefs*, engine::PointerEventData&)>;

    CardDraggable() = default;
    CardDraggable(const CardDraggable&) = default;

    engine::Ref<CardBattleRefs> card;
    ClickDelegate primaryClickDelegate;
    ClickDelegate secondaryClickDelegate;
    EventHandler pointerDownHandler;
    EventHandler pointerUpHandler;
    EventHandler beginDragHandler;
    EventHandler dragHandler;
    EventHandler endDragHandler;

    void setCard(CardBattleRefs* view);

    void onPointerClick(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;

  private:
    void forward(const EventHandler& handler, engine::PointerEventData& e);
};

}  // namespace qm
