/*
 * Opens the standard popups by asking the view manager for a view type and handing it a callback
 * that fills in the controller. The message and yes-or-no popups set their texts, then their
 * buttons, and run the caller's completion last, so that it can override what was set. The
 * translated variants and the PopupMessages shortcuts all end in CreateMessagePopup or
 * CreateYesOrNoPopup. The loading screen is guarded by showingLoadingGame_, which showLoadingGame
 * sets and removeLoadingGame clears.
 */
#include "shell/factory_popups.h"

#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/guarded.h"
#include "shell/loading_icon_controller.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/message_controller.h"

namespace qm {

namespace {

// The callers return on null, so without a manager the actions and completions passed to them are
// dropped without being run.
MenuManager* manager(std::string_view what) {
    MenuManager* m = MenuManager::Instance();
    if (!m)
        Logger::warn("FactoryPopups", "{0} without a view manager", std::string(what));
    return m;
}

// Calling an empty std::function throws, hence the test. The lambda captures by reference, so
// guarded has to run it before this function returns.
void complete(const FactoryPopups::OnMessage& onComplete, MessageController* controller) {
    if (onComplete)
        guarded("FactoryPopups", [&] { onComplete(controller); }, "A popup's completion failed");
}

// A wrapper that runs `callback` when there is one: the popup's exit call is always recorded.
FactoryPopups::Action runner(FactoryPopups::Action callback) {
    // The result is non-empty even for an empty callback. CreateYesOrNoPopup decides by that
    // whether a button shows, so a wrapped empty action still gives a visible button that does
    // nothing more than close.
    return [callback = std::move(callback)] {
        if (callback)
            callback();
    };
}

}  // namespace

void FactoryPopups::CreateMessagePopup(const std::string& message, const std::string& title,
                                       Action callback, std::optional<std::string> buttonText,
                                       OnMessage onComplete) {
    MenuManager* m = manager("CreateMessagePopup");
    if (!m)
        return;
    const std::string label = buttonText ? *buttonText : TextManager::getText("button_ok");
    // Texts and callbacks are captured by value, so the lambda stays valid even if it runs after
    // this function has returned.
    m->goToDialog<MessageController>(
        ViewType::MESSAGE,
        [message, title, label, callback = std::move(callback),
         onComplete = std::move(onComplete)](MessageController* controller) {
            if (!controller)
                return;
            // The title depends on the message field: a template without a Message text keeps its
            // own title too.
            if (controller->Message) {
                if (controller->Title)
                    controller->Title->setText(title);
                controller->Message->setText(message);
            }
            controller->SetButton(0, true, label, runner(callback));
            complete(onComplete, controller);
        });
}

// Uses the completion slot for setDisableClose, so callers cannot pass a completion of their own.
// The controller needs no null test, as CreateMessagePopup returns before the completion when it
// is null.
void FactoryPopups::CreateMessagePopupWait(const std::string& message, const std::string& title,
                                           Action callback, std::optional<std::string> buttonText) {
    CreateMessagePopup(message, title, std::move(callback), std::move(buttonText),
                       [](MessageController* c) { c->setDisableClose(); });
}

// Differs from CreateMessagePopupWait only in the call made on the controller.
void FactoryPopups::CreateMessagePopupNoClose(const std::string& message, const std::string& title,
                                              Action callback,
                                              std::optional<std::string> buttonText) {
    CreateMessagePopup(message, title, std::move(callback), std::move(buttonText),
                       [](MessageController* c) { c->disableCloseCrossButton(); });
}

void FactoryPopups::CreateMessageTrPopup(const std::string& messageKey, const std::string& titleKey,
                                         Action callback, const std::string& buttonText) {
    // An empty string passed straight on would be a present optional and so block the fallback; it
    // is replaced here. A non-empty buttonText is shown as it is, unlike the message and title,
    // which are keys.
    CreateMessagePopup(TextManager::getText(messageKey), TextManager::getText(titleKey),
                       std::move(callback),
                       buttonText.empty() ? TextManager::getText("button_ok") : buttonText);
}

// The view type is ignored: the popup is MESSAGE whatever the caller passes.
void FactoryPopups::CreateMessageTrPopup(ViewType, const std::string& messageKey,
                                         const std::string& titleKey, Action callback,
                                         const std::string& buttonText) {
    CreateMessageTrPopup(messageKey, titleKey, std::move(callback), buttonText);
}

// The title comes before the message here, while CreateMessagePopup takes the message first; both
// are strings, so the compiler does not catch a swap.
void FactoryPopups::CreateYesOrNoPopup(const std::string& title, const std::string& message,
                                       Action yesAction, Action noAction,
                                       std::optional<std::string> overrideYesText,
                                       std::optional<std::string> overrideNoText,
                                       OnMessage onComplete) {
    CreateYesOrNoPopup(ViewType::YES_OR_NO, title, message, std::move(yesAction),
                       std::move(noAction), std::move(overrideYesText), std::move(overrideNoText),
                       std::move(onComplete));
}

// A button shows because of its action, not its text: with a yesAction, an empty noAction and a
// noText, button 0 is on and button 1 stays off.
void FactoryPopups::CreateYesOrNoPopup(ViewType type, const std::string& title,
                                       const std::string& message, Action yesAction,
                                       Action noAction, std::optional<std::string> yesText,
                                       std::optional<std::string> noText, OnMessage onComplete) {
    MenuManager* m = manager("CreateYesOrNoPopup");
    if (!m)
        return;
    m->goToDialog<MessageController>(
        type, [title, message, yesAction = std::move(yesAction), noAction = std::move(noAction),
               yesText = std::move(yesText), noText = std::move(noText),
               onComplete = std::move(onComplete)](MessageController* controller) {
            if (!controller)
                return;
            if (controller->Message) {
                if (controller->Title) {
                    // An empty text hides its object. A non-empty one has to switch it on again,
                    // since a view that is reused may still have it off from an earlier popup.
                    controller->Title->gameObject().setActive(!title.empty());
                    if (!title.empty())
                        controller->Title->setText(title);
                }
                controller->Message->gameObject().setActive(!message.empty());
                if (!message.empty())
                    controller->Message->setText(message);
            }
            for (const auto& button : controller->OptionsButton) {
                if (!button)
                    continue;
                // Cleared first, or a reused view would gain one more onExit call per opening.
                // This also has to stay ahead of SetButton, so that nothing it may add to onClick
                // is lost.
                button->onClick.removeAllListeners();
                button->onClick.addListener([self = engine::Ref<MessageController>(controller)] {
                    if (auto* c = self.get())
                        c->onExit();
                });
            }
            // The labels are left empty here, so a button without an override text keeps the
            // template's label.
            controller->SetButton(0, static_cast<bool>(yesAction), "", yesAction);
            controller->SetButton(1, static_cast<bool>(noAction), "", noAction);
            // A template may have fewer than two buttons; the lookup then gives null and the text
            // is skipped.
            const auto label = [controller](std::size_t index) -> engine::Text* {
                return index < controller->OptionsButton.size()
                           ? MessageController::labelOf(controller->OptionsButton[index].get())
                           : nullptr;
            };
            // Only an absent text is skipped: one that is present but empty blanks the label,
            // unlike in CreateMessagePopup.
            if (yesText)
                if (engine::Text* text = label(0))
                    text->setText(*yesText);
            if (noText)
                if (engine::Text* text = label(1))
                    text->setText(*noText);
            complete(onComplete, controller);
        });
}

void FactoryPopups::CreateLoadingPopup(const std::string& message, OnMessage) {
    MenuManager* m = manager("CreateLoadingPopup");
    if (!m)
        return;
    m->goToDialog<LoadingIconController>(ViewType::LOADING_ICON,
                                         [message](LoadingIconController* controller) {
                                             if (controller && controller->TitleText)
                                                 controller->TitleText->setText(message);
                                         });
}

void FactoryPopups::showTopmostLoading(const std::string& message, Action onFinish) {
    MenuManager* m = manager("showTopmostLoading");
    if (!m)
        return;
    // An icon that is already open is reused, so repeated calls change its text and do not stack
    // popups.
    engine::GameObject* popup = m->getPopup(ViewType::LOADING_ICON);
    if (!popup) {
        CreateLoadingPopup(message);
        return;
    }
    if (auto* controller = popup->getComponent<LoadingIconController>()) {
        if (controller->TitleText)
            controller->TitleText->setText(message);
        // Replaces the previous caller's finish action, even when the new one is empty.
        controller->onDoneLoad = std::move(onFinish);
    }
    popup->setActive(true);
}

// Quiet without a manager or an open icon, so it can be called without checking first.
void FactoryPopups::hideTopmostLoading() {
    if (MenuManager* m = MenuManager::Instance())
        if (engine::GameObject* popup = m->getPopup(ViewType::LOADING_ICON))
            m->startExitingDialog(popup);
}

void FactoryPopups::showLoadingGame(OnMenu onComplete) {
    // While the flag is set, a further call is dropped together with its onComplete.
    if (showingLoadingGame_)
        return;
    MenuManager* m = manager("showLoadingGame");
    if (!m)
        return;
    // Set after the manager test, so a call made too early does not block later ones, and before
    // goToDialog, so a nested call from onComplete returns at once.
    showingLoadingGame_ = true;
    m->goToDialog(ViewType::LOADING, std::move(onComplete));
}

void FactoryPopups::removeLoadingGame() {
    if (MenuManager* m = MenuManager::Instance())
        m->startExitingDialog(ViewType::LOADING);
    // Cleared even without a manager, otherwise the next showLoadingGame would be refused.
    showingLoadingGame_ = false;
}

void FactoryPopups::RemoveMessagePopup() {
    if (MenuManager* m = MenuManager::Instance())
        if (engine::GameObject* popup = m->getPopup(ViewType::MESSAGE))
            m->startExitingDialog(popup);
}

void PopupMessages::showYesNo(const std::string& title, const std::string& body, Action action1,
                              Action action2, std::optional<std::string> text1,
                              std::optional<std::string> text2, bool showCrossButon,
                              FactoryPopups::OnMessage onComplete) {
    FactoryPopups::CreateYesOrNoPopup(
        title, body, runner(std::move(action1)), runner(std::move(action2)), std::move(text1),
        std::move(text2),
        [showCrossButon, onComplete = std::move(onComplete)](MessageController* controller) {
            // Runs before the caller's completion, which therefore has the last word on the cross
            // button.
            if (showCrossButon)
                controller->setCloseCrossButton();
            complete(onComplete, controller);
        });
}

// All four strings are text keys, whereas showYesNo takes finished texts.
void PopupMessages::showYesNoTrs(const std::string& title, const std::string& body, Action action1,
                                 Action action2, const std::string& text1,
                                 const std::string& text2) {
    showYesNo(TextManager::getText(title), TextManager::getText(body), std::move(action1),
              std::move(action2), TextManager::getText(text1), TextManager::getText(text2), false);
}

// Title and body are shown as given. The second button keeps the template's label, since
// std::nullopt sets nothing.
void PopupMessages::showNotify(const std::string& title, const std::string& body) {
    showYesNo(title, body, {}, {}, TextManager::getText("button_ok"), std::nullopt, false);
}

// The second button's action is empty, so choosing it adds nothing to the closing.
void PopupMessages::showToastAskContinue(const std::string& title, const std::string& body,
                                         Action action1, const std::string& textButton1,
                                         const std::string& textButton2) {
    showYesNo(TextManager::getText(title), TextManager::getText(body), std::move(action1), {},
              TextManager::getText(textButton1), TextManager::getText(textButton2), false);
}

}  // namespace qm
