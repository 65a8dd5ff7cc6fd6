/*
 * Turns key releases into toggle flips, button clicks or answers to a confirmation box, by polling
 * the input in each component's update.
 */
#include "ui/button_key_action.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"

namespace qm {

namespace {

// An object without a button ignores the key.
void clickOwnButton(engine::GameObject& object) {
    if (auto* button = object.getComponent<engine::Button>())
        button->onClick.invoke();
}

}  // namespace

void ButtonKeyAction::update() {
    if (isDesable || !engine::Input::getKeyUp(_key))
        return;
    engine::Toggle* t = toggle.get();
    // A toggle that is set but not selected falls through to the click below. After a flip the
    // method returns, so one release never does both.
    if (!noToggle && t &&
        engine::Engine::current().eventSystem().currentSelectedGameObject() == &t->gameObject()) {
        t->setIsOn(!t->isOn());
        return;
    }
    clickOwnButton(gameObject());
}

void IsEnnableButton::update() {
    if (!isDesable && engine::Input::getKeyUp(_key))
        clickOwnButton(gameObject());
}

void ConfirmationScript::show(std::function<void()> onContinue, std::function<void()> onGoBack) {
    // Each showing replaces both handlers; an empty one just closes the box.
    continueHandler = std::move(onContinue);
    goBackHandler = std::move(onGoBack);
    gameObject().setActive(true);
}

void ConfirmationScript::OnClikContinue() {
    // Hidden first, so a handler that changes the box's active state has the last word.
    gameObject().setActive(false);
    if (continueHandler)
        continueHandler();
}

void ConfirmationScript::OnClickGoBack() {
    gameObject().setActive(false);
    if (goBackHandler)
        goBackHandler();
}

void ConfirmationScript::update() {
    // If both keys are released in one frame, continuing wins.
    if (engine::Input::getKeyUp(engine::KeyCode::Return))
        OnClikContinue();
    else if (engine::Input::getKeyUp(engine::KeyCode::Escape))
        OnClickGoBack();
}

}  // namespace qm
