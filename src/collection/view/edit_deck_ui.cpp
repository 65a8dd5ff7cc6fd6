/*
 * Keeps a DeckForEdit, the row objects that show it and the card book beside them in step while
 * the player edits. setDeck installs the deck and setDecksMode rebuilds the rows from it; later
 * additions and removals change the deck first, then the row, then the count text and button, and
 * recheck the book at the end of the frame. The ways out that save meet in exitingStartSaving,
 * which leads to save, and the save's callback continues through onFinishSaving to onCloseBar.
 * Delayed steps run as tasks. The static DecksManager::editDeck marks the deck being edited and is
 * cleared before the bar closes.
 */
#include "collection/view/edit_deck_ui.h"

#include <algorithm>

#include "collection/model/deck_for_edit.h"
#include "collection/model/decks_manager.h"
#include "collection/view/card_book_edit_deck_ui.h"
#include "collection/view/card_deck_ui.h"
#include "collection/view/collection_sounds.h"
#include "collection/view/collection_view_hooks.h"
#include "collection/view/deck_editor/deck_info_controller.h"
#include "collection/view/deck_editor/drag_layer_collection_ui.h"
#include "collection/view/deck_editor/edit_deck_cosmetic_ui.h"
#include "collection/view/deck_editor/edit_deck_title_ui.h"
#include "collection/view/edit_decks_ui.h"
#include "core/content/cosmetic.h"
#include "core/content/card.h"
#include "core/content/json_cards_manager.h"
#include "core/services/format.h"
#include "core/services/general_utility.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/card_count.h"
#include "core/user/user_deck.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "shell/toast_text.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Adding and removing the observer both use this helper, so that the two calls name the same
// method and editor.
NotificationCallback brokenCallback(EditDeckUI* editor) {
    return NotificationCallback::bind<&EditDeckUI::updateOnBrokenCard>(editor);
}

void playSfx(const char* clip) {
    CollectionSounds::play(clip);
}

}  // namespace

void EditDeckUI::setDeck(std::shared_ptr<DeckForEdit> deckForEdit) {
    DecksManager::editDeck = deckForEdit;
    // Without this reset, setDecksMode would return early for a second deck opened while the rows
    // are showing, and the old rows would stay.
    _mode = Mode::None;
    deck = std::move(deckForEdit);
    // The title first, so that a new deck's name edit starts from its name.
    engine::Ref<EditDeckUI> held(this);
    if (EditDeckTitleUI* title = _title.get())
        title->init(deck, [held] {
            if (EditDeckUI* editor = held.get())
                editor->onClickTitle();
        });
    setDecksMode();
    registerQuitCheck();
}

void EditDeckUI::registerQuitCheck() {
    // Dropping the previous check first keeps at most one registered per editor, however often
    // setDeck runs.
    unregisterQuitCheck();
    engine::Ref<EditDeckUI> held(this);
    _quitCheck = engine::Engine::current().addQuitCheck([held] {
        EditDeckUI* editor = held.get();
        // An editor that is gone must not hold up the application, so a null one agrees to quit.
        return !editor || editor->canQuitGame();
    });
}

void EditDeckUI::unregisterQuitCheck() {
    if (_quitCheck != 0)
        engine::Engine::current().removeQuitCheck(_quitCheck);
    _quitCheck = 0;
}

// The flag reads the other way round from its name: _cantQuit true lets the application quit,
// false refuses. A refusal also records that the player wanted to quit, which onFinishSaving then
// carries out.
bool EditDeckUI::canQuitGame() {
    if (!_cantQuit)
        _quittingApp = true;
    return _cantQuit;
}

// Does nothing for an inactive bar, a missing deck or rows that are already showing, so calling it
// again is harmless. Coming from cosmetic mode it rebuilds the rows from the deck.
void EditDeckUI::setDecksMode() {
    if (!gameObject().activeInHierarchy() || _mode == Mode::Decks || !deck)
        return;
    hideCosmeticItems();
    if (auto* container = _containerDeck.get())
        container->setActive(true);
    // addCardUI passes this flag on to each row, which tells the initial filling apart from a card
    // the player adds. It has to be cleared again below.
    settingInitCards = true;
    _cantQuit = true;
    if (auto* autoComplete = _autoCompleteButton.get())
        autoComplete->gameObject().setActive(true);
    // Old rows must be gone before the loop, since addCardUI reuses a row with the same id.
    removeAllCards();
    for (const auto& entry : deck->cards())
        if (entry)
            addCardUI(entry->id, entry->getTotalAmount());
    updateCountCardsText();
    // The name is asked for once per wrapper: the flag lives on the deck, so a return from
    // cosmetic mode doesn't open the name edit again.
    if (deck->isNew && !deck->askedForEditName) {
        if (EditDeckTitleUI* title = _title.get())
            title->onClickStartEdit();
        deck->askedForEditName = true;
    }
    sortRows();
    // _mode still holds the previous mode here, as it is assigned at the very end. Assigning it
    // earlier would make this test useless.
    if (_mode != Mode::Cosmetic && editBars)
        editBars->setBookMarkEditMode();
    if (CardBookEditDeckUI* book = _cardBooksEditDeckUI.get();
        book && book->enabled() && book->gameObject().activeInHierarchy())
        book->startEditDeckMode(deck->championId(), *this);
    settingInitCards = false;
    if (auto& land = CollectionViewHooks::current().onLandCollectionDeck)
        land();
    // Removing first avoids a second registration when the player switches between rows and
    // cosmetics several times; a doubled one would run the check twice per event.
    removeBrokenListener();
    if (auto* bus = NotificationManager::Instance())
        bus->addObserver(NotificationManager::FINISH_CRAFT_BREAK, brokenCallback(this));
    _mode = Mode::Decks;
}

void EditDeckUI::setCosmeticMode(int type) {
    EditDeckCosmeticUI* bar = getCosmeticBar(type);
    // Recorded before the early return on purpose: onCloseBar calls this on a hidden bar just to
    // store the type.
    _cosmeticMode = type;
    if (!gameObject().activeInHierarchy() || (_mode == Mode::Cosmetic && bar && bar->isActive()))
        return;
    if (auto* container = _containerDeck.get())
        container->setActive(false);
    // Hides the bar of the previous type too, so that two cosmetic bars don't show together. With
    // no bar for the type the mode still changes, and the rows stay hidden.
    hideCosmeticItems();
    if (bar)
        bar->setDeck(deck);
    _mode = Mode::Cosmetic;
    if (CardBookEditDeckUI* book = _cardBooksEditDeckUI.get())
        book->setFilters(*this, false);
    if (editBars)
        editBars->setBookMarkEditCosmeticMode();
}

EditDeckCosmeticUI* EditDeckUI::getCosmeticBar(int type) const {
    for (const auto& ref : _cosmeticBars)
        if (EditDeckCosmeticUI* bar = ref.get(); bar && static_cast<int>(bar->type) == type)
            return bar;
    return nullptr;
}

void EditDeckUI::hideCosmeticItems() {
    for (const auto& ref : _cosmeticBars)
        if (EditDeckCosmeticUI* bar = ref.get())
            bar->show(false);
}

void EditDeckUI::dropCosmetic(const std::shared_ptr<Cosmetic>& cosmetic) {
    const auto type = cosmetic ? cosmetic->getCosmeticType() : std::nullopt;
    // A null cosmetic, or one without a type, is ignored.
    if (!type)
        return;
    if (EditDeckCosmeticUI* bar = getCosmeticBar(static_cast<int>(*type)))
        bar->setCosmetic(cosmetic);
}

// A missing deck is answered like a full one, with the toast and no change.
void EditDeckUI::addCard(const Card& card) {
    if (!deck || !deck->canAddCard(card)) {
        showToastMessageFull();
        return;
    }
    // The row receives the deck's total after the addition, not a difference: with one bolt in the
    // deck, adding another passes 2.
    if (auto entry = deck->addCard(card.idString))
        addCardUIAndSort(card.idString, deck->getCountCardsOfId(card.idString));
    recheckBookAtEndOfFrame();
    playSfx("ui_collection_add_rune");
}

// Returns the row for this id, making one if needed, or null when the parent, the template hook or
// the row component is missing. The amount is the full count for the row.
CardDeckUI* EditDeckUI::addCardUI(const std::string& id, int amount) {
    CardDeckUI* row = getCardDeckUI(id);
    if (!row) {
        auto& instantiate = UiHooks::current().instantiateTemplate;
        engine::GameObject* parent = content.get();
        engine::GameObject* object =
            parent && instantiate ? instantiate(cardDeckToInstance, parent) : nullptr;
        row = object ? object->getComponent<CardDeckUI>() : nullptr;
        if (!row) {
            // The object was created but has no row component, so it is destroyed here rather than
            // left among the rows.
            if (object)
                engine::Object::destroy(object);
            return nullptr;
        }
        object->setActive(true);
        row->init(*this);
        // The listener goes through a Ref, so a click arriving after the row is gone does nothing.
        engine::Ref<CardDeckUI> held(row);
        if (auto* button = object->getComponent<engine::Button>())
            button->onClick.addListener([held] {
                if (CardDeckUI* r = held.get())
                    r->onClick();
            });
        _cardsDeckUI.emplace_back(row);
    }
    row->addCard(std::make_shared<UserDeckCard>(id, amount), settingInitCards);
    updateAutoCompleteButton();
    return row;
}

CardDeckUI* EditDeckUI::addCardUIAndSort(const std::string& id, int amount) {
    CardDeckUI* row = addCardUI(id, amount);
    updateCountCardsText();
    sortRows();
    if (!row)
        return nullptr;
    // The scroll waits for the end of the frame, and the row may be removed until then, hence the
    // Ref and the checks after the wait.
    engine::Ref<CardDeckUI> held(row);
    startTask([this, held]() -> engine::Task {
        co_await engine::endOfFrame();
        CardDeckUI* r = held.get();
        engine::ScrollRect* scroll = _scrollRect.get();
        engine::GameObject* parent = content.get();
        if (!r || !scroll || !parent || parent->childCount() == 0)
            co_return;
        const float place = static_cast<float>(r->gameObject().siblingIndex());
        // Position 1 belongs to the first child and the value falls with the index: row 2 of 10
        // children gives 1 - 2/10 = 0.8. The child count was checked above, so there is no
        // division by zero.
        scroll->setVerticalNormalizedPosition(1.f -
                                              place / static_cast<float>(parent->childCount()));
    });
    return row;
}

CardDeckUI* EditDeckUI::getCardDeckUI(const std::string& idCard) const {
    for (const auto& ref : _cardsDeckUI)
        if (CardDeckUI* row = ref.get(); row && row->getCardId() == idCard)
            return row;
    return nullptr;
}

// Hands out a separate list of the live rows. Callers may therefore remove rows from _cardsDeckUI
// while they loop over the result, as checkIfUserCardWasBroken does.
std::vector<CardDeckUI*> EditDeckUI::rows() const {
    std::vector<CardDeckUI*> out;
    for (const auto& ref : _cardsDeckUI)
        if (CardDeckUI* row = ref.get())
            out.push_back(row);
    return out;
}

void EditDeckUI::sortRows() {
    auto list = rows();
    CardDeckUI::sortByManaAndName(list);
    // Puts the button back behind the rows once they have been ordered.
    updateAutoCompleteButton();
}

// Takes one copy off the row. Pass false for removeFromDeck when the deck has already been changed
// elsewhere and just the display has to follow.
void EditDeckUI::removeCardDeckItem(CardDeckUI& row, bool removeFromDeck) {
    // Must come before row.removeCard, because the effect recognises the last copy by a count of
    // 1.
    playRemoveCardFX(row);
    if (removeFromDeck && deck)
        deck->removeCard(row.getCardId());
    row.removeCard();
    updateCountCardsText();
    // A row left without cards goes away; the row must not be used after this by the caller.
    if (!row.hasCards())
        destroyCardDeck(row);
    recheckBookAtEndOfFrame();
    updateAutoCompleteButton();
    playSfx("ui_collection_remove_rune");
}

void EditDeckUI::playRemoveCardFX(CardDeckUI& row) {
    engine::GameObject* fx = row.getRemoveFX();
    if (!fx)
        return;
    // The last copy's effect outlives its row.
    if (row.getCountCards() == 1)
        if (auto* layer = _fxLayer.get())
            fx->setParent(layer);
    fx->setActive(true);
}

void EditDeckUI::destroyCardDeck(CardDeckUI& row) {
    // Leaving the list first means that counts and lookups stop seeing the row at once, whatever
    // time its own removal takes.
    std::erase_if(_cardsDeckUI, [&row](const auto& ref) { return ref.get() == &row; });
    row.removedFromDeck();
}

void EditDeckUI::removeAllCards() {
    for (CardDeckUI* row : rows())
        engine::Object::destroy(&row->gameObject());
    // Clearing the list along with the objects keeps getCardDeckUI from finding a row of the
    // previous build.
    _cardsDeckUI.clear();
}

// Counts what the rows show, not what the deck holds. The two differ during completeDeck, where
// the deck is filled at once and the rows catch up card by card.
int EditDeckUI::getContCardsShowing() const {
    int total = 0;
    for (CardDeckUI* row : rows())
        total += row->getCountCards();
    return total;
}

int EditDeckUI::getCountCardsOnDeck(const Card& card) const {
    CardDeckUI* row = getCardDeckUI(card.idString);
    return row ? row->getCountCards() : 0;
}

const std::vector<std::shared_ptr<UserDeckCard>>& EditDeckUI::getCardsInDeck() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::vector<std::shared_ptr<UserDeckCard>> none;
    return deck ? deck->cards() : none;
}

// Looks a row up by the card's name, unlike getCardDeckUI, which goes by id. Rows without a
// definition are passed over.
engine::GameObject* EditDeckUI::getCardObject(const std::string& cardName) const {
    for (CardDeckUI* row : rows())
        if (auto definition = row->getCard();
            definition && GeneralUtility::EqualsTextPlatformDependent(definition->name, cardName))
            return &row->gameObject();
    return nullptr;
}

void EditDeckUI::updateCountCardsText() {
    auto* text = _textCount.get();
    if (!text)
        return;
    // The colour depends on the deck while the number comes from the rows, so during
    // auto-completion the red can vanish before the number reaches the full size.
    const std::string format =
        deck && deck->isComplete() ? "{0}/{1}" : "<color=#ff0000ff>{0}</color>/{1}";
    text->setText(formatText(format, getContCardsShowing(), UserDeck::CardsPerDeck));
}

void EditDeckUI::updateAutoCompleteButton() {
    auto* button = _autoCompleteButton.get();
    if (!button)
        return;
    // New rows are added to the same list, so the place at the end has to be restored on each
    // update.
    button->gameObject().setAsLastSibling();
    button->gameObject().setActive(deck && !deck->isComplete());
}

void EditDeckUI::showLoading(bool on) {
    if (auto* loading = _loading.get())
        loading->setActive(on);
}

void EditDeckUI::updateName() {
    if (EditDeckTitleUI* title = _title.get())
        title->updatedName();
}

void EditDeckUI::clickCompleteDeck() {
    startTask(completeDeck({}));
}

// Fills the deck, then shows the new cards one after another. The callback is taken by value
// because the coroutine outlives the call that started it; it may be empty.
engine::Task EditDeckUI::completeDeck(std::function<void()> onFinish) {
    if (!deck)
        co_return;
    if (_mode != Mode::Decks) {
        setDecksMode();
        // Remembers that the player came from another mode, so that onCloseBar records the
        // cosmetic type again.
        _toCosmeticOnExit = true;
        co_await engine::seconds(FROM_COSMETIC_DELAY);
    }
    // Keeps this wrapper alive across the waits below, even if the editor is given another deck
    // meanwhile.
    const auto held = deck;
    // Taken before updateDeck, so the difference covers whatever updateDeck and completeDeck add
    // between them.
    auto before = held->getDeck()->cardsInstance();
    held->updateDeck();
    held->completeDeck();
    auto added = held->getDeck()->cardsInstance();
    // Each earlier copy cancels one equal copy in the new list, so duplicates are counted
    // properly: bolt, bolt before and bolt, bolt, axe, axe after leave axe, axe.
    for (const auto& card : before) {
        auto it = std::find_if(added.begin(), added.end(), [&card](const auto& c) {
            return c && card && c->idString == card->idString;
        });
        if (it != added.end())
            added.erase(it);
    }
    held->forceSave = true;
    // New cards appear in order of mana and then name, the order the rows are sorted in.
    std::stable_sort(added.begin(), added.end(), [](const auto& a, const auto& b) {
        return Card::compareByManaAndName(a.get(), b.get()) < 0;
    });
    // The block layer stays up while the cards appear and has to be taken down once the loop ends.
    if (auto* block = _blockLayer.get())
        block->setActive(true);
    for (const auto& card : added) {
        if (!card)
            continue;
        playSfx("ui_collection_add_rune");
        // The deck is already complete, so the count passed is the final one from the first step
        // on: for two new axes both steps pass 2.
        addCardUIAndSort(card->idString, held->getCountCardsOfId(card->idString));
        // addCardUIAndSort has just updated the button from the deck's state; it is kept hidden
        // until the run is over.
        if (auto* button = _autoCompleteButton.get())
            button->gameObject().setActive(false);
        co_await engine::seconds(COMPLETE_STEP_SECONDS);
    }
    if (auto* block = _blockLayer.get())
        block->setActive(false);
    updateAutoCompleteButton();
    if (onFinish)
        onFinish();
}

// Common start of leaving the editor. Without a deck nothing happens, so nothing closes the bar
// from here either.
void EditDeckUI::exitingStartSaving() {
    if (!deck)
        return;
    if (deck->isComplete()) {
        save();
        return;
    }
    // With nobody to show the question, the answer is taken as no and the deck is saved
    // incomplete.
    auto& ask = UiHooks::current().showYesOrNo;
    if (!ask) {
        clickNoFinishDeck();
        return;
    }
    engine::Ref<EditDeckUI> held(this);
    // The message gets the required size as {0} and the deck's own count as {1}. The answers may
    // come much later, so both go through the Ref.
    ask({.title = TextManager::getText("finish_dec_popup_title"),
         .message = TextManager::getText("finish_dec_popup_body",
                                         FormatArgs{UserDeck::CardsPerDeck, deck->getCountCards()}),
         .yesText = TextManager::getText("button_finish"),
         .noText = TextManager::getText("button_dont_finish"),
         .onYes =
             [held] {
                 if (EditDeckUI* editor = held.get())
                     editor->clickCompleteDeckFromNotification();
             },
         .onNo =
             [held] {
                 if (EditDeckUI* editor = held.get())
                     editor->clickNoFinishDeck();
             }});
}

void EditDeckUI::clickCompleteDeckFromNotification() {
    engine::Ref<EditDeckUI> held(this);
    // Saving is the callback of the completion, so it starts after the last card has been shown.
    startTask(completeDeck([held] {
        if (EditDeckUI* editor = held.get())
            editor->save();
    }));
}

void EditDeckUI::clickNoFinishDeck() {
    startTask([this]() -> engine::Task {
        co_await engine::seconds(NO_FINISH_SAVE_DELAY);
        save();
    });
}

void EditDeckUI::save() {
    if (!deck)
        return;
    // Read before the save, which may change the deck's state.
    const bool wasNew = deck->getDeck() && deck->getDeck()->isNew;
    engine::Ref<EditDeckUI> held(this);
    const bool saved = deck->save([held] {
        if (EditDeckUI* editor = held.get())
            editor->onFinishSaving();
    });
    // A new deck's first save blocks quitting: the flag set here makes canQuitGame refuse. Later
    // saves of a stored deck leave quitting possible.
    if (wasNew && saved) {
        showLoading(true);
        _cantQuit = false;
    }
}

void EditDeckUI::onFinishSaving() {
    if (_quittingApp) {
        // Must be set before quit, otherwise our own quit check would refuse once more.
        _cantQuit = true;
        engine::Engine::current().quit();
    }
    DecksManager::editDeck = nullptr;
    showLoading(false);
    onCloseBar();
}

// Reached after a confirmed save and after a deletion. DecksManager::editDeck is already null in
// both cases.
void EditDeckUI::onCloseBar() {
    // The book leaves deck-edit mode in either case: its model outlives the screen.
    if (CardBookEditDeckUI* book = _cardBooksEditDeckUI.get())
        book->stopEditMode(_mode == Mode::Decks);
    // When finishEditDeck returns true, the remaining steps are left out, going home among them.
    if (editBars && editBars->finishEditDeck(_exitingDialog))
        return;
    removeBrokenListener();
    if (editBars)
        editBars->stopBookMarkEditMode();
    checkGoHome();
    for (const auto& ref : _cosmeticBars)
        if (EditDeckCosmeticUI* bar = ref.get())
            bar->setOnEditMode(false);
    if (DragLayerCollectionUI* layer = DragLayerCollectionUI::instance())
        layer->removeAll();
    if (_toCosmeticOnExit) {
        // The bar is hidden by now: this only records the type.
        setCosmeticMode(_cosmeticMode);
        _toCosmeticOnExit = false;
    }
    hideDeckInfo();
}

void EditDeckUI::checkGoHome() {
    if (_goHomeWhenFinishSaving)
        EditBarUI::onClickHome();
}

void EditDeckUI::resetDeck() {
    if (!deck)
        return;
    // Holds the old wrapper, since setDeck replaces deck and the name and realm are still needed
    // from it.
    const auto previous = deck;
    setDeck(std::make_shared<DeckForEdit>(previous->getDeck(), previous->championId()));
    // From here on deck is the new wrapper. These values are set after setDeck, so the rows and
    // title were built without them.
    deck->forceSave = true;
    deck->name = previous->name;
    deck->selectedLoreName = previous->selectedLoreName;
}

void EditDeckUI::onApplicationQuitRequested() {
    // Set before the save, because the save's callback reads it to decide whether to quit.
    _quittingApp = true;
    save();
}

void EditDeckUI::onClickTitle() {
    DeckInfoController* info = _deckInfo.get();
    if (!info) {
        engine::GameObject* parent = _topLayer.get();
        engine::GameObject* made =
            parent ? engine::Engine::current().instantiate(deckInfoTemplate, parent) : nullptr;
        info = made ? made->getComponent<DeckInfoController>() : nullptr;
        if (!info) {
            // An instance without the controller is of no use and is destroyed; _deckInfo stays
            // empty, so the next click tries again.
            if (made)
                engine::Object::destroy(made);
            return;
        }
        _deckInfo = engine::Ref<DeckInfoController>(info);
    }
    // Runs for a reused popup as well, so it shows the current deck and not the one it was made
    // for.
    info->init(deck, *this);
    info->gameObject().setActive(true);
}

void EditDeckUI::hideDeckInfo() {
    if (DeckInfoController* info = _deckInfo.get(); info && info->gameObject().activeSelf())
        info->exit();
}

void EditDeckUI::clickDeleteDeck() {
    engine::Ref<EditDeckUI> held(this);
    DeckUI::askDeleteDeck([held] {
        if (EditDeckUI* editor = held.get())
            editor->confirDeleteDeck();
    });
}

void EditDeckUI::confirDeleteDeck() {
    // A deck never saved has nothing on the server to remove.
    if (deck && !deck->isNewDeck())
        EditDecksUI::deleteDeck(*deck);
    // Drops the callback of a save that may still be running, so that it can't close the bar a
    // second time.
    if (deck)
        deck->clearEventOnFinishSaving();
    DecksManager::editDeck = nullptr;
    onCloseBar();
}

void EditDeckUI::updateOnBrokenCard(const std::any&) {
    // In cosmetic mode the rows are hidden, and setDecksMode rebuilds them from the deck on
    // return, so there is nothing to adjust.
    if (_mode == Mode::Decks)
        checkIfUserCardWasBroken();
}

// Takes the surplus off each row: three bolts shown and one owned run the inner loop for i = 1 and
// 2, leaving one. A card without a definition counts as not owned and loses its row.
void EditDeckUI::checkIfUserCardWasBroken() {
    for (CardDeckUI* row : rows()) {
        const auto definition = row->getCard();
        const int owned = definition ? definition->getUserCount() : 0;
        // Read once before the loop, since the row's own count shrinks with each removal and the
        // last one may destroy the row.
        const int count = row->getCountCards();
        for (int i = std::max(owned, 0); i < count; ++i)
            removeCardDeckItem(*row, false);
    }
}

void EditDeckUI::recheckBookAtEndOfFrame() {
    // Runs after the rest of the frame, when the deck and its rows have taken the change, and
    // looks the book up then.
    startTask([this]() -> engine::Task {
        co_await engine::endOfFrame();
        if (CardBookEditDeckUI* book = _cardBooksEditDeckUI.get())
            book->updateCardsCanAdd();
    });
}

void EditDeckUI::showToastMessageFull() {
    ToastText::showById("toast_deck_full");
}

void EditDeckUI::onClickHome() {
    // Set before saving starts; checkGoHome reads it when the bar closes, which may be after a
    // question and a save.
    _goHomeWhenFinishSaving = true;
    exitingStartSaving();
}

// Detaches the editor from the event bus, the engine's quit check and a pending save callback. It
// doesn't save anything.
void EditDeckUI::cleanOnExit() {
    removeBrokenListener();
    unregisterQuitCheck();
    _cantQuit = false;
    if (deck)
        deck->clearEventOnFinishSaving();
    // This layer holds the effects that playRemoveCardFX detached from their rows, so nothing else
    // here would remove them along with the rows.
    if (auto* layer = _fxLayer.get())
        for (std::size_t i = 0; i < layer->childCount(); ++i)
            engine::Object::destroy(layer->child(i));
}

void EditDeckUI::removeListenersOnDestroy() {
    removeBrokenListener();
}

void EditDeckUI::removeBrokenListener() {
    if (auto* bus = NotificationManager::Instance())
        bus->removeObserver(NotificationManager::FINISH_CRAFT_BREAK, brokenCallback(this));
}

void EditDeckUI::onExit() {
    // Has to precede the save: run afterwards, it would clear the finish callback that save has
    // just handed to the deck, and the bar would not close.
    cleanOnExit();
    exitingStartSaving();
}

void EditDeckUI::onDisable() {
    cleanOnExit();
}

void EditDeckUI::onApplicationQuit() {
    // Saves just for the deck still being edited. If _quittingApp is set, a quit is already being
    // handled, and a second save is avoided.
    if (deck && DecksManager::editDeck == deck && !_quittingApp)
        onApplicationQuitRequested();
}

void EditDeckUI::onStartExitingDialog() {
    // Kept for onCloseBar, which passes it to finishEditDeck once saving is done.
    _exitingDialog = true;
    exitingStartSaving();
}

}  // namespace qm
