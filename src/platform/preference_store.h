#pragma once
// The player-preference store: integer, float and text values under text keys. A getter of the
// wrong type for a stored key gives the default. Changes stay in memory until Save.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace qm::platform {

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // A value that is not finite is refused with a warning: the file format cannot hold it.
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Writes the store to disk; false (with a logged error) when it could not.
    virtual bool Save() = 0;

    // The process's store: by default a JsonPreferenceStore on "preferences.json" of the data
    // folder, opened on first use.
    static PreferenceStore& instance();
    // Installs a store (tests install a MemoryPreferenceStore); returns the previous one. An empty
    // pointer makes the next instance() open the default store again.
    static std::unique_ptr<PreferenceStore> setInstance(std::unique_ptr<PreferenceStore> store);
};

// Keeps everything in memory; Save only counts.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    int saveCount() const { return saves_; }
    const Values& values() const { return values_; }

  protected:
    Values values_;

  private:
    int saves_ = 0;
};

// Persisted as one JSON object in the data folder, written atomically with owner-only access.
// A file that cannot be read as such an object is set aside as "<name>.corrupt-<UTC time>" with a
// logged error, and the store starts empty.
class JsonPreferenceStore : public MemoryPreferenceStore {
  public:
    static constexpr std::string_view kDefaultFileName = "preferences.json";

    explicit JsonPreferenceStore(std::string fileName = std::string(kDefaultFileName));
    bool Save() override;

    const std::string& fileName() const { return fileName_; }

  private:
    void load();
    void setAside(const std::string& reason);

    std::string fileName_;
};

}  // namespace qm::platform
