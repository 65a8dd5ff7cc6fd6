/*
 * Collects the network settings from the environment and the command line and writes them into
 * global state that other network code reads. The pair-taking apply does the writing, and a
 * setting that was not given leaves its target untouched. restoreDefaults lets several runs share
 * one process.
 */
#include "net/net_settings.h"

#include <string_view>

#include "core/services/logger.h"
#include "engine/device_state.h"
#include "net/check_client_version_service.h"
#include "net/error_manager.h"
#include "net/hm_config.h"
#include "net/maintenance_check.h"
#include "net/ping_service.h"

namespace qm {

bool NetSettings::setNetwork(const std::string& name) {
    using engine::NetworkReachability;
    NetworkReachability value;
    // Names match exactly, including case; an unknown one returns before the reachability is
    // touched.
    if (name == "none")
        value = NetworkReachability::NotReachable;
    else if (name == "carrier")
        value = NetworkReachability::ReachableViaCarrierDataNetwork;
    else if (name == "local")
        value = NetworkReachability::ReachableViaLocalAreaNetwork;
    else
        return false;
    engine::DeviceState::setInternetReachability(value);
    return true;
}

void NetSettings::restoreDefaults() {
    ErrorManager::restoreDefaults();
    MaintenanceCheck::restoreDefaults();
    CheckClientVersionService::restoreDefaults();
    PingService::answerPings = true;
    engine::DeviceState::setInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

void NetSettings::apply(const std::optional<std::string>& network,
                        const std::optional<std::string>& maintenancePath) {
    if (network && !setNetwork(*network))
        Logger::warn("NetSettings", "Ignoring unknown network '{0}' (none, carrier or local)",
                     *network);
    if (maintenancePath)
        HMConfig::MAINTENANCE_PATH = *maintenancePath;
}

void NetSettings::apply(int argc, const char* const* argv) {
    // The environment is read first so that an option can overwrite it; when an option is
    // repeated, the last one wins.
    std::optional<std::string> network = HMConfig::environmentSetting("QM_NETWORK");
    std::optional<std::string> maintenancePath =
        HMConfig::environmentSetting("QM_MAINTENANCE_PATH");
    // Index 0 is the program's name. A null array or a null entry ends the loop.
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const std::string_view arg = argv[i];
        // The number passed to substr is the prefix length, 10 here and 19 below:
        // "--network=local" leaves "local". A bare "--network=" leaves an empty name, which
        // setNetwork rejects.
        if (arg.starts_with("--network="))
            network = std::string(arg.substr(10));
        else if (arg.starts_with("--maintenance-path="))
            maintenancePath = std::string(arg.substr(19));
    }
    apply(network, maintenancePath);
}

}  // namespace qm
