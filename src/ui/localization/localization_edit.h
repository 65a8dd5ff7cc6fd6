#pragma once
// The developer's in-place text editor: an overlay that puts an input field over a visible
// label so that its text can be edited where it shows (the editor panel writes the edited text
// back through LocalizationUI). Each overlay gets its own canvas on "Messages Top" at orders
// 1, 2, ... and a raycaster, so that it takes touches above every screen. One record per key
// while its label lives (records are shared by every editor and outlive the overlay).
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class InputField;
class RectTransform;
class Text;
}  // namespace engine

class InputTextTransform : public engine::Component {
  public:
    engine::Ref<engine::InputField> input;  // its object's (or its children's) when not set

    // Puts the field exactly over the label and makes the label its text display.
    void setText(engine::Text* label);
};

struct EditText {
    std::string id;
    engine::Ref<engine::Text> text;
};

class LocalizationEdit : public engine::Component {
  public:
    static constexpr const char* kOverlayLayer = "Messages Top";

    std::vector<engine::Ref<engine::GameObject>> _toCheckObjects;
    bool _inPlaceTextEdit = false;
    int currentOrder = 1;
    bool _editMode = false;
    std::string _inputTemplate;  // template id of the overlay
    engine::Ref<engine::GameObject> _textEditPanel;

    static std::vector<EditText>& editTexts();

    void switchEditMode();
    void hide();
    // The overlay made, or null.
    engine::GameObject* addInput(engine::Text* label);
    engine::Text* checkOverTextField(engine::Vector2 position) const;
    static bool isInside(engine::Vector2 position, const engine::RectTransform& rect);
    void saveEdit() {}
};

}  // namespace qm
