/*
 * Forwards typed reads, writes, queries and deletes to the platform's current preference store,
 * passing each key through transformKey first. The suffix is read at every call, so changing it
 * points later calls at other stored keys and leaves the old values where they are. The store is
 * fetched anew each time too, so a replaced one is used from the next call on.
 */
#include "core/services/user_prefs.h"

#include "platform/preference_store.h"

namespace qm {
namespace {

platform::PreferenceStore& store() {
    return platform::PreferenceStore::instance();
}

}  // namespace

std::string UserPrefs::suffixForEnvironment(std::string_view environmentName) {
    // The match is exact: "prod" would be kept as a suffix.
    return environmentName == "PROD" ? std::string() : std::string(environmentName);
}

std::string UserPrefs::transformKey(std::string_view key) {
    if (key == "acceptedLegal")
        return std::string(key);
    std::string stored;
    // The 1 is for the underscore: "quality" with "STAGE" takes 7 + 1 + 5 = 13 bytes. An empty
    // suffix still leaves "quality_".
    stored.reserve(key.size() + 1 + appendSave.size());
    stored.append(key).append("_").append(appendSave);
    return stored;
}

void UserPrefs::SetInt(std::string_view key, int value) {
    store().SetInt(transformKey(key), value);
}
void UserPrefs::SetFloat(std::string_view key, float value) {
    store().SetFloat(transformKey(key), value);
}
void UserPrefs::SetString(std::string_view key, std::string_view value) {
    store().SetString(transformKey(key), value);
}
int UserPrefs::GetInt(std::string_view key, int defaultValue) {
    return store().GetInt(transformKey(key), defaultValue);
}
float UserPrefs::GetFloat(std::string_view key, float defaultValue) {
    return store().GetFloat(transformKey(key), defaultValue);
}
std::string UserPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store().GetString(transformKey(key), defaultValue);
}
bool UserPrefs::HasKey(std::string_view key) {
    return store().HasKey(transformKey(key));
}
void UserPrefs::DeleteKey(std::string_view key) {
    store().DeleteKey(transformKey(key));
}
void UserPrefs::DeleteAll() {
    store().DeleteAll();
}
void UserPrefs::Save() {
    store().Save();
}

}  // namespace qm
