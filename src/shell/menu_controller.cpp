/*
 * Takes one screen through focus, show and exit, and reports the end of each animation to the view
 * manager. init focuses the screen and starts the show task; the end then arrives through
 * receiveMessage, or the finish method is called directly when nothing plays. Leaving passes
 * through the manager: onExit stores a callback and notifies it, and finishAnimExit reports back
 * once playAnimExit is done. _state lets playAnimExit tell whether the show is still running.
 */
#include "shell/menu_controller.h"

#include "core/services/logger.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/canvas_group.h"
#include "net/guarded.h"
#include "shell/audio_manager.h"
#include "shell/menu_manager.h"
#include "shell/view_data.h"
#include "shell/view_hooks.h"
#include "ui/back_button.h"
#include "ui/helpers/particles_canvas_layer.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
constexpr double kAnimInDelay = 0.01;
}

// Empty callbacks are skipped and a failing one does not stop those after it. One added during the
// run waits for the next run of the list.
void MenuController::runAll(const std::vector<Callback>& list, std::string_view what) {
    // A copy: a callback may register more.
    const auto callbacks = list;
    for (const auto& callback : callbacks)
        if (callback)
            guarded("MenuController", callback, "A {0} callback failed", std::string(what));
}

void MenuController::awake() {
    if (enableKeyInput)
        addKeyListener(engine::KeyCode::Escape,
                       [this](engine::KeyCode key) { onBackButtonKeyPressed(key); });
    // Read before the switch below, so that onExit can restore the setting this screen found.
    _startedEnabledMultiTouch = engine::Input::multiTouchEnabled();
    if (disableMultiTouch)
        engine::Input::setMultiTouchEnabled(false);
}

void MenuController::init(bool isModal, bool disableAnimIn) {
    _isModal = isModal;
    onFocus();
    // The focus has been taken either way; only the show needs an active object, since an inactive
    // one hosts no task.
    if (gameObject().activeInHierarchy())
        startTask([this, disableAnimIn]() -> engine::Task { return showTask(disableAnimIn); });
    else
        Logger::warn(this, "{0} is not active: no show", gameObject().name());
}

engine::Task MenuController::showTask(bool disableAnimIn) {
    // A second request during a show ends here, so two tasks cannot both start the animation and
    // report its end.
    if (_state == state::Starting)
        co_return;
    _state = state::Starting;
    if (playAnim && !disableAnimIn) {
        // The animator stays off and the group transparent during the short wait, so nothing is
        // seen or played until playAnimStart enables the animator.
        if (auto* animator = getComponent<engine::anim::Animator>())
            animator->setEnabled(false);
        if (auto* group = getComponent<engine::CanvasGroup>())
            group->alpha = 0.f;
        co_await engine::seconds(kAnimInDelay);
        playAnimStart();
    } else {
        finishAnimStart();
    }
}

void MenuController::playAnimStart() {
    _state = state::Starting;
    auto* animator = getComponent<engine::anim::Animator>();
    if (!playAnim || !animator) {
        finishAnimStart();
        return;
    }
    animator->setEnabled(true);
    // If the clip cannot play, no end message will come, and the state would stay Starting; the
    // show is finished by hand instead.
    if (!animator->play("AnimIn", -1, 0.0))
        finishAnimStart();
}

void MenuController::finishAnimStart() {
    // Set before the listeners run, so one that reads getState already sees Idle.
    _state = state::Idle;
    runAll(_eventFinishAnimIn, "finish-show");
    if (auto* manager = MenuManager::Instance())
        manager->finishStartDialog(&gameObject());
}

void MenuController::onFocus() {
    if (BackButton::instance) {
        // The button is shared between screens and can outlive this one, so the action holds a
        // reference and tests it at the click instead of capturing a bare pointer.
        BackButton::addClickAction([ref = engine::Ref<MenuController>(this)] {
            if (auto* c = ref.get())
                c->onClickBack();
        });
        if (!ignoreChangeHeaderButtons) {
            BackButton::show(showHeaderBackButton);
            // A popup leaves these two buttons as the view beneath it set them.
            if (!_isModal) {
                ShellViewHooks::current().showGloryPathButton(showLeftButtons);
                ShellViewHooks::current().showOpenPackButton(showLeftButtons);
            }
        }
        ShellViewHooks::current().hideCurrentTooltip();
    }
    runAll(_onFocus, "focus");
    if (auto* group = getComponent<engine::CanvasGroup>())
        group->interactable = true;
    if (checkShowOnFocusGameDialogs)
        ShellViewHooks::current().introPopupsOnFocus();
}

void MenuController::outOfFocus() {
    runAll(_onOutOfFocus, "out-of-focus");
}

void MenuController::onDisableScreen() {
    if (!BackButton::instance)
        return;
    // An empty action replaces this screen's own, so a click during the exit no longer reaches
    // onClickBack.
    BackButton::addClickAction({});
    if (auto* group = getComponent<engine::CanvasGroup>())
        group->interactable = false;
}

void MenuController::playAnimExit() {
    onDisableScreen();
    runAll(_onStartTransitionExit, "exit-start");
    if (hideParticlesOnExit)
        ParticlesOnDialog::hideAllParticles(&gameObject());
    if (_state == state::Starting) {
        // The show is cut short: its listeners and the manager still hear of its end.
        finishAnimStart();
        finishAnimExit();
        return;
    }
    _state = state::Exiting;
    auto* animator = getComponent<engine::anim::Animator>();
    if (playAnim && playAnimOut && animator) {
        animator->setEnabled(true);
        // When the clip plays, its end message calls finishAnimExit later. Otherwise the code
        // falls through and calls it now, or the manager would never hear that the exit ended.
        if (animator->play("AnimOut", -1, 0.0))
            return;
    }
    finishAnimExit();
}

void MenuController::finishAnimExit() {
    runAll(_eventFinishExiting, "finish-exit");
    if (auto* manager = MenuManager::Instance())
        manager->finishExitingDialog(&gameObject());
}

void MenuController::onExit(Callback onExitCallback) {
    // Only stored here; onDestroy runs it once the screen is really gone.
    _onExit = std::move(onExitCallback);
    _isExiting = true;
    if (auto* manager = MenuManager::Instance())
        manager->startExitingDialog(&gameObject());
    engine::Input::setMultiTouchEnabled(_startedEnabledMultiTouch);
}

// Blocked input stops everything, the override included. An override then replaces the default for
// views and popups alike; without one, a full view asks the manager to go back and a popup starts
// its own exit.
void MenuController::onClickBack() {
    auto* manager = MenuManager::Instance();
    if (manager && manager->isBlockedInput())
        return;
    if (backButtonCallback) {
        guarded("MenuController", backButtonCallback, "The back callback failed");
        return;
    }
    if (!manager)
        return;
    if (!_isModal)
        manager->backView(false, {});
    else
        manager->startExitingDialog(&gameObject());
}

void MenuController::onBackButtonKeyPressed(engine::KeyCode) {
    onClickBack();
}

void MenuController::onUpdateCheckKeys() {
    // While the tutorial tooltip is up, a released Escape is swallowed, and with it every other
    // key released in the same frame.
    if (ShellViewHooks::current().tutorialShowsStepTooltip() &&
        engine::Input::getKeyUp(engine::KeyCode::Escape))
        return;
    if (keyCallbacks.empty())
        return;
    // A copy: a callback may change the map (or close the screen).
    const auto callbacks = keyCallbacks;
    for (const auto& [key, callback] : callbacks) {
        if (!callback || !engine::Input::getKeyUp(key))
            continue;
        // An inactive screen hosts no task: its Escape runs at once.
        if (key == engine::KeyCode::Escape && gameObject().activeInHierarchy()) {
            // Callback and key are captured by value because the loop's copy of the map is gone
            // when the task resumes at the end of the frame.
            startTask([callback, key]() -> engine::Task {
                co_await engine::endOfFrame();
                guarded("MenuController", [&] { callback(key); }, "A key callback failed");
            });
        } else {
            guarded("MenuController", [&] { callback(key); }, "A key callback failed");
        }
    }
}

void MenuController::PlaySFX(const std::string& clipName) {
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(clipName);
}

BackButton* MenuController::getBackButton() {
    return BackButton::instance.get();
}

bool MenuController::isMobileVersion() const {
    return viewData && viewData->toShowMobileVersion();
}

void MenuController::onDestroy() {
    if (_applicationDestroying || engine::Application::isQuitting())
        return;
    if (auto* manager = MenuManager::Instance())
        manager->focusCurrentDialog();
    if (_onExit) {
        // Moved out and cleared before the call, so it runs at most once even if it leads back
        // here.
        auto call = std::move(_onExit);
        _onExit = nullptr;
        guarded("MenuController", call, "The exit callback of {0} failed", gameObject().name());
    }
}

void MenuController::onApplicationQuit() {
    _applicationDestroying = true;
}

// The result says whether the name is known, not whether anything happened: "PlaySFX" without a
// string argument plays nothing and still returns true.
bool MenuController::receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) {
    if (name == "finishAnimStart") {
        finishAnimStart();
        return true;
    }
    if (name == "finishAnimExit") {
        finishAnimExit();
        return true;
    }
    if (name == "PlaySFX") {
        if (const auto* clip = std::get_if<std::string>(&arg))
            PlaySFX(*clip);
        return true;
    }
    return false;
}

}  // namespace qm
