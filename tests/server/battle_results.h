#pragma once
// The local server's side of a battle the account won, as its status push and game-over record
// carry it: kWinGold Gold and kWinGlory Glory into the resources ("winnerReward"), kWinXp
// experience for the champion that played it. A champion's "xp" is what it holds inside its
// level, as the client counts it: level L + 1 needs the "xpRequired" of the ascension row of
// level L + 1, and what is left over stays in the new level. A win that raises the level also
// gives the new level's reward (its resources added too), as a "CHAMPION_LEVEL" entry of
// "otherWinnerRewards". The same rule serves the elixir ("useItem", market_records.h). A campaign
// mission's reward is paid with the win, not in its place.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm::testing {

class MarketRecords;
class ProgressionRecords;

struct ExperienceGain {
    int fromLevel = 1;
    int toLevel = 1;
};

// Adds `amount` to the champion record's "xp" and raises its "level" through `ascensions` (the
// content's "ChampionAscension" rows) while the xp covers the next row's need. No next row, a
// need of 0 or less, or a row marked "finalLevel" stops the climb. A negative amount adds nothing.
ExperienceGain gainChampionExperience(nlohmann::json& userChampion, int amount,
                                      const nlohmann::json& ascensions);

// The row of `level` in `ascensions`; null when none.
const nlohmann::json* ascensionRow(const nlohmann::json& ascensions, int level);

class BattleResults {
  public:
    static constexpr int kWinGold = 25;
    static constexpr int kWinGlory = 10;
    static constexpr int kWinXp = 60;

    BattleResults(MarketRecords& market, ProgressionRecords& progression)
        : market_(market), progression_(progression) {}

    struct Win {
        // The status to push before the reply: "userResources", and "inventory" when the
        // champion is the account's.
        std::string status;
        nlohmann::json winnerReward;
        // Empty, or the level's reward when the champion rose.
        nlohmann::json otherWinnerRewards = nlohmann::json::array();
        ExperienceGain gain;
    };
    // The account won with `championId` (empty or not owned: resources only). A mission's own
    // reward (`missionReward`, a reward record as the client reads it, or null) comes on top of
    // the win's pay: its resources add to the win's, its other lists join "winnerReward". Cards
    // are the caller's to add to the collection.
    Win onWin(std::int64_t account, const std::string& championId,
              const nlohmann::json& missionReward = nullptr);
    // Adds the win's entries to a "gameOverNotification" object.
    static void addTo(nlohmann::json& gameOver, const Win& win);

  private:
    MarketRecords& market_;
    ProgressionRecords& progression_;
};

}  // namespace qm::testing
