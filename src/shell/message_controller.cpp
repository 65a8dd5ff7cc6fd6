/*
 * Binds the popup's buttons, close cross and keys to one exit path. A click stores its action
 * through onCallBack and calls onExit, which hands the closing to the menuController or destroys
 * the popup's own object; onDestroy then runs what _onExitCall holds at that moment. Clicks, the
 * cross and the keys share that one field, and SetButton writes it too, so the order in which
 * buttons are set up matters.
 */
#include "shell/message_controller.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/guarded.h"
#include "shell/menu_controller.h"

namespace qm {

engine::Text* MessageController::labelOf(engine::Button* button) {
    return button ? button->gameObject().getComponentInChildren<engine::Text>(true) : nullptr;
}

void MessageController::SetButton(int index, bool enabled, const std::string& text,
                                  Action callback) {
    if (index < 0 || static_cast<std::size_t>(index) >= OptionsButton.size())
        return;
    engine::Button* button = OptionsButton[static_cast<std::size_t>(index)].get();
    if (!button)
        return;
    button->gameObject().setActive(enabled);
    if (!text.empty())
        if (engine::Text* label = labelOf(button))
            label->setText(text);
    if (callback) {
        // The listener keeps its own copy of callback, so this must stay ahead of the move below.
        // It looks the popup up through a Ref at click time and does nothing if the popup is gone.
        button->onClick.addListener([self = engine::Ref<MessageController>(this), callback] {
            if (auto* c = self.get())
                c->onCallBack(callback);
        });
        // Setting up a button already records its action for a close without a click. After
        // SetButton(0, .., yes) and then SetButton(1, .., no), the cross runs no, while clicking
        // button 0 puts yes back first.
        _onExitCall = std::move(callback);
    }
}

void MessageController::onCallBack(Action callback) {
    _onExitCall = std::move(callback);
    // Comes after the store because the exit can lead to onDestroy, which reads _onExitCall.
    onExit();
}

void MessageController::onExit() {
    if (MenuController* controller = menuController.get())
        controller->onExit({});
    else
        engine::Object::destroy(&gameObject());
}

void MessageController::show(const std::string& title, const std::string& message) {
    if (Title)
        Title->setText(title);
    if (Message)
        Message->setText(message);
    gameObject().setActive(true);
}

// Switches every non-null option button alike, whatever enabled value SetButton gave it.
void MessageController::showButtons(bool show) {
    for (const auto& button : OptionsButton)
        if (button)
            button->gameObject().setActive(show);
}

void MessageController::showCost(const std::string& text) {
    if (goldCost)
        goldCost->setActive(true);
    if (cost)
        cost->setText(text);
}

void MessageController::setDisableClose() {
    _disableClose = true;
    showButtons(false);
    if (_closeButton)
        _closeButton->setActive(false);
}

void MessageController::setDisableCloseForTime(float seconds) {
    setDisableClose();
    // An inactive popup gets no timer, so its buttons stay hidden until something else shows them.
    if (!gameObject().activeInHierarchy())
        return;
    startTask([this, seconds]() -> engine::Task {
        co_await engine::seconds(seconds);
        showButtons(true);
    });
}

void MessageController::disableCloseCrossButton() {
    if (crossButton)
        crossButton->gameObject().setActive(false);
    if (exitOnClickObject)
        exitOnClickObject->setActive(false);
}

void MessageController::setCloseCrossButton() {
    if (engine::Button* cross = crossButton.get()) {
        cross->gameObject().setActive(true);
        cross->onClick.addListener([self = engine::Ref<MessageController>(this)] {
            if (auto* c = self.get())
                c->onClickCrossButton();
        });
    }
    if (exitOnClickObject)
        exitOnClickObject->setActive(true);
}

void MessageController::click(std::size_t index) {
    if (index < OptionsButton.size())
        if (engine::Button* button = OptionsButton[index].get())
            button->onClick.invoke();
}

void MessageController::onEnterKeyPressed(engine::KeyCode) {
    if (!OptionsButton.empty())
        click(0);
}

void MessageController::onEscapeKeyPressed(engine::KeyCode) {
    onClickBackground();
}

void MessageController::onClickBackground() {
    if (OptionsButton.size() == 2)
        click(1);
    else if (OptionsButton.size() == 1)
        click(0);
}

void MessageController::start() {
    if (MenuController* controller = menuController.get()) {
        controller->addKeyListener(engine::KeyCode::Escape,
                                   [this](engine::KeyCode key) { onEscapeKeyPressed(key); });
        controller->addKeyListener(engine::KeyCode::Return,
                                   [this](engine::KeyCode key) { onEnterKeyPressed(key); });
    }
}

void MessageController::update() {
    // With a controller the keys arrive through the listeners added in start, so reading them here
    // too would handle one key press twice.
    if (menuController || _disableClose)
        return;
    if (engine::Input::getKeyUp(engine::KeyCode::Return))
        onEnterKeyPressed(engine::KeyCode::Return);
    else if (engine::Input::getKeyUp(engine::KeyCode::Escape))
        onClickBackground();
}

void MessageController::onDestroy() {
    // At quit nothing recorded runs: a closing not-supported popup must not open a page and quit.
    if (MenuController::_applicationDestroying || engine::Application::isQuitting())
        return;
    if (Action call = std::move(_onExitCall)) {
        // A moved-from std::function has an unspecified value, so the field is emptied explicitly
        // before the action runs.
        _onExitCall = nullptr;
        guarded("MessageController", call, "The exit call of {0} failed", gameObject().name());
    }
}

}  // namespace qm
