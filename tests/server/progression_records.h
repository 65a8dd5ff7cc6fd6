#pragma once
// The local server's progression records: each account's glory path record, resources with their
// pending rewards, quests and quest history, as the full status at its login holds them (so a
// status file merged into the full status seeds them too). The requests that change them push
// the changed records as a "status" first, then reply:
//   "claim"                     the pending entry of that id and key leaves, its resources are
//                               added; without such an entry the reply fails ("NotFound", 1)
//   "ClaimAllGloryPathRewards"  every "GLORY_PATH_REWARD" entry is claimed so
//   "ProgressGloryPath"         those entries are settled so, glory is 0, and the user leaves
//                               the prologue, else moves to the next id of the status's
//                               "gloryPathOrder" (a list of path ids; none: the path stays)
//   "RerollQuest"               the quest of that quest id becomes a fresh quest of the next id
//                               of the rotation, the reroll time is now; the reply's "newQuest"
//   "RefreshQuest"              the quests as they are
//   "CollectAllQuest"           completed quests are marked collected (no reply: it has no id),
//                               and those not collected before add their definition's reward
//                               (setQuests) to the resources, pushed with them
// Handlers run on the server's thread; records are guarded by their own lock.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/test_game_server.h"

namespace qm::testing {

// Adds each integer amount of a reward's "resources" to the same name of `resources` (a missing
// name counts as 0); anything else in the reward is left alone.
void addResources(nlohmann::json& resources, const nlohmann::json& reward);

class ProgressionRecords {
  public:
    // The quest ids a reroll hands out in turn.
    static inline const std::vector<std::string> kRotation = {
        "quest_win_arena", "quest_play_spells", "quest_summon_allies"};

    // Answers the requests above for the account of the server's last login.
    void install(TestGameServer& server);

    // The frames answering `request` (an envelope) for `account`; empty when it is none of these.
    std::vector<std::string> handle(const TestGameServer::Request& request, std::int64_t account,
                                    std::int64_t nowMs);
    // The account's records as the next status push carries them.
    nlohmann::json recordsOf(std::int64_t account);
    // Replaces the account's records named in `status` ("userResources", "gloryPath",
    // "userQuests", "questHistory"); other keys are left alone.
    void seed(std::int64_t account, const nlohmann::json& status);
    // Adds a reward's "resources" to the account's; its "userResources" after.
    nlohmann::json addResources(std::int64_t account, const nlohmann::json& reward);
    // The server's status overlay (`--status`), merged into what a new account's records start
    // from, so that purchases spend the resources the client was shown at its login.
    void setStatusOverlay(nlohmann::json overlay) { overlay_ = std::move(overlay); }
    // The content's quest definitions (a list of records with "idString" and "reward"), whose
    // rewards collected quests give.
    void setQuests(const nlohmann::json& definitions);
    // A status file's quests count as handed out when the server starts: a "questHistory" stamp
    // it leaves out becomes `nowMs` for the last objective quest and a week on for the weekly
    // one, so that a fixture's quests stay current whenever it runs. Stamps given are kept.
    static void stampQuestHistory(nlohmann::json& status, std::int64_t nowMs);

  private:
    nlohmann::json& records(std::int64_t account);

    std::mutex mutex_;
    std::map<std::int64_t, nlohmann::json> accounts_;
    nlohmann::json overlay_;
    std::map<std::string, nlohmann::json> questRewards_;
    int rerolls_ = 0;
};

}  // namespace qm::testing
