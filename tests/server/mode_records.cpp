/*
 * Keeps solo runs, open searches and queued push frames in memory and turns requests into the
 * frames that answer them. The handler that install registers takes the clock time and the last
 * login's account and passes both to handle, which changes the records. The rest of the server
 * then moves them on: takeDueMatches ends searches whose time has come, takePushes empties the
 * queue, and endSoloMatch writes a result into a run. Runs and searches are keyed by account,
 * while the push queue is shared. The methods that touch this state hold one lock for their whole
 * body.
 */
#include "server/mode_records.h"
#include "server/request_members.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "server/backend_envelope.h"

namespace qm::testing {
namespace {
using json = nlohmann::json;

// The inner answer is dumped to text first, so "content" holds a JSON string and a reader has to
// parse twice.
std::string backendOk(const TestGameServer::Request& request, const std::string& inner) {
    return TestGameServer::replyTo(request, {{"content", json{{"message", inner}}.dump()}});
}

}  // namespace

// Reads only the options, so it needs no lock of its own; handle calls it with the lock held.
json ModeRecords::newRun(std::int64_t nowMs) const {
    json opponents = json::array();
    for (int i = 0; i < kOpponents; ++i) {
        const bool boss = i == kOpponents - 1;
        // The ids repeat in turn: with three of them, opponents 0, 3 and 6 share the first. The
        // empty check also keeps the modulo from dividing by zero.
        const std::string champion =
            options_.champions.empty()
                ? std::string()
                : options_.champions[static_cast<std::size_t>(i) % options_.champions.size()];
        // Levels go 1, 1, 2, 2, 3, 3 and 5 for the boss; health goes 1, 26, 27, 28, 29, 30 and 40.
        opponents.push_back({{"idString", "solo_opponent_" + std::to_string(i + 1)},
                             {"rating", 1000 + 50 * i},
                             {"idChampion", champion},
                             {"level", boss ? 5 : 1 + i / 2},
                             {"health", boss ? 40 : i == 0 ? 1 : 25 + i},
                             {"strength", boss ? 3 : 1},
                             {"realms", json::array()},
                             {"status", "NOT_PLAYED"}});
    }
    return {{"idChampion", ""},  {"rating", 0},          {"timeStarted", nowMs},
            {"adminTimeOffset", 0}, {"finished", false}, {"loses", 0},
            {"currentOpponent", 0}, {"opponents", opponents}};
}

// An empty result does not always mean an unknown request: "testPush", and "cancelSeek" without an
// id, do their work and return no frames.
std::vector<std::string> ModeRecords::handle(const TestGameServer::Request& request,
                                             std::int64_t account, std::int64_t nowMs) {
    const std::string name = request.name();
    // Held until return, and std::mutex is not recursive, so nothing below may call a method that
    // locks again, such as runOf.
    std::lock_guard lock(mutex_);
    // The index operator would add a null run for an unknown account, so call this only once the
    // run is known to exist.
    const auto pushRun = [&] {
        return TestGameServer::statusFrame("status", {{"userSoloProgression", runs_[account]}},
                                           false);
    };
    if (name == "backendMessage") {
        const json& inner = innerOf(request);
        const RequestMembers members(inner, "content");
        const std::string innerName = members.text("message");
        if (innerName == "StartSolo") {
            // Replaces a run already under way, with its losses and chosen champion.
            runs_[account] = newRun(nowMs);
            return {pushRun(), backendOk(request, "StartSoloResult")};
        }
        if (innerName == "SelectSoloChampion") {
            const auto run = runs_.find(account);
            if (run == runs_.end())
                return {TestGameServer::failureTo(request, "NoRun", 1)};
            run->second["idChampion"] = members.text("idChampion");
            return {pushRun(), backendOk(request, "SelectSoloChampionResult")};
        }
        return {};
    }
    if (name == "seekGame") {
        std::optional<std::int64_t> due;
        // Fractions of a second count: 2.0 gives nowMs + 2000 and 0.5 gives nowMs + 500.
        if (options_.seekMatchSeconds)
            due = nowMs + static_cast<std::int64_t>(std::llround(*options_.seekMatchSeconds * 1000));
        std::string deckId;
        // A deck id is taken only if it is a string inside an object; anything else leaves it
        // empty and the search still starts.
        if (const auto data = request.json.find("seekData");
            data != request.json.end() && data->is_object())
            if (const auto deck = data->find("deckId"); deck != data->end() && deck->is_string())
                deckId = deck->get<std::string>();
        // A second search replaces the account's first, so its delay starts over.
        seeking_[account] = {due, std::move(deckId)};
        std::vector<std::string> out;
        // The reply needs a request id; the wait push goes out either way.
        if (request.id())
            out.push_back(TestGameServer::replyTo(request));
        out.push_back(json{{"message", "postSeekResult"}, {"secondsWait", options_.seekWaitSeconds}}
                          .dump());
        return out;
    }
    if (name == "cancelSeek") {
        // The erase comes before the id check, so a cancel without an id still ends the search.
        const bool seeking = seeking_.erase(account) > 0;
        if (!request.id())
            return {};
        return {TestGameServer::replyTo(request, {{"resultCode", seeking ? 0 : 1}})};
    }
    if (name == "testPush") {
        const auto frame = request.json.find("frame");
        if (frame != request.json.end())
            outbox_.push_back(frame->is_string() ? frame->get<std::string>() : frame->dump());
        return {};
    }
    return {};
}

std::vector<ModeRecords::DueMatch> ModeRecords::takeDueMatches(std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    std::vector<DueMatch> due;
    // Taking a search also removes it, so it is handed out once. Erase returns the next iterator,
    // hence no increment in the loop header.
    for (auto it = seeking_.begin(); it != seeking_.end();) {
        if (it->second.due && *it->second.due <= nowMs) {
            due.push_back({it->first, it->second.deckId});
            it = seeking_.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

std::vector<std::string> ModeRecords::takePushes() {
    std::lock_guard lock(mutex_);
    return std::exchange(outbox_, {});
}

bool ModeRecords::isSeeking(std::int64_t account) {
    std::lock_guard lock(mutex_);
    return seeking_.contains(account);
}

json ModeRecords::runOf(std::int64_t account) {
    std::lock_guard lock(mutex_);
    const auto it = runs_.find(account);
    // Returns a copy, which the caller can read after the lock is released.
    return it == runs_.end() ? json() : it->second;
}

std::optional<json> ModeRecords::soloOpponent(std::int64_t account, int pos) {
    std::lock_guard lock(mutex_);
    const auto it = runs_.find(account);
    // The negative check has to precede the cast, which would turn -1 into a huge index.
    if (it == runs_.end() || !it->second.contains("opponents") || pos < 0 ||
        static_cast<std::size_t>(pos) >= it->second["opponents"].size())
        return std::nullopt;
    return it->second["opponents"][static_cast<std::size_t>(pos)];
}

// Losses count matches, not opponents: losing twice to the same one adds two.
std::optional<ModeRecords::SoloEnd> ModeRecords::endSoloMatch(std::int64_t account, int pos,
                                                              bool won) {
    std::lock_guard lock(mutex_);
    const auto it = runs_.find(account);
    if (it == runs_.end() || !it->second.contains("opponents") || pos < 0 ||
        static_cast<std::size_t>(pos) >= it->second["opponents"].size())
        return std::nullopt;
    json& run = it->second;
    json& opponents = run["opponents"];
    opponents[static_cast<std::size_t>(pos)]["status"] = won ? "WON" : "LOST";
    if (!won)
        run["loses"] = run.value("loses", 0) + 1;
    // The boss is the last entry: with seven opponents, pos 6.
    const bool boss = static_cast<std::size_t>(pos) + 1 == opponents.size();
    SoloEnd end;
    if (boss && won) {
        // The explicit json::array keeps the single card inside a list.
        end.reward = {{"resources", {{kRunRewardResource, kRunRewardAmount}}},
                      {"cardRewards", json::array({{{"card", {{"id", kRunRewardCard}}}}})}};
        run["reward"] = end.reward;
    }
    if (boss || run.value("loses", 0) >= kSoloLosses)
        run["finished"] = true;
    // Copied before the erase, so the caller's run carries the reward and the stored one does not.
    end.run = run;
    // The reward travels once, with this status.
    run.erase("reward");
    return end;
}

void ModeRecords::install(TestGameServer& server) {
    for (const char* name :
         {"backend/StartSolo", "backend/SelectSoloChampion", "seekGame", "cancelSeek", "testPush"}) {
        // The handler keeps this object and the server by reference, so both must outlive its last
        // call.
        server.onRequest(name, [this, &server](const TestGameServer::Request& request) {
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
            return handle(request, server.lastLoginAccountId(), now);
        });
    }
}

}  // namespace qm::testing
