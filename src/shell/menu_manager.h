#pragma once
// The one screen-navigation service of the menus: opens every full view and popup by ViewType
// through the view table, keeps the current view, the history of full views for back, the
// input-blocking layer while a screen starts, the dimming layer behind popups and the cache
// panel of retained views; closes screens in two phases, hands the focus back, polls the focused
// screen's keys every frame and restarts the client by reloading the main scene.
//
// Contract:
//   - Nothing opens before MenuConfig has bound the panels, after disableTransitions, or once
//     the application quits.
//   - goToDialog logs "goToDialog {0}"; a type without row logs an error naming it and changes
//     nothing; a template that cannot load logs "Cant instance dialog " + name and clears the
//     starting flag and the input block, so the screen under it stays usable.
//   - An open completes in this order: the new full view makes the others leave, init (focus,
//     show), current view and history, the row's live instance, the dimming layer, onComplete,
//     then "MENU_TRANSITION" on the event bus.
//   - Exits: startExitingDialog (first phase, the controller's exit animation), then
//     finishExitingDialog waits for the ends of frames while a screen is starting and removes
//     the screen; a cached row's screen moves to the cache panel instead of being destroyed.
//   - Every frame, unless an active LOADING_ICON popup exists, the active controller checks its
//     keys (the top popup's, else the current view's).
// Main thread only; callbacks of screens run guarded.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "shell/view_type.h"

namespace qm {

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine
class BlackLayerPopups;
class MenuController;
class ViewData;

class MenuManager : public engine::Component {
  public:
    using OnComplete = std::function<void(MenuController*)>;
    static constexpr const char* MENU_TRANSITION = "MENU_TRANSITION";
    static constexpr double RESTART_DELAY = 2.0;

    static MenuManager* Instance() { return _instance.get(); }
    static bool hasStarted() { return _started; }

    // Scene references (bound by MenuConfig).
    engine::Ref<engine::GameObject> ViewsPanel;
    engine::Ref<engine::GameObject> ModalViews;
    engine::Ref<engine::GameObject> ViewsCache;
    engine::Ref<engine::GameObject> TopmostHudView;
    engine::Ref<engine::GameObject> modalPanelCanvas;
    engine::Ref<engine::GameObject> globalBackground;
    engine::Ref<BlackLayerPopups> blackLayerPopups;
    engine::Ref<engine::GameObject> blockInputLayer;
    engine::Ref<engine::GameObject> tooltipContainer;
    std::vector<ViewType> viewHistory;

    void goToDialog(ViewType viewType, OnComplete onComplete = {}, bool force = false);
    // Hands `onComplete` the component of type T on the new screen's object.
    template <class T>
    void goToDialog(ViewType viewType, std::function<void(T*)> onComplete, bool force = false);

    void backView() { backView(false, {}); }
    void backView(bool transitioningToOtherScreen, OnComplete onComplete);
    void goToMainAndRemoveAll(bool transitioningToOtherScreen, OnComplete onComplete = {});

    void startExitingDialog(engine::GameObject* obj);
    void startExitingDialog(ViewType type);
    void startExitingTopPopup();
    void removeDialog(engine::GameObject* obj);
    void forceRemoveDialog(engine::GameObject* obj) { removeDialog(obj); }
    void finishStartDialog(engine::GameObject* obj);
    void finishExitingDialog(engine::GameObject* obj);
    void destroyDialog(engine::GameObject* obj);

    void removeAllPopups(bool forceAll) { clearModalPanel(forceAll); }
    void destroyAllPopups();
    void removeAllPopupsAndViews();
    void clearViewsPanelOnTransition(engine::GameObject* exclude);
    void clearModalPanel(bool forceAll);

    engine::GameObject* getTopPopup() const;
    engine::GameObject* getPrevTopPopup() const;
    ViewType getTopPopupType() const;
    engine::GameObject* getPopup(ViewType type) const;
    engine::GameObject* getCurrentView() const { return currentView.get(); }
    ViewType getCurrentViewType() const;
    MenuController* getCurrentFocusDialog() const;
    engine::GameObject* getCurrentDialogFocus() const;
    MenuController* getActiveMenuController();
    bool hasPopups() const;
    bool isBlockedInput() const;
    engine::GameObject* GetLastVisibleView() const;
    ViewType currentDialogType() const { return _currentDialogType; }
    bool isStartingDialog() const { return _startingDialog; }
    bool transitionsDisabled() const { return _disableTransitions; }

    void addFirstHistory(ViewType type) { viewHistory = {type}; }
    void addHistoryView(ViewType type);
    void clearViewsHistory() { viewHistory.clear(); }
    void popViewSHistoryForBack();
    void removeViewFromHistory(ViewType type);
    static void removeFromHistory(ViewType type);

    void setBlockInputLayer(bool on);
    void showBlackLayer(bool show, bool anim);
    void checkShowBlackBackground(engine::GameObject* top);
    void checkShowBlackBackgroundNewDialog(engine::GameObject* top, bool isModal);
    void showGlobalBackground(bool show);
    void showHeader(bool show);

    void focusDialog(engine::GameObject* dialog);
    void focusCurrentDialog();

    static void LoadMainScene();
    void LoadSceneByName(const std::string& name);
    void clearCacheDialogs();
    void clearViewData(engine::GameObject* obj);
    void reloadView();
    void preloadDialog(ViewType type);
    void disableTransitions() { _disableTransitions = true; }

    bool shouldTrackKeyPresses() const;
    static engine::GameObject* screenObject(MenuController* controller);

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;

  private:
    void onViewLoaded(engine::GameObject* view, ViewType viewType, ViewData& row, bool isModal,
                      const OnComplete& onComplete);
    void setCurrentView(engine::GameObject* view, ViewType type);
    void destroyChildren(engine::GameObject* panel, bool forgetRows);

    static inline engine::Ref<MenuManager> _instance;
    static inline bool _started = false;

    engine::Ref<engine::GameObject> currentView;
    engine::Ref<MenuController> currentMenuController;
    engine::Ref<engine::GameObject> currentModalView;
    engine::Ref<MenuController> currentModalMenuController;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    ViewType _currentDialogType = ViewType::NULL_VIEW;
    bool _startingDialog = false;
    bool _quittingApplication = false;
    bool _disableTransitions = false;
};

template <class T>
void MenuManager::goToDialog(ViewType viewType, std::function<void(T*)> onComplete, bool force) {
    goToDialog(
        viewType,
        [onComplete = std::move(onComplete)](MenuController* controller) {
            if (onComplete)
                onComplete(controller ? screenObject(controller)->template getComponent<T>()
                                      : nullptr);
        },
        force);
}

// Small helpers the screens use on objects of the menus.
class MenuHelper {
  public:
    static void toDestroy(engine::Object* obj) { engine::Object::destroy(obj); }
    static engine::GameObject* instantiate(const engine::GameObject& obj);
    // Nothing for an absent parent.
    static void RemoveAllChildren(engine::GameObject* parent);
};

// A marker component templates may carry.
class MenuBaseView : public engine::Component {};

}  // namespace qm
