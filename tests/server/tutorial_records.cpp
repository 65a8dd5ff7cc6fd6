/*
 * Keeps one JSON progression record per account and turns requests, won battles and pack count
 * changes into edits of that record plus the frames that report them. Public calls that touch the
 * records take the lock first, then fetch the record through recordOf, which creates it from the
 * shared start value at first use. Frames are built after the edit, so a push carries the new
 * state.
 */
#include "server/tutorial_records.h"
#include "server/request_members.h"

#include <algorithm>

#include "server/backend_envelope.h"

namespace qm::testing {

namespace {
using json = nlohmann::json;
constexpr int kCompleted = 7;
}  // namespace

TutorialRecords::TutorialRecords(json start) {
    // Later code relies on these types: hints must be an array for push_back and checkpoint must
    // be an integer. So the defaults go in first, and a field of the start value replaces its
    // default only when its type fits.
    start_ = {{"checkpoint", 0}, {"hints", json::array()}};
    if (start.is_object()) {
        if (start.contains("checkpoint") && start["checkpoint"].is_number_integer())
            start_["checkpoint"] = start["checkpoint"];
        if (start.contains("hints") && start["hints"].is_array())
            for (const auto& hint : start["hints"])
                if (hint.is_string())
                    start_["hints"].push_back(hint);
    }
}

// The caller must hold mutex_, which is not recursive, so this method cannot lock it itself. The
// returned reference points into records_ and is to be used only under that same lock.
json& TutorialRecords::recordOf(std::int64_t account) {
    auto [it, added] = records_.try_emplace(account, start_);
    if (added)
        it->second["user"] = account;
    return it->second;
}

json TutorialRecords::progressionOf(std::int64_t account) {
    std::lock_guard lock(mutex_);
    // The return value is copied out while the lock is still held, so the caller's JSON does not
    // follow later changes.
    return recordOf(account);
}

std::vector<std::string> TutorialRecords::handle(const TestGameServer::Request& request,
                                                 std::int64_t account) {
    if (request.name() != "backendMessage")
        return {};
    const json& inner = innerOf(request);
    const std::string name = RequestMembers(inner, "content").text("message");
    std::lock_guard lock(mutex_);
    json& record = recordOf(account);
    // Captures the record by reference and reads it when called, so each branch must edit first
    // and push afterwards.
    const auto pushRecord = [&] {
        return TestGameServer::statusFrame("status", {{"tutorialProgression", record}}, false);
    };
    if (name == "tutorialAddHint") {
        // A missing hint or one that is not a string becomes null, which the test below treats
        // like a duplicate: no change and no frame.
        const json hint = inner.contains("hint") && inner["hint"].is_string() ? inner["hint"] : json();
        json& hints = record["hints"];
        if (hint.is_null() || std::find(hints.begin(), hints.end(), hint) != hints.end())
            return {};
        hints.push_back(hint);
        return {pushRecord()};
    }
    if (name == "tutorialResetHints") {
        record["hints"] = json::array();
        return {pushRecord()};
    }
    if (name == "tutorialSkip") {
        record["checkpoint"] = kCompleted;
        std::vector<std::string> out{pushRecord()};
        if (request.id())
            out.push_back(TestGameServer::replyTo(request));
        return out;
    }
    return {};
}

json TutorialRecords::missionProgress(int checkpoint) {
    // Rows of checkpoints 1 (or less), 2, 3 to 5, 6 and 7 (or more).
    const int row = checkpoint <= 1 ? 0 : checkpoint == 2 ? 1 : checkpoint <= 5 ? 2
                                                               : checkpoint == 6 ? 3 : 4;
    json missions = json::object();
    for (int i = 0; i < 4; ++i) {
        // Missions before the row are at 2, the one on the row is at 1, and later ones are left
        // out. Checkpoint 6 gives row 3, so 1001 to 1003 get 2 and 1004 gets 1; row 4 puts all
        // four at 2.
        const int progress = row > i ? 2 : row == i ? 1 : 0;
        if (progress > 0)
            missions[std::to_string(1001 + i)] = progress;
    }
    return missions;
}

std::vector<std::string> TutorialRecords::onTutorialWon(std::int64_t account,
                                                        std::uint64_t missionId) {
    static const std::map<std::uint64_t, int> next = {{1001, 2}, {1002, 3}, {1003, 6},
                                                      {1004, kCompleted}};
    const auto it = next.find(missionId);
    if (it == next.end())
        return {};
    std::lock_guard lock(mutex_);
    json& record = recordOf(account);
    const int checkpoint = record.value("checkpoint", 0);
    // Replaying an earlier mission stops here: at checkpoint 4, winning 1002 would mean 3, so
    // nothing is changed or pushed.
    if (checkpoint >= it->second)
        return {};
    record["checkpoint"] = it->second;
    const json campaign{{"missions", missionProgress(it->second)},
                        {"user", std::to_string(account)}};
    return {TestGameServer::statusFrame(
        "status", {{"tutorialProgression", record}, {"campaignProgression", campaign}}, false)};
}

int TutorialRecords::firstPacksIn(const json& inventory) {
    if (!inventory.is_object() || !inventory.contains("packs") || !inventory["packs"].is_object())
        return 0;
    const json& count = inventory["packs"].value(kFirstPack, json(0));
    return count.is_number_integer() ? count.get<int>() : 0;
}

std::vector<std::string> TutorialRecords::onFirstPackChanged(std::int64_t account, int before,
                                                             int after) {
    std::lock_guard lock(mutex_);
    json& record = recordOf(account);
    const int checkpoint = record.value("checkpoint", 0);
    int next = 0;
    if (checkpoint == 3 && after > before)
        next = 4;
    else if (checkpoint == 4 && after < before)
        next = 5;
    if (next == 0)
        return {};
    record["checkpoint"] = next;
    return {TestGameServer::statusFrame("status", {{"tutorialProgression", record}}, false)};
}

std::vector<std::string> TutorialRecords::aroundPackRequest(
    std::int64_t account, const std::function<json()>& inventoryOf,
    const std::function<std::vector<std::string>()>& answer) {
    // The count is read on both sides of answer(), since the difference is what tells a purchase
    // from an opening. mutex_ is not held during these callbacks, so they may call back into this
    // object.
    const int before = firstPacksIn(inventoryOf());
    std::vector<std::string> frames = answer();
    const auto pushed = onFirstPackChanged(account, before, firstPacksIn(inventoryOf()));
    // Every status before the reply.
    frames.insert(frames.empty() ? frames.end() : frames.end() - 1, pushed.begin(), pushed.end());
    return frames;
}

void TutorialRecords::install(TestGameServer& server) {
    for (const char* name :
         {"backend/tutorialAddHint", "backend/tutorialResetHints", "backend/tutorialSkip"}) {
        // The handler keeps this object's address and a reference to the server, so both must
        // outlive its calls. The account is looked up per request, not at install time.
        server.onRequest(name, [this, &server](const TestGameServer::Request& request) {
            return handle(request, server.lastLoginAccountId());
        });
    }
}

}  // namespace qm::testing
