/*
 * Runs the main menu's modes, its buttons and the effects of its map. Enabling the controller
 * settles the mode, subscribes to the bus, binds the view's callbacks once and then applies the
 * mode; back clicks and focus events later arrive through those callbacks. Switching mode moves
 * the header, the back button, the button block and the campaign map together. The mode is static,
 * so it can be set before the menu exists and is kept when the menu is disabled. Buttons and map
 * are separate components, found through the object hierarchy.
 */
#include "shell/menus/main_menu_controller.h"

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/recorder.h"
#include "engine/ui/canvas_group.h"
#include "net/login_manager.h"
#include "shell/audio_manager.h"
#include "shell/define_views.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/intro_popups.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/pending_actions_manager.h"
#include "shell/platform_selectors.h"
#include "shell/sleep_manager.h"
#include "shell/toast_text.h"
#include "shell/view_data.h"
#include "shell/view_hooks.h"
#include "ui/back_button.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

MenuHooks& hooks() {
    return MenuHooks::current();
}

void goTo(ViewType type) {
    if (MenuManager* manager = MenuManager::Instance())
        manager->goToDialog(type);
}

int tutorialCheckpoint() {
    const auto& checkpoint = UiHooks::current().tutorialCheckpoint;
    // With no hook the value is 7, above kBackCheckpoint (6), so going back stays allowed.
    return checkpoint ? checkpoint() : 7;
}

MainMenuButtons* buttonsOf(const engine::Component& c) {
    return c.gameObject().getComponentInChildren<MainMenuButtons>(true);
}

}  // namespace

void MainMenuController::onEnable() {
    // Tutorial is entered and left here according to the hooks, whereas a Campaign mode left from
    // an earlier visit or set by setModeToStart is kept.
    if (hooks().tutorialCampaignSelected() || hooks().isFirstTutorial())
        _currentMode = Mode::Tutorial;
    else if (_currentMode == Mode::Tutorial)
        _currentMode = Mode::Normal;

    NotificationManager* bus = NotificationManager::Instance();
    if (bus) {
        // The old callback comes off before a new one is bound, so repeated enables leave one
        // registration.
        if (registration_)
            bus->removeObserver(LoginManager::ACCOUNT_REGISTRATION_COMPLETE, registration_);
        registration_ =
            NotificationCallback::bind<&MainMenuController::onRegistrationComplete>(this);
        bus->addObserver(LoginManager::ACCOUNT_REGISTRATION_COMPLETE, registration_);
    }

    if (!_mainMenuController)
        _mainMenuController = getComponent<MenuController>();
    if (_mainMenuController && !controllerBound_) {
        // Registered once: the retained instance keeps its controller's lists between visits.
        controllerBound_ = true;
        _mainMenuController->overrideBackButtonCallback([this] { onClickBack(); });
        _mainMenuController->addStartTransitionExit([this] { startTransitionExit(); });
        _mainMenuController->addOutFocusListener([this] { onOutOfFocus(); });
        _mainMenuController->addOnFocusListener([this] { onFocus(); });
    }
    if (MenuManager* manager = MenuManager::Instance())
        manager->clearViewsHistory();

    if (bus) {
        // onDisable leaves this observer in place, so it can still be registered from the previous
        // enable.
        if (video_)
            bus->removeObserver(NotificationManager::FINISH_PLAYING_VIDEO, video_);
        video_ = NotificationCallback::bind<&MainMenuController::onFinishShowingIntroVideo>(this);
        bus->addObserver(NotificationManager::FINISH_PLAYING_VIDEO, video_);
    }

    switch (_currentMode) {
        case Mode::Normal:
            // The mode is already Normal here, so showNormalMode stops at its early return: music,
            // header and popup flag are set, but no campaign hiding and no button animation run.
            showNormalMode(true);
            break;
        case Mode::Campaign:
            // Without animation the buttons take the fast way out, the "HideButtons" state.
            showCampaignMode(false);
            break;
        case Mode::Tutorial:
            showTutorialMode();
            break;
    }

    const auto& video = ShellViewHooks::current().isShowingVideo;
    // While the video plays the content is hidden and the sleep timeout is left alone;
    // onFinishShowingIntroVideo does both steps later.
    if (video && video())
        showContent(false);
    else
        SleepManager::restoreSleepTimeOut();

    started = true;
    hooks().campaign("UnlockCampaignAnim.init", true);
    if (auto* group = getComponent<engine::CanvasGroup>())
        group->interactable = true;
    // Posted last, so observers find the mode applied and started set.
    NotificationManager::post(NotificationManager::ENTER_MAIN_MENU);
}

void MainMenuController::onDisable() {
    if (NotificationManager* bus = NotificationManager::Instance(); bus && registration_)
        bus->removeObserver(LoginManager::ACCOUNT_REGISTRATION_COMPLETE, registration_);
    // Emptied so that onDestroy and the next onEnable do not remove it a second time.
    registration_ = {};
}

void MainMenuController::onDestroy() {
    if (NotificationManager* bus = NotificationManager::Instance()) {
        if (registration_)
            bus->removeObserver(LoginManager::ACCOUNT_REGISTRATION_COMPLETE, registration_);
        if (video_)
            bus->removeObserver(NotificationManager::FINISH_PLAYING_VIDEO, video_);
    }
}

// Serves both as a refresh of the normal mode and as the way back to it from another mode.
// Everything above the mode test runs on each call; the campaign hiding and the buttons' entrance
// run just on a real change. checkGamePopUps asks for the intro popup check at the view's focus,
// and checkSetNormalMode passes false to leave that flag as it is.
void MainMenuController::showNormalMode(bool checkGamePopUps) {
    // Stopping the previous wait keeps two quick calls from starting the crossfade twice.
    music_.stop();
    music_ = startTask([]() -> engine::Task {
        co_await engine::seconds(kMusicDelay);
        if (AudioManager* audio = AudioManager::instance())
            audio->CrossfadeCurrentMusic(kMusic, true);
    });
    hooks().showProfileButton(true);
    showHeaderButtons(true);
    // A pending boss unlock holds back the request for greeting popups.
    if (!PendingActionsManager::hasPendingAction(PendingAction::UnlockCampaignShowBoss) &&
        checkGamePopUps && _mainMenuController)
        _mainMenuController->setCheckDialogsOnFocus(true);
    hooks().campaign("UnlockCampaignAnim.checkShowAnims", true);
    if (_currentMode == Mode::Normal)
        return;
    _currentMode = Mode::Normal;
    hooks().campaign("startHideCampaign", true);
    if (MainMenuButtons* buttons = buttonsOf(*this))
        buttons->playAnimIn(0.15f);
    if (_mainMenuController)
        _mainMenuController->onMobileBackSentToBack = true;
}

void MainMenuController::showCampaignMode(bool anim) {
    hooks().campaign("startShowCampaign", anim);
    _currentMode = Mode::Campaign;
    showHeaderButtons(false);
    if (MainMenuButtons* buttons = buttonsOf(*this))
        buttons->playAnimOut(!anim);
    if (_mainMenuController)
        _mainMenuController->onMobileBackSentToBack = false;
    // Must follow showHeaderButtons(false), which clears the same flag when a header exists; in
    // the other order the left buttons would end up off.
    showLeftButtons(true);
    hooks().showProfileButton(false);
}

void MainMenuController::showTutorialMode() {
    _currentMode = Mode::Tutorial;
    hooks().tutorialMainMenuStarted();
}

void MainMenuController::checkSetNormalMode() {
    if (_currentMode != Mode::Normal)
        showNormalMode(false);
}

// The header items and the back button are opposites: showing one side hides the other. The same
// choice is written to the controller's flags. Without a header nothing changes, the flags
// included.
void MainMenuController::showHeaderButtons(bool show) {
    if (!HeadersInstanceUI::getHeader())
        return;
    if (HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft()) {
        if (HeaderItemUI* pack = left->packItem())
            pack->show(show);
        if (HeaderItemUI* glory = left->gloryPathItem())
            glory->show(show);
        hooks().showQuestButton(show);
    }
    BackButton::show(!show);
    if (_mainMenuController) {
        _mainMenuController->showLeftButtons = show;
        _mainMenuController->showHeaderBackButton = !show;
    }
}

void MainMenuController::showLeftButtons(bool show) {
    if (_mainMenuController)
        _mainMenuController->showLeftButtons = show;
}

void MainMenuController::showContent(bool show) {
    if (_content)
        _content->setActive(show);
    // Runs for hiding as well as for showing, so either call can bring up a queued toast.
    ToastText::showQueuedToast();
}

void MainMenuController::onClickBack() {
    // At checkpoint 6 or below the click is ignored; from 7 on it returns to the normal menu.
    if (tutorialCheckpoint() > kBackCheckpoint)
        showNormalMode(true);
}

void MainMenuController::startTransitionExit() {
    hooks().campaign("startTransitionExit", true);
    NotificationManager::post(NotificationManager::EXITING_MAINMENU);
}

void MainMenuController::onFocus() {
    hooks().campaign("setMouseScroll", true);
    // The content shows only around the intro video: a toast queued on the way here (the
    // welcome after a verification) waits for the menu's next focus instead, and never cuts
    // short one on screen.
    if (!ToastText::isShowing())
        ToastText::showQueuedToast();
}

void MainMenuController::onOutOfFocus() {
    hooks().campaign("onOutOfFocus", true);
    hooks().campaign("setMouseScroll", false);
    hooks().tutorialMainMenuOutOfFocus();
}

void MainMenuController::onFinishShowingIntroVideo() {
    // Another intro video is still due, so the content stays hidden and the sleep timeout is not
    // restored yet.
    if (hooks().hasToShowIntroVideo())
        return;
    showContent(true);
    if (MenuManager* manager = MenuManager::Instance())
        if (engine::GameObject* loading = manager->getPopup(ViewType::LOADING))
            manager->forceRemoveDialog(loading);
    SleepManager::restoreSleepTimeOut();
}

// ---- buttons

void MainMenuButtons::awake() {
    if (engine::GameObject* shown = block())
        shown->setActive(true);
}

engine::GameObject* MainMenuButtons::block() {
    // Taken when first needed as well: a component woken before its template set the selector
    // (the client's views do) would otherwise never find its block.
    if (!_content && _contentSelector)
        if (engine::GameObject* chosen = _contentSelector->getUI())
            _content = chosen;
    return _content.get();
}

void MainMenuButtons::oClickMarket(const std::string&) {
    goTo(ViewType::MARKET);
}
void MainMenuButtons::onClickCollection() {
    goTo(ViewType::COLLECTION);
}
void MainMenuButtons::onClickSettings() {
    goTo(ViewType::SETTINGS);
}

void MainMenuButtons::onClickCombat() {
    goTo(hooks().isArenaUnlocked() ? ViewType::ARENA_SELECTOR : ViewType::LOCKED_ARENA);
}

void MainMenuButtons::onClickCampaign() {
    // The exit animation is switched off before the view change is requested, so it already
    // applies to that change.
    if (auto* controller = getComponentInParent<MenuController>())
        controller->setEnableAnimOut(false);
    if (MenuManager* manager = MenuManager::Instance())
        manager->goToDialog(ViewType::CAMPAIGN_SELECT, [](MenuController*) {
            MenuHooks::current().campaign("CampaignSelect.init", true);
        });
}

void MainMenuButtons::play(const char* state) {
    engine::GameObject* shown = block();
    if (!shown)
        return;
    if (auto* animator = shown->getComponent<engine::anim::Animator>())
        animator->play(state);
    // Recorded even when the block has no animator, but not when there is no block.
    engine::Recorder::current().record("main menu buttons", state);
}

void MainMenuButtons::playAnimIn(float waitTime) {
    // A new entrance replaces one still waiting, so the latest waitTime counts.
    show_.stop();
    show_ = startTask([this, waitTime]() -> engine::Task {
        co_await engine::seconds(waitTime);
        // showButtons(false) may have left the block inactive, so it is activated before its state
        // plays.
        if (engine::GameObject* shown = block())
            shown->setActive(true);
        play("ButtonsIn");
        if (_buttonsToHide)
            _buttonsToHide->setActive(true);
    });
}

void MainMenuButtons::playAnimOut(bool fast) {
    // The state starts at once, while _buttonsToHide goes off immediately without waiting for the
    // animation to end.
    play(fast ? "HideButtons" : "ButtonsOut");
    if (_buttonsToHide)
        _buttonsToHide->setActive(false);
}

void MainMenuButtons::showButtons(bool v) {
    if (engine::GameObject* shown = block())
        shown->setActive(v);
}

// ---- map

void MainMenuMap::awake() {
    if (auto* controller = getComponentInParent<MenuController>()) {
        controller->addOutFocusListener([this] { onOutOfFocus(); });
        controller->addOnFocusListener([this] { onFocus(); });
        controller->addFinishAnimInListener([this] { onFinishAnimIn(); });
    }
    // The effects start switched off. The first map of the process turns them on at the next task
    // step; later maps wait for the end of the view's entrance, in onFinishAnimIn.
    hooks().campaign("showMapEffects", false);
    if (_firstLoad)
        startTask([]() -> engine::Task {
            co_await engine::seconds(0);
            MenuHooks::current().campaign("showMapEffects", true);
        });
    // Static, so a map created later in the same process skips the early start above.
    _firstLoad = false;
}

void MainMenuMap::onFinishAnimIn() {
    startTask([]() -> engine::Task {
        co_await engine::seconds(0);
        MenuHooks::current().campaign("showMapEffects", true);
    });
}

// Paired with onOutOfFocus: map input and the ambient loop go on and off together, and both must
// name the same sound for the loop to stop.
void MainMenuMap::onFocus() {
    hooks().campaign("mapInput", true);
    UiHooks::current().loopSfx("amb_map");
}

void MainMenuMap::onOutOfFocus() {
    hooks().campaign("mapInput", false);
    UiHooks::current().stopAudio("amb_map");
}

}  // namespace qm
