#pragma once
// The start-up join: one state machine in the main scene that waits, in any order, for the
// device check (InitLegal), the maintenance check, the end of the logo video, the client-version
// check, the size and download of new content, and the login, and hands over to the game
// initialisation (InitGame) exactly once.
//
// Every related bus event re-runs one join check (checkFinishLoginAndDownloading), which moves
// the machine on once its conditions hold:
//   WaitingLegal -> RequestingNewContent (legal step done) -> DoneRequestingNewContent (size
//   known) -> Downloading (logo ended, version checked, maintenance Off, size above 0; size 0
//   goes straight on, below 0 stays) -> FinishDownloading ("FINISH_DOWNLOADING_ASSETS", from
//   whatever state, but Maintenance and Finish keep theirs) -> Finish (logged in: onFinishAll).
// Maintenance On opens MAINTENANCE, disables view transitions and stops the machine there.
// Exception is declared and never entered.
//
// Not logged in at FinishDownloading: a first run ("FIRST_LOAD" not 1) starts a guest login; a
// later one opens WELCOME_VIEW (after a stored login failure: history [WELCOME_VIEW] and SIGN_IN
// showing the failure's code). A login failure is stored, never joined by itself.
//
// isInLoginScreen() is true while the instance's object is active; the game initialisation
// deactivates it when start-up ends. Main thread only; every step runs from a bus callback, an
// asset-manager callback or a frame.
#include <optional>
#include <string>
#include <string_view>

#include "core/services/notification_manager.h"
#include "engine/component.h"
#include "net/message_handler.h"

namespace qm {

class InitGame;

class InitLoginAndDownload : public engine::Component {
  public:
    enum class state {
        WaitingLegal = 0,
        RequestingNewContent = 1,
        DoneRequestingNewContent = 2,
        Downloading = 3,
        FinishDownloading = 4,
        Finish = 5,
        Maintenance = 6,
        Exception = 7
    };
    static constexpr std::string_view FIRST_LOAD_ID = "FIRST_LOAD";

    static InitLoginAndDownload* instance() { return instance_.get(); }
    static bool isInLoginScreen();
    // "<color=green> LOADING GAME " + message + "</color>" at the info level, under the owner's
    // type name, or "LOADING" without one.
    static void log(const engine::Component* owner, std::string_view message);
    static std::string_view stateName(state s);

    static inline bool startedGame = false;

    engine::Ref<InitGame> initGame;
    state currentState() const { return state_; }
    const std::optional<ServiceErrorData>& errorLogin() const { return errorLogin_; }

    void onFinishAcceptLegal();
    void checkFinishLoginAndDownloading();
    void onFinishAll();
    void continueAsGuest() { onFinishAll(); }
    void continueAfterSignUP() { onFinishAll(); }
    void hideLoading();
    void showLoadingDialog();

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void requestNewContent();
    void onFinishCheckingHasNewContent();
    void startNewContentDownload();
    void onFinishDownloadingAssets();
    void goToShowWelcome();
    void onFinishPlayingLogo();
    void onFinishCheckingVersion();
    void onFinishCheckMaintenance(bool on);
    void onLoginFailed(const std::any& error);
    // The error popup of a stored failure (used once), whose button tries again.
    void showLoginFailure();
    void onWSReconnectFailed();
    void setState(state s);
    void registerEvents();
    void removeEvents();

    static inline engine::Ref<InitLoginAndDownload> instance_;
    state state_ = state::WaitingLegal;
    std::optional<ServiceErrorData> errorLogin_;
    bool registered_ = false;
    NotificationCallback join_, loginFailed_, wsFailed_, downloaded_, video_, version_;
};

}  // namespace qm
