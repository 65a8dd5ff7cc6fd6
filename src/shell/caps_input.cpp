/*
 * Rewrites the text of the input field beside it in upper case as it changes.
 */
#include "shell/caps_input.h"

#include <unicode/unistr.h>

#include "engine/game_object.h"
#include "engine/ui/input_field.h"

namespace qm {

void CapsInput::awake() {
    inputField = getComponent<engine::InputField>();
    if (inputField)
        inputField->onValueChanged.addListener(
            [this](const std::string& value) { onChanged(value); });
}

void CapsInput::onChanged(const std::string& value) {
    std::string upper;
    icu::UnicodeString::fromUTF8(value).toUpper().toUTF8String(upper);
    if (upper == text)
        return;
    // Stored before setText, whose change notification comes back here and must find equal text to
    // stop.
    text = upper;
    if (inputField)
        inputField->setText(upper);
}

}  // namespace qm
