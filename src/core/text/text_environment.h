#pragma once
// What the localisation takes from outside, as replaceable functions: the content archive's
// entries (unset: the archive loader's table) and the device's language (unset: English).
#include <functional>
#include <optional>
#include <string>

namespace qm {

struct TextEnvironment {
    // The content archive's entry of that name, or none; tests install their own.
    static inline std::function<std::optional<std::string>(const std::string&)> archiveEntry;
    // The device's system language by its English name ("French", "Korean", ...).
    static inline std::function<std::string()> systemLanguage;
};

}  // namespace qm
