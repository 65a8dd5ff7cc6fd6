#pragma once
// The local server's tutorial records, per account:
//   "tutorialAddHint"    adds its "hint" to the account's hint list (once); no reply
//   "tutorialResetHints" empties the list; no reply
//   "tutorialSkip"       sets the checkpoint to 7 (the first-time flow over), answers OK
// A tutorial battle won (onTutorialWon, from the battle peer's "EndGame") moves the account on:
// mission 1001 to checkpoint 2, 1002 to 3, 1003 to 6, 1004 to 7, never back, and pushes the
// tutorial missions' campaign progress for the new checkpoint with it. The first-time pack
// "5d9e389f311b766ae57700b5" bought at checkpoint 3 moves it to 4, opened at 4 to 5
// (onFirstPackChanged, from the "buy" and "OpenPack" answers that change its count).
// Each change pushes the account's "tutorialProgression" as a "status" first, so the client's
// record follows. An account starts from the progression it was given (the --status overlay's
// "tutorialProgression", else checkpoint 0 without hints). Handlers run on the server's thread;
// the records are guarded by their own lock.
#include <cstdint>
#include <functional>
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
    static constexpr const char* kFirstPack = "5d9e389f311b766ae57700b5";
    // The status frame when the account's count of the first-time pack went from `before` to
    // `after` at the checkpoint that waits for it (3: bought, 4: opened); none otherwise.
    std::vector<std::string> onFirstPackChanged(std::int64_t account, int before, int after);
    // The count of the first-time pack in an inventory record.
    static int firstPacksIn(const nlohmann::json& inventory);
    // Answers "buy" and "OpenPack" as `answer` does, with the first-time pack's status put just
    // before the reply (the last frame); `inventoryOf` reads the account's inventory.
    std::vector<std::string> aroundPackRequest(
        std::int64_t account, const std::function<nlohmann::json()>& inventoryOf,
        const std::function<std::vector<std::string>()>& answer);
    // The four tutorial missions' progress at a checkpoint ({"1001": 2, "1002": 1} at 2).
    static nlohmann::json missionProgress(int checkpoint);

  private:
    nlohmann::json& recordOf(std::int64_t account);

    nlohmann::json start_;
    std::mutex mutex_;
    std::map<std::int64_t, nlohmann::json> records_;
};

}  // namespace qm::testing
