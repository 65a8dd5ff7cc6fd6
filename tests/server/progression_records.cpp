/*
 * Keeps per-account progression state in memory and answers the backend requests that change it. A
 * request comes through a handler set by install into handle, which finds or builds the account's
 * record, changes it under the lock and returns frames copied from the result. A record is built
 * once, from the full status with the overlay merged in, so an overlay set later does not reach
 * accounts already touched. A new message needs both a name in install and a branch in handle;
 * with the name alone, the default reply answers it.
 */
#include "server/progression_records.h"
#include "server/request_members.h"

#include <chrono>

namespace qm::testing {
namespace {

using nlohmann::json;

// The inner reply of the envelope, its "message" first.
std::string backendReply(const TestGameServer::Request& request, const std::string& message,
                         const std::string& result, int code, const json& members = json::object()) {
    json content{{"message", message}};
    content.update(members);
    json out = json::parse(TestGameServer::replyTo(request));
    // The inner content goes in as JSON text, so a reader parses twice: the envelope, then this
    // string.
    out["content"] = content.dump();
    out["result"] = result;
    out["resultCode"] = code;
    return out.dump();
}

// Takes the entries that `match` out of the pending list and adds their resources; how many.
template <class Match>
int claimPending(json& userResources, Match match) {
    json kept = json::array();
    int claimed = 0;
    // addResources reads through value(), which throws on anything but an object.
    if (!userResources["resources"].is_object())
        userResources["resources"] = json::object();
    for (const auto& entry : userResources["pendingRewards"]) {
        if (entry.is_object() && match(entry)) {
            addResources(userResources["resources"], entry.value("reward", json::object()));
            ++claimed;
        } else {
            kept.push_back(entry);
        }
    }
    userResources["pendingRewards"] = kept;
    return claimed;
}

}  // namespace

void addResources(json& resources, const json& reward) {
    if (!reward.is_object() || !reward.contains("resources") || !reward["resources"].is_object())
        return;
    // A fraction or a string is skipped, and a negative amount lowers the total: {"Gold": 5} with
    // a reward of {"Gold": 10, "Emeralds": 1.5} becomes {"Gold": 15}.
    for (const auto& [name, amount] : reward["resources"].items())
        if (amount.is_number_integer())
            resources[name] = resources.value(name, 0) + amount.get<int>();
}

// The caller must hold mutex_, as this may insert into accounts_. The reference survives later
// insertions, since std::map does not move its nodes, but it must not be used once the lock is
// released.
json& ProgressionRecords::records(std::int64_t account) {
    auto [it, added] = accounts_.try_emplace(account);
    if (added) {
        TestGameServer::Account holder;
        holder.id = account;
        json full = TestGameServer::fullStatusFor(holder);
        // The overlay is null until set, and a merge patch that is not an object would replace the
        // whole status. In an object patch, a null member removes its key.
        if (overlay_.is_object())
            full.merge_patch(overlay_);
        json& r = it->second;
        r["userResources"] = full.value("userResources", json::object());
        if (!r["userResources"]["pendingRewards"].is_array())
            r["userResources"]["pendingRewards"] = json::array();
        r["gloryPath"] = full.value("gloryPath", json{{"pathId", ""}, {"prologueCompleted", false}});
        r["gloryPathOrder"] = full.value("gloryPathOrder", json::array());
        r["userQuests"] = full.contains("userQuests") && full["userQuests"].is_array()
                              ? full["userQuests"]
                              : json::array();
        r["questHistory"] = full.value("questHistory", json::object());
    }
    return it->second;
}

json ProgressionRecords::recordsOf(std::int64_t account) {
    std::lock_guard lock(mutex_);
    return records(account);
}

void ProgressionRecords::seed(std::int64_t account, const json& status) {
    std::lock_guard lock(mutex_);
    json& r = records(account);
    // Records are replaced whole, not merged: a "userResources" without "pendingRewards" drops the
    // pending list.
    for (const char* key :
         {"userResources", "gloryPath", "gloryPathOrder", "userQuests", "questHistory"})
        if (status.is_object() && status.contains(key))
            r[key] = status[key];
}

json ProgressionRecords::addResources(std::int64_t account, const json& reward) {
    std::lock_guard lock(mutex_);
    json& userResources = records(account)["userResources"];
    if (!userResources["resources"].is_object())
        userResources["resources"] = json::object();
    qm::testing::addResources(userResources["resources"], reward);
    return userResources;
}

std::vector<std::string> ProgressionRecords::handle(const TestGameServer::Request& request,
                                                    std::int64_t account, std::int64_t nowMs) {
    // One arm is a temporary, so the result is a copy of the content; the const reference keeps it
    // alive until the function returns.
    const json& inner = request.json.contains("content") && request.json["content"].is_object()
                            ? request.json["content"]
                            : json::object();
    const RequestMembers members(inner, "content");
    const std::string name = members.text("message");
    // Held for the whole request, so the frames show the state this request left. The mutex is not
    // recursive: the branches must not call recordsOf or the member addResources, which lock it
    // again.
    std::lock_guard lock(mutex_);
    json& r = records(account);
    // Copies the records as they are at the moment of the call, so a branch calls it after its
    // changes.
    const auto status = [&](std::initializer_list<const char*> keys) {
        json body = json::object();
        for (const char* key : keys)
            body[key] = r[key];
        return TestGameServer::statusFrame("status", body, false);
    };
    if (name == "claim") {
        const RequestMembers claim = members.object("claim");
        const std::string id = claim.text("rewardId");
        const std::string key = claim.text("rewardKey");
        // An entry without a "rewardId" reads as "", so an empty id is stopped here or it could
        // claim such entries. Entries sharing both id and key are claimed together.
        const int claimed = id.empty() ? 0 : claimPending(r["userResources"], [&](const json& e) {
            return e.value("rewardId", "") == id && e.value("rewardKey", "") == key;
        });
        if (claimed == 0)
            return {backendReply(request, "claim", "NotFound", 1)};
        return {status({"userResources"}), backendReply(request, "claim", "OK", 0)};
    }
    if (name == "ClaimAllGloryPathRewards") {
        // Unlike "claim", finding no entry still gives "OK" and a status push.
        claimPending(r["userResources"], [](const json& e) {
            return e.value("rewardKey", "") == "GLORY_PATH_REWARD";
        });
        return {status({"userResources"}),
                backendReply(request, "ClaimAllGloryPathRewardsResult", "OK", 0)};
    }
    if (name == "ProgressGloryPath") {
        // The path's unclaimed rewards are settled, its glory starts again, and the user moves
        // on: out of the prologue, else to the path after this one in "gloryPathOrder".
        claimPending(r["userResources"], [](const json& e) {
            return e.value("rewardKey", "") == "GLORY_PATH_REWARD";
        });
        // Must follow the claim, so that Glory among the settled rewards is cleared too: 20 held
        // plus 5 claimed still ends at 0.
        r["userResources"]["resources"]["Glory"] = 0;
        json& path = r["gloryPath"];
        if (!path.value("prologueCompleted", false)) {
            path["prologueCompleted"] = true;
        } else if (r["gloryPathOrder"].is_array()) {
            const json& order = r["gloryPathOrder"];
            const std::string current = path.value("pathId", "");
            // Written as i + 1 because size() is unsigned and size() - 1 would wrap on an empty
            // list. The last id is never compared, so a user on it stays. The break lets the first
            // match win: in ["s1", "s2", "s1", "s3"], "s1" leads to "s2".
            for (std::size_t i = 0; i + 1 < order.size(); ++i)
                if (order[i].is_string() && order[i].get<std::string>() == current) {
                    path["pathId"] = order[i + 1];
                    break;
                }
        }
        return {status({"userResources", "gloryPath"}),
                backendReply(request, "ProgressGloryPathResult", "OK", 0)};
    }
    if (name == "RerollQuest") {
        const std::string questId = members.text("questId");
        json fresh;
        for (auto& quest : r["userQuests"]) {
            if (!quest.is_object() || quest.value("questId", "") != questId)
                continue;
            // The next quest id of the rotation that is not the one rerolled.
            std::string next = kRotation[static_cast<std::size_t>(rerolls_++) % kRotation.size()];
            // The rotation's ids differ, so one more step is enough. With rerolls_ at 0 and
            // "quest_win_arena" rerolled, index 0 is the same quest; index 1 gives
            // "quest_play_spells" and rerolls_ ends at 2. The counter is shared by all accounts.
            if (next == questId)
                next = kRotation[static_cast<std::size_t>(rerolls_++) % kRotation.size()];
            fresh = {{"idString", "uq_reroll_" + std::to_string(rerolls_)},
                     {"questId", next},
                     {"completed", false}, {"collected", false}, {"expired", false},
                     {"viewed", false},
                     {"objectives", json::array({{{"id", "1"}, {"progress", 0}, {"completed", false}}})}};
            quest = fresh;
            break;
        }
        if (fresh.is_null())
            return {};  // not one of this account's quests: the default reply answers
        r["questHistory"]["lastObjectiveQuestReroll"] = nowMs;
        return {status({"userQuests", "questHistory"}),
                backendReply(request, "RerollQuestResult", "OK", 0, {{"newQuest", fresh}})};
    }
    if (name == "RefreshQuest")
        return {status({"userQuests"}), backendReply(request, "RefreshQuestResult", "OK", 0)};
    if (name == "CollectAllQuest") {
        json& resources = r["userResources"]["resources"];
        if (!resources.is_object())
            resources = json::object();
        // A missing or non-boolean flag counts as false, where value() would throw on a wrong
        // type.
        const auto flag = [](const json& quest, const char* key) {
            return quest.contains(key) && quest[key].is_boolean() && quest[key].get<bool>();
        };
        for (auto& quest : r["userQuests"]) {
            if (!quest.is_object() || !flag(quest, "completed"))
                continue;
            // Paid once: a quest collected before gives nothing again.
            if (!flag(quest, "collected") && quest.contains("questId") && quest["questId"].is_string())
                if (const auto it = questRewards_.find(quest["questId"].get<std::string>());
                    it != questRewards_.end())
                    qm::testing::addResources(resources, it->second);
            // Set even when no reward was found, so a definition that arrives later does not pay
            // for this quest.
            quest["collected"] = true;
        }
        return {status({"userQuests", "userResources"})};
    }
    return {};
}

void ProgressionRecords::setQuests(const json& definitions) {
    std::lock_guard lock(mutex_);
    // Clearing comes before the check, so a value that is no list leaves no rewards at all. Of two
    // definitions with the same "idString", the later one wins.
    questRewards_.clear();
    if (!definitions.is_array())
        return;
    for (const auto& quest : definitions)
        if (quest.is_object() && quest.contains("idString") && quest["idString"].is_string())
            questRewards_[quest["idString"].get<std::string>()] = quest.value("reward", json::object());
}

void ProgressionRecords::stampQuestHistory(json& status, std::int64_t nowMs) {
    // These checks come before the [] below, which would add a "questHistory" to a status without
    // quests.
    if (!status.is_object() || !status.contains("userQuests") || !status["userQuests"].is_array() ||
        status["userQuests"].empty())
        return;
    json& history = status["questHistory"];
    if (!history.is_object())
        history = json::object();
    constexpr std::int64_t kWeekMs = 7LL * 24 * 3600 * 1000;
    for (const auto& [key, stamp] : {std::pair{"lastObjectiveQuestAdded", nowMs},
                                     std::pair{"endLastWeeklyQuestAdded", nowMs + kWeekMs}})
        if (!history.contains(key) || !history[key].is_number_integer())
            history[key] = stamp;
}

void ProgressionRecords::install(TestGameServer& server) {
    for (const char* name : {"claim", "ClaimAllGloryPathRewards", "ProgressGloryPath",
                             "RerollQuest", "RefreshQuest", "CollectAllQuest"}) {
        // The handler holds a pointer to this object and a reference to the server, so both must
        // outlive its use.
        server.onRequest(std::string("backend/") + name,
                         [this, &server](const TestGameServer::Request& request) {
                             const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::system_clock::now().time_since_epoch())
                                                  .count();
                             // The account is looked up at each request, so after another login
                             // the requests act on that account's records. The branch is chosen by
                             // the content's "message", not by the name registered here.
                             auto frames = handle(request, server.lastLoginAccountId(), now);
                             // A request without an id gets no default reply, so the frames may
                             // stay empty.
                             if (frames.empty() && request.id())
                                 frames.push_back(TestGameServer::replyTo(request));
                             return frames;
                         });
    }
}

}  // namespace qm::testing
