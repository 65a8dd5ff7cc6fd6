#pragma once
// The controller every full view and popup carries: its show and exit animations, its state,
// the global back button while it has the focus, its key map, and the callbacks its screen's own
// components register (they compose with it, nothing derives from it).
//
// Contract, in the order things happen:
//   creation (awake)  Escape mapped to the back action when enableKeyInput; multi-touch noted
//                     (and switched off when disableMultiTouch)
//   init              by the view manager once the screen is placed: onFocus, then the show
//                     task (Starting; with playAnim the animator plays "AnimIn" after 0.01 s and
//                     its end calls finishAnimStart, else finishAnimStart at once -> Idle, the
//                     finish-show list, MenuManager::finishStartDialog)
//   playAnimExit      by the view manager's first exit phase: unbind, the exit-start list,
//                     particles hidden; during the show the show is finished first and no
//                     "AnimOut" plays; then the finish-exit list and finishExitingDialog
//   destruction       unless the application quits: the focus goes back (focusCurrentDialog)
//                     and the exit callback runs
// Animation ends arrive by name ("finishAnimStart", "finishAnimExit", "PlaySFX" with a clip).
// No exception leaves a callback: each registered callback runs guarded. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/task.h"

namespace qm {

class BackButton;
class ViewData;

using KeyPressCallback = std::function<void(engine::KeyCode)>;

class MenuController : public engine::Component, public engine::anim::MessageReceiver {
  public:
    enum class state { Exiting = 0, Starting = 1, Idle = 2 };
    using Callback = std::function<void()>;

    // Set at application quit: destroyed screens then neither give the focus back nor run
    // their exit callback.
    static inline bool _applicationDestroying = false;

    bool showGlobalBackground = false;
    bool showHeader = false;
    bool showHeaderBackButton = false;
    ViewData* viewData = nullptr;
    bool enableKeyInput = true;
    bool showBlackLayer = false;
    bool ignoreChangeHeaderButtons = false;
    bool onMobileBackSentToBack = false;
    bool disableMultiTouch = false;
    bool hideParticlesOnExit = true;
    bool removeOnTransitions = true;
    bool showLeftButtons = false;
    bool checkShowOnFocusGameDialogs = false;
    std::map<engine::KeyCode, KeyPressCallback> keyCallbacks;
    bool playAnim = false;
    Callback backButtonCallback;
    bool playAnimOut = true;
    bool fullScreenPopup = false;

    // Registration.
    void overrideBackButtonCallback(Callback callback) { backButtonCallback = std::move(callback); }
    void addOnFocusListener(Callback callback) { _onFocus.push_back(std::move(callback)); }
    void addOutFocusListener(Callback callback) { _onOutOfFocus.push_back(std::move(callback)); }
    void addStartTransitionExit(Callback callback) {
        _onStartTransitionExit.push_back(std::move(callback));
    }
    void addFinishAnimInListener(Callback callback) {
        _eventFinishAnimIn.push_back(std::move(callback));
    }
    void addFinishExitingListener(Callback callback) {
        _eventFinishExiting.push_back(std::move(callback));
    }
    // One callback per key: a second registration replaces the first (the creation-time Escape
    // mapping included).
    void addKeyListener(engine::KeyCode key, KeyPressCallback callback) {
        keyCallbacks[key] = std::move(callback);
    }

    void init(bool isModal, bool disableAnimIn);
    void onExit(Callback onExit);
    void onClickBack();
    void onBackButtonKeyPressed(engine::KeyCode key);
    void onFocus();
    void outOfFocus();
    void onDisableScreen();
    void playAnimStart();
    void finishAnimStart();
    void playAnimExit();
    void finishAnimExit();
    void onUpdateCheckKeys();
    void PlaySFX(const std::string& clipName);

    bool isModal() const { return _isModal; }
    state getState() const { return _state; }
    bool isExiting() const { return _isExiting; }
    bool isMobileVersion() const;
    // The header's back button, or null.
    static BackButton* getBackButton();
    void setCheckDialogsOnFocus(bool on) { checkShowOnFocusGameDialogs = on; }
    void setEnableAnimOut(bool on) { playAnimOut = on; }

    void awake() override;
    void onDestroy() override;
    void onApplicationQuit() override;
    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  private:
    static void runAll(const std::vector<Callback>& list, std::string_view what);
    engine::Task showTask(bool disableAnimIn);

    bool _isModal = false;
    Callback _onExit;
    std::vector<Callback> _onFocus;
    std::vector<Callback> _onStartTransitionExit;
    std::vector<Callback> _onOutOfFocus;
    std::vector<Callback> _eventFinishAnimIn;
    std::vector<Callback> _eventFinishExiting;
    bool _isExiting = false;
    bool _startedEnabledMultiTouch = true;
    state _state = state::Idle;
};

}  // namespace qm
