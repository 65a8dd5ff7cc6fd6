#pragma once
// The game initialisation after login and download (InitLoginAndDownload::onFinishAll), as
// resumable tasks hosted by this component, in one chain:
//   loadAssets: end of frame; waitMaxTime(remote configuration fetched, 3, 0.1); feature flags;
//     the "CardFactory" template when no card factory exists; the menu preload (not waited
//     for); finishPreloadAssets.
//   initManagers: while the menus preload, and until the content archive is parsed, one frame
//     at a time; the managers in their fixed order; then startGame.
//   startGame: the user-data check ("ERR_USER_DATA" popup, start-up goes on), crash-report
//     metadata, wait while a film shows, the first view (InitViewLoader) and 0.1 s, the intro
//     check (1.2 s after it started), "loadTime", wait while the intro waits to start, 1 s, the
//     loading popup removed, finishInit set and the start-up object deactivated.
// Each step logs through InitLoginAndDownload::log. Main thread only.
//
// InitViewLoader opens the first view: nothing at the pack tutorial's checkpoints (BuyPack 3,
// OpenPack 4), where startView and startPopup keep their values; otherwise startView, then
// startPopup over it when set, and both back to MAIN and NULL.
#include <functional>

#include "engine/component.h"
#include "engine/task.h"
#include "shell/view_type.h"

namespace qm {

class InitGame : public engine::Component {
  public:
    static constexpr double REMOTE_CONFIG_MAX_SECONDS = 3.0;
    static constexpr double REMOTE_CONFIG_RETRY_SECONDS = 0.1;
    static constexpr double AFTER_START_VIEW_SECONDS = 0.1;
    static constexpr double AFTER_INTRO_START_SECONDS = 1.2;
    static constexpr double REMOVE_LOADING_SECONDS = 1.0;

    static inline bool finishInit = false;

    static bool hasAllUserDataRequired();

    void onFinishLoginAndDownloading();
    // Ends once `waitFunction` holds, tested at once and after each wait of `retryTime` seconds,
    // or once the sum of the waits (in float, as the figures were tuned) is above `maxTime`.
    engine::Task waitMaxTime(std::function<bool()> waitFunction, float maxTime, float retryTime);
    void loadAssetsFactories();
    void finishPreloadAssets();
    void setCrashReportMetadata();
    bool playIntroVideo() const { return playIntroVideo_; }

    void awake() override;

  private:
    engine::Task loadAssets();
    engine::Task initManagers();
    engine::Task startGame();
    void runManagers();

    bool playIntroVideo_ = false;
};

class InitViewLoader {
  public:
    static constexpr int CHECKPOINT_BUY_PACK = 3;
    static constexpr int CHECKPOINT_OPEN_PACK = 4;

    static inline ViewType startView = ViewType::MAIN;
    static inline ViewType startPopup = ViewType::NULL_VIEW;

    static void createStartupView();
    static void onCompleteSetDialog(double time);
    static void onCompleteTutorialDialog();
    static engine::Task removeLoadingPopup(double time);
};

}  // namespace qm
