/*
 * Opens a popup dialog and pages it through a list of texts. Both static show() calls end in one
 * dialog request, whose callback runs setup() on the popup; setup() and next() then go through
 * showPage(), which either draws a page or closes the popup.
 */
#include "tutorial/view/tutorial_hint_controller.h"

#include "engine/game_object.h"
#include "shell/menu_manager.h"

namespace qm {

TutorialHintController::TutorialHintController() {
    options.setFontSize(kFontSize).setColor(0.f, 0.f, 0.f, 1.f);
}

void TutorialHintController::show(const std::string& text) {
    if (!text.empty())
        show(std::vector<std::string>{text});
}

void TutorialHintController::show(const std::vector<std::string>& hints) {
    MenuManager* menus = MenuManager::Instance();
    if (hints.empty() || !menus)
        return;
    // The callback holds its own copy of the hints, so it does not depend on the caller's vector.
    menus->goToDialog<TutorialHintController>(ViewType::TUTORIAL_HINT,
                                              [hints](TutorialHintController* popup) {
                                                  if (popup)
                                                      popup->setup(hints);
                                              });
}

void TutorialHintController::setup(std::vector<std::string> hints) {
    texts = std::move(hints);
    showPage(0);
}

void TutorialHintController::next() {
    showPage(currentIndex + 1);
}

void TutorialHintController::showPage(int index) {
    currentIndex = index;
    // An empty list closes the popup at page 0; the return keeps texts[index] in range.
    if (index >= static_cast<int>(texts.size())) {
        engine::Object::destroy(&gameObject());
        return;
    }
    // With three texts the mark shows at index 0 and 1 and hides at 2, as 3 < 3 is false.
    if (engine::GameObject* mark = nextIconRow.get())
        mark->setActive(index + 1 < static_cast<int>(texts.size()));
    if (IconText* block = iconText.get())
        block->setup(texts[index], options, false);
}

}  // namespace qm
