/*
 * Holds typed preferences in a map and, in the JSON store, loads them from one file at
 * construction and writes them all back on Save(). instance() creates the process's store on
 * demand in a single slot that setInstance() can swap. The getters and setters work on the map
 * alone and are shared by both stores; JsonPreferenceStore adds the disk side. Loading is all or
 * nothing: one value of an unknown kind sets the whole file aside.
 */
#include "platform/preference_store.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/log_console.h"
#include "platform/data_folder.h"
#include "platform/json_reader.h"

namespace qm::platform {
namespace {

// The slot shared by instance() and setInstance(), returned by reference so that both can replace
// its content. As a function-local static it is built at the first call.
std::unique_ptr<PreferenceStore>& current() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

void logLine(engine::LogSeverity severity, const std::string& message) {
    engine::writeLog(severity, "PreferenceStore - " + message);
}

// Null both for a missing key and for a value of another type, which is how the getters reach
// their default: after SetInt("a", 3), GetFloat("a", 1.0f) gives 1.0f.
template <class T>
const T* find(const MemoryPreferenceStore::Values& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Replaces the whole variant, so a key can change its type. A key string is allocated only for a
// new entry.
void put(MemoryPreferenceStore::Values& values, std::string_view key,
         MemoryPreferenceStore::Value value) {
    if (auto it = values.find(key); it != values.end())
        it->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
}

// Sixteen characters without colons or spaces, so the stamp can go into a file name. It counts
// whole seconds, so two calls may give the same text.
std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Reads one stored value; none when the JSON value is of a kind the store never writes.
std::optional<MemoryPreferenceStore::Value> readValue(const nlohmann::json& v) {
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number_integer()) {
        // nlohmann stores a non-negative literal as unsigned and a negative one as signed, and
        // is_number_integer() is true for both. Each is checked in its own type before narrowing:
        // 3000000000 exceeds 2147483647 and gives none, while -5 takes the signed path.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return std::nullopt;
            return static_cast<int>(u);
        }
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Checked while still a double, since 1e39 is finite there but does not fit a float.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return std::nullopt;
        return static_cast<float>(d);
    }
    // Booleans, null, arrays and objects end here.
    return std::nullopt;
}

}  // namespace

// The environment is consulted only while the slot is empty, so a later change to the variable
// does not affect a store already made. Any value other than "memory" selects the JSON store.
PreferenceStore& PreferenceStore::instance() {
    auto& store = current();
    if (store)
        return *store;
    // Test programs run side by side: they must neither share the player's file nor change it.
    if (const char* kind = std::getenv("QM_PREFERENCES");
        kind && std::string_view(kind) == "memory")
        store = std::make_unique<MemoryPreferenceStore>();
    else
        store = std::make_unique<JsonPreferenceStore>();
    return *store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::setInstance(
    std::unique_ptr<PreferenceStore> store) {
    // A reference taken from instance() earlier still points to the store returned here, and it
    // dangles once the caller drops the pointer.
    auto previous = std::move(current());
    current() = std::move(store);
    return previous;
}

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = find<int>(values_, key);
    return v ? *v : defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = find<float>(values_, key);
    return v ? *v : defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const {
    const std::string* v = find<std::string>(values_, key);
    return v ? *v : std::string(defaultValue);
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    put(values_, key, value);
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    // A refused value leaves the key as it was, whether absent or holding an earlier value.
    if (!std::isfinite(value)) {
        logLine(engine::LogSeverity::Warning,
                "Refused a value that is not finite for " + std::string(key));
        return;
    }
    put(values_, key, value);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    put(values_, key, std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end())
        values_.erase(it);
}

void MemoryPreferenceStore::DeleteAll() {
    values_.clear();
}

bool MemoryPreferenceStore::Save() {
    ++saves_;
    return true;
}

JsonPreferenceStore::JsonPreferenceStore(std::string fileName) : fileName_(std::move(fileName)) {
    load();
}

void JsonPreferenceStore::load() {
    // A save cut short by a kill leaves its temporary copy, token and all, beside the file.
    std::string cleanError;
    // Done before the existence check, so leftovers go even when the file itself was never
    // written. A failed cleanup is logged and does not stop the load.
    if (const int removed = DataFolder::removeTemporaryCopies(fileName_, &cleanError); removed > 0)
        logLine(engine::LogSeverity::Warning, "Removed " + std::to_string(removed) +
                                                  " temporary copies of " + fileName_ +
                                                  " left by an interrupted save");
    if (!cleanError.empty())
        logLine(engine::LogSeverity::Error, cleanError);
    // A missing file is the normal first start: the store stays empty and nothing is logged.
    if (!DataFolder::exists(fileName_))
        return;
    std::string error;
    const auto text = DataFolder::readFile(fileName_, &error);
    if (!text) {
        setAside(error);
        return;
    }
    nlohmann::json root = readJsonOrDiscarded(*text);
    if (root.is_discarded()) {
        setAside("it is not valid JSON");
        return;
    }
    if (!root.is_object()) {
        setAside("it is not a JSON object");
        return;
    }
    // Collected apart from values_ and moved in at the end, so a bad entry halfway leaves the
    // store empty and not partly filled.
    Values loaded;
    for (const auto& [key, value] : root.items()) {
        auto v = readValue(value);
        if (!v) {
            setAside("the value of \"" + key + "\" is not an integer, float or text");
            return;
        }
        loaded.emplace(key, std::move(*v));
    }
    values_ = std::move(loaded);
}

// Renames the file, so the next Save() does not overwrite what the player had. When the target
// name is taken, as after two failures in one second, "-1", "-2" and so on are tried until one is
// free.
void JsonPreferenceStore::setAside(const std::string& reason) {
    const std::string stamp = utcStamp();
    std::string target = fileName_ + ".corrupt-" + stamp;
    for (int n = 1; DataFolder::exists(target); ++n)
        target = fileName_ + ".corrupt-" + stamp + "-" + std::to_string(n);
    std::string error;
    if (DataFolder::renameFile(fileName_, target, &error)) {
        logLine(engine::LogSeverity::Error, "Cannot load " + fileName_ + " because " + reason +
                                                "; kept it as " + target + " and started empty");
    } else {
        logLine(engine::LogSeverity::Error, "Cannot load " + fileName_ + " because " + reason +
                                                " and cannot keep it aside (" + error +
                                                "); started empty");
    }
}

bool JsonPreferenceStore::Save() {
    // Counts the attempt, so saveCount() rises even if the write below fails.
    MemoryPreferenceStore::Save();
    // Made an object explicitly: an empty store is then written as {} and not as null, which
    // load() would set aside.
    nlohmann::json root = nlohmann::json::object();
    // Each value keeps its JSON kind. A float of 2 is written as 2.0, so readValue() gives it back
    // as a float and GetFloat() still finds it.
    for (const auto& entry : values_)
        std::visit([&](const auto& v) { root[entry.first] = v; }, entry.second);
    std::string error;
    // Replacement characters keep a text that is not UTF-8 from failing the whole save.
    const std::string text = root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    // On failure the values stay in memory, so a later Save() can try again.
    if (DataFolder::writeFile(fileName_, text, &error))
        return true;
    logLine(engine::LogSeverity::Error, "Cannot save " + fileName_ + ": " + error);
    return false;
}

}  // namespace qm::platform
