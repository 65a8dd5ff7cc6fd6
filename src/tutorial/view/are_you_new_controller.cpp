/*
 * Sets up the welcome screen and turns its button clicks into calls on the tutorial services,
 * which do the actual login, navigation and music. The guest path is static and touches no screen
 * state, so it also works without a screen instance.
 */
#include "tutorial/view/are_you_new_controller.h"

#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "shell/menu_controller.h"
#include "tutorial/tutorial_services.h"
#include "ui/back_button.h"

namespace qm {

void AreYouNewController::awake() {
    if (engine::GameObject* guest = _buttonPlayAsGuest.get())
        guest->setActive(true);
    BackButton::show(false);
    if (auto* controller = getComponent<MenuController>()) {
        // Drops callbacks that are already registered as well as turning key input off, so no key
        // handler is left on this screen.
        controller->keyCallbacks.clear();
        controller->enableKeyInput = false;
        controller->showHeaderBackButton = false;
    }
    TutorialServices::current().crossfadeMusic(kMusic, true);
    if (engine::Text* label = _textButtonLogin.get())
        label->setText(TextManager::getText(kSignInText));
}

void AreYouNewController::onClickSignIn() {
    TutorialServices::current().goToDialog(ViewType::SIGN_IN);
}

void AreYouNewController::onClickGuest() {
    // The login request goes out before the screen starts to leave. Without a MenuController on
    // this object the request is still made, but nothing closes the screen.
    goAsGuest();
    if (auto* controller = getComponent<MenuController>())
        controller->onExit({});
}

void AreYouNewController::onClickSettings() {
    TutorialServices::current().goToDialog(ViewType::SETTINGS);
}

bool AreYouNewController::isLogguedIn() {
    return TutorialServices::current().isLoggedIn();
}

void AreYouNewController::goAsGuest() {
    TutorialServices& services = TutorialServices::current();
    if (isLogguedIn())
        services.continueAsGuest();
    else
        services.doGuestLogin();
}

void TouchToBegin::onClickTouchToBegin() {
    if (engine::GameObject* label = text.get())
        label->setActive(false);
    if (engine::GameObject* choices = areYouNewPopup.get())
        choices->setActive(true);
}

}  // namespace qm
