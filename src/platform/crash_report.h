#pragma once
// The crash reporter's user metadata, as a stand-in that writes each key and value to the
// platform call log and keeps the last value of each key. Main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace qm::platform {

class CrashReport {
  public:
    // A null value (none) clears the key.
    static void setMetadata(std::string_view key, const std::optional<std::string>& value);
    static std::optional<std::string> metadata(std::string_view key);
    static void reset();
};

}  // namespace qm::platform
