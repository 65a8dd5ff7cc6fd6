/*
 * Passes the text of an input field to the book's name filter, on submit rather than on each
 * keystroke. onValueChanged marks the text as pending in `inputingText`, and update polls key and
 * mouse until submit takes it. `textSubmitted` holds the text last handed over, which keeps the
 * same text from being submitted twice. The filter is fetched through the book on each use, so
 * without a book the field still works but filters nothing.
 */
#include "collection/view/filters/search_cards_input.h"

#include "collection/model/card_filter_name.h"
#include "collection/model/cards_book.h"
#include "collection/model/cards_filters.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/collection_sounds.h"
#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace qm {

void SearchCardsInput::init(CardsBookUI& book) {
    cardsBook = engine::Ref<CardsBookUI>(&book);
    updatedFilter();
}

std::shared_ptr<CardFilterName> SearchCardsInput::getFilter() {
    CardsBookUI* book = cardsBook.get();
    if (book)
        book->init();
    if (!book || !book->cardsBook || !book->cardsBook->currentFilters())
        return nullptr;
    return book->cardsBook->currentFilters()->getFilter<CardFilterName>(true);
}

void SearchCardsInput::updatedFilter() {
    engine::InputField* field = inputField.get();
    if (!field)
        return;
    const auto filter = getFilter();
    field->setTextWithoutNotify(filter ? filter->name() : std::string());
    // Read back from the field rather than the filter, because submit compares against the field's
    // text. Without a filter both become empty.
    textSubmitted = field->text();
}

void SearchCardsInput::start() {
    // A field assigned beforehand is kept; otherwise the one on this object is used.
    if (!inputField.get())
        inputField = engine::Ref<engine::InputField>(getComponent<engine::InputField>());
    engine::Ref<SearchCardsInput> self(this);
    if (engine::InputField* field = inputField.get())
        field->onValueChanged.addListener([self](const std::string&) {
            if (SearchCardsInput* search = self.get())
                search->onValueChanged();
        });
    if (engine::Button* cross = crossButton.get())
        cross->onClick.addListener([self] {
            if (SearchCardsInput* search = self.get())
                search->clickCrossButton();
        });
    showCrossButton(false);
    // The filter's name is filled in without notifying, so it does not count as typing and the
    // clear button stays hidden.
    updatedFilter();
}

void SearchCardsInput::onValueChanged() {
    inputingText = true;
    showCrossButton(true);
}

void SearchCardsInput::update() {
    engine::InputField* field = inputField.get();
    if (!field)
        return;
    if (inputingText) {
        const engine::Button* cross = crossButton.get();
        const bool crossHidden = !cross || !cross->gameObject().activeInHierarchy();
        // A press on the visible clear button must not submit the text that its click is about to
        // discard. The key and button are polled as held, but once a submit goes through,
        // `inputingText` is false and the check stops.
        if (engine::Input::getKey(engine::KeyCode::Return) ||
            (engine::Input::getMouseButton(0) && (crossHidden || !pointerOverCross())))
            submit();
    }
    // Covers text deleted by hand: the button goes, while the empty text stays pending and is
    // submitted like any other.
    if (field->text().empty())
        showCrossButton(false);
}

bool SearchCardsInput::pointerOverCross() const {
    const engine::Button* cross = crossButton.get();
    const engine::RectTransform* rect = cross ? cross->gameObject().rectTransform() : nullptr;
    return rect && engine::RectTransformUtility::rectangleContainsScreenPoint(
                       *rect, engine::Input::mousePosition(), nullptr);
}

void SearchCardsInput::submit() {
    engine::InputField* field = inputField.get();
    if (!field)
        return;
    const std::string text = field->text();
    if (textSubmitted == text)
        return;
    // Both fields are updated before the filter, the rebuild and the notification, so a submit
    // called from one of those finds nothing new and returns.
    inputingText = false;
    textSubmitted = text;
    // The filter must hold the new name before the book is rebuilt from it.
    if (const auto filter = getFilter())
        filter->setName(text);
    if (apllyFilterOnClick)
        rebuildBook();
    CollectionSounds::play("ui_gen_edit_text");
    NotificationManager::post(NotificationManager::CHANGED_FILTER_BOOK);
}

void SearchCardsInput::clickCrossButton() {
    engine::InputField* field = inputField.get();
    if (!field || field->text().empty())
        return;
    showCrossButton(false);
    // A notifying change would run onValueChanged, which marks the text as pending and shows the
    // button again.
    field->setTextWithoutNotify("");
    if (const auto filter = getFilter())
        filter->setName("");
    // With the empty text recorded as submitted, update has nothing left to send, and a retyped
    // word counts as new: "elf", cleared, then "elf" again is submitted.
    textSubmitted.clear();
    inputingText = false;
    if (apllyFilterOnClick)
        rebuildBook();
    CollectionSounds::play("ui_gen_edit_text");
}

void SearchCardsInput::showCrossButton(bool show) {
    // update calls this on every frame while the field is empty, so setActive is skipped when the
    // state already fits.
    if (engine::Button* cross = crossButton.get(); cross && cross->gameObject().activeSelf() != show)
        cross->gameObject().setActive(show);
}

void SearchCardsInput::rebuildBook() {
    if (CardsBookUI* book = cardsBook.get())
        book->updatedFilter(true);
}

}  // namespace qm
