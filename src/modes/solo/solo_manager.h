#pragma once
// The solo arena as every solo screen sees it: the run the server keeps in the session
// (UserSoloProgression), the free ticket (one per "SOLO_FREE_ENTRY_HOURS" hours counted from the
// run's start), starting a run, the run's champion, the routing to the right solo screen, wins,
// losses, the boss lock and the match just played. Static; main thread only.
//
// The next ticket's date is worked out once per run of the application (init, once a run record
// exists) and again on every "StartSolo" reply (the session hook calculateSoloFinishDate).
// Failure: a position outside the run's opponents, a run without opponents, a missing or
// unreadable "SOLO_FREE_ENTRY_HOURS" and a content without a "SoloArena" row each give an error
// line and the neutral answer (none, -1, 0 hours).
#include <functional>
#include <memory>
#include <optional>

#include "core/content/mode_records.h"
#include "core/content/monetization.h"
#include "core/services/format.h"
#include "core/services/time_span.h"

namespace qm {

class UserChampion;

class SoloManager {
  public:
    static std::shared_ptr<UserSoloProgression> getSoloProgression();
    static std::optional<Monetization> getMonetizationBuySolo();

    static bool hasFreeTicket();
    static TimeSpan getTimeSpanForNewTicket();
    static void calculateFinishDate();
    static DateTime calculateTimeStarted();
    static std::int64_t userTimeOffset();
    static double soloFreeEntryHours();
    static void init();
    static DateTime dateNewTicket() { return _dateNewTicket; }

    static void startSession(std::function<void()> onFinish);
    static void goToSoloView(bool forceStart);

    static std::shared_ptr<UserChampion> getUserSelectedChampion();
    static void selectUserChampion(const std::shared_ptr<UserChampion>& champion);
    static void clickSelectedChampion(const std::shared_ptr<UserChampion>& champion);

    static bool hasStartedSession();
    static int getCountWins();
    static int getCountLoses();
    static bool isUnlockedBoss();

    static std::shared_ptr<SoloOpponent> getOpponent(int pos);
    static std::shared_ptr<SoloMatch> getSoloMatch();
    static int getJustPlayedOpponentPos();
    static int getJustWinToOpponentPos();
    static int getJustLostToOpponentPos();

    static void setJustPlayedMatch() { _justPlayedMatch = true; }
    static void resetJustPlayedMatch() { _justPlayedMatch = false; }
    static bool hasJustPlayedMatch() { return _justPlayedMatch; }

    // Back to the state of a new application run (tests).
    static void unload();

  private:
    static int justPlayedPosIn(SoloOpponent::state wanted);

    static inline bool _init = false;
    static inline DateTime _dateNewTicket{};
    static inline bool _justPlayedMatch = false;
};

}  // namespace qm
