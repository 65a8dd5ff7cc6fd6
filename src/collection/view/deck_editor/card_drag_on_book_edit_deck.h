#pragma once
// Drags a card between the card book and the deck editor: a book card (always a card drag, never
// a scroll) or a deck row (inside the editor's scroll view). On a row, a gesture becomes a card
// drag only when it moved at least 25 px sideways, at most 25 px up or down, and mostly sideways
// (the normalised move's |x| at least 0.9); any other gesture belongs to the scroll view until it
// ends. No card drag starts with two or more touches on a mobile platform.
//
// While a drag runs, a visual that takes no pointer rays follows the pointer on the drag layer:
// the card's small book look, or the row look while over the editor's drop zone; the drop zone is
// active. The start action runs once the drag has begun (for a row: one copy leaves the deck), the
// end action in the first step of the end (the zone's drop has run before: the event system
// delivers the drop first). A drag cut short (the card's object disabled or destroyed) ends the
// same way, without a drop.
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine
class Card;
class CardIsNewUI;

class CardDragOnBookEditDeck : public engine::Component,
                               public engine::InitializePotentialDragHandler,
                               public engine::BeginDragHandler,
                               public engine::DragHandler,
                               public engine::EndDragHandler {
  public:
    static constexpr float MIN_SIDEWAYS = 25.f;
    static constexpr float MAX_UPRIGHT = 25.f;
    static constexpr float MIN_NORMALISED_X = 0.9f;
    static constexpr float SCALE_SMALL_SCREEN = 1.4f;

    std::shared_ptr<Card> card;
    std::string _toInstanceCardDeck;
    engine::Ref<engine::GameObject> _draggingItem, _cardItem, _cardDeckItem;
    // The object in whose rectangle's plane the visual is placed.
    engine::Ref<engine::GameObject> _draggingPlane;
    std::function<void()> _startDragging, _endDragging;
    bool _onBook = true;
    engine::Ref<CardIsNewUI> _cardNewUI;
    bool _isDragging = false;
    bool _dragOnSurfaces = true;
    engine::Ref<engine::ScrollRect> _scrollRectContainer;
    bool _isDragginScrollRect = false;

    void init(std::shared_ptr<Card> aCard, bool onBook, std::function<void()> onStartDragging,
              std::function<void()> onEndDragging, std::string toInstanceCardDeck,
              engine::ScrollRect* scrollView);
    bool shouldStartDrag(const engine::PointerEventData& e) const;
    static bool canDrag();
    bool CheckBeginDragDeck(engine::PointerEventData& e);
    void sendOnBeingDrag(engine::PointerEventData& e);
    void sendOnDrag(engine::PointerEventData& e);
    void sendOnEndDrag(engine::PointerEventData& e);
    void SetDraggedPosition(const engine::PointerEventData& e);
    void enterDeckDropZone(const std::string& toInstanceCardDeck);
    void exitDeckDropZone();
    engine::GameObject* getCardToDrag();
    engine::GameObject* getCardDeckToDrag();
    void setCurrentDragging(engine::GameObject* visual);
    void showCurrentItem(bool on);
    void setActiveCard() { setCurrentDragging(getCardToDrag()); }
    void setActiveDeckCard() { setCurrentDragging(getCardDeckToDrag()); }
    static void disableAllComponents(engine::GameObject& object);
    void destroyDraggingItems();
    bool isDraggin() const { return _isDragging; }
    bool isDragginScrollRect() const { return _isDragginScrollRect; }
    void setNewComponenet(CardIsNewUI* marker);

    void onInitializePotentialDrag(engine::PointerEventData& e) override;
    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void onDisable() override;

  private:
    void finishDrag();
};

}  // namespace qm
