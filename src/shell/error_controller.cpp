/*
 * Fills the scene's error popup from a title, a body, details and an ErrorAction, then runs the
 * chosen button's action once the popup is hidden. awake wires the widgets a single time; show
 * stores both actions and the uncut details, which the click handlers and the copy button read
 * later. A second show before a click therefore replaces what the first one stored.
 */
#include "shell/error_controller.h"

#include "core/services/utf8.h"
#include "engine/clipboard.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/error_action.h"
#include "net/guarded.h"

namespace qm {

namespace {
// A button without text is hidden. An empty string still counts as text: that button shows, with a
// blank label.
void showButton(engine::Button* button, const std::optional<std::string>& text) {
    if (!button)
        return;
    button->gameObject().setActive(text.has_value());
    if (!text)
        return;
    if (engine::GameObject* label = button->gameObject().find("Text"))
        if (auto* t = label->getComponent<engine::Text>())
            t->setText(*text);
}
}  // namespace

void ErrorController::awake() {
    // A second pass would add the listeners again, and one click would then run its action twice.
    if (wired_)
        return;
    wired_ = true;
    const engine::Ref<ErrorController> self(this);
    if (detailsToggle) {
        detailsToggle->onValueChanged.addListener([self](bool on) {
            if (auto* c = self.get())
                c->detailsValueChanged(on);
        });
        // Set without notifying, so detailsValueChanged does not run here and detailsContent keeps
        // the active state it has in the scene.
        detailsToggle->setIsOnWithoutNotify(false);
    }
    if (buttonCopyToClipboard)
        buttonCopyToClipboard->onClick.addListener([self] {
            if (auto* c = self.get())
                c->clickCopyToClipboard();
        });
    if (button1)
        button1->onClick.addListener([self] {
            if (auto* c = self.get())
                c->onClickButton1();
        });
    if (button2)
        button2->onClick.addListener([self] {
            if (auto* c = self.get())
                c->onClickButton2();
        });
}

void ErrorController::show(const std::string& aTitle, const std::string& aBody,
                           const std::string& aDetails, const ErrorAction& action) {
    engine::Time::setTimeScale(0.0);
    gameObject().setActive(true);
    if (title)
        title->setText(aTitle);
    if (message)
        message->setText(aBody);
    _actionButton1 = action.actionButton1;
    _actionButton2 = action.actionButton2;
    showButton(button1.get(), action.textButton1);
    showButton(button2.get(), action.textButton2);
    if (textDetails)
        textDetails->setText("");
    // Cleared first, so an error without details does not leave the previous error's text for the
    // copy button.
    _details.clear();
    if (!aDetails.empty()) {
        _details = aDetails;
        // A negative MAX_LENGTH_DETAILS would become a huge size in the cast; max turns it into 0,
        // which shows nothing.
        if (textDetails)
            textDetails->setText(
                utf8::head(aDetails, static_cast<std::size_t>(std::max(0, MAX_LENGTH_DETAILS))));
    }
    if (detailsToggle)
        detailsToggle->gameObject().setActive(!aDetails.empty());
}

void ErrorController::close() {
    gameObject().setActive(false);
    engine::Time::setTimeScale(1.0);
}

void ErrorController::onClickButton1() {
    // Closing comes first: an action that shows this popup again would otherwise have it hidden
    // and game time restarted right after.
    close();
    // A local copy, because the action may call show, which overwrites _actionButton1 while the
    // function is still running.
    if (auto action = _actionButton1)
        guarded("ErrorController", action, "The first button's action failed");
}

void ErrorController::onClickButton2() {
    close();
    if (auto action = _actionButton2)
        guarded("ErrorController", action, "The second button's action failed");
}

void ErrorController::detailsValueChanged(bool on) {
    if (detailsContent)
        detailsContent->setActive(on);
}

void ErrorController::clickCopyToClipboard() {
    engine::Clipboard::setText(_details);
}

void ErrorMessageUI::show(const std::string& text) {
    if (_text)
        _text->setText(text);
    gameObject().setActive(true);
}

}  // namespace qm
