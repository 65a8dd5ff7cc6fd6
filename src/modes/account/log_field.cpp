/*
 * Decides whether account input is valid and shows the outcome. Text goes from the input through
 * getText, which strips it, to checkIsValid, which leaves an error key in _currentErrorId;
 * setIsValidInput then colours the background and builds the hint from that key, so the check has
 * to run before an error is displayed. End of edit shows either outcome, while typing and
 * selecting go through setIfIsValid and can only clear an error. A change to the password also
 * re-checks its confirmation.
 */
#include "modes/account/log_field.h"

#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/login_manager.h"
#include "net/login_verify_data.h"
#include "shell/input_field_mobile.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
constexpr engine::Color kValid = engine::Color::white();
constexpr engine::Color kInvalid{1.f, 0.f, 0.f, 1.f};

void paint(engine::Graphic* graphic, engine::Color colour) {
    if (graphic)
        graphic->setColor(colour);
}

void showObject(engine::GameObject* object, bool shown) {
    if (object)
        object->setActive(shown);
}
}  // namespace

// The names are parts of text keys: Email gives "error_log_email", and an empty PasswordVerify
// gives "error_log_missing_passwordverify". Renaming one here changes which text is looked up.
std::string_view LogField::keyName(type kind) {
    switch (kind) {
        case type::UserName:
            return "username";
        case type::Email:
            return "email";
        case type::Password:
            return "password";
        case type::PasswordVerify:
            return "passwordverify";
        case type::CODE:
            return "code";
        case type::PrevPassword:
            return "prevpassword";
    }
    return "username";
}

bool LogField::hasSpecialChars(std::string_view text) {
    for (const char c : text) {
        // Bytes of a multi-byte UTF-8 character lie outside these ASCII ranges, so an accented
        // letter counts as special, just like a blank or an underscore.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!plain)
            return true;
    }
    return false;
}

std::string LogField::stripped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '\t' && c != '\n' && c != '\r')
            out.push_back(c);
    return out;
}

// The order of the tests picks the one error reported: emptiness, then length, then characters.
// The name "a b" has three units and is therefore too short, although its blank would fail the
// later test as well. No value means that the text passes.
std::optional<std::string> LogField::ruleError(type kind, std::string_view text) {
    if (text.empty())
        return "error_log_missing_" + std::string(keyName(kind));
    const std::size_t units = LoginVerifyData::utf16Length(text);
    switch (kind) {
        case type::UserName:
            if (units < LoginManager::MIN_LENGTH_NAME)
                return std::string("error_log_username_to_short");
            if (units > LoginManager::MAX_LENGTH_NAME)
                return std::string("error_log_username_to_long");
            if (hasSpecialChars(text))
                return std::string("error_log_username_special_character");
            return std::nullopt;
        case type::Email:
            // No key of its own: the default of getTextIdError names it.
            if (!LoginVerifyData::verifyEmailAddress(text))
                return "error_log_" + std::string(keyName(kind));
            return std::nullopt;
        case type::CODE:
            if (units < kMinCodeLength)
                return std::string("error_log_code_short");
            return std::nullopt;
        // Only the password's own rule applies here, since one text is all this function sees;
        // LogFieldPasswordVerify::checkIsValid adds the comparison with the other field.
        case type::Password:
        case type::PasswordVerify:
        case type::PrevPassword:
            return LoginVerifyData::getPasswordError(text);
    }
    return std::nullopt;
}

void LogField::playErrorSound() {
    // With no sound hook set, the error stays silent.
    if (auto& play = UiHooks::current().playSfx)
        play(std::string(kErrorSound), "UI_GAME");
}

// A missing input reads as empty text, which the rules report as a missing entry.
std::string LogField::getText() const {
    const engine::InputField* field = _field.get();
    return field ? stripped(field->text()) : std::string();
}

void LogField::setText(const std::string& text) {
    if (engine::InputField* field = _field.get())
        field->setText(text);
}

// Replaces the stored key on every call, clearing it for valid text. While typing, the key can
// thus be newer than the hint on screen, because setIfIsValid does not display a failure.
bool LogField::checkIsValid() {
    _currentErrorId = ruleError(typeField, getText());
    return !_currentErrorId;
}

void LogField::onEndEdit(const std::string&) {
    updateIsValidImage();
}

void LogField::onValueChanged(const std::string&) {
    setIfIsValid();
}

void LogField::updateIsValidImage() {
    const bool valid = checkIsValid();
    // _isValid still holds the state shown before this check, so the sound marks the step from
    // valid to invalid. setIsValidInput overwrites the flag and therefore has to come after this
    // test.
    if (!valid && _isValid)
        playErrorSound();
    setIsValidInput(valid);
}

// Displays the state it is given without testing the text. For false, the hint comes from the key
// that the last checkIsValid stored.
void LogField::setIsValidInput(bool valid) {
    _isValid = valid;
    paint(_backgroundError.get(), valid ? kValid : kInvalid);
    engine::Text* hint = _textHint.get();
    if (!hint)
        return;
    if (valid) {
        hint->setColor(kValid);
        // The same line serves as hint and error text, so a valid field without a hint key has
        // nothing to show and hides it.
        if (_textIdHint) {
            hint->setText(TextManager::getText(*_textIdHint));
            showObject(&hint->gameObject(), true);
        } else {
            showObject(&hint->gameObject(), false);
        }
        return;
    }
    hint->setColor(kInvalid);
    showObject(&hint->gameObject(), true);
    hint->setText(TextManager::getText(getTextIdError()));
}

// A failed check leaves the display alone, so half-typed text does not turn red. A field that is
// already red keeps its old hint even if the reason changes, say from too short to a special
// character, until updateIsValidImage runs.
void LogField::setIfIsValid() {
    if (checkIsValid())
        setIsValidInput(true);
}

// With no stored key, the kind's general key is used, such as "error_log_email".
std::string LogField::getTextIdError() const {
    return _currentErrorId ? *_currentErrorId : "error_log_" + std::string(keyName(typeField));
}

void LogField::select() {
    engine::InputField* field = _field.get();
    if (!field)
        return;
    // The sliding screen keeps the input above the on-screen keyboard.
    if (auto* mobile = field->gameObject().getComponent<InputFieldMobile>())
        mobile->select();
    field->select();
    field->activateInputField();
}

// Uses the ids saved by listen() to take both listeners off. Clearing _listening also stops
// onSelect from redrawing the field. An empty field that was red is then shown valid, while one
// with text keeps its look.
void LogField::startExitDialog() {
    if (engine::InputField* field = _field.get(); field && _listening) {
        field->onValueChanged.removeListener(_changedId);
        field->onEndEdit.removeListener(_endEditId);
    }
    _listening = false;
    if (getText().empty())
        setIsValidInput(true);
}

// Called from both awake and start. The _listening test keeps the second call from adding the
// handlers twice and overwriting the ids that startExitDialog needs to remove the first pair.
void LogField::listen() {
    engine::InputField* field = _field.get();
    if (!field || _listening)
        return;
    engine::Ref<LogField> self(this);
    _changedId = field->onValueChanged.addListener([self](const std::string& text) {
        if (auto* f = self.get())
            f->onValueChanged(text);
    });
    _endEditId = field->onEndEdit.addListener([self](const std::string& text) {
        if (auto* f = self.get())
            f->onEndEdit(text);
    });
    _listening = true;
}

void LogField::awake() {
    if (!_field)
        _field = gameObject().getComponent<engine::InputField>();
    listen();
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kActivateDelaySeconds);
        // The flag is read after the wait, so a setToActivateInput call made during the 0.1 s
        // still counts.
        if (_activateInput)
            select();
    });
}

void LogField::start() {
    // Templates may set the input after creation.
    listen();
    // Shown valid without a check, because an untouched empty field would otherwise open with a
    // missing-entry error.
    setIsValidInput(true);
}

void LogField::onSelect(engine::BaseEventData&) {
    if (_listening)
        setIfIsValid();
}

// The confirmation's result depends on this text, so it is checked again too. setIfIsValid can
// clear its mismatch but not raise one: a confirmation that stops matching keeps its look until
// its own next full check.
void LogFieldPassword::onEndEdit(const std::string& text) {
    LogField::onEndEdit(text);
    if (LogFieldPasswordVerify* verify = _passwordVerify.get())
        verify->setIfIsValid();
}

void LogFieldPassword::onValueChanged(const std::string& text) {
    LogField::onValueChanged(text);
    if (LogFieldPasswordVerify* verify = _passwordVerify.get())
        verify->setIfIsValid();
}

bool LogFieldPasswordVerify::checkIsValid() {
    const std::string text = getText();
    if (text.empty()) {
        _currentErrorId = "error_log_missing_" + std::string(keyName(typeField));
        return false;
    }
    // A missing password field counts as a mismatch. The password rule runs last, so two equal but
    // short entries report the length, and two different ones report the mismatch whatever their
    // length.
    const LogField* password = _password.get();
    if (!password || text != password->getText()) {
        _currentErrorId = std::string(kNotMatching);
        return false;
    }
    _currentErrorId = LoginVerifyData::getPasswordError(text);
    return !_currentErrorId;
}

// A missing toggle counts as consent not given.
bool LogToggle::checkIsValid() const {
    const engine::Toggle* toggle = _toggle.get();
    return toggle && toggle->isOn();
}

void LogToggle::updateIsValidImage() {
    const bool on = checkIsValid();
    paint(_backgroundError.get(), on ? kValid : kInvalid);
    showObject(_hintText.get(), !on);
}

void LogToggle::start() {
    if (engine::Toggle* toggle = _toggle.get()) {
        engine::Ref<LogToggle> self(this);
        toggle->onValueChanged.addListener([self](bool) {
            if (auto* t = self.get())
                t->updateIsValidImage();
        });
    }
    // An untouched switch shows no error until its screen checks it.
    showObject(_hintText.get(), false);
}

}  // namespace qm
