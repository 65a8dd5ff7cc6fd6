/*
 * Links a text field with the screen around it. In start the field's events are tied to one flag:
 * a value change sets _lastSubmitedValueChanged, and a submit or end of edit uses it up and asks
 * the navigation for the next field. Separately, update reports the field to the slide in every
 * frame in which it is focused on a mobile device.
 */
#include "shell/input_field_mobile.h"

#include "engine/game_object.h"
#include "engine/ui/input_field.h"
#include "shell/game_platform.h"
#include "shell/slide_on_open_keyboard.h"

namespace qm {

void InputFieldMobile::start() {
    slideScreen = getComponentInParent<SlideOnOpenKeyboard>();
    _accountController = getComponentInParent<MobileFieldNavigation>();
    inputField = getComponent<engine::InputField>();
    if (!inputField)
        return;
    inputField->onSubmit.addListener([this](const std::string&) { onSubmit(); });
    inputField->onEndEdit.addListener([this](const std::string&) { onSubmit(); });
    inputField->onValueChanged.addListener(
        [this](const std::string&) { _lastSubmitedValueChanged = true; });
}

void InputFieldMobile::update() {
    if (GamePlatform::isMobileDevice() && inputField && inputField->isFocused())
        select();
}

void InputFieldMobile::select() {
    if (slideScreen)
        slideScreen->inputFocus = this;
}

bool InputFieldMobile::isPassword() const {
    return inputField && inputField->inputType == engine::InputField::InputType::Password;
}

void InputFieldMobile::onSubmit() {
    submit();
}

void InputFieldMobile::submit() {
    // A second submit of the same text (the field's end of edit after its submit) stays put.
    if (!GamePlatform::isMobileDevice() || !_lastSubmitedValueChanged)
        return;
    // Cleared before nextField, because moving the focus can end this field's edit and lead back
    // into submit, which must then find nothing to do.
    _lastSubmitedValueChanged = false;
    nextField();
}

void InputFieldMobile::nextField() {
    if (_accountController && inputField)
        _accountController->nextFieldOnMobile(*inputField);
}

}  // namespace qm
