#pragma once
// The collection's parts of a card view on a book page. CardOnBookUI ties the view to its card
// and book: the copies counter, the craft-ready or sepia look of an unowned card (0.01 s later
// while the book starts), the craft zoom on a right click (any press on a handheld device) and
// the right-click reminder toast on a left click (not in deck-edit mode). CardCounterUI is the
// copies counter; CardOnBookHighlight lights the card under the pointer; CardIsNewUI is the new
// mark of any card view: owned and not viewed, never on SOUL_RARITY, none while a battle view's
// game runs; a click while COLLECTION is the current view marks the card as seen once.
//
// decorate() builds these parts on a book view (counter text, deck counters, lock, new mark,
// looks) the first time; the deck-edit part (card_book_edit_deck_ui.h) starts disabled.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"
#include "shell/scene_objects_loader.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Card;
class CardHighlight;
class CardInfoRefs;
class CardsBookUI;

// A deck counter of a book card while the deck editor is open: shown while the user owns a
// copy, one pip per copy in the deck, the owned count as its text.
class CardCounterOnDeckUI : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> _on;
    engine::Ref<engine::Text> counterText;
    int countOnDeck = 0;
    int countCards = 0;
    void updateCountCards(int deckCount, int ownedCount);
    void setCountText(int count);
};

class CardCounterUI : public engine::Component {
  public:
    engine::Ref<CardInfoRefs> cardInfoRef;
    engine::Ref<engine::GameObject> normalBackground;
    engine::Ref<CardCounterOnDeckUI> editDeckMax1, editDeckMax2;
    engine::Ref<engine::Text> counterText;
    int countCards = 0;
    bool onEditMode = false;
    int countCardsOnDeck = 0;

    void updateCount(int count);
    void SetCounterText(int count);
    void startEditDeckMode(int deckCount);
    void setEditMode(bool on);
    void updateCountCardsOnDeck(int deckCount);
    void hideAllCardsCounters();
};

class CardOnBookUI : public engine::Component,
                     public engine::PointerDownHandler,
                     public engine::PointerClickHandler {
  public:
    static constexpr double STARTING_FX_DELAY = 0.01;

    engine::Ref<CardsBookUI> cardBookUI;
    engine::Ref<CardCounterUI> cardCounter;
    std::shared_ptr<Card> card;

    // The collection parts on a book view, made the first time; returns its CardOnBookUI.
    static CardOnBookUI& decorate(CardInfoRefs& view);
    // A long name ("Frostbound Hourglass") shrinks, to two lines if need be, instead of losing
    // its last words below the title's box; a short one keeps the view's size.
    static void fitTitle(CardInfoRefs& view);

    void init(std::shared_ptr<Card> definition, CardsBookUI* book, bool starting);
    void updateCount(bool starting);
    void updateData();
    void setCardFx();
    void setCraftingFX();
    void setCardSepia();
    static bool isClickedZoom(const engine::PointerEventData& e);
    void showCardCraftZoom();
    void checkShowToastLeftClick();
    bool isOnEditDeckMode() const;
    std::shared_ptr<Card> getCard() const;
    CardsBookUI* getCardBookUI() const { return cardBookUI.get(); }

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerClick(engine::PointerEventData& e) override;
};

class CardOnBookHighlight : public engine::Component,
                            public engine::PointerEnterHandler,
                            public engine::PointerExitHandler,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler {
  public:
    engine::Ref<CardHighlight> highlight;

    void onPointerEnter(engine::PointerEventData&) override { light(); }
    void onPointerDown(engine::PointerEventData&) override { light(); }
    void onPointerExit(engine::PointerEventData&) override { unlight(); }
    void onPointerUp(engine::PointerEventData&) override { unlight(); }

  private:
    void light();
    void unlight();
};

class CardIsNewUI : public engine::Component, public engine::PointerClickHandler {
  public:
    SceneObjectLoader newFXLoader;
    engine::Ref<engine::GameObject> text;
    std::shared_ptr<Card> card;
    bool isNew = false;

    void setIsNew(bool on);
    void markAsView();

    void start() override;
    void onPointerClick(engine::PointerEventData& e) override;
};

}  // namespace qm
