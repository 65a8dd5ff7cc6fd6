#pragma once
// The bookmark tabs on the edge of the collection's books: one tab per realm (each tab object
// named after its realm), a champion tab and a cosmetic tab, and the three switchable sections
// that hold the books. The tabs follow the card book: the Order tab is selected on the first
// frame, every page change (unless paused) hides the tabs of empty realms and marks the tab of
// the current page's realm. A realm tab whose name is no realm is left out with a logged line.
#include <functional>
#include <string>
#include <vector>

#include "collection/model/card_lores.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

class BookMarksUI;
class CardsBookUI;
class EditBarsUI;

class BookMarkContentUI : public engine::Component {
  public:
    bool active = false;
    std::function<void()> actionActive;
    std::function<void()> actionRefresh;

    virtual void activate(bool on);
    bool isActive() const { return active; }
};

class BookMarkButtonUI : public engine::Component {
  public:
    static constexpr const char* SELECTED_ANIM = "SelectedAnim";
    static constexpr const char* UNSELECTED_ANIM = "UnSelectedAnim";

    engine::Ref<engine::GameObject> notificationIcon;
    BookMarksUI* bookMarksUI = nullptr;
    engine::Ref<BookMarkContentUI> cardBookUI, championBookUI, cosmeticSection;
    bool selected = false;
    bool initialised = false;
    std::vector<engine::Ref<BookMarkContentUI>> bookMarkContents;

    void init(BookMarksUI& bookmarks, BookMarkContentUI* cards, BookMarkContentUI* champions,
              BookMarkContentUI* cosmetics);
    virtual void onSet(bool animate, bool force);
    virtual void onUnset(bool animate);
    virtual void onClick();
    void showNotification(bool show);
    void disableContent(const BookMarkContentUI* keep);
    bool isSelected() const { return selected; }

  private:
    void playAnim(const char* state, bool animate);
    void setResize(bool on);
};

class BookMarkButtonLoreUI : public BookMarkButtonUI {
  public:
    void onClick() override;
};

class BookMarkButtonChampionUI : public BookMarkButtonUI {
  public:
    void onClick() override;
};

class BookMarkButtonCosmeticUI : public BookMarkButtonUI {
  public:
    void onClick() override;
};

class BookMarksUI : public engine::Component {
  public:
    engine::Ref<BookMarkContentUI> cardsBookUI, championBookUI, cosmeticSection;
    std::vector<engine::Ref<BookMarkButtonLoreUI>> loresBookMarks;
    engine::Ref<BookMarkButtonUI> championBookMark, cosmeticBookMark;
    engine::Ref<EditBarsUI> editBars;
    BookMarkButtonUI* currentTab = nullptr;
    std::vector<BookMarkButtonUI*> bookMarks;
    bool _pauseListeningChangePage = false;

    void showCards();
    void showChampions();
    void selectButton(BookMarkButtonUI& tab);
    void setButton(BookMarkButtonUI& tab, bool animate);
    void ClickedOnBookMark(BookMarkButtonUI& tab, bool animate) { setButton(tab, animate); }
    void selectLoreBookMark(CardLores lore, bool changePage);
    BookMarkButtonLoreUI* getLoreBookMarkButton(CardLores lore) const;
    void checkDisabledLoreButtons();
    void enableLores(const std::vector<std::string>& loreNames);
    bool isCosmeticMode() const { return currentTab && currentTab == cosmeticBookMark.get(); }
    void pauseListeningChangePage(bool on) { _pauseListeningChangePage = on; }
    void setEditCardsMode();
    void setEditCosmeticMode();
    void stopBookMarkEditMode();
    void changedPage();
    // The card book of the card section.
    CardsBookUI* cardsBook() const;

    void awake() override;
    void start() override;
    void onEnable() override;

  private:
    bool started_ = false;
};

}  // namespace qm
