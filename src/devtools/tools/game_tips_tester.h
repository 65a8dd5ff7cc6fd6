#pragma once
// The developer popup GAME_TIPS_TESTER ("gametip"): every loading-screen tip of the content, of
// every category, for proofreading them all at once. After a first separator line, each tip in
// list order adds its id line `"<idString>":`, its text with the icons named, and a separator. A
// tip whose key has no text in the current language still gets both lines. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}

class GameTipsTester : public engine::Component {
  public:
    static constexpr std::string_view SEPARATOR = "---------------------------";
    static constexpr std::string_view TEMPLATE = "GameTipsTester";

    engine::Ref<engine::GameObject> textTemplate;  // one line of text, kept hidden
    engine::Ref<engine::GameObject> scrollContent;

    void start() override;
    // The lines the popup shows, in order.
    static std::vector<std::string> lines();

  private:
    void addLine(const std::string& text);
};

// Registers the developer tools' templates (again, replacing earlier builders).
void registerDevtoolsTemplates();
std::vector<std::string> devtoolsTemplateNames();

}  // namespace qm
