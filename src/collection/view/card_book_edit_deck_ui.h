#pragma once
// The card book while the deck editor is open. CardBookEditDeckUI sits on the book: entering the
// mode restricts the realm filter to the deck's realms at the end of the frame and enables the
// deck-edit part of every card view the book puts on a page; leaving removes that filter.
// CardOnBookEditDeckUI is that part of one book card: an unowned card has no counter, no lock and
// cannot be added; an owned one shows its copies in the deck as pips and is locked with
// "edit_deck_card_limit" ({0} the limit) at its deck limit, or with " None Left" when every owned
// copy is in the deck. A primary click on a desktop adds one copy; a click on a locked card does
// nothing, and on an unlocked one while the deck is full toasts "toast_deck_full". An owned card
// gets a drag component once, enabled exactly while no lock shows.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Card;
class CardCounterUI;
class CardDragOnBookEditDeck;
class CardFilterLore;
class CardInfoRefs;
class CardsBookUI;
class CardsFilters;
class EditDeckUI;

class CardBookEditDeckUI : public engine::Component {
  public:
    engine::Ref<CardsBookUI> _cardBookUI;
    engine::Ref<EditDeckUI> _editDeck;

    void startEditDeckMode(const std::string& deckIdChampion, EditDeckUI& editor);
    void setFilters(EditDeckUI& editor, bool updateBook);
    void removeFilters();
    void stopEditMode(bool updateBook);
    void onAddCardToBook(CardInfoRefs& view);
    void updateCardsCanAdd();

  private:
    std::shared_ptr<CardsFilters> currentFilters() const;
};

class CardOnBookEditDeckUI : public engine::Component, public engine::PointerClickHandler {
  public:
    // The lock's text when every owned copy is in the deck; fixed, not translated.
    static constexpr const char* NONE_LEFT = " None Left";

    engine::Ref<engine::GameObject> _lockObject;
    engine::Ref<engine::Text> _textLock;
    engine::Ref<CardCounterUI> _cardCounterUI;
    engine::Ref<engine::GameObject> _fxAdd;
    engine::Ref<EditDeckUI> _editDeck;
    bool _showingLock = false;
    bool _ownsCard = false;
    int _countCardsCheckedState = 0;
    bool _initState = false;
    engine::Ref<CardDragOnBookEditDeck> _dragCard;

    void init(EditDeckUI& editor);
    void setState();
    void updateData() {
        if (enabled())
            setState();
    }
    std::shared_ptr<Card> getCard() const;
    void initDraggableComponenet();
    // Whether the card may be dragged onto the editor now.
    bool canDrag() const;
    void checkShowLocked();
    void showLock(bool on);
    bool checkShowCardLimit();
    bool checkShowNoCardsLeft();
    bool canAddCards() const;
    void PlayAddFx();

    void onPointerClick(engine::PointerEventData& e) override;
};

}  // namespace qm
