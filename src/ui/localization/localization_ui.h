#pragma once
// Labels filled from the text tables when their object starts: the key is _id, or, when that
// is empty, the object's name at the first update (kept from then on, so a later rename
// changes nothing). The style is Icons + IconsNames with useIcons, else Replace. The text goes
// into the object's plain label when it has one, else into its rich-text label. Labels do not
// follow "UPDATED_TEXT_MANAGER": a language change restarts the game, and every label starts
// again. The developer text editor keeps a label's text aside (setChanged) and puts it back,
// or shows the key's text while a debug mode is on.
#include <string>

#include "engine/component.h"

namespace qm {

namespace engine {
class Text;
}

class LocalizationUI : public engine::Component {
  public:
    std::string _id;
    bool useIcons = true;
    bool _changed = false;
    std::string _textBeforeChange;

    void start() override { updateText(); }
    // The key, taken from the object's name the first time when _id is empty.
    const std::string& key();
    void updateText();
    // The event-bus form; registered nowhere.
    void onUpdateText(const std::string& param);
    void setText(const std::string& text);
    void setChanged();
    void updateTextChanged();

    // The plain label of an object (a label that is not the rich-text kind), or null.
    static engine::Text* legacyLabel(const engine::GameObject& object);
    static engine::Text* richLabel(const engine::GameObject& object);
};

}  // namespace qm
