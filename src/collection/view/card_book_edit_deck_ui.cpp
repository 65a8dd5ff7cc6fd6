/*
 * Turns the card book into a picker for the deck being edited. startEditDeckMode hooks the book's
 * onAddCard, so a card view reported by the book gets a CardOnBookEditDeckUI, and narrows the
 * realm filter to the deck's realms. That component compares owned copies with copies in the deck
 * and either locks the card or lets it be dragged. updateCardsCanAdd repeats the comparison for
 * the views now shown. stopEditMode takes back the filter and the hook and switches the components
 * off, leaving them on their views.
 */
#include "collection/view/card_book_edit_deck_ui.h"

#include "collection/model/card_filter_multi.h"
#include "collection/model/cards_book.h"
#include "collection/model/cards_filters.h"
#include "collection/model/deck_for_edit.h"
#include "collection/view/card_on_book_ui.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/deck_editor/card_drag_on_book_edit_deck.h"
#include "collection/view/edit_deck_ui.h"
#include "core/content/card.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/text.h"
#include "platform/device_info.h"
#include "ui/card_info_refs.h"

namespace qm {

std::shared_ptr<CardsFilters> CardBookEditDeckUI::currentFilters() const {
    const CardsBookUI* book = _cardBookUI.get();
    return book && book->cardsBook ? book->cardsBook->currentFilters() : nullptr;
}

void CardBookEditDeckUI::startEditDeckMode(const std::string&, EditDeckUI& editor) {
    _cardBookUI = engine::Ref<CardsBookUI>(getComponent<CardsBookUI>());
    _editDeck = engine::Ref<EditDeckUI>(&editor);
    if (CardsBookUI* book = _cardBookUI.get())
        book->onAddCard = [this](CardInfoRefs& view) { onAddCardToBook(view); };
    // The filter waits for the end of the frame. The editor is looked up again then, because
    // stopEditMode may have cleared _editDeck meanwhile, in which case nothing is filtered.
    startTask([this]() -> engine::Task {
        co_await engine::endOfFrame();
        if (EditDeckUI* e = _editDeck.get())
            setFilters(*e, true);
    });
}

void CardBookEditDeckUI::setFilters(EditDeckUI& editor, bool updateBook) {
    auto filters = currentFilters();
    if (!filters || !editor.deck)
        return;
    auto lore = filters->getFilter<CardFilterLore>(true);
    // Everything is switched off first, so that only the realms of this deck remain on, with none
    // left from an earlier one.
    lore->enableAllFilter(false);
    for (const auto& name : editor.deck->getLoreNames())
        lore->enableFilter(name, true);
    if (CardsBookUI* book = _cardBookUI.get())
        book->updatedFilter(updateBook);
}

void CardBookEditDeckUI::removeFilters() {
    if (auto filters = currentFilters())
        if (auto lore = filters->getFilter<CardFilterLore>(false))
            filters->removeFilter(*lore);
}

void CardBookEditDeckUI::stopEditMode(bool updateBook) {
    removeFilters();
    if (CardsBookUI* book = _cardBookUI.get()) {
        // The hook goes before the book is updated below; otherwise views added by that update
        // would be put back into edit mode.
        book->onAddCard = {};
        for (const auto& ref : book->currentCardsUI)
            if (CardInfoRefs* view = ref.get())
                if (auto* edit = view->getComponent<CardOnBookEditDeckUI>()) {
                    if (CardDragOnBookEditDeck* drag = edit->_dragCard.get())
                        drag->setEnabled(false);
                    edit->setEnabled(false);
                    edit->showLock(false);
                    if (CardCounterUI* counter = edit->_cardCounterUI.get())
                        counter->setEditMode(false);
                }
        book->updatedFilter(updateBook);
        book->onAddCard = {};
    }
    _editDeck = {};
}

void CardBookEditDeckUI::onAddCardToBook(CardInfoRefs& view) {
    auto* edit = view.gameObject().getOrAddComponent<CardOnBookEditDeckUI>();
    // The editor has to be known before setState, whose lock check gives up without one.
    if (EditDeckUI* editor = _editDeck.get())
        edit->init(*editor);
    edit->setEnabled(true);
    edit->setState();
}

void CardBookEditDeckUI::updateCardsCanAdd() {
    if (CardsBookUI* book = _cardBookUI.get())
        for (const auto& ref : book->currentCardsUI)
            if (CardInfoRefs* view = ref.get())
                if (auto* edit = view->getComponent<CardOnBookEditDeckUI>();
                    edit && edit->enabled())
                    edit->checkShowLocked();
}

void CardOnBookEditDeckUI::init(EditDeckUI& editor) {
    _editDeck = engine::Ref<EditDeckUI>(&editor);
    if (!_cardCounterUI.get())
        if (auto* onBook = getComponent<CardOnBookUI>())
            _cardCounterUI = onBook->cardCounter;
    if (CardCounterUI* counter = _cardCounterUI.get())
        counter->startEditDeckMode(0);
}

std::shared_ptr<Card> CardOnBookEditDeckUI::getCard() const {
    const auto* view = getComponent<CardInfoRefs>();
    return view ? view->cardDataInfo : nullptr;
}

void CardOnBookEditDeckUI::setState() {
    const auto card = getCard();
    const int owned = card ? card->getUserCount() : 0;
    // _initState makes the first call run in full, whatever the cached count holds.
    if ((owned > 0) == _ownsCard && _initState && owned == _countCardsCheckedState)
        return;
    _ownsCard = owned > 0;
    _initState = true;
    _countCardsCheckedState = owned;
    if (CardCounterUI* counter = _cardCounterUI.get())
        counter->gameObject().setActive(_ownsCard);
    initDraggableComponenet();
    checkShowLocked();
}

void CardOnBookEditDeckUI::initDraggableComponenet() {
    if (_dragCard.get())
        return;
    auto* drag = gameObject().getOrAddComponent<CardDragOnBookEditDeck>();
    drag->init(getCard(), true, {}, {}, {}, nullptr);
    drag->setNewComponenet(getComponent<CardIsNewUI>());
    // The drag component starts switched off; checkShowLocked decides when it may be used.
    drag->setEnabled(false);
    _dragCard = engine::Ref<CardDragOnBookEditDeck>(drag);
}

bool CardOnBookEditDeckUI::canDrag() const {
    const CardDragOnBookEditDeck* drag = _dragCard.get();
    return drag && drag->enabled();
}

// Begins unlocked and not draggable, so each early return leaves a card that cannot be dragged.
// Both checks at the end show the lock themselves, and the second is skipped when the first
// succeeds, so the limit text wins. With 3 owned, 2 in the deck and a limit of 2, the limit is
// shown; with 1 owned, 1 in the deck and a limit of 2, none are left.
void CardOnBookEditDeckUI::checkShowLocked() {
    showLock(false);
    CardDragOnBookEditDeck* drag = _dragCard.get();
    if (!drag)
        return;
    drag->setEnabled(false);
    const auto card = getCard();
    EditDeckUI* editor = _editDeck.get();
    if (!card || !editor || card->getUserCount() <= 0)
        return;
    if (CardCounterUI* counter = _cardCounterUI.get()) {
        counter->countCards = card->getUserCount();
        counter->startEditDeckMode(editor->getCountCardsOnDeck(*card));
    }
    if (!checkShowCardLimit() && !checkShowNoCardsLeft())
        drag->setEnabled(true);
}

void CardOnBookEditDeckUI::showLock(bool on) {
    // Recorded even when there is no lock object, because onPointerClick reads it.
    _showingLock = on;
    if (auto* lock = _lockObject.get())
        lock->setActive(on);
}

bool CardOnBookEditDeckUI::checkShowCardLimit() {
    const auto card = getCard();
    EditDeckUI* editor = _editDeck.get();
    if (!card || !editor || !editor->deck)
        return false;
    // Compared with the copies already in the deck, so it is used as a total per card, not as the
    // number still free.
    const int limit = editor->deck->getCountCardsToAdd(*card);
    if (editor->getCountCardsOnDeck(*card) < limit)
        return false;
    showLock(true);
    if (auto* text = _textLock.get())
        text->setText(TextManager::getText("edit_deck_card_limit", FormatArgs{limit}));
    return true;
}

bool CardOnBookEditDeckUI::checkShowNoCardsLeft() {
    const auto card = getCard();
    EditDeckUI* editor = _editDeck.get();
    if (!card || !editor)
        return false;
    // With 2 owned and 1 in the deck, one copy is left and no lock is shown.
    if (card->getUserCount() - editor->getCountCardsOnDeck(*card) > 0)
        return false;
    showLock(true);
    if (auto* text = _textLock.get())
        text->setText(NONE_LEFT);
    return true;
}

bool CardOnBookEditDeckUI::canAddCards() const {
    const auto card = getCard();
    const EditDeckUI* editor = _editDeck.get();
    return card && editor && editor->deck && editor->deck->canAddCard(*card);
}

void CardOnBookEditDeckUI::PlayAddFx() {
    if (auto* fx = _fxAdd.get()) {
        // Switching off first restarts an effect that is still active from the previous card.
        fx->setActive(false);
        fx->setActive(true);
    }
}

void CardOnBookEditDeckUI::onPointerClick(engine::PointerEventData& e) {
    EditDeckUI* editor = _editDeck.get();
    const CardDragOnBookEditDeck* drag = _dragCard.get();
    // Clicks add cards only on devices that are not handheld, and not while the card is being
    // dragged.
    if (!enabled() || !editor || platform::Device::info().handheld ||
        e.button != engine::InputButton::Left || (drag && drag->isDraggin()))
        return;
    if (canAddCards()) {
        if (auto card = getCard())
            editor->addCard(*card);
        // The copy just added may have been the last one allowed or owned, so the lock is worked
        // out again at once.
        checkShowLocked();
        PlayAddFx();
        return;
    }
    // A locked card already shows its own reason, so the full-deck message is kept for cards
    // without a lock.
    if (editor->deck && editor->deck->isComplete() && !_showingLock)
        EditDeckUI::showToastMessageFull();
}

}  // namespace qm
