/*
 * Finds the text for a label's key and writes it into the label component the object carries.
 * updateText is the entry: it passes key() to the text tables and the result to setText. Once
 * setChanged has run, it hands over to updateTextChanged instead, which writes to the rich-text
 * label alone.
 */
#include "ui/localization/localization_ui.h"

#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace qm {

// RichTextLabel is itself a Text, so a lookup by Text can return one; the cast skips those.
engine::Text* LocalizationUI::legacyLabel(const engine::GameObject& object) {
    for (engine::Text* text : object.getComponents<engine::Text>())
        if (!dynamic_cast<engine::RichTextLabel*>(text))
            return text;
    return nullptr;
}

engine::Text* LocalizationUI::richLabel(const engine::GameObject& object) {
    return object.getComponent<engine::RichTextLabel>();
}

const std::string& LocalizationUI::key() {
    if (_id.empty())
        _id = gameObject().name();
    return _id;
}

void LocalizationUI::updateText() {
    if (_changed) {
        updateTextChanged();
        return;
    }
    const StyleText style = useIcons ? StyleText::Icons | StyleText::IconsNames : StyleText::Replace;
    setText(TextManager::getText(key(), style));
}

void LocalizationUI::onUpdateText(const std::string&) {
    updateText();
}

void LocalizationUI::setText(const std::string& text) {
    if (engine::Text* legacy = legacyLabel(gameObject()))
        legacy->setText(text);
    else if (engine::Text* rich = richLabel(gameObject()))
        rich->setText(text);
}

// Call it before the text is edited: what the rich label shows now is what updateTextChanged puts
// back.
void LocalizationUI::setChanged() {
    if (engine::Text* rich = richLabel(gameObject()))
        _textBeforeChange = rich->text();
    _changed = true;
}

void LocalizationUI::updateTextChanged() {
    engine::Text* rich = richLabel(gameObject());
    if (!rich)
        return;
    if (TextManager::isOnDebug())
        rich->setText(TextManager::getText(key(), StyleText::Replace));
    else
        rich->setText(_textBeforeChange);
}

}  // namespace qm
