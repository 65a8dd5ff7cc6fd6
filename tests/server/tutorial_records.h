#pragma once
// The local server's tutorial records, per account:
//   "tutorialAddHint"    adds its "hint" to the account's hint list (once); no reply
//   "tutorialResetHints" empties the list; no reply
//   "tutorialSkip"       sets the checkpoint to 7 (the first-time flow over), answers OK
// A tutorial battle won (onTutorialWon, from the battle peer's "EndGame") moves the account on:
// mission 1001 to checkpoint 2, 1002 to 3, 1003 to 6, 1004 to 7, never back, and pushes the
// tutorial missions' campaign progress for the new checkpoint with it.
// Each change pushes the account's "tutorialProgression" as a "status" first, so the client's
// record follows. An account starts from the progression it was given (the --status overlay's
// "tutorialProgression", else checkpoint 0 without hints). Handlers run on the server's thread;
// the records are guarded by their own lock.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/test_game_server.h"

namespace qm::testing {

class TutorialRecords {
  public:
    explicit TutorialRecords(nlohmann::json start = nlohmann::json::object());

    // Answers the requests above for the account of the server's last login.
    void install(TestGameServer& server);
    // The frames answering `request` for `account`; empty when it is none of these.
    std::vector<std::string> handle(const TestGameServer::Request& request, std::int64_t account);
    nlohmann::json progressionOf(std::int64_t account);
    // The status frame of a won tutorial mission; none when the checkpoint does not move.
    std::vector<std::string> onTutorialWon(std::int64_t account, std::uint64_t missionId);
    // The four tutorial missions' progress at a checkpoint ({"1001": 2, "1002": 1} at 2).
    static nlohmann::json missionProgress(int checkpoint);

  private:
    nlohmann::json& recordOf(std::int64_t account);

    nlohmann::json start_;
    std::mutex mutex_;
    std::map<std::int64_t, nlohmann::json> records_;
};

}  // namespace qm::testing
