/*
 * Keeps the selected bookmark tab and the visible book section in step. A click goes through
 * setButton, which unsets the other tabs, sets this one and records it in currentTab; the tab's
 * own onClick then switches the sections. awake has to fill bookMarks and give each tab its
 * sections before start can select the Order tab. Page changes in the card book come back through
 * changedPage, which moves the marking without a click, and the pause flag keeps a click that
 * turns the page from being answered by that listener.
 */
#include "collection/view/book_marks_ui.h"
#include "collection/view/edit_deck_ui.h"

#include "collection/model/cards_book.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/collection_view_hooks.h"
#include "collection/view/edit_bar_ui.h"
#include "core/services/logger.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "ui/roll_over_resize.h"

namespace qm {

// A call that repeats the current value, off as well as on, runs actionRefresh and toggles
// nothing. Only a real change to on runs actionActive.
void BookMarkContentUI::activate(bool on) {
    if (active == on) {
        if (actionRefresh)
            actionRefresh();
        return;
    }
    active = on;
    gameObject().setActive(on);
    if (on && actionActive)
        actionActive();
}

void BookMarkButtonUI::init(BookMarksUI& bookmarks, BookMarkContentUI* cards,
                            BookMarkContentUI* champions, BookMarkContentUI* cosmetics) {
    bookMarksUI = &bookmarks;
    cardBookUI = engine::Ref<BookMarkContentUI>(cards);
    championBookUI = engine::Ref<BookMarkContentUI>(champions);
    cosmeticSection = engine::Ref<BookMarkContentUI>(cosmetics);
    bookMarkContents = {cardBookUI, championBookUI, cosmeticSection};
}

void BookMarkButtonUI::playAnim(const char* state, bool animate) {
    if (!gameObject().activeInHierarchy())
        return;
    auto* animator = getComponent<engine::anim::Animator>();
    // Start time 1.0 puts the tab straight into the final pose of the state, while 0.0 plays it
    // from the beginning.
    if (animator && animator->hasState(0, state))
        animator->play(state, 0, animate ? 0.0 : 1.0);
}

void BookMarkButtonUI::setResize(bool on) {
    if (auto* resize = getComponent<RollOverResize>())
        resize->activate(on);
}

void BookMarkButtonUI::onSet(bool animate, bool force) {
    // A tab that is already selected just gets its pose back; the resize effect and the badge were
    // settled when it was first set.
    if (selected && !force) {
        playAnim(SELECTED_ANIM, false);
        return;
    }
    playAnim(SELECTED_ANIM, animate);
    selected = true;
    initialised = true;
    setResize(false);
    showNotification(false);
}

void BookMarkButtonUI::onUnset(bool animate) {
    // selected starts out false, so without the initialised test the first unset would stop here
    // and a fresh tab would not get its resize effect and badge switched on.
    if (!selected && initialised) {
        playAnim(UNSELECTED_ANIM, false);
        return;
    }
    initialised = true;
    selected = false;
    playAnim(UNSELECTED_ANIM, animate);
    setResize(true);
    showNotification(true);
}

void BookMarkButtonUI::onClick() {
    if (!selected && bookMarksUI)
        bookMarksUI->setButton(*this, true);
}

void BookMarkButtonUI::showNotification(bool show) {
    if (auto* badge = notificationIcon.get())
        badge->setActive(show);
}

// Sections that are already off get the call too and therefore run their actionRefresh. The
// section passed as keep is left untouched, and nullptr spares none.
void BookMarkButtonUI::disableContent(const BookMarkContentUI* keep) {
    for (const auto& ref : bookMarkContents)
        if (auto* section = ref.get(); section && section != keep)
            section->activate(false);
}

void BookMarkButtonLoreUI::onClick() {
    if (selected || !bookMarksUI)
        return;
    BookMarksUI& marks = *bookMarksUI;
    // A page change raised by onClickLoreBookMark would otherwise run changedPage in the middle of
    // this click. The flag is a plain bool, so any return added before it is cleared would leave
    // the tabs deaf to page changes.
    marks.pauseListeningChangePage(true);
    BookMarkButtonUI::onClick();
    disableContent(nullptr);
    if (auto* section = cardBookUI.get())
        section->activate(true);
    if (const auto lore = stringToLores(gameObject().name()))
        if (CardsBookUI* book = marks.cardsBook())
            book->onClickLoreBookMark(*lore);
    marks.pauseListeningChangePage(false);
    if (EditBarsUI* bars = marks.editBars.get())
        if (auto* deck = dynamic_cast<EditDeckUI*>(bars->getCurrentBar()))
            deck->setDecksMode();
}

void BookMarkButtonChampionUI::onClick() {
    const auto& zoom = CollectionViewHooks::current().championBookZoomMode;
    // When the zoom hook is set and returns true, a click on the selected tab carries on. The
    // champion section is kept on by disableContent, so activate(true) finds it active and ends in
    // its actionRefresh.
    if (selected && !(zoom && zoom()))
        return;
    if (bookMarksUI)
        bookMarksUI->setButton(*this, true);
    auto* champions = championBookUI.get();
    disableContent(champions);
    if (champions)
        champions->activate(true);
}

void BookMarkButtonCosmeticUI::onClick() {
    // The test guards setButton alone. Clicking the selected tab still switches its section off
    // and on again, which runs actionActive anew.
    if (!selected && bookMarksUI)
        bookMarksUI->setButton(*this, true);
    disableContent(nullptr);
    if (auto* section = cosmeticSection.get())
        section->activate(true);
}

void BookMarksUI::awake() {
    bookMarks.clear();
    std::vector<engine::Ref<BookMarkButtonLoreUI>> lores;
    for (const auto& ref : loresBookMarks) {
        BookMarkButtonLoreUI* tab = ref.get();
        if (!tab)
            continue;
        if (!stringToLores(tab->gameObject().name())) {
            Logger::warn(this, "BookMarksUI skips the realm tab {0}: no realm of that name",
                         tab->gameObject().name());
            tab->gameObject().setActive(false);
            continue;
        }
        lores.push_back(ref);
        bookMarks.push_back(tab);
    }
    // Later lookups walk this filtered list. Given Order, Dragons and Chaos, with Dragons no
    // realm, it shrinks from three tabs to two.
    loresBookMarks = std::move(lores);
    for (auto* tab : {championBookMark.get(), cosmeticBookMark.get()})
        if (tab)
            bookMarks.push_back(tab);
    // A tab dropped above gets no bookMarksUI, so its onClick returns at once.
    for (auto* tab : bookMarks)
        tab->init(*this, cardsBookUI.get(), championBookUI.get(), cosmeticSection.get());
}

void BookMarksUI::start() {
    // The Order tab is selected before the listener is added, so this first selection does not
    // come back through changedPage; the empty realms are then checked directly.
    showCards();
    if (CardsBookUI* book = cardsBook())
        book->addListenerChangePage([this] { changedPage(); });
    checkDisabledLoreButtons();
    started_ = true;
}

void BookMarksUI::onEnable() {
    // playAnim does nothing while the object is inactive, so the poses are applied again, without
    // motion, when the strip is shown.
    if (started_ && currentTab)
        setButton(*currentTab, false);
}

CardsBookUI* BookMarksUI::cardsBook() const {
    auto* section = cardsBookUI.get();
    return section ? section->getComponentInChildren<CardsBookUI>(true) : nullptr;
}

void BookMarksUI::showCards() {
    if (auto* tab = getLoreBookMarkButton(CardLores::Order))
        selectButton(*tab);
}

void BookMarksUI::showChampions() {
    if (auto* tab = championBookMark.get())
        selectButton(*tab);
}

// Acts as a user's click and so switches sections too, whereas setButton only changes the marking.
// The current tab is skipped.
void BookMarksUI::selectButton(BookMarkButtonUI& tab) {
    if (&tab != currentTab)
        tab.onClick();
}

void BookMarksUI::setButton(BookMarkButtonUI& tab, bool animate) {
    for (auto* other : bookMarks)
        if (other != &tab)
            other->onUnset(animate);
    tab.onSet(animate, false);
    currentTab = &tab;
}

void BookMarksUI::selectLoreBookMark(CardLores lore, bool changePage) {
    auto* tab = getLoreBookMarkButton(lore);
    if (!tab)
        return;
    // With changePage false the book already shows the page, so clicking the tab would turn it a
    // second time.
    if (changePage)
        selectButton(*tab);
    else
        setButton(*tab, true);
}

BookMarkButtonLoreUI* BookMarksUI::getLoreBookMarkButton(CardLores lore) const {
    for (const auto& ref : loresBookMarks)
        if (auto* tab = ref.get())
            if (stringToLores(tab->gameObject().name()) == lore)
                return tab;
    return nullptr;
}

void BookMarksUI::checkDisabledLoreButtons() {
    CardsBookUI* book = cardsBook();
    if (!book || !book->cardsBook)
        return;
    for (const auto& ref : loresBookMarks)
        if (auto* tab = ref.get())
            if (const auto lore = stringToLores(tab->gameObject().name()))
                tab->gameObject().setActive(book->cardsBook->getPageForLore(*lore) >= 0);
}

void BookMarksUI::enableLores(const std::vector<std::string>& loreNames) {
    for (const auto& ref : loresBookMarks)
        if (auto* tab = ref.get()) {
            bool listed = false;
            // Realms are compared after parsing, not as text. awake kept only tabs whose names
            // parse, so an unknown name in the list matches none of them, and an empty list hides
            // them all.
            for (const auto& name : loreNames)
                listed = listed || stringToLores(name) == stringToLores(tab->gameObject().name());
            tab->gameObject().setActive(listed);
        }
}

void BookMarksUI::changedPage() {
    if (_pauseListeningChangePage)
        return;
    checkDisabledLoreButtons();
    if (CardsBookUI* book = cardsBook(); book && book->cardsBook)
        selectLoreBookMark(book->cardsBook->currentPageLore, false);
}

// The champion tab stays hidden until stopBookMarkEditMode shows it again.
void BookMarksUI::setEditCardsMode() {
    if (auto* tab = championBookMark.get())
        tab->gameObject().setActive(false);
    if (auto* tab = getLoreBookMarkButton(CardLores::Order))
        selectButton(*tab);
}

void BookMarksUI::setEditCosmeticMode() {
    checkDisabledLoreButtons();
    if (auto* tab = championBookMark.get())
        tab->gameObject().setActive(false);
}

void BookMarksUI::stopBookMarkEditMode() {
    checkDisabledLoreButtons();
    if (auto* tab = championBookMark.get())
        tab->gameObject().setActive(true);
}

}  // namespace qm
