#pragma once
// The settings' language list on a drop-down: the seven languages by their own names, the
// selected one chosen when the list is built. A pick asks through the yes-or-no popup whether
// to restart in that language; yes stores it (the "Language" preference), sends the
// client-device record again and resets the game hard; no changes nothing (the list keeps
// showing the pick until the screen is built again).
//
// Listening: every value-changed listener is removed when the list is built and after each
// pick, and onChangedValue is added back, alone, 0.1 s of game time later. So building the
// list opens no popup, and picks within 0.1 s of each other open one. An object without a
// drop-down does nothing; an index outside the list is ignored.
#include <string>
#include <vector>

#include "core/text/text_manager.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Dropdown;
}

struct LanguageData {
    Languages language = Languages::English;
    std::string languagesName;
};

class LanguageSelect : public engine::Component {
  public:
    static constexpr double kRelistenDelay = 0.1;

    // In display order, each by its own name ("Pусский" starts with a Latin capital P).
    static const std::vector<LanguageData>& languageList();

    void start() override;
    void initDropDown();
    void setLanguages();
    void onChangedValue(int val);
    void onAcceptChangeLanguage();
    void onCancelChangeLanguage() {}
    void removeListeners();

    const std::vector<LanguageData>& languages() const { return _languages; }
    Languages selectedLanguage() const { return _selectedLanguage; }

  private:
    void relisten();

    std::vector<LanguageData> _languages;
    engine::Ref<engine::Dropdown> _dropDown;
    Languages _selectedLanguage = Languages::English;
    engine::TaskHandle relisten_;
};

}  // namespace qm
