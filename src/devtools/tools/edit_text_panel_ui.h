#pragma once
// The text editing panel: a developer changes the text of a localised label on screen while the
// client runs (each change of the input shows at once on the selected label), covers the screen
// with an input blocker, or stops the game's time (also Left Control + Left Shift + Q). Every
// activation forgets the selection. Nothing in the client hands it a label; the localisation
// editor would. Main thread only.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class InputField;
class Text;
}  // namespace engine
class LocalizationUI;

class EditTextPanelUI : public engine::Component {
  public:
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Text> _selectedIdText;
    engine::Ref<LocalizationUI> _selectedText;
    engine::Ref<engine::GameObject> _blockInput;
    engine::Ref<engine::Text> _textBlockInput;

    void setText(LocalizationUI& label);
    // The label of the text's object, when it is a localised one.
    void setText(engine::Text& text);
    void onValueChanged(const std::string& value);
    void updateText();
    void onClickSubmit() {}
    void clickBlockInput();
    static void clickStopTime();
    static void checkForCheatPressedKeys();

    void start() override;
    void onEnable() override;
    void update() override { checkForCheatPressedKeys(); }

  private:
    bool connected_ = false;
};

}  // namespace qm
