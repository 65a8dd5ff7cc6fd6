#pragma once
// A single- or multi-line text field. A click focuses it (taking the focus from any other
// field) and selects it; while focused, each frame's key presses and typed characters edit
// the text at the caret in the order they came: characters are checked by the validation and
// the limit (both count code points), Backspace and Delete remove one code point, the arrows,
// Home and End move the caret, Return submits then ends the edit (a newline in a
// multi-line field that takes them), Escape puts the text back as it was and ends the edit.
// A password field shows one asterisk per code point.
#include <functional>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qm::engine {

class Text;

class InputField : public Selectable, public PointerClickHandler, public UpdateSelectedHandler {
  public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class InputType { Standard, Password };
    enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    Ref<Text> textComponent;
    Ref<GameObject> placeholder;  // shown while the text is empty
    // 0: no limit; counted in code points.
    int characterLimit = 0;
    bool readOnly = false;
    char32_t asteriskChar = U'*';
    InputType inputType = InputType::Standard;
    CharacterValidation characterValidation = CharacterValidation::None;
    LineType lineType = LineType::SingleLine;

    // A field's own check of each typed character, after the validation above: the text, the
    // caret's byte offset and the character in; the character to insert, or 0 to refuse it.
    std::function<char32_t(std::string_view text, std::size_t caret, char32_t c)> onValidateInput;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onSubmit;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string_view text) { set(text, true); }
    void setTextWithoutNotify(std::string_view text) { set(text, false); }
    // Sets the input type and validation that go with it.
    void setContentType(ContentType type);
    ContentType contentType() const { return contentType_; }
    // What the text component shows.
    std::string displayText() const;

    bool isFocused() const { return focused_; }
    // Caret position in code points.
    std::size_t caretPosition() const;
    void activateInputField();
    // Ends the edit (onEndEdit) when focused.
    void deactivateInputField();

    void onPointerClick(PointerEventData& e) override;
    // As a click does: takes the keyboard focus.
    void onPointerClick() { activateInputField(); }
    void onUpdateSelected(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;
    void onDisable() override;
    void onEnable() override { refreshDisplay(); }

    // The character as the validation lets it in at byte `pos` of `text`, or 0 when refused.
    static char32_t validate(CharacterValidation v, std::string_view text, std::size_t pos,
                             char32_t c);

  private:
    void set(std::string_view text, bool notify);
    void insert(char32_t c);
    void refreshDisplay();
    void changed();

    std::string text_;
    std::string original_;
    std::size_t caret_ = 0;  // byte offset
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
};

}  // namespace qm::engine
