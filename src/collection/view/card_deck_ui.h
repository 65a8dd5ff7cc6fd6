#pragma once
// One row of the deck editor: a card of the deck with its name, mana, realm background and
// count. The row keeps its own entry (id and amount), separate from the deck's, so that the
// editor can show a copy leaving before the deck changes. The count shows only above one copy.
// A click removes one copy on a desktop; a handheld device ignores it. A row whose last copy
// goes is destroyed at the end of the frame, or hidden at once while it is being dragged
// (endDragging destroys it then).
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Card;
class CardDragOnBookEditDeck;
class EditDeckUI;
class UserDeckCard;

class CardDeckUI : public engine::Component {
  public:
    engine::Ref<engine::Text> _textName, _textMana, _textCount;
    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _fxAdd, _fxRemove;
    EditDeckUI* _editDeck = nullptr;
    engine::Ref<CardDragOnBookEditDeck> _cardDrag;
    std::shared_ptr<UserDeckCard> _card;
    bool _setBackground = false;
    bool _onDestroying = false;

    void init(EditDeckUI& editor);
    void addCard(std::shared_ptr<UserDeckCard> entry, bool fromInit);
    void PlayFxAdd();
    void stopAllFX();
    std::shared_ptr<Card> getCard() const;
    void setBackground(const Card& card);
    void initCardDrag();
    bool isDragging() const;
    void setFirstCard(const Card& card);
    void updateTextCount();
    void onClick();
    static void sortByManaAndName(std::vector<CardDeckUI*>& rows);
    int getCountCards() const;
    std::string getCardId() const;
    bool hasCards() const { return getCountCards() > 0; }
    void hide();
    std::shared_ptr<UserDeckCard> removeCard();
    void startDragging();
    void endDragging();
    void removedFromDeck();
    void playFxRemoveAndDestroy();
    engine::GameObject* getRemoveFX() const { return _fxRemove.get(); }

    void awake() override { stopAllFX(); }
};

}  // namespace qm
