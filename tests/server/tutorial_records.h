#pragma once
// The local server's tutorial records, per account:
//   "tutorialAddHint"    adds its "hint" to the account's hint list (once); no reply
//   "tutorialResetHints" empties the list; no reply
//   "tutorialSkip"       sets the checkpoint to 7 (the first-time flow over), answers OK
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

  private:
    nlohmann::json& recordOf(std::int64_t account);

    nlohmann::json start_;
    std::mutex mutex_;
    std::map<std::int64_t, nlohmann::json> records_;
};

}  // namespace qm::testing
