#pragma once
// The account screens' text inputs (LogField) and consent switch (LogToggle). A field knows what
// it holds, checks its own text with the rule of its kind, colours its background and turns its
// hint line into the error's text. Screens never check text themselves: they ask their fields.
//
// Contract:
//   awake             listeners on the input: text change -> onValueChanged, end of edit ->
//                     onEndEdit, selection -> setIfIsValid; after 0.1 s the input takes the
//                     focus when _activateInput is set
//   start             the hint shown (or the hint line hidden)
//   checkIsValid      the rule only, nothing on screen
//   updateIsValidImage the rule and its display; "ui_login_error" plays when the field turns
//                     invalid, not on every failed check
//   typing, selecting only clear an error (a valid text shows valid); never raise one
//   startExitDialog   listeners off; an empty field is shown valid while its screen leaves
// Texts are read without tabs, CR and LF; lengths count UTF-16 units. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class Graphic;
class InputField;
class Text;
class Toggle;
}  // namespace engine

class LogField : public engine::Component, public engine::SelectHandler {
  public:
    enum class type { UserName = 0, Email = 1, Password = 2, PasswordVerify = 3, CODE = 4, PrevPassword = 5 };

    static constexpr double kActivateDelaySeconds = 0.1;
    static constexpr std::size_t kMinCodeLength = 6;
    static constexpr std::string_view kErrorSound = "ui_login_error";

    // The lower-case kind name used in text keys ("username", "passwordverify", ...).
    static std::string_view keyName(type kind);
    // The error key of `text` (already read through getText) for a field of `kind`, or none.
    static std::optional<std::string> ruleError(type kind, std::string_view text);
    static bool hasSpecialChars(std::string_view text);
    // The text without tabs, line feeds and carriage returns.
    static std::string stripped(std::string_view text);
    static void playErrorSound();

    bool _activateInput = false;
    engine::Ref<engine::InputField> _field;
    type typeField = type::UserName;
    engine::Ref<engine::Graphic> _backgroundError;
    engine::Ref<engine::Text> _textHint;
    std::optional<std::string> _textIdHint;
    bool _isValid = true;
    std::optional<std::string> _currentErrorId;

    std::string getText() const;
    void setText(const std::string& text);
    virtual bool checkIsValid();
    virtual void onEndEdit(const std::string& text);
    virtual void onValueChanged(const std::string& text);
    void updateIsValidImage();
    void setIsValidInput(bool valid);
    void setIfIsValid();
    std::string getTextIdError() const;
    void select();
    void setToActivateInput(bool on) { _activateInput = on; }
    void startExitDialog();

    void awake() override;
    void start() override;
    void onSelect(engine::BaseEventData& e) override;

  private:
    void listen();
    int _changedId = -1;
    int _endEditId = -1;
    bool _listening = false;
};

class LogFieldPasswordVerify;

class LogFieldPassword : public LogField {
  public:
    engine::Ref<LogFieldPasswordVerify> _passwordVerify;

    void onEndEdit(const std::string& text) override;
    void onValueChanged(const std::string& text) override;
};

class LogFieldPasswordVerify : public LogField {
  public:
    static constexpr std::string_view kNotMatching = "error_log_password_not_mach";
    engine::Ref<LogField> _password;

    bool checkIsValid() override;
};

class LogToggle : public engine::Component {
  public:
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::Graphic> _backgroundError;
    engine::Ref<engine::GameObject> _hintText;

    bool checkIsValid() const;
    void updateIsValidImage();

    void start() override;
};

}  // namespace qm
