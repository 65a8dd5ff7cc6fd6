/*
 * Renames a deck by passing its name between two texts. Starting an edit moves the name from the
 * placeholder to the input, a submit writes the accepted name to the deck and the placeholder, and
 * the end of the edit restores a placeholder that is still blank. Submit and end arrive as input
 * events bound in awake, so awake must run before an edit can finish. The deck is shared, so its
 * other holders see a new name at once.
 */
#include "collection/view/deck_editor/edit_deck_title_ui.h"

#include "collection/model/deck_for_edit.h"
#include "collection/view/collection_sounds.h"
#include "collection/view/edit_decks_ui.h"
#include "collection/view/navigation_book.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace qm {

void EditDeckTitleUI::awake() {
    // The listeners capture a Ref instead of using this directly, so an event that comes after the
    // title is gone finds null and does nothing.
    engine::Ref<EditDeckTitleUI> held(this);
    if (engine::InputField* input = _inputTitle.get()) {
        input->onSubmit.addListener([held](const std::string&) {
            if (EditDeckTitleUI* title = held.get())
                title->onSubmit();
        });
        input->onEndEdit.addListener([held](const std::string&) {
            if (EditDeckTitleUI* title = held.get())
                title->onEndEdit();
        });
    }
}

void EditDeckTitleUI::init(std::shared_ptr<DeckForEdit> deck, std::function<void()> onClick) {
    _deck = std::move(deck);
    _onClick = std::move(onClick);
    // The name shows in the placeholder until an edit starts, so the input begins empty; its
    // listeners are not told of this.
    if (engine::InputField* input = _inputTitle.get())
        input->setTextWithoutNotify("");
    if (engine::Text* placeholder = _placeholderText.get())
        placeholder->setText(_deck ? _deck->getName() : std::string());
    if (engine::GameObject* edit = _editButton.get())
        edit->setActive(true);
    if (engine::Image* image = _image.get(); image && _deck)
        DeckUI::setIcon(*this, *_deck, image);
}

void EditDeckTitleUI::updatedName() {
    if (!_deck)
        return;
    if (engine::Text* placeholder = _placeholderText.get())
        placeholder->setText(_deck->getName());
    if (engine::InputField* input = _inputTitle.get())
        input->setTextWithoutNotify(_deck->getName());
}

void EditDeckTitleUI::onClickChampionView() {
    if (_onClick)
        _onClick();
}

void EditDeckTitleUI::onSubmit() {
    engine::InputField* input = _inputTitle.get();
    if (!input || !_deck)
        return;
    const std::string text = trimmed(input->text());
    // Only the input is reset here. The placeholder, blank since the edit began, gets the name
    // back in onEndEdit.
    if (text.empty()) {
        input->setTextWithoutNotify(_deck->getName());
        return;
    }
    if (engine::Text* placeholder = _placeholderText.get())
        placeholder->setText(text);
    _deck->name = text;
    if (engine::GameObject* edit = _editButton.get())
        edit->setActive(true);
    CollectionSounds::play("ui_gen_edit_text");
}

void EditDeckTitleUI::onClickStartEdit() {
    if (engine::GameObject* edit = _editButton.get())
        edit->setActive(false);
    engine::InputField* input = _inputTitle.get();
    if (!input)
        return;
    // onEndEdit switched the input's object off, so it is switched on again before it is asked for
    // focus.
    input->gameObject().setActive(true);
    engine::Text* placeholder = _placeholderText.get();
    // The name must be read before the placeholder is blanked below; in the other order the edit
    // would start from an empty text.
    input->setTextWithoutNotify(placeholder ? placeholder->text() : std::string());
    if (placeholder)
        placeholder->setText("");
    input->activateInputField();
    enableInputBook(false);
}

void EditDeckTitleUI::enableInputBook(bool on) {
    if (NavigationBook* navigation = NavigationBook::instance.get())
        navigation->setEnableInput(on);
}

void EditDeckTitleUI::onEndEdit() {
    // This comes first and under no condition, so page keys return even when the deck or a widget
    // is missing.
    enableInputBook(true);
    // The input shows only while editing; an edit left without a submit shows the name again.
    if (engine::Text* placeholder = _placeholderText.get(); placeholder && _deck &&
                                                            placeholder->text().empty())
        placeholder->setText(_deck->getName());
    if (engine::GameObject* edit = _editButton.get())
        edit->setActive(true);
    if (engine::InputField* input = _inputTitle.get())
        input->gameObject().setActive(false);
}

bool EditDeckTitleUI::isEditing() const {
    const engine::InputField* input = _inputTitle.get();
    return input && input->isFocused();
}

std::string EditDeckTitleUI::trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    // For "  Dragons \t", first is 2 and last is 8, so 8 - 2 + 1 = 7 characters are kept:
    // "Dragons". A text of blanks only gives npos and must return early, because substr throws for
    // a start past the end.
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace qm
