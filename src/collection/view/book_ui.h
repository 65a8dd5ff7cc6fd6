#pragma once
// Paged books of the collection screen: a grid of items paged rather than scrolled. BookUI owns
// the page grid, the page text and the empty-book text and derives the columns from the book
// area's width: round-half-even(area width / cell width) - 1, one row in the base book. It
// initialises on its first activation; a later activation re-checks the layout, and a screen
// ratio change re-lays the book out 0.1 s later, redrawing only when the items per page changed
// (or the book redraws on every show, or it was still adding items). Ratio handlers are removed
// when the book is destroyed.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BookMarkContentUI;

class BookUI : public engine::Component {
  public:
    enum class State { Idle = 0, AddingItems = 1 };
    static constexpr double RATIO_CHANGE_DELAY = 0.1;
    static constexpr float RATIO_TOLERANCE = 0.1f;

    int currentPage = -1;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> pageNumber;
    engine::Ref<engine::Text> nothingToDisplayText;
    engine::Ref<engine::GameObject> background;
    bool initialised = false;
    float currentRatioScreen = 0.f;
    int itemsPerPage = 0;
    bool floatUpdateOnEnable = false;
    State state = State::Idle;

    virtual void checkInitBook();
    virtual void init() {}
    virtual void updateBook() { showPage(currentPage); }
    virtual void showPage(int page) { (void)page; }
    virtual void checkBookNeedsUpdate();
    virtual void updateAmountOfItemsPerPage();
    virtual void finishBook() {}
    virtual bool onBackButtonPressed() { return false; }

    // round-half-even(area width / cell width) - 1; 0 without content grid or cell width.
    int computeColumns() const;
    void subscribeRatio();
    void onChangedRatio();

    void onEnable() override;
    void onDestroy() override;

  private:
    int ratioListener_ = -1;
    engine::TaskHandle ratioTask_;
};

// A plain marker of a book's items.
class BookItemUI : public engine::Component {
  public:
    void init() {}
};

// The books of the collection screen, in the layout's order; every book object is deactivated
// when the screen object is created.
class BooksUI : public engine::Component {
  public:
    std::vector<engine::Ref<BookUI>> books;

    // The first book whose bookmark section is active.
    BookUI* getActiveBook() const;
    void onExit() {}

    void awake() override;
};

}  // namespace qm
