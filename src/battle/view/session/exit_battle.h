#pragma once
// Leaving a finished battle: the full loading view opens, the audio restarts, the battle's memory
// is released, the menus' memory loaded, the next view opened, and the loading view removed
// once that view is in place.
//
//   startExitBattle   onBattleCallBack once, result cleared, LOADING opened (only an actual
//                     opening leads on: a second exit during the first starts nothing)
//   finishExitBattle  audio restarted, loops stopped, 0.5 s, battle memory released, 0.25 s,
//                     the mission's brief image, menus' memory (it always calls back)
//   goToDialog        0.25 s, the 4 s watchdog, back in the history (dialog NULL_VIEW) or
//                     `dialog` opened; dialog back to NULL_VIEW
//   end               once per exit, by the view change or the watchdog: the tutorial hears of
//                     a victory, SELECT_DECK after a champion switch, 1.5 s, LOADING removed,
//                     "FINISH_EXIT_BATTLE" posted
// Static state; the tasks run on BattleSession::taskHost(). Main thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>

#include "engine/task.h"
#include "shell/view_type.h"

namespace qm {

class GameOverNotification;
class MenuController;

class ExitBattle {
  public:
    static constexpr const char* FINISH_EXIT_BATTLE = "FINISH_EXIT_BATTLE";
    static constexpr double FIRST_WAIT = 0.5;
    static constexpr double MEMORY_WAIT = 0.25;
    static constexpr double DIALOG_WAIT = 0.25;
    static constexpr double WATCHDOG = 4.0;
    static constexpr double LOADING_HOLD = 1.5;

    static inline ViewType dialog = ViewType::NULL_VIEW;
    static inline bool onVictory = false;
    static inline bool finishTransition = false;
    static inline std::function<void()> onBattleCallBack;

    static bool switchChampion() { return switchChampion_; }
    static void setSwitchChampion(bool on) { switchChampion_ = on; }
    static const std::shared_ptr<GameOverNotification>& gameOverNotification() {
        return gameOverNotification_;
    }
    static void setGameOverNotification(std::shared_ptr<GameOverNotification> notification) {
        gameOverNotification_ = std::move(notification);
    }

    // Calls out to areas above the battle screen; each default does nothing.
    struct Hooks {
        // CampaignManager.preloadMissionBriefImage of the battle's mission.
        Hook<void()> preloadMissionBriefImage;
        // TutorialEventsHandler.onVictoryPopupDismissed.
        Hook<void()> onVictoryPopupDismissed;

        // Lists every member, for the report of hooks left at their defaults.
        void members(HookVisitor& v);
    };
    static Hooks& hooks();

    static void startExitBattle();
    static void onFinishLoadingAssets();
    static void onFinishDialogTransition(MenuController*);
    static void removeResumableTasks();
    // Whether an exit is under way (from its loading view's opening to its removal).
    static bool exiting() { return exiting_; }

    // Back to the start of a process (tests).
    static void reset();

  private:
    static engine::Task finishExitBattle();
    static engine::Task goToDialog();
    static engine::Task forceRemoveLoadingDialog();
    static engine::Task onFinishDialogTransitionDelayed();

    static inline bool switchChampion_ = false;
    static inline bool exiting_ = false;
    static inline std::shared_ptr<GameOverNotification> gameOverNotification_;
    static inline engine::TaskHandle forceRemoveLoading_;
};

}  // namespace qm
