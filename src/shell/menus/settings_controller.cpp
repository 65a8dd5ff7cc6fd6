/*
 * Fills the settings popup from the stored preferences and the session's user record, and turns
 * its controls' events into stored values, dialogs and screen changes. awake() hooks the login
 * notifications, start() shows the stored values before it listens for changes, and update()
 * watches for a screen mode changed elsewhere. Volume and speed go straight to UserPreferences,
 * while the screen toggles are set by a delayed task that shares two flags with update().
 * onDestroy() removes the observers, which are bound to this component. The small components at
 * the end grey out the emote switch, supply configured links and hide the settings behind the
 * credits.
 */
#include "shell/menus/settings_controller.h"

#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/services/user_preferences.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/login_manager.h"
#include "platform/url_opener.h"
#include "shell/audio_manager.h"
#include "shell/factory_popups.h"
#include "shell/game_platform.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menus/intro_popups.h"
#include "shell/menus/menu_hooks.h"
#include "shell/resolution_manager.h"
#include "shell/shell_settings.h"

namespace qm {

namespace {

constexpr std::string_view kLoginSuccess = LoginManager::LOGIN_SUCCESS;
constexpr std::string_view kRegistration = LoginManager::ACCOUNT_REGISTRATION_COMPLETE;

// An unset hook counts as not being in the tutorial.
bool inTutorial() {
    const auto& first = MenuHooks::current().isFirstTutorial;
    return first && first();
}

void setActive(engine::GameObject* object, bool on) {
    if (object)
        object->setActive(on);
}

bool fullScreenNow() {
    return engine::Screen::fullScreen();
}

}  // namespace

bool SettingsController::isEnableScreenSettings() {
    return !GamePlatform::isMobileDevice();
}

void SettingsController::setButtonVisible(engine::Button* button, bool visible) {
    if (button)
        button->gameObject().setActive(visible);
}

void SettingsController::awake() {
    // The two panels are alternatives: desktop shows _panelScreen, mobile shows _panelTop. Without
    // _panelScreen, _panelTop keeps the state its template gave it.
    if (_panelScreen) {
        const bool mobile = GamePlatform::isMobileDevice();
        _panelScreen->setActive(!mobile);
        setActive(_panelTop.get(), mobile);
    }
    if (surrenderButton && inTutorial())
        surrenderButton->interactable = false;
    if (NotificationManager* bus = NotificationManager::Instance()) {
        auto refresh = NotificationCallback::bind<&SettingsController::setEmailAndUserName>(this);
        bus->addObserver(kLoginSuccess, refresh);
        bus->addObserver(kRegistration, refresh);
    }
    // setEmailAndUserName() picks its guest text by whether the sign-up button is shown, and
    // setupSupport() decides that in start(). The short wait leaves time for start() to come
    // first.
    startTask([this]() -> engine::Task {
        co_await engine::seconds(0.01);
        setEmailAndUserName();
    });
}

// The order matters: setup() is the hook for derived classes and runs once the common controls are
// filled. A BATTLE popup stops after it, so it neither sets the screen toggles nor observes the
// registration for setupSupport(). onDestroy() mirrors this by removing that observer for MENU
// alone.
void SettingsController::start() {
    setupVolume();
    setupSupport();
    setupBattle();
    setup();
    if (type == SettingsType::BATTLE)
        return;
    screenType();
    if (type == SettingsType::MENU)
        if (NotificationManager* bus = NotificationManager::Instance())
            bus->addObserver(kRegistration,
                             NotificationCallback::bind<&SettingsController::setupSupport>(this));
}

void SettingsController::setEmailAndUserName() {
    if (!_emailText)
        return;
    const auto user = DataStore::session().GetData<User>();
    if (!user || user->isGuest()) {
        _emailText->gameObject().setActive(false);
        // With a guest record setupSupport() shows the sign-up button, which selects the "logged
        // as guest" title. With no record at all it hides the button, and the welcome title
        // appears instead.
        const bool signUp = signUpButton && signUpButton->gameObject().activeSelf();
        if (_userText)
            _userText->setText(TextManager::getText(signUp ? "setting_logued_as_guest_title"
                                                           : "setting_welcome_title"));
        return;
    }
    _emailText->setText(user->mail);
    if (_userText)
        _userText->setText(user->getNickName());
    _emailText->gameObject().setActive(true);
}

// The sliders are set without notification and get their listeners last, so opening the popup
// neither changes the audio nor writes the preferences back.
void SettingsController::setupVolume() {
    if (musicSlider)
        musicSlider->setValueWithoutNotify(UserPreferences::GetMusicVolumePreference());
    if (sfxSlider)
        sfxSlider->setValueWithoutNotify(UserPreferences::GetSFXVolumePreference());
    if (musicSlider)
        musicSlider->onValueChanged.addListener([this](float v) { onMusicSliderValueChanged(v); });
    if (sfxSlider)
        sfxSlider->onValueChanged.addListener([this](float v) { onSFXSliderValueChanged(v); });
}

// Runs from start() and, for MENU, again when a registration completes, so every branch must set a
// button's visibility outright and not rely on its earlier state.
void SettingsController::setupSupport() {
    setButtonVisible(quitButton.get(), !GamePlatform::isMobileDevice());
    if (userId) {
        const auto status = DataStore::session().GetData<UserLoginStatus>();
        // The id comes from the login status's inventory; until that has arrived the field stays
        // hidden.
        if (status && status->inventory) {
            userId->setTextWithoutNotify(
                TextManager::getText("user_id", FormatArgs{status->inventory->user}));
            userId->gameObject().setActive(true);
        } else {
            userId->gameObject().setActive(false);
        }
    }
    if (!signOutButton && !signInButton && !signUpButton)
        return;
    const auto user = DataStore::session().GetData<User>();
    // No user record is not the same as a guest: here only sign-in is offered, while a guest below
    // gets both sign-in and sign-up.
    if (!user) {
        setButtonVisible(signInButton.get(), true);
        setButtonVisible(signUpButton.get(), false);
        setButtonVisible(signOutButton.get(), false);
        setButtonVisible(changePasswordButton.get(), false);
        return;
    }
    const bool guest = user->isGuest();
    setButtonVisible(signInButton.get(), guest);
    setButtonVisible(signUpButton.get(), guest);
    setButtonVisible(signOutButton.get(), !guest);
    setButtonVisible(changePasswordButton.get(), !guest);
}

void SettingsController::setupBattle() {
    // The three toggles work as a set; if one is absent, none is set up.
    if (!Speed_1x || !Speed_2x || !Speed_4x)
        return;
    const bool tutorial = inTutorial();
    // The tutorial shows 1x whatever is stored, and leaves the stored speed as it is. A stored
    // value other than 1, 2 or 4, such as 3, switches no toggle on.
    const int speed = tutorial ? 1 : UserPreferences::GetAnimationSpeedPreference();
    if (speed == 1)
        Speed_1x->setIsOnWithoutNotify(true);
    else if (speed == 2)
        Speed_2x->setIsOnWithoutNotify(true);
    else if (speed == 4)
        Speed_4x->setIsOnWithoutNotify(true);
    if (tutorial)
        for (engine::Toggle* toggle : {Speed_1x.get(), Speed_2x.get(), Speed_4x.get()})
            toggle->interactable = false;
    Speed_1x->onValueChanged.addListener([this](bool on) { toggle1xSpeed(on); });
    Speed_2x->onValueChanged.addListener([this](bool on) { toggle2xSpeed(on); });
    Speed_4x->onValueChanged.addListener([this](bool on) { toggle4xSpeed(on); });
}

void SettingsController::storeSpeed(bool on, int speed) {
    // Changing from 1x to 2x can report both toggles; only the one switched on carries the new
    // speed. Once closing is set, toggle events no longer reach the preference.
    if (on && !closing)
        UserPreferences::SetAnimationSpeedPreference(speed);
}

void SettingsController::onMusicSliderValueChanged(float value) {
    if (AudioManager* audio = AudioManager::instance())
        audio->setMusicVolume(value);
    saveMusic();
}

void SettingsController::onSFXSliderValueChanged(float value) {
    if (AudioManager* audio = AudioManager::instance())
        audio->setSFXVolume(value);
    saveSound();
}

// Reads the slider and not a passed value, so that onDestroy() can use it as well as the change
// handler.
void SettingsController::saveMusic() {
    if (musicSlider)
        UserPreferences::SetMusicVolumePreference(musicSlider->value());
}

void SettingsController::saveSound() {
    if (sfxSlider)
        UserPreferences::SetSFXVolumePreference(sfxSlider->value());
}

void SettingsController::clickMuteMusic() {
    // setValue() notifies, unlike the call in setupVolume(), so the mute passes through
    // onMusicSliderValueChanged() and is both heard and stored.
    if (musicSlider)
        musicSlider->setValue(0.f);
}

void SettingsController::clickMuteSFX() {
    if (sfxSlider)
        sfxSlider->setValue(0.f);
}

void SettingsController::screenType() {
    if (isEnableScreenSettings())
        updateScreenButons(fullScreenNow(), false);
}

// The argument is the window toggle's state: on true asks for windowed mode, on false for full
// screen.
void SettingsController::clickedWindowButton(bool on) {
    const bool fullscreen = !on;
    // Recorded before the mode is requested, so update() compares the screen with the mode the
    // player wants, not with the old one.
    onFullScreenTogle = fullscreen;
    ResolutionManager::setFullScreen(fullscreen);
    updateScreenButons(fullscreen, false);
}

void SettingsController::updateScreenButons(bool fullscreen, bool detectedChange) {
    startTask(updateScreenTask(fullscreen, detectedChange));
}

engine::Task SettingsController::updateScreenTask(bool fullscreen, bool detectedChange) {
    if (!isEnableScreenSettings() || !fullscreenT || !winmodeT)
        co_return;
    // The listeners go first, so nothing that happens to the toggles during the wait is taken for
    // a player's choice.
    fullscreenT->onValueChanged.removeAllListeners();
    winmodeT->onValueChanged.removeAllListeners();
    // Holds update() off during the wait; otherwise a mode that has not settled yet would start
    // another task every frame.
    onChangingTogleFullScreen = true;
    onFullScreenTogle = fullscreen;
    co_await engine::seconds(0.1);
    onChangingTogleFullScreen = false;
    // A change detected from outside is read again after the wait, as the mode may have moved once
    // more. After a click the requested mode is kept, even if the screen does not report it yet.
    if (detectedChange) {
        fullscreen = fullScreenNow();
        onFullScreenTogle = fullscreen;
    }
    fullscreenT->setIsOnWithoutNotify(fullscreen);
    winmodeT->setIsOnWithoutNotify(!fullscreen);
    // The window toggle starts listening again only at the end of the frame, after both toggles
    // have their new states. It is checked again there, as it may be gone by then.
    startTask([this]() -> engine::Task {
        co_await engine::endOfFrame();
        if (winmodeT)
            winmodeT->onValueChanged.addListener([this](bool on) { clickedWindowButton(on); });
    });
}

void SettingsController::update() {
    // Escape is handled here only for a panel without a menuController, such as one embedded in
    // another view.
    if (!menuController && engine::Input::getKeyUp(engine::KeyCode::Escape))
        onClickClose();
    // Without both toggles the update would do nothing, and start again every frame.
    if (isEnableScreenSettings() && fullscreenT && winmodeT &&
        fullScreenNow() != onFullScreenTogle && !onChangingTogleFullScreen)
        updateScreenButons(fullScreenNow(), true);
}

void SettingsController::openAfterClose(int viewType) {
    // Captures the view type alone, not this, because the popup may be destroyed before the exit
    // runs the lambda.
    auto open = [viewType] {
        if (MenuManager* manager = MenuManager::Instance())
            manager->goToDialog(static_cast<ViewType>(viewType));
    };
    if (menuController)
        menuController->onExit(open);
    else
        open();
}

void SettingsController::onClickSignIn() {
    openAfterClose(static_cast<int>(ViewType::SIGN_IN));
}
void SettingsController::onClickSignUp() {
    openAfterClose(static_cast<int>(ViewType::SIGN_UP));
}
void SettingsController::onClickChangePassword() {
    openAfterClose(static_cast<int>(ViewType::CHANGE_PASSWORD));
}

void SettingsController::onClickSignOut() {
    // signOut() is passed as the action for the first button; the empty argument gives the second
    // button nothing to do. onClickQuit() follows the same pattern with exitApp().
    PopupMessages::showYesNoTrs("sign_out_confirmation_title", "sign_out_confirmation_body",
                                &SettingsController::signOut, {}, "button_ok", "button_cancel");
}

void SettingsController::signOut() {
    if (LoginManager* login = LoginManager::Instance())
        login->signOut();
    if (MenuManager* manager = MenuManager::Instance())
        manager->removeAllPopups(false);
}

void SettingsController::onClickQuit() {
    PopupMessages::showYesNoTrs("confirmation_title", "quit_confimation_body",
                                &SettingsController::exitApp, {}, "button_quit", "button_cancel");
}

void SettingsController::exitApp() {
    engine::Application::quit();
}

void SettingsController::onClickSurrender() {
    // Closing comes first, so closing is already set when the battle handles the surrender.
    onClickClose();
    if (battleSurrender)
        battleSurrender();
    else
        ManagerCallLog::record("BattleView.onClickSurrender()");
}

void SettingsController::onClickCredits() {
    if (MenuManager* manager = MenuManager::Instance())
        manager->goToDialog(ViewType::CREDITS);
}

void SettingsController::onClickClose() {
    // Set before the exit starts, so that storeSpeed() ignores toggle events from here on.
    closing = true;
    if (type == SettingsType::BATTLE) {
        if (menuController)
            menuController->onExit({});
    } else if (type == SettingsType::HOME) {
        hideSetting();
    }
}

void SettingsController::hideSetting() {
    gameObject().setActive(false);
}

bool SettingsController::findSettingsAndClose() {
    MenuManager* manager = MenuManager::Instance();
    if (!manager || !manager->ModalViews)
        return false;
    for (engine::GameObject* popup : manager->ModalViews->children()) {
        // A destroyed popup can still be listed among the children, and must not be taken for the
        // open one.
        if (popup->isDestroyed())
            continue;
        if (auto* settings = popup->getComponentInChildren<SettingsController>(true)) {
            settings->onClickClose();
            // Stops at the first match, so the child list is not walked any further after the
            // close may have changed it.
            return true;
        }
    }
    return false;
}

void SettingsController::onDestroy() {
    // While the application quits, the managers and views used below may be going away too, so
    // nothing is stored or notified.
    if (_quittingApplication || engine::Application::isQuitting())
        return;
    saveMusic();
    saveSound();
    if (NotificationManager* bus = NotificationManager::Instance()) {
        if (type == SettingsType::MENU)
            bus->removeObserver(
                kRegistration, NotificationCallback::bind<&SettingsController::setupSupport>(this));
        // An observer is identified by its method and object, so these bindings must match the
        // ones made in awake() and start(). One left behind would be called on a destroyed
        // component.
        auto refresh = NotificationCallback::bind<&SettingsController::setEmailAndUserName>(this);
        bus->removeObserver(kLoginSuccess, refresh);
        bus->removeObserver(kRegistration, refresh);
    }
    if (hideCallback)
        hideCallback();
    MenuManager* manager = MenuManager::Instance();
    if (manager && manager->getCurrentViewType() == ViewType::MAIN)
        IntroPopups::setCurrentDialogCheckOnFocus(true);
}

void EmotesSettingsController::awake() {
    // Taken before the tutorial branch below overwrites the title's color.
    if (title)
        startingColor = title->color();
    if (!inTutorial())
        return;
    for (engine::Toggle* toggle : {onToggle.get(), offToggle.get()})
        if (toggle)
            toggle->interactable = false;
    for (engine::Text* label : {title.get(), onText.get(), offText.get()})
        if (label)
            label->setColor(disabledColor);
}

std::string TermsOfServiceLink::getUrl() const {
    return ShellSettings::get().links.termsOfService;
}

void SettingsReportRef::onClick() {
    platform::UrlOpener::open(ShellSettings::get().links.forumAnnouncements);
}

void CreditsController::start() {
    startTask(hideSettings());
}

engine::Task CreditsController::hideSettings() {
    co_await engine::seconds(kHideSettingsDelay);
    MenuManager* manager = MenuManager::Instance();
    engine::GameObject* settings = manager ? manager->getPopup(ViewType::SETTINGS) : nullptr;
    // If the settings popup is not open, nothing is hidden and no exit action is registered.
    if (!settings)
        co_return;
    _settings = settings;
    settings->setActive(false);
    // Registered only after the settings were hidden, so the exit undoes just what this task did.
    if (auto* controller = getComponentInParent<MenuController>())
        controller->addStartTransitionExit([this] {
            stopAllTasks();
            // The settings popup may have been destroyed while the credits covered it.
            if (_settings)
                _settings->setActive(true);
        });
}

}  // namespace qm
