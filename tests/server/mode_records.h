#pragma once
// The local server's solo runs and matchmaking, per account, and its test pushes:
//   "StartSolo"           a new run of seven "NOT_PLAYED" opponents made from the sample
//                         champions (the last one the boss), started now, no champion yet
//   "SelectSoloChampion"  the run's champion ("idChampion"); without a run it fails ("NoRun", 1)
//   "seekGame"            the default reply, then the push "postSeekResult" {"secondsWait": W};
//                         with a match delay M, a bot game M seconds later (takeDueMatches),
//                         played with the search's deck ("seekData"."deckId")
//   "cancelSeek"          "resultCode" 0 while the account seeks (the search ends), else 1
//   "testPush"            a control frame: its "frame" (an object, or a text sent as it is) is
//                         pushed to every connection by the main thread (takePushes); no reply
// The two solo requests push the changed run as a "status" first, then reply. A solo battle
// ("PlayGameSolo", answered by the battle peer) is played against the run's opponent at "pos"
// (the first one has health 1); its end (endSoloMatch) marks the opponent WON or LOST (one more
// loss) and ends the run after the boss or a third loss, with a reward on a boss win, whatever the
// wins: 100 CraftingEssence and a Griffon, written as the client reads a reward (card ids as
// {"card":{"id":...}}). The battle peer pays it with the win, as the game-over's "winnerReward". The search is kept
// per account (the one of the server's last login), which is what one client at a time needs.
// Handlers run on the server's thread; the records are guarded by their own lock.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/test_game_server.h"

namespace qm::testing {

struct ModeRecordOptions {
    int seekWaitSeconds = 90;
    // Seconds from a search to its bot game; none: searches are never matched.
    std::optional<double> seekMatchSeconds;
    // The champion ids the opponents are made from, in turn (the server reads the content once).
    std::vector<std::string> champions;
};

class ModeRecords {
  public:
    static constexpr int kOpponents = 7;

    explicit ModeRecords(ModeRecordOptions options) : options_(std::move(options)) {}

    // Answers the requests above for the account of the server's last login.
    void install(TestGameServer& server);
    // The frames answering `request` for `account` at `nowMs`; empty when it is none of these.
    std::vector<std::string> handle(const TestGameServer::Request& request, std::int64_t account,
                                    std::int64_t nowMs);
    struct DueMatch {
        std::int64_t account = 0;
        // The deck the search was made with; empty when it named none.
        std::string deckId;
        bool operator==(const DueMatch&) const = default;
    };
    // The searches due for their bot game at `nowMs`; they end.
    std::vector<DueMatch> takeDueMatches(std::int64_t nowMs);
    // The frames "testPush" asked for since the last call, in order.
    std::vector<std::string> takePushes();
    bool isSeeking(std::int64_t account);
    // The account's run; null before its first "StartSolo".
    nlohmann::json runOf(std::int64_t account);
    // The opponent at `pos` of the account's run; none without a run or such an opponent.
    std::optional<nlohmann::json> soloOpponent(std::int64_t account, int pos);
    struct SoloEnd {
        nlohmann::json run;     // the changed run, to push as a status
        nlohmann::json reward;  // the run's reward on a boss win, else null
    };
    // The end of the match against `pos`; none without a run or such an opponent.
    std::optional<SoloEnd> endSoloMatch(std::int64_t account, int pos, bool won);

    static constexpr int kSoloLosses = 3;
    static constexpr const char* kRunRewardResource = "CraftingEssence";
    static constexpr int kRunRewardAmount = 100;
    static constexpr const char* kRunRewardCard = "ally_griffon";

  private:
    nlohmann::json newRun(std::int64_t nowMs) const;

    ModeRecordOptions options_;
    std::mutex mutex_;
    std::map<std::int64_t, nlohmann::json> runs_;
    struct Search {
        // When its bot game is due (milliseconds); none when it is never matched.
        std::optional<std::int64_t> due;
        std::string deckId;
    };
    std::map<std::int64_t, Search> seeking_;
    std::vector<std::string> outbox_;
};

}  // namespace qm::testing
