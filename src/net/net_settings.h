#pragma once
// Settings of the network stand-ins: the device's network reachability (QM_NETWORK or
// --network=none|carrier|local) and the maintenance status file's address template
// (QM_MAINTENANCE_PATH or --maintenance-path=, with {0} and {1}). Options win over the
// environment; an unknown network name is logged and ignored.
#include <optional>
#include <string>

namespace qm {

struct NetSettings {
    static void apply(int argc, const char* const* argv);
    static void apply(const std::optional<std::string>& network,
                      const std::optional<std::string>& maintenancePath);
    // False for an unknown name.
    static bool setNetwork(const std::string& name);
    // The network back to local, and the error manager, the maintenance check, the version check
    // and the ping answers back to their start: what one run of a tool or test leaves behind.
    static void restoreDefaults();
};

}  // namespace qm
