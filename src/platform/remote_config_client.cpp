/*
 * Plays the remote-configuration service from a local file. Each fetch turns the file into one
 * queued answer, and poll, called on a later frame, makes that answer the current values and then
 * tells the listeners. The getters read only the last delivered answer. All state sits in one
 * lazily created client, which reset discards together with its listeners and queue.
 */
#include "platform/remote_config_client.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/log_console.h"
#include "engine/time.h"
#include "platform/call_log.h"
#include "platform/data_folder.h"
#include "platform/json_reader.h"

namespace qm::platform {
namespace {

constexpr std::string_view kService = "remoteConfig";

void warn(const std::string& text) {
    engine::writeLog(engine::LogSeverity::Warning, "RemoteConfigClient: " + text);
}

}  // namespace

// Wraps the JSON so that the header manages with forward declarations.
struct RemoteConfigClient::Values {
    nlohmann::json values = nlohmann::json::object();
};

struct RemoteConfigClient::Pending {
    std::uint64_t askedInFrame = 0;
    int origin = 0;
    nlohmann::json values = nlohmann::json::object();
    std::string assignmentId;
};

namespace {
std::unique_ptr<RemoteConfigClient>& slot() {
    static std::unique_ptr<RemoteConfigClient> client;
    return client;
}
}  // namespace

RemoteConfigClient::RemoteConfigClient() : values_(std::make_unique<Values>()) {}
// Defined here because destroying the members needs the complete Values and Pending.
RemoteConfigClient::~RemoteConfigClient() = default;

RemoteConfigClient& RemoteConfigClient::instance() {
    auto& s = slot();
    if (!s)
        s.reset(new RemoteConfigClient());
    return *s;
}

void RemoteConfigClient::reset() {
    // References obtained from instance() dangle after this; callers must ask for it again.
    slot().reset();
}

int RemoteConfigClient::addListener(Listener listener) {
    const int token = nextToken_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void RemoteConfigClient::removeListener(int token) {
    // An unknown token removes nothing.
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void RemoteConfigClient::setEnvironmentId(std::string_view id) {
    environmentId_ = std::string(id);
    CallLog::record(kService, "setEnvironmentId", {{"id", id}});
}

void RemoteConfigClient::setCustomUserId(std::string_view id) {
    CallLog::record(kService, "setCustomUserId", {{"id", id}});
}

void RemoteConfigClient::fetch(const nlohmann::ordered_json& userAttributes,
                               const nlohmann::ordered_json& appAttributes) {
    // Recorded before the file is looked at, so a fetch that stays unanswered is logged too.
    CallLog::record(kService, "fetch",
                    {{"environmentId", environmentId_},
                     {"userAttributes", userAttributes},
                     {"appAttributes", appAttributes}});
    Pending answer;
    answer.askedInFrame = engine::Time::frameCount();
    // The file is read now, not at delivery, so later changes to it do not touch this answer.
    // Without a file the default answer is still queued.
    if (const auto text = DataFolder::readFile(FILE)) {
        const auto doc = readJsonOrDiscarded(*text);
        if (doc.is_object() && doc.value("noAnswer", false) == true)
            return;
        const auto origin = doc.is_object() ? doc.find("origin") : doc.end();
        const auto values = doc.is_object() ? doc.find("values") : doc.end();
        const auto assignment = doc.is_object() ? doc.find("assignmentId") : doc.end();
        // A missing member is fine, but one of the wrong type spoils the whole answer: {"origin":
        // "2", "values": {"a": true}} delivers no "a".
        const bool good = doc.is_object() &&
                          (origin == doc.end() || origin->is_number_integer()) &&
                          (values == doc.end() || values->is_object()) &&
                          (assignment == doc.end() || assignment->is_string());
        if (!good) {
            std::string message(FILE);
            message += " cannot be read; answering with the defaults";
            warn(message);
        } else {
            if (origin != doc.end()) {
                // Read as 64 bits and range-checked before narrowing to int: 1000 stays 1000, 1001
                // becomes -1.
                const auto o = origin->get<std::int64_t>();
                answer.origin = o < -1000 || o > 1000 ? -1 : static_cast<int>(o);
            }
            if (values != doc.end())
                answer.values = *values;
            if (assignment != doc.end())
                answer.assignmentId = assignment->get<std::string>();
        }
    }
    pending_.push_back(std::move(answer));
}

void RemoteConfigClient::poll() {
    const std::uint64_t now = engine::Time::frameCount();
    // Answers are queued in frame order, so the loop can stop at the first that is not due. One
    // asked in frame 10 waits through a poll in frame 10 and goes out in frame 11.
    while (!pending_.empty() && pending_.front().askedInFrame < now) {
        // Taken off the queue before the listeners run, because one of them may call fetch() and
        // grow the vector. Such a new answer carries the current frame and waits for a later one.
        Pending answer = std::move(pending_.front());
        pending_.erase(pending_.begin());
        // Stored before the listeners are called, so they can already read the new values.
        values_->values = std::move(answer.values);
        assignmentId_ = std::move(answer.assignmentId);
        const Response response{answer.origin};
        // Iterates over a copy, since a listener may add or remove entries. One removed during the
        // round is still called in it; one added waits for the next answer.
        for (const auto& [token, listener] : decltype(listeners_)(listeners_))
            if (listener)
                listener(response);
    }
}

std::size_t RemoteConfigClient::pendingAnswers() const {
    return pending_.size();
}

bool RemoteConfigClient::hasKey(std::string_view key) const {
    return values_->values.contains(key);
}

RemoteConfigClient::Value<bool> RemoteConfigClient::getBool(std::string_view key) const {
    Value<bool> out;
    const auto it = values_->values.find(key);
    if (it == values_->values.end())
        return out;
    out.found = true;
    // Nothing is converted: the number 3 gives found and wrongType, with value left false.
    if (it->is_boolean())
        out.value = it->get<bool>();
    else
        out.wrongType = true;
    return out;
}

RemoteConfigClient::Value<std::string> RemoteConfigClient::getString(std::string_view key) const {
    Value<std::string> out;
    const auto it = values_->values.find(key);
    if (it == values_->values.end())
        return out;
    out.found = true;
    if (it->is_string())
        out.value = it->get<std::string>();
    else
        out.wrongType = true;
    return out;
}

}  // namespace qm::platform
