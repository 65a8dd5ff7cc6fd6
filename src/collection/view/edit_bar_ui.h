#pragma once
// The side bars of the collection screen, shown one at a time from a stack with back navigation.
// EditBarsUI owns the bars of one screen: init sets every bar's owner and opens the first bar
// (the deck editor for a given deck, else the bar of the shared start mode), showBar pushes a
// bar (showing the default bar empties the stack first), goPreviousBar pops back and, when
// nothing is left, calls the screen's exit callback. A bar's object is active exactly while it
// is shown. showBar of a bar the screen lacks logs a line and changes nothing.
//
// The deck editor lives in edit_deck_ui.h, the mass break bar in craft/edit_craft_ui.h.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

class BookMarksUI;
class DeckForEdit;
class EditBarsUI;

class EditBarUI : public engine::Component {
  public:
    EditBarsUI* editBars = nullptr;
    bool _exitingDialog = false;

    virtual void onHide() {}
    virtual void onShow() {}
    virtual void onClickBack();
    virtual void onClickHome();
    virtual void cleanOnExit() {}
    virtual void removeListenersOnDestroy() {}
    virtual void onExit() { onClickBack(); }
    virtual void onStartExitingDialog();

    void show(bool playAnim);
    void hide(bool playAnim, bool delayHide);
    void enableInput(bool on);
    void playAnimIn();
    void playAnimOut();
    void finishHiding();
    engine::Task waitFinishAnimOut();
    void setHeaderNavigationButtons() {}
    void resetHeaderNavigationButtons() {}

    void onDestroy() override;
};

class EditBarsUI : public engine::Component {
  public:
    enum class Mode { Decks = 0, Deck = 1, Craft = 2 };

    std::vector<engine::Ref<EditBarUI>> listBars;
    std::vector<engine::Ref<EditBarUI>> _stackShowBar;
    engine::Ref<EditBarUI> _defaultBar;
    engine::Ref<BookMarksUI> _bookMarks;
    std::function<void()> _onExit;
    bool _enterToEditDeck = false;
    static inline Mode startMode = Mode::Decks;
    Mode _defaultMode = Mode::Decks;

    void init(std::shared_ptr<DeckForEdit> deckForEdit, std::function<void()> onExit);
    void checkStartMode(std::shared_ptr<DeckForEdit> deckForEdit);
    void setEnterToEdit() { _enterToEditDeck = true; }
    void hideAllBars();

    // The first bar whose class is exactly T.
    template <class T>
    T* getBar() const {
        return static_cast<T*>(barOfType(typeid(T)));
    }
    template <class T>
    T* showBar() {
        T* bar = getBar<T>();
        if (!bar) {
            logMissingBar(typeid(T));
            return nullptr;
        }
        showBar(*bar);
        return bar;
    }
    void showBar(EditBarUI& bar);
    EditBarUI* getCurrentBar() const;
    void hideCurrentBar();
    bool shouldPlayAnimBar(const EditBarUI& bar) const { return &bar != _defaultBar.get(); }
    bool goPreviousBar(bool goDefault);
    EditBarUI* removeLastBarStack();
    bool finishEditDeck(bool exitingDialog);
    void onStartExitingDialog();
    void finishStartExitingDialog();
    void setBookMarkEditMode();
    void setBookMarkEditCosmeticMode();
    void stopBookMarkEditMode();

  private:
    EditBarUI* barOfType(const std::type_info& type) const;
    void logMissingBar(const std::type_info& type);
    void exit();
};

}  // namespace qm
