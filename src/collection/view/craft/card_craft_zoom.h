#pragma once
// The craft zoom (CARD_CRAFT, "CardCraftZoom Popup") of a book card: the enlarged card, a second
// card behind it while the user owns more than one copy, the description (laid out for crafting
// when the card can be crafted or broken, else plain, without the essence), the copies, the
// where-to-obtain icon, the user's essence and the craft and break panels.
//
// Order: the card on the book opens the popup and calls init once it exists. Each activation
// plays "CardCraftZoomInAnim" 0.01 s later. After each craft or break the panels call
// updateValues: the card view is rebuilt (so its look matches the copies owned), the book
// behind refreshes, and the second card is revealed ("secondCardReveal") or hidden
// ("secondCardHide", then 0.5 s later the object). A tap or the back key closes the popup
// unless a tooltip shows or the tap skips a running animation; closing plays
// "CardCraftZoomOutAnim" after 0.01 s and hands the popup to the view manager after 0.05 s.
// Main thread only.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
namespace anim {
class Animator;
}
}  // namespace engine
class Card;
class CardAmountUI;
class CardDescriptionZoomUI;
class CardIconPlaceUI;
class CardInfoRefs;
class CardOnBookUI;
class CardsBookUI;
class CraftingController;

class CardCraftZoom : public engine::Component, public engine::PointerClickHandler {
  public:
    static constexpr double kAnimDelay = 0.01;
    static constexpr double kCloseDelay = 0.05;
    static constexpr double kHideBackDelay = 0.5;

    engine::Ref<engine::GameObject> _cardContainer;
    engine::Ref<engine::GameObject> _cardBack;
    engine::Ref<engine::anim::Animator> _cardBackAnim;
    engine::Ref<CardAmountUI> _cardAmountUI;
    engine::Ref<engine::Text> _essenceTotal;
    engine::Ref<engine::GameObject> _essence;
    engine::Ref<CraftingController> _craftingController;
    engine::Ref<CardDescriptionZoomUI> _descriptionUI, _descriptionCraftUI;
    engine::Ref<CardIconPlaceUI> _cardIcon;
    engine::Ref<CardInfoRefs> _cardUI;
    std::shared_ptr<Card> _card;
    engine::Ref<CardsBookUI> _cardBookUI;
    bool _showingBack = false;

    void init(CardOnBookUI& cardOnBook);
    // The same for a card and the book behind it (none for no book).
    void init(std::shared_ptr<Card> card, CardsBookUI* book);
    void setCard();
    void updateValues();
    void finishCraft();
    void updateTextAndButtons();
    int getCountCards() const;
    bool canCraft() const;
    void Exit();
    void clickEscapeKey() { onTap(); }

    void onPointerClick(engine::PointerEventData& e) override;
    void onEnable() override;

  private:
    void onTap();
    engine::Task hideBackLater();
    engine::Task exitSteps();
    engine::TaskHandle hideBack_;
    bool exiting_ = false;
};

}  // namespace qm
