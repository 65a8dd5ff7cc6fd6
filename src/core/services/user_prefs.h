#pragma once
// The client's only access to the player-preference store. Every key is stored with "_" and the
// server environment's suffix appended, so the settings of different servers never mix on one
// device; "acceptedLegal" alone is stored as it is.
#include <string>
#include <string_view>

namespace qm {

class UserPrefs {
  public:
    // Empty on production, otherwise the environment's name (LOCAL, DEV, DEV2, DEV3, TEST,
    // EXPERIMENT, STAGE, LOADTEST). Set once by the server-environment setup.
    static inline std::string appendSave;

    static void init(std::string_view append) { appendSave = std::string(append); }
    // The suffix for an environment name: empty for "PROD", otherwise the name.
    static std::string suffixForEnvironment(std::string_view environmentName);
    static std::string transformKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Every key of the store, of all environments.
    static void DeleteAll();
    static void Save();
};

}  // namespace qm
