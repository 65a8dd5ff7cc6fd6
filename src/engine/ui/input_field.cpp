/*
 * Edits a UTF-8 string at a caret held as a byte offset. Keyboard events reach onUpdateSelected,
 * which sends characters through insert() and handles deletion and caret keys itself, while
 * setText goes through set(), which filters the whole string. Both paths use validate(). focused_
 * gates the keys: activateInputField sets it and saves the text for Escape, and
 * deactivateInputField clears it and reports the end of the edit. Erasing and inserting use caret_
 * as an index into text_, so it may not exceed text_.size().
 */
#include "engine/ui/input_field.h"

#include "engine/engine.h"
#include "engine/text/utf8.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace qm::engine {
namespace {

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
// Counts every code point above 0x7F as a letter, so é passes in a name. Callers that want ASCII
// letters only add their own c < 0x80 test.
bool isLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c > 0x7F;
}

}  // namespace

void InputField::setContentType(ContentType type) {
    contentType_ = type;
    // Both settings are reset first, so each case names only what differs and nothing carries
    // over: going from Pin to Standard leaves neither the asterisks nor the digit check.
    inputType = InputType::Standard;
    characterValidation = CharacterValidation::None;
    switch (type) {
        case ContentType::Standard:
            break;
        case ContentType::IntegerNumber:
            characterValidation = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            characterValidation = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            characterValidation = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            characterValidation = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            characterValidation = CharacterValidation::EmailAddress;
            break;
        case ContentType::Password:
            inputType = InputType::Password;
            break;
        case ContentType::Pin:
            inputType = InputType::Password;
            characterValidation = CharacterValidation::Integer;
            break;
    }
    refreshDisplay();
}

char32_t InputField::validate(CharacterValidation v, std::string_view text, std::size_t pos,
                              char32_t c) {
    const auto has = [&](char ch) { return text.find(ch) != std::string_view::npos; };
    // This is a byte, not a code point. That suffices because it is compared only with ASCII
    // characters, and no byte of a multi-byte UTF-8 sequence equals one.
    const char before = pos > 0 ? text[pos - 1] : '\0';
    switch (v) {
        case CharacterValidation::None:
            return c;
        case CharacterValidation::Integer:
            if (isDigit(c))
                return c;
            return c == U'-' && pos == 0 && !has('-') ? c : 0;
        case CharacterValidation::Decimal:
            if (isDigit(c))
                return c;
            if (c == U'-' && pos == 0 && !has('-'))
                return c;
            // Point and comma share one slot: after "1.5" or "1,5" neither is accepted again.
            return (c == U'.' || c == U',') && !has('.') && !has(',') ? c : 0;
        case CharacterValidation::Alphanumeric:
            return isDigit(c) || (c < 0x80 && isLetter(c)) ? c : 0;
        case CharacterValidation::Name:
            if (isLetter(c))
                return c;
            // A blank or an apostrophe only between letters, never two in a row.
            if (c == U' ' || c == U'\'')
                return pos > 0 && before != ' ' && before != '\'' ? c : 0;
            return 0;
        case CharacterValidation::EmailAddress:
            if (isDigit(c) || (c < 0x80 && isLetter(c)))
                return c;
            if (c == U'@')
                return has('@') ? 0 : c;
            if (c == U'.')
                return before != '.' && pos > 0 ? c : 0;
            return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos
                       ? c
                       : 0;
    }
    return 0;
}

std::string InputField::displayText() const {
    if (inputType != InputType::Password)
        return text_;
    std::string out;
    for (std::size_t n = utf8::length(text_); n > 0; --n)
        utf8::append(out, asteriskChar);
    return out;
}

std::size_t InputField::caretPosition() const {
    return utf8::length(std::string_view(text_).substr(0, caret_));
}

void InputField::refreshDisplay() {
    if (Text* t = textComponent.get())
        t->setText(displayText());
    if (GameObject* p = placeholder.get())
        p->setActive(text_.empty());
}

void InputField::changed() {
    refreshDisplay();
    onValueChanged.invoke(text_);
}

void InputField::set(std::string_view text, bool notify) {
    // What goes in obeys the limit and the validation, as typing would.
    std::string clean;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Decoded d = utf8::decode(text, i);
        i += d.length;
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit))
            break;
        // The character is judged against what has been kept so far, at its end. In an integer
        // field "-1-2" becomes "-12", because the second minus no longer stands at byte 0. Refused
        // characters do not count toward the limit, and onValidateInput is not consulted here.
        const char32_t c = validate(characterValidation, clean, clean.size(), d.codePoint);
        if (c == 0)
            continue;
        utf8::append(clean, c);
        ++count;
    }
    // An unchanged result returns early, so setting the same text again raises no onValueChanged.
    if (clean == text_)
        return;
    text_ = std::move(clean);
    caret_ = std::min(caret_, text_.size());
    if (notify)
        changed();
    else
        refreshDisplay();
}

void InputField::insert(char32_t c) {
    if (readOnly)
        return;
    // A full field returns before either check, so onValidateInput is not called for a character
    // that has no room.
    if (characterLimit > 0 && utf8::length(text_) >= static_cast<std::size_t>(characterLimit))
        return;
    c = validate(characterValidation, text_, caret_, c);
    if (c != 0 && onValidateInput)
        c = onValidateInput(text_, caret_, c);
    if (c == 0)
        return;
    std::string bytes;
    utf8::append(bytes, c);
    text_.insert(caret_, bytes);
    caret_ += bytes.size();
    // Comes after the caret has moved, so a listener sees text and caret that agree.
    changed();
}

void InputField::activateInputField() {
    if (!isInteractable())
        return;
    for (InputField* other : gameObject().engine().findObjectsOfType<InputField>())
        if (other != this)
            other->deactivateInputField();
    // A click on a field already being edited keeps the caret and the text saved for Escape; both
    // are set only when an edit begins.
    if (!focused_) {
        focused_ = true;
        original_ = text_;
        caret_ = text_.size();
    }
    if (EventSystem::current().currentSelectedGameObject() != &gameObject())
        select();
}

void InputField::deactivateInputField() {
    if (!focused_)
        return;
    // Cleared before the event, so a listener that calls deactivateInputField again returns at the
    // guard and onEndEdit is not raised twice for one edit.
    focused_ = false;
    onEndEdit.invoke(text_);
}

void InputField::onPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left)
        activateInputField();
}

void InputField::onDeselect(BaseEventData& e) {
    Selectable::onDeselect(e);
    deactivateInputField();
}

void InputField::onDisable() {
    Selectable::onDisable();
    // Clearing the flag directly, rather than through deactivateInputField, does not itself raise
    // onEndEdit.
    focused_ = false;
}

void InputField::onUpdateSelected(BaseEventData& e) {
    if (!focused_)
        return;
    e.use();
    // Text typed by a listener meanwhile goes to the next frame, so the list holds still.
    const std::vector<TextEvent>& events = gameObject().engine().keyboard().textEvents();
    for (std::size_t i = 0; i < events.size() && focused_; ++i) {
        const TextEvent ev = events[i];
        switch (ev.key) {
            case KeyCode::None:
                if (ev.character == U'\n' || ev.character == U'\r' || ev.character < 0x20)
                    break;
                insert(ev.character);
                break;
            case KeyCode::Backspace:
                if (!readOnly && caret_ > 0) {
                    // Offsets are in bytes: in "hé" with the caret at 3, previous gives 1 and two
                    // bytes go, which is the whole é.
                    const std::size_t from = utf8::previous(text_, caret_);
                    text_.erase(from, caret_ - from);
                    caret_ = from;
                    changed();
                }
                break;
            case KeyCode::Delete:
                if (!readOnly && caret_ < text_.size()) {
                    text_.erase(caret_, utf8::decode(text_, caret_).length);
                    changed();
                }
                break;
            case KeyCode::LeftArrow:
                caret_ = utf8::previous(text_, caret_);
                break;
            case KeyCode::RightArrow:
                if (caret_ < text_.size())
                    caret_ += utf8::decode(text_, caret_).length;
                break;
            case KeyCode::Home:
                caret_ = 0;
                break;
            case KeyCode::End:
                caret_ = text_.size();
                break;
            case KeyCode::Return:
                if (lineType == LineType::MultiLineNewline) {
                    insert(U'\n');
                } else {
                    // Submit is raised before the focus is given up, then onEndEdit follows.
                    // Clearing focused_ also stops the loop, so later events of this frame are not
                    // applied unless a listener focuses the field again.
                    onSubmit.invoke(text_);
                    deactivateInputField();
                }
                break;
            case KeyCode::Escape:
                // The old text is in place before the edit ends, so onEndEdit receives it. The
                // display is refreshed without changed(), so onValueChanged is not raised.
                text_ = original_;
                caret_ = text_.size();
                refreshDisplay();
                deactivateInputField();
                break;
            default:
                break;
        }
    }
}

}  // namespace qm::engine
