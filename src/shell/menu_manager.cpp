/*
 * Switches between full views and popups and keeps the history that going back relies on.
 * goToDialog starts a load, onViewLoaded activates the screen and, for a view, makes it current;
 * leaving runs from startExitingDialog over finishExitingDialog to removeDialog. Views are
 * children of ViewsPanel, and popups stack in ModalViews with the last child on top. The flag
 * _startingDialog links the two paths, as removals wait while a screen is starting. The panels
 * have to be bound before the first goToDialog.
 */
#include "shell/menu_manager.h"

#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "engine/engine.h"
#include "engine/ui/canvas_group.h"
#include "net/guarded.h"
#include "shell/audio_manager.h"
#include "shell/black_layer_popups.h"
#include "shell/define_views.h"
#include "shell/memory_manager.h"
#include "shell/menu_controller.h"
#include "shell/view_hooks.h"
#include "ui/back_button.h"

namespace qm {

namespace {

// Accepts null and objects without a controller, so callers can pass the result of getTopPopup or
// an empty current view straight in.
MenuController* controllerOf(const engine::GameObject* obj) {
    return obj ? obj->getComponent<MenuController>() : nullptr;
}

// The type comes from the row stored on the controller. A newly built screen has no row until the
// end of onViewLoaded and reads as NULL_VIEW before that.
ViewType rowTypeOf(const engine::GameObject* obj) {
    const MenuController* controller = controllerOf(obj);
    return controller && controller->viewData ? controller->viewData->type() : ViewType::NULL_VIEW;
}

// The children still standing (a destroyed child counts until the frame ends, as the engine
// keeps it; the choices below rely on that).
std::vector<engine::GameObject*> childrenOf(const engine::Ref<engine::GameObject>& panel) {
    // The list is a copy, so callers can destroy children or move them to another panel while
    // looping over it.
    return panel ? panel->children() : std::vector<engine::GameObject*>{};
}

// AudioManager.restart when the audio manager exists.
void restartAudio() {
    if (AudioManager* audio = AudioManager::instance())
        audio->restart();
}

}  // namespace

engine::GameObject* MenuManager::screenObject(MenuController* controller) {
    return controller ? &controller->gameObject() : nullptr;
}

void MenuManager::awake() {
    _instance = this;
    _started = true;
    canvasGroup = getComponent<engine::CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = gameObject().addComponent<engine::CanvasGroup>();
}

void MenuManager::onDestroy() {
    // Another manager may have taken over the static in its own awake. Resetting it
    // unconditionally would then drop the live one.
    if (_instance.get() == this)
        _instance.reset();
}

void MenuManager::onApplicationQuit() {
    _quittingApplication = true;
    // Before the screens go: none of them hands the focus back or runs its exit call.
    MenuController::_applicationDestroying = true;
    Logger::info(this, "Application is Quitting");
    removeAllPopupsAndViews();
}

// Asking for the current view again doesn't reload it unless forced; only the completion runs,
// with the current controller. Popup types aren't caught by this check, because _currentDialogType
// is set for views alone.
void MenuManager::goToDialog(ViewType viewType, OnComplete onComplete, bool force) {
    if (_disableTransitions || _quittingApplication)
        return;
    Logger::info(this, "goToDialog {0}", std::string(viewTypeName(viewType)));
    MenuController* focused = getCurrentFocusDialog();
    if (_currentDialogType == viewType && !force) {
        if (onComplete)
            guarded(
                "MenuManager", [&] { onComplete(currentMenuController.get()); },
                "The completion of {0} failed", std::string(viewTypeName(viewType)));
        return;
    }
    ViewData* row = DefineViews::find(viewType);
    if (!row) {
        Logger::error(this, "No view defined for {0} ({1})", std::string(viewTypeName(viewType)),
                      static_cast<int>(viewType));
        return;
    }
    // The row decides the panel, and with it whether the screen stacks as a popup or replaces the
    // current view.
    const bool isModal = row->isModal();
    engine::GameObject* parent = isModal ? ModalViews.get() : ViewsPanel.get();
    if (!parent) {
        Logger::error(this, "goToDialog {0} before the panels are bound",
                      std::string(viewTypeName(viewType)));
        return;
    }
    // Each check that can refuse the request comes before this line, so a refused one leaves the
    // focused screen its focus.
    if (focused)
        focused->outOfFocus();
    // From here until finishStartDialog or a failed load, input is blocked and pending removals
    // wait. Every path out of the load has to clear both.
    _startingDialog = true;
    row->setGlobalParameters();
    setBlockInputLayer(true);
    MemoryManager::onEnterDialog(viewTypeName(viewType));
    // The load may finish after the manager is gone, so the callbacks go through a reference and
    // do nothing if it is empty. The row is captured as a plain pointer and has to outlive the
    // load.
    engine::Ref<MenuManager> self(this);
    row->loadView(
        parent,
        [self, viewType, row, isModal, onComplete = std::move(onComplete)](engine::GameObject* view) {
            if (auto* manager = self.get())
                manager->onViewLoaded(view, viewType, *row, isModal, onComplete);
        },
        [self] {
            // The screen under it stays usable.
            if (auto* manager = self.get()) {
                manager->_startingDialog = false;
                manager->setBlockInputLayer(false);
            }
        });
}

// The order matters: the old views start to leave, the new one is activated and started, then it
// becomes current, and the completion and the notification come last, when the manager's state
// already describes the new screen.
void MenuManager::onViewLoaded(engine::GameObject* view, ViewType viewType, ViewData& row,
                               bool isModal, const OnComplete& onComplete) {
    MenuController* controller = controllerOf(view);
    // The new view is passed as the exception because it already stands in the panel and would
    // otherwise be sent out with the old ones.
    if (!isModal)
        clearViewsPanelOnTransition(view);
    // A cached screen was deactivated when it was put away, so it has to be switched on again
    // here.
    view->setActive(true);
    if (controller)
        controller->init(isModal, false);
    else
        finishStartDialog(view);
    // Popups never touch the current view, its type or the history, which is why closing one needs
    // no step back.
    if (!isModal) {
        setCurrentView(view, viewType);
        _currentDialogType = viewType;
        addHistoryView(viewType);
    }
    row.setView(view);
    if (controller)
        controller->viewData = &row;
    checkShowBlackBackgroundNewDialog(view, isModal);
    if (onComplete)
        guarded(
            "MenuManager", [&] { onComplete(controller); }, "The completion of {0} failed",
            std::string(viewTypeName(viewType)));
    NotificationManager::post(MENU_TRANSITION);
}

void MenuManager::setCurrentView(engine::GameObject* view, ViewType type) {
    currentView = view;
    MenuController* controller = controllerOf(view);
    currentMenuController = controller;
    // The background is handled before the header check, so it also works in a scene without a
    // header.
    if (globalBackground)
        globalBackground->setActive(controller && controller->showGlobalBackground);
    auto& hooks = ShellViewHooks::current();
    if (!hooks.headerExists())
        return;
    hooks.headerOnNewView(type);
    if (controller) {
        hooks.headerOnNewController(*controller);
    } else {
        // Without a controller nothing could answer the header or the back button, so both are
        // hidden.
        hooks.headerSetVisible(false);
        BackButton::show(false);
    }
}

// Keeps each type in the history at most once. A type already listed isn't moved to the end: with
// MAIN, COLLECTION, opening MAIN leaves the list as it is.
void MenuManager::addHistoryView(ViewType type) {
    if (viewHistory.empty()) {
        viewHistory.push_back(type);
        return;
    }
    if (viewHistory.back() == type)
        return;
    for (ViewType v : viewHistory)
        if (v == type)
            return;
    viewHistory.push_back(type);
}

void MenuManager::popViewSHistoryForBack() {
    if (!viewHistory.empty())
        viewHistory.pop_back();
}

void MenuManager::removeViewFromHistory(ViewType type) {
    for (auto it = viewHistory.begin(); it != viewHistory.end(); ++it)
        if (*it == type) {
            // Types are unique in the list, so the first match is the only one. Returning right
            // away also matters because erase invalidates the iterator.
            viewHistory.erase(it);
            return;
        }
}

void MenuManager::removeFromHistory(ViewType type) {
    if (auto* manager = Instance(); manager && !manager->viewHistory.empty())
        manager->removeViewFromHistory(type);
}

void MenuManager::finishStartDialog(engine::GameObject* obj) {
    _startingDialog = false;
    setBlockInputLayer(false);
    const MenuController* controller = controllerOf(obj);
    // A full-screen popup hides the view under it. The last condition keeps a view that carries
    // the flag itself from switching itself off.
    if (controller && controller->fullScreenPopup && currentView && currentView.get() != obj)
        currentView->setActive(false);
}

// Starts the exit and can be called repeatedly: a dialog already in the Exiting state isn't
// animated again. Without a controller there is no exit animation and the removal is requested at
// once.
void MenuManager::startExitingDialog(engine::GameObject* obj) {
    // The view comes back before anything else, so it is already visible behind the leaving popup.
    // This happens even for a null object.
    if (currentView)
        currentView->setActive(true);
    if (!obj)
        return;
    MenuController* controller = controllerOf(obj);
    if (controller && controller->getState() == MenuController::state::Exiting)
        return;
    // The leaving popup is still a child of the panel. When it is the top one, the popup under it
    // is the second to last, and its flag decides about the black layer.
    checkShowBlackBackground(getPrevTopPopup());
    if (controller)
        controller->playAnimExit();
    else
        finishExitingDialog(obj);
}

void MenuManager::startExitingDialog(ViewType type) {
    if (ViewData* row = DefineViews::find(type); row && row->getView())
        startExitingDialog(row->getView());
}

void MenuManager::startExitingTopPopup() {
    if (engine::GameObject* top = getTopPopup())
        startExitingDialog(top);
}

// Removal waits for the end of the frame and for any screen still starting, so the old screen
// isn't taken away before the new one is ready.
void MenuManager::finishExitingDialog(engine::GameObject* obj) {
    if (currentView)
        currentView->setActive(true);
    // The task needs an active manager to run on, so an inactive one removes the dialog directly.
    if (!gameObject().activeInHierarchy()) {
        removeDialog(obj);
        return;
    }
    // The dialog may be destroyed while the task waits. The reference then gives null, and
    // removeDialog returns at once.
    engine::Ref<engine::GameObject> target(obj);
    startTask([this, target]() -> engine::Task {
        co_await engine::endOfFrame();
        while (_startingDialog)
            co_await engine::endOfFrame();
        removeDialog(target.get());
    });
}

// Removes the dialog and picks the popup that now decides about the black layer. With A under B,
// destroying B leaves both as children until the frame ends, so the second to last gives A. If B
// is cached instead, it leaves the panel at once and A is found as the top. Popups that are
// exiting themselves are passed over.
void MenuManager::removeDialog(engine::GameObject* obj) {
    if (!obj)
        return;
    destroyDialog(obj);
    engine::GameObject* chosen = getPrevTopPopup();
    if (const MenuController* c = controllerOf(chosen); c && c->getState() == MenuController::state::Exiting)
        chosen = nullptr;
    engine::GameObject* top = getTopPopup();
    if (top && top != obj) {
        const MenuController* c = controllerOf(top);
        if (!c || c->getState() != MenuController::state::Exiting)
            chosen = top;
    }
    checkShowBlackBackground(chosen);
}

// A screen whose row is marked as cached isn't destroyed but switched off and moved to ViewsCache,
// where its state is kept for the next opening.
void MenuManager::destroyDialog(engine::GameObject* obj) {
    if (!obj)
        return;
    MenuController* controller = controllerOf(obj);
    ViewData* row = controller ? controller->viewData : nullptr;
    if (row && row->cache()) {
        obj->setActive(false);
        if (ViewsCache)
            obj->setParent(ViewsCache.get(), false);
        return;
    }
    // The name stays empty without a row, so the test for a non-empty name below also guarantees
    // that row isn't null.
    std::string name;
    if (row)
        name = std::string(viewTypeName(row->type()));
    engine::Object::destroy(obj);
    if (!name.empty() && !row->isModal())
        MemoryManager::onExitDialog(name);
}

// Skips the exit animations, unlike clearModalPanel, which sends each popup through
// startExitingDialog.
void MenuManager::destroyAllPopups() {
    for (engine::GameObject* popup : childrenOf(ModalViews))
        destroyDialog(popup);
}

void MenuManager::removeAllPopupsAndViews() {
    if (!ViewsPanel)
        return;
    for (engine::GameObject* view : childrenOf(ViewsPanel))
        destroyDialog(view);
    destroyAllPopups();
    // A cached view still exists after destroyDialog, so the reference wouldn't empty by itself
    // and has to be reset.
    currentView.reset();
}

// Sends out the views that don't ask to stay; a view without a controller can't ask and always
// goes.
void MenuManager::clearViewsPanelOnTransition(engine::GameObject* exclude) {
    for (engine::GameObject* view : childrenOf(ViewsPanel)) {
        // A child destroyed earlier in this frame is still listed and must not start an exit.
        if (view == exclude || view->isDestroyed())
            continue;
        const MenuController* controller = controllerOf(view);
        if (!controller || controller->removeOnTransitions)
            startExitingDialog(view);
    }
}

// With forceAll, popups that would outlast a transition go too.
void MenuManager::clearModalPanel(bool forceAll) {
    for (engine::GameObject* popup : childrenOf(ModalViews)) {
        if (popup->isDestroyed())
            continue;
        const MenuController* controller = controllerOf(popup);
        if (forceAll || !controller || controller->removeOnTransitions)
            startExitingDialog(popup);
    }
}

// The last entry is the current view and is dropped. With MAIN, COLLECTION, PACKS the target is
// COLLECTION and only MAIN stays listed. When the caller opens the next screen itself, dropping
// the entry is all that happens to the history.
void MenuManager::backView(bool transitioningToOtherScreen, OnComplete onComplete) {
    clearModalPanel(false);
    if (viewHistory.empty()) {
        goToMainAndRemoveAll(transitioningToOtherScreen);
        return;
    }
    viewHistory.pop_back();
    if (transitioningToOtherScreen)
        return;
    ViewType target = ViewType::MAIN;
    if (!viewHistory.empty()) {
        target = viewHistory.back();
        // The target is taken out as well, because goToDialog adds it again when the view has
        // loaded.
        viewHistory.pop_back();
    }
    goToDialog(target, std::move(onComplete), false);
}

void MenuManager::goToMainAndRemoveAll(bool transitioningToOtherScreen, OnComplete) {
    clearViewsHistory();
    clearViewsPanelOnTransition(nullptr);
    clearModalPanel(false);
    if (!transitioningToOtherScreen) {
        // Forced, because MAIN may already be the current type. The views were just told to leave,
        // and an unforced call would return without loading one in their place.
        goToDialog(ViewType::MAIN, {}, true);
        return;
    }
    // The caller goes elsewhere, so MAIN is only recorded as if it had been visited. Going back
    // from the next screen then leads there.
    _currentDialogType = ViewType::MAIN;
    viewHistory.push_back(ViewType::MAIN);
}

engine::GameObject* MenuManager::getTopPopup() const {
    if (!ModalViews || ModalViews->childCount() == 0)
        return nullptr;
    return ModalViews->child(ModalViews->childCount() - 1);
}

engine::GameObject* MenuManager::getPrevTopPopup() const {
    if (!ModalViews || ModalViews->childCount() < 2)
        return nullptr;
    return ModalViews->child(ModalViews->childCount() - 2);
}

ViewType MenuManager::getTopPopupType() const {
    return rowTypeOf(getTopPopup());
}

// Searches from the bottom of the stack, so with two popups of one type the lower one is returned.
engine::GameObject* MenuManager::getPopup(ViewType type) const {
    for (engine::GameObject* popup : childrenOf(ModalViews))
        if (rowTypeOf(popup) == type)
            return popup;
    return nullptr;
}

ViewType MenuManager::getCurrentViewType() const {
    return rowTypeOf(currentView.get());
}

MenuController* MenuManager::getCurrentFocusDialog() const {
    if (engine::GameObject* top = getTopPopup())
        return controllerOf(top);
    return controllerOf(currentView.get());
}

engine::GameObject* MenuManager::getCurrentDialogFocus() const {
    if (engine::GameObject* top = getTopPopup())
        return top;
    return currentView.get();
}

// Called on each update, so the top popup's controller is remembered and looked up again only when
// another popup is on top. A popup without a controller gives null and doesn't fall back to the
// view under it.
MenuController* MenuManager::getActiveMenuController() {
    if (hasPopups()) {
        engine::GameObject* top = getTopPopup();
        if (currentModalView.get() != top) {
            currentModalView = top;
            currentModalMenuController = controllerOf(top);
        }
        return currentModalMenuController.get();
    }
    currentModalView.reset();
    currentModalMenuController.reset();
    return currentMenuController.get();
}

bool MenuManager::hasPopups() const {
    return ModalViews && ModalViews->childCount() > 0;
}

bool MenuManager::isBlockedInput() const {
    return blockInputLayer && blockInputLayer->activeSelf();
}

// Goes by child order: the last active child wins, whichever view is the current one.
engine::GameObject* MenuManager::GetLastVisibleView() const {
    engine::GameObject* last = nullptr;
    for (engine::GameObject* view : childrenOf(ViewsPanel))
        if (view->activeSelf())
            last = view;
    return last;
}

void MenuManager::setBlockInputLayer(bool on) {
    if (blockInputLayer)
        blockInputLayer->setActive(on);
}

void MenuManager::showBlackLayer(bool show, bool anim) {
    if (blackLayerPopups)
        blackLayerPopups->show(show, anim);
}

// Null or an object without a controller turns the layer off, so passing an empty result means no
// popup is left that needs it.
void MenuManager::checkShowBlackBackground(engine::GameObject* top) {
    if (const MenuController* controller = controllerOf(top))
        showBlackLayer(controller->showBlackLayer, true);
    else
        showBlackLayer(false, true);
}

void MenuManager::checkShowBlackBackgroundNewDialog(engine::GameObject* top, bool isModal) {
    if (!blackLayerPopups)
        return;
    // A popup opening over another leaves a layer that is already showing as it is. The new
    // popup's own showBlackLayer flag isn't consulted in that case.
    if (isModal && blackLayerPopups->isShowing() && getPrevTopPopup())
        return;
    checkShowBlackBackground(top);
}

void MenuManager::showGlobalBackground(bool show) {
    if (globalBackground)
        globalBackground->setActive(show);
}

void MenuManager::showHeader(bool show) {
    if (ShellViewHooks::current().headerExists())
        ShellViewHooks::current().headerShowLeftButtons(show);
}

void MenuManager::focusDialog(engine::GameObject* dialog) {
    if (MenuController* controller = controllerOf(dialog))
        controller->onFocus();
}

void MenuManager::focusCurrentDialog() {
    if (!gameObject().activeInHierarchy() || isDestroyed())
        return;
    // The dialog is chosen at the end of the frame, not at the call, so popups opened or removed
    // in between are taken into account.
    startTask([this]() -> engine::Task {
        co_await engine::endOfFrame();
        focusDialog(getCurrentDialogFocus());
    });
}

// Clears all screens, puts up the LOADING popup, and loads the scene only after RESTART_DELAY.
// Without a manager there is nowhere to show the popup, so the scene loads immediately.
void MenuManager::LoadMainScene() {
    MenuManager* manager = Instance();
    if (!manager) {
        Logger::warn("MenuManager", "LoadMainScene without a view manager: LoadMain at once");
        restartAudio();
        engine::SceneManager::loadScene("LoadMain");
        return;
    }
    manager->clearCacheDialogs();
    manager->showHeader(false);
    manager->removeAllPopupsAndViews();
    ShellViewHooks::current().setMainMenuModeNormal();
    manager->showGlobalBackground(true);
    manager->goToDialog(ViewType::LOADING);
    if (ShellViewHooks::current().headerExists())
        ShellViewHooks::current().headerShowAll(false);
    if (!manager->gameObject().activeInHierarchy())
        return;
    manager->startTask([manager]() -> engine::Task {
        co_await engine::seconds(RESTART_DELAY);
        restartAudio();
        engine::SceneManager::loadScene("LoadMain");
        // Forgetting the type lets the next goToDialog load any view, even the one that was
        // current before the restart.
        manager->_currentDialogType = ViewType::NULL_VIEW;
    });
}

void MenuManager::LoadSceneByName(const std::string& name) {
    removeAllPopupsAndViews();
    engine::SceneManager::loadScene(name);
    restartAudio();
}

// Cuts the row's link to an object that is about to be destroyed, so the row doesn't keep pointing
// at it.
void MenuManager::clearViewData(engine::GameObject* obj) {
    if (MenuController* controller = controllerOf(obj); controller && controller->viewData)
        controller->viewData->setView(nullptr);
}

void MenuManager::destroyChildren(engine::GameObject* panel, bool forgetRows) {
    if (!panel)
        return;
    for (engine::GameObject* child : panel->children()) {
        if (forgetRows)
            clearViewData(child);
        // Destruction is deferred to the end of the frame, so the list of children doesn't shrink
        // during the loop.
        engine::Object::destroy(child);
    }
}

void MenuManager::clearCacheDialogs() {
    destroyChildren(ViewsPanel.get(), false);
    destroyChildren(ViewsCache.get(), true);
    clearViewData(currentView.get());
}

void MenuManager::reloadView() {
    // The type is read through the current view's controller, so it has to be taken before that
    // view is destroyed.
    const ViewType type = getCurrentViewType();
    clearCacheDialogs();
    destroyChildren(ViewsPanel.get(), false);
    // The type still counts as the current one, so without the force nothing would be loaded.
    goToDialog(type, {}, true);
}

// Only asks the row for its template and ignores the result. No screen is created and the history
// stays untouched.
void MenuManager::preloadDialog(ViewType type) {
    if (ViewData* row = DefineViews::find(type))
        row->getTemplateView([](ViewData::TemplatePtr) {});
    else
        Logger::error(this, "No view defined for {0} ({1})", std::string(viewTypeName(type)),
                      static_cast<int>(type));
}

// An active loading icon anywhere in the stack holds back the keys, even when another popup lies
// on top of it.
bool MenuManager::shouldTrackKeyPresses() const {
    for (engine::GameObject* popup : childrenOf(ModalViews))
        if (rowTypeOf(popup) == ViewType::LOADING_ICON && popup->activeSelf())
            return false;
    return true;
}

// At most one controller checks the keys in a frame: that of the top popup, or of the current view
// when there are no popups.
void MenuManager::update() {
    if (!shouldTrackKeyPresses())
        return;
    if (MenuController* controller = getActiveMenuController())
        controller->onUpdateCheckKeys();
}

engine::GameObject* MenuHelper::instantiate(const engine::GameObject& obj) {
    return engine::Engine::current().instantiate(obj);
}

void MenuHelper::RemoveAllChildren(engine::GameObject* parent) {
    if (!parent)
        return;
    for (engine::GameObject* child : parent->children())
        engine::Object::destroy(child);
}

}  // namespace qm
