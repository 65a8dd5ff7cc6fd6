/*
 * Ties an input field to one selected label. Selecting a label copies its shown text and id into
 * the panel; after that, each change event of the field is written to the label. onEnable clears
 * this selection, and both places that fill the field from code do so without raising the event,
 * so they never write to a label. The blocker and time switches do not depend on the selection.
 */
#include "devtools/tools/edit_text_panel_ui.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/time.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/localization/localization_ui.h"

namespace qm {

// Connected before the first frame: the fields are set once the component exists.
void EditTextPanelUI::start() {
    // The flag is set just when an input was found, so a start without one leaves a later call
    // free to connect.
    if (connected_)
        return;
    if (engine::InputField* field = input.get()) {
        connected_ = true;
        // The listener belongs to the field, so it holds a checked reference instead of `this` and
        // does nothing once the panel is gone.
        engine::Ref<EditTextPanelUI> self(this);
        field->onValueChanged.addListener([self](const std::string& value) {
            if (EditTextPanelUI* panel = self.get())
                panel->onValueChanged(value);
        });
    }
}

void EditTextPanelUI::onEnable() {
    _selectedText = nullptr;
    if (engine::Text* id = _selectedIdText.get())
        id->setText("");
    if (engine::InputField* field = input.get())
        field->setTextWithoutNotify("");
}

void EditTextPanelUI::setText(LocalizationUI& label) {
    _selectedText = &label;
    // The rich label wins over the legacy one; with neither, the field is emptied.
    const engine::Text* shown = LocalizationUI::richLabel(label.gameObject());
    if (!shown)
        shown = LocalizationUI::legacyLabel(label.gameObject());
    if (engine::InputField* field = input.get())
        field->setTextWithoutNotify(shown ? shown->text() : std::string());
    if (engine::Text* id = _selectedIdText.get())
        id->setText(label._id);
}

void EditTextPanelUI::setText(engine::Text& text) {
    if (auto* label = text.gameObject().getComponent<LocalizationUI>())
        setText(*label);
}

void EditTextPanelUI::onValueChanged(const std::string&) {
    if (_selectedText)
        updateText();
}

void EditTextPanelUI::updateText() {
    LocalizationUI* label = _selectedText.get();
    engine::InputField* field = input.get();
    if (label && field)
        label->setText(field->text());
}

void EditTextPanelUI::clickBlockInput() {
    engine::GameObject* blocker = _blockInput.get();
    if (!blocker)
        return;
    blocker->setActive(!blocker->activeSelf());
    // Read after the flip, so the caption names what the next click will do.
    if (engine::Text* label = _textBlockInput.get())
        label->setText(blocker->activeSelf() ? "Unblock input" : "Block input");
}

void EditTextPanelUI::clickStopTime() {
    // The former scale is not kept: 0.1 goes to 0 and then to 1.
    engine::Time::setTimeScale(engine::Time::timeScale() <= 0 ? 1.0 : 0.0);
}

void EditTextPanelUI::checkForCheatPressedKeys() {
    using engine::Input;
    using engine::KeyCode;
    // The modifiers may be held, but Q counts just in the frame it goes down, so holding it does
    // not toggle repeatedly.
    if (Input::getKey(KeyCode::LeftControl) && Input::getKey(KeyCode::LeftShift) &&
        Input::getKeyDown(KeyCode::Q))
        clickStopTime();
}

}  // namespace qm
