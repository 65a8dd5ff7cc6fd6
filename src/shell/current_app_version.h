#pragma once
// The application's version and build number: what the client-version check sends, the crash
// report's metadata and the version label show.
#include <string_view>

namespace qm {

struct CurrentAppVersion {
    static constexpr std::string_view version = "1.0.20.4";
    static constexpr int build = 8182;
};

}  // namespace qm
