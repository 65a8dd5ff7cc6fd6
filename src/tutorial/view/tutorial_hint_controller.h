#pragma once
// The paged hint popup (TUTORIAL_HINT, template "Tutorial Hint View"): one text a page, laid out
// with icons, a next-page mark while a later page exists; next() past the last page closes it.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "ui/icon_text.h"

namespace qm {

class TutorialHintController : public engine::Behaviour {
  public:
    static constexpr int kFontSize = 40;

    engine::Ref<IconText> iconText;
    engine::Ref<engine::GameObject> nextIconRow;
    std::vector<std::string> texts;
    int currentIndex = 0;
    IconTextOptions options;

    TutorialHintController();

    // A one-page popup; nothing for an empty text.
    static void show(const std::string& text);
    // Opens the popup and sets it up once it is open; nothing without texts.
    static void show(const std::vector<std::string>& hints);
    void setup(std::vector<std::string> hints);
    void next();

  private:
    void showPage(int index);
};

}  // namespace qm
