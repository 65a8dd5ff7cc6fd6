#pragma once
// The popups that greet the player when a view asking for them gets the focus: at most one at a
// time, the pending login reward first, else the glory path's season popup once between two
// battles left ("FINISH_EXIT_BATTLE"). The view's check flag (its controller's
// checkShowOnFocusGameDialogs) stays set while something may still show, so the check runs
// again at its next focus; it is cleared once nothing is left.
//
// The focus check is delayed on the session object: 0 s (the next frame's task step) the first
// time in the process, 0.2 s afterwards; a new focus restarts the wait. Static state, main
// thread only.
#include "engine/task.h"

namespace qm {

class IntroPopups {
  public:
    static constexpr double kFocusDelay = 0.2;

    static bool checkShowNextPopup(bool onFocus);
    static void setCurrentDialogCheckOnFocus(bool check);
    static void onFocusDialog();
    static void setEnableOnFocus(bool enable) { enableOnFocus_ = enable; }
    static void onCompleteBattle() { showedUnlockedSeason_ = false; }
    static bool showedUnlockedSeason() { return showedUnlockedSeason_; }
    // QUEST_LOGIN once per process: the quest feature unlocked, the "quest" hint viewed, and the
    // user's first login of the day. No flow calls it.
    static bool checkShowQuestPopup();
    // Back to the start of a process (tests, a new run).
    static void reset();

  private:
    static void init();
    static engine::Task checkIntroPopups();

    static inline bool init_ = false;
    static inline bool firstFocus_ = true;
    static inline bool enableOnFocus_ = true;
    static inline engine::TaskHandle onFocusRoutine_;
    static inline bool showedUnlockedSeason_ = false;
    static inline bool showedQuest_ = false;
};

}  // namespace qm
