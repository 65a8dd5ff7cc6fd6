#pragma once
// The card book: the pages of a CardsBook, two rows of the base book's columns, each page
// filled by a task of this component, one card view per frame for the first page after init and
// four per frame afterwards; a new page stops the filling of the previous one, and nothing is
// filled while the book is inactive. Page-change handlers run after the filling started, before
// its first view exists. The views are scaled 1.4 in the collection's mobile version, else 1.1.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/model/card_lores.h"
#include "collection/view/book_ui.h"
#include "engine/ui/ui_event.h"

namespace qm {

namespace engine {
class Button;
}
class Card;
class CardInfoRefs;
class CardsBook;

class CardsBookUI : public BookUI {
  public:
    static constexpr int PAGES_TO_LOAD_PER_FRAME_ON_INIT = 1;
    static constexpr int PAGES_TO_LOAD_PER_FRAME = 4;
    static constexpr float SCALE_CARDS_ON_MOBILE = 1.4f;
    static constexpr float SCALE_CARDS = 1.1f;

    engine::Ref<engine::Button> nextButton, backButton;
    engine::Ref<engine::GameObject> cardCraftZoom;
    std::vector<engine::Ref<CardInfoRefs>> currentCardsUI;
    std::shared_ptr<CardsBook> cardsBook;
    engine::UiEvent<> listenersChangePage;
    std::function<void(CardInfoRefs&)> onAddCard;
    bool starting = true;
    engine::TaskHandle addingCardsRoutine;
    int currentCardsToLoadPerFrame = PAGES_TO_LOAD_PER_FRAME_ON_INIT;

    void init() override;
    void showPage(int page) override;
    void updateAmountOfItemsPerPage() override;
    virtual void onListenersChangePage() { listenersChangePage.invoke(); }

    void next();
    void back();
    void updatedFilter(bool update);
    void onClickLoreBookMark(CardLores lore);
    CardLores getLoreCurrentPage();
    int addListenerChangePage(std::function<void()> handler) {
        return listenersChangePage.addListener(std::move(handler));
    }
    // The filter popup (FILTER), bound to this book's filter set once it is open.
    void showFiltersPopup();
    // No filter away from its default, apart from the realm filter and, with the flag, the mana
    // and text filters too (kinds matched exactly).
    bool isOnDefaultFiler(bool ignoreBottomFilters);
    void resetFilterWithLores();
    void updateUserCards();
    void updateCard(const Card& card);
    void updateOnCrafting();
    void saveBook();
    engine::GameObject* getCardObject(const std::string& cardName) const;
    // The page the next and back buttons would turn to.
    int nextTarget() const;
    int backTarget() const;

    void awake() override;
    void start() override { starting = false; }

  private:
    void addCard(const std::shared_ptr<Card>& card, int position);
    void startFilling(std::vector<std::shared_ptr<Card>> cards);
    void refreshNavigationButtons();
    void setTextCurrentPage(bool empty);
};

}  // namespace qm
