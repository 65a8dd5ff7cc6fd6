/*
 * Routes clicks to the replacement action or the two hooks, and shows or hides the button through
 * the registered instance.
 */
#include "ui/back_button.h"

#include "engine/game_object.h"
#include "ui/ui_hooks.h"

namespace qm {

void BackButton::init() {
    instance = this;
    show(false);
}

void BackButton::show(bool visible) {
    BackButton* button = instance.get();
    if (!button)
        return;
    if (engine::GameObject* content = button->_content.get())
        content->setActive(visible);
    // Active even when hiding: visibility is switched on the content alone.
    button->gameObject().setActive(true);
}

void BackButton::onClickButton() {
    if (_action) {
        // A copy: the action may replace itself.
        auto action = _action;
        action();
        return;
    }
    if (auto& hook = UiHooks::current().onUIAction)
        hook();
    if (auto& hook = UiHooks::current().backView)
        hook();
}

}  // namespace qm
