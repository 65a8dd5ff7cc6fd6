#pragma once
// What the localisation needs from other areas of the client, as replaceable functions: the
// preference store, the content archive's entries and the device's language. Until an owner
// installs its own, each does the neutral thing (no stored value, no archive, English device).
#include <functional>
#include <optional>
#include <string>

namespace qm {

struct TextEnvironment {
    // Reads and writes (and saves at once) a text preference.
    static inline std::function<std::optional<std::string>(const std::string&)> readPreference;
    static inline std::function<void(const std::string&, const std::string&)> writePreference;
    // The content archive's entry of that name, or none.
    static inline std::function<std::optional<std::string>(const std::string&)> archiveEntry;
    // The device's system language by its English name ("French", "Korean", ...).
    static inline std::function<std::string()> systemLanguage;
};

}  // namespace qm
