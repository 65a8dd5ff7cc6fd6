#pragma once
// Versus play: the leaderboard name, the start of a versus battle (a seek-game battle record on
// "versus" stored in the session, then the deck choice), the rank animation a versus battle
// leaves pending for the lobby, and the arena rank look-ups. Static; main thread only.
//
// The pending animation is written by the battle's result popups and consumed once by the
// lobby: a rank-up (championIdAnimRankUP) or a change of points (championIdAnimRankPoints), each
// with the points before the battle (pointsAnim) and the streak bonus (bonusStreak).
#include <memory>
#include <string>

namespace qm {

class ArenaRank;
class UserChampion;
class UserGloryPath;
class VersusSeason;

class VersusManager {
  public:
    static constexpr const char* LEADERBOARD_ID = "versus";

    static inline std::string championIdAnimRankUP;
    static inline std::string championIdAnimRankPoints;
    static inline int pointsAnim = 0;
    static inline int bonusStreak = 0;

    static void playVersus(std::shared_ptr<UserChampion> champion);
    static void playVersus();

    // The row of that order, else the last; the rows beside one (none past either end; the
    // first row after a rank not in the list, none before it).
    static std::shared_ptr<ArenaRank> getRank(int rank);
    static std::shared_ptr<ArenaRank> getPreviousRank(const ArenaRank* rank);
    static std::shared_ptr<ArenaRank> getNextRank(const ArenaRank* rank);
    static std::shared_ptr<UserGloryPath> getUserGloryPath();
    static std::shared_ptr<VersusSeason> getSeason();

    static bool hasPendingRankUp() { return !championIdAnimRankUP.empty(); }
    static bool hasPendingRankPoints() { return !championIdAnimRankPoints.empty(); }
    // Clears the pending animation (a new application run; tests).
    static void unload();
};

}  // namespace qm
