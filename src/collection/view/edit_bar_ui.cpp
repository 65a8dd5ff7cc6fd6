/*
 * Moves between the side bars of one screen through a stack whose last entry is the current bar. A
 * move hides the current bar, shows the next and pushes it, which keeps the stack and the active
 * objects in step. Bars reach their owner through editBars, which init sets before it opens the
 * first bar. Leaving the screen goes through the _onExit callback, which may be empty.
 */
#include "collection/view/edit_bar_ui.h"
#include "collection/view/craft/edit_craft_ui.h"
#include "collection/view/edit_deck_ui.h"

#include "collection/model/deck_for_edit.h"
#include "collection/view/book_marks_ui.h"
#include "collection/view/edit_decks_ui.h"
#include "core/services/logger.h"
#include "engine/game_object.h"
#include "engine/type_name.h"
#include "engine/ui/canvas_group.h"
#include "shell/menu_manager.h"

namespace qm {

namespace {

constexpr double kAnimOutSeconds = 0.25;

}  // namespace

void EditBarUI::onClickBack() {
    // editBars is null until the owner's init has run, and a click before that does nothing.
    if (editBars)
        editBars->goPreviousBar(false);
}

void EditBarUI::onClickHome() {
    if (MenuManager* menus = MenuManager::Instance())
        menus->goToMainAndRemoveAll(false);
}

void EditBarUI::onStartExitingDialog() {
    // Set before the callback, so code that the exit runs already sees the bar as exiting.
    _exitingDialog = true;
    if (editBars && editBars->_onExit)
        editBars->_onExit();
}

void EditBarUI::show(bool playAnim) {
    gameObject().setActive(true);
    onShow();
    // hide turned input off, so each showing has to turn it on again.
    enableInput(true);
    if (playAnim)
        playAnimIn();
}

void EditBarUI::hide(bool playAnim, bool) {
    // A bar that is already hidden stops here, so a repeated hide does not run onHide again and
    // hideAllBars can pass over bars that are not shown.
    if (!gameObject().activeSelf())
        return;
    enableInput(false);
    if (playAnim)
        playAnimOut();
    finishHiding();
}

void EditBarUI::enableInput(bool on) {
    gameObject().getOrAddComponent<engine::CanvasGroup>()->interactable = on;
}

void EditBarUI::playAnimIn() {
    gameObject().setAsLastSibling();
    gameObject().setActive(true);
}

void EditBarUI::playAnimOut() {
    gameObject().setActive(false);
}

void EditBarUI::finishHiding() {
    onHide();
    gameObject().setActive(false);
}

engine::Task EditBarUI::waitFinishAnimOut() {
    co_await engine::seconds(kAnimOutSeconds);
    finishHiding();
}

void EditBarUI::onDestroy() {
    removeListenersOnDestroy();
    cleanOnExit();
}

void EditBarsUI::init(std::shared_ptr<DeckForEdit> deckForEdit, std::function<void()> onExit) {
    _onExit = std::move(onExit);
    for (const auto& ref : listBars)
        if (EditBarUI* bar = ref.get())
            bar->editBars = this;
    checkStartMode(std::move(deckForEdit));
}

void EditBarsUI::checkStartMode(std::shared_ptr<DeckForEdit> deckForEdit) {
    if (deckForEdit) {
        // The editor is shown first and given the deck second, so setDeck works on an active bar.
        // On a screen without an editor nothing opens.
        hideAllBars();
        if (auto* editor = showBar<EditDeckUI>())
            editor->setDeck(std::move(deckForEdit));
        return;
    }
    // The shared mode counts for one opening only and then falls back to this screen's default.
    // With startMode Decks and _defaultMode Craft, the first call opens the deck list and the next
    // one the craft bar.
    const Mode mode = startMode;
    startMode = _defaultMode;
    if (mode == Mode::Craft) {
        showBar<EditCraftUI>();
        return;
    }
    // Every mode but Craft ends here, so Mode::Deck without a deck opens the list too.
    hideAllBars();
    showBar<EditDecksUI>();
}

void EditBarsUI::hideAllBars() {
    for (const auto& ref : listBars)
        if (EditBarUI* bar = ref.get())
            bar->hide(false, false);
}

EditBarUI* EditBarsUI::barOfType(const std::type_info& type) const {
    // typeid of the dereferenced bar gives its run-time class, so a bar derived from the wanted
    // class does not match. The static_cast in getBar relies on this exact match.
    for (const auto& ref : listBars)
        if (EditBarUI* bar = ref.get(); bar && typeid(*bar) == type)
            return bar;
    return nullptr;
}

void EditBarsUI::logMissingBar(const std::type_info& type) {
    Logger::warn(this, "showBar {0}: the screen has no such bar", engine::typeName(type));
}

void EditBarsUI::showBar(EditBarUI& bar) {
    // Without this return the current bar would be hidden, shown again and pushed a second time.
    if (getCurrentBar() == &bar)
        return;
    if (EditBarUI* current = getCurrentBar())
        current->hide(shouldPlayAnimBar(*current), false);
    bar.show(shouldPlayAnimBar(bar));
    // Nothing stays below the default bar, so going back from it finds no previous one: [decks,
    // editor, craft] becomes [decks].
    if (&bar == _defaultBar.get())
        _stackShowBar.clear();
    _stackShowBar.emplace_back(&bar);
}

EditBarUI* EditBarsUI::getCurrentBar() const {
    return _stackShowBar.empty() ? nullptr : _stackShowBar.back().get();
}

EditBarUI* EditBarsUI::removeLastBarStack() {
    if (_stackShowBar.empty())
        return nullptr;
    EditBarUI* last = _stackShowBar.back().get();
    _stackShowBar.pop_back();
    return last;
}

void EditBarsUI::hideCurrentBar() {
    if (EditBarUI* current = getCurrentBar())
        current->hide(shouldPlayAnimBar(*current), false);
}

bool EditBarsUI::goPreviousBar(bool goDefault) {
    hideCurrentBar();
    // Two entries are popped because showBar pushes the previous bar again. From [decks, editor,
    // craft], craft and editor come off, and showing editor gives [decks, editor].
    removeLastBarStack();
    EditBarUI* previous = removeLastBarStack();
    if (!previous && goDefault)
        previous = getBar<EditDecksUI>();
    if (previous) {
        showBar(*previous);
        return true;
    }
    exit();
    return false;
}

void EditBarsUI::exit() {
    if (_onExit)
        _onExit();
}

bool EditBarsUI::finishEditDeck(bool exitingDialog) {
    // A screen entered just to edit a deck is left when the deck is done; otherwise the list comes
    // up. The result tells the caller whether the exit was called.
    if (_enterToEditDeck || exitingDialog) {
        exit();
        return true;
    }
    showBar<EditDecksUI>();
    return false;
}

void EditBarsUI::onStartExitingDialog() {
    if (EditBarUI* current = getCurrentBar())
        current->onStartExitingDialog();
}

void EditBarsUI::finishStartExitingDialog() {
    exit();
}

void EditBarsUI::setBookMarkEditMode() {
    if (BookMarksUI* marks = _bookMarks.get())
        marks->setEditCardsMode();
}

void EditBarsUI::setBookMarkEditCosmeticMode() {
    if (BookMarksUI* marks = _bookMarks.get())
        marks->setEditCosmeticMode();
}

void EditBarsUI::stopBookMarkEditMode() {
    if (BookMarksUI* marks = _bookMarks.get())
        marks->stopBookMarkEditMode();
}

}  // namespace qm
