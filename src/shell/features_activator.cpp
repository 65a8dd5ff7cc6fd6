/*
 * Works out each flag in init and keeps it in _enableFeature, from which isEnableFeature answers
 * without asking the sources again. value tries the sources in order and logs which one decided.
 * enableFeature overwrites a single entry until the next init, while setServerFlags only stores
 * the server's map and leaves flags already worked out as they are.
 */
#include "shell/features_activator.h"

#include <array>

#include "core/services/logger.h"
#include "core/user/user_services.h"
#include "shell/remote_config_manager.h"

namespace qm {
namespace {
const char* word(bool value) {
    return value ? "True" : "False";
}
}  // namespace

// These names are part of the configuration keys, so changing one changes the key that is looked
// up.
std::string_view FeaturesActivator::featureName(Feature feature) {
    switch (feature) {
        case Feature::RateUs:
            return "RateUs";
        case Feature::PreloadAssets:
            return "PreloadAssets";
        case Feature::LowMemoryCheck:
            return "LowMemoryCheck";
        case Feature::ForceLowMemory:
            return "ForceLowMemory";
        case Feature::PreloadMenuBattleAssets:
            return "PreloadMenuBattleAssets";
    }
    return "";
}

void FeaturesActivator::log(std::string_view prefix, const std::string& line) {
    Logger::info(std::string(prefix), "<color=green> LOADING GAME {0} {1}</color>",
                 std::string(prefix), line);
}

void FeaturesActivator::init() {
    // Only a warning: init goes on, and flags the server did not send get their defaults.
    if (!RemoteConfigManager::hasFinishedFetch())
        Logger::warn("FeaturesActivator", "RemoteConfigManager has not finish fetching");
    struct Default {
        Feature feature;
        bool value;
    };
    // A feature without a row here is not worked out by init and reads false, whatever the server
    // or the remote configuration says.
    static constexpr std::array<Default, 5> kOrder{{
        {Feature::RateUs, false},
        {Feature::LowMemoryCheck, true},
        {Feature::ForceLowMemory, false},
        {Feature::PreloadAssets, true},
        {Feature::PreloadMenuBattleAssets, true},
    }};
    for (const auto& d : kOrder)
        _enableFeature[d.feature] = value(d.feature, d.value);
}

bool FeaturesActivator::value(Feature feature, bool defaultValue) {
    // Feature::RateUs gives the key "EnableRateUs".
    const std::string key = "Enable" + std::string(featureName(feature));
    const auto& server = AccountHooks::serverFlags;
    // Presence decides, not the value: a server false for "EnablePreloadAssets" wins over the
    // default true.
    if (const auto it = server.find(key); it != server.end()) {
        log("FeaturesActivator", "Config from server'" + key + "':" + word(it->second));
        return it->second;
    }
    if (!RemoteConfigManager::hasFinishedFetch()) {
        log("FeaturesActivator",
            "Config remote not answered '" + key + "':" + word(defaultValue));
        return defaultValue;
    }
    // The test is on the optional, so a remote false is returned too and does not fall through to
    // the default.
    if (const auto remote = RemoteConfigManager::remoteBool(key)) {
        log("FeaturesActivator", "Config from remote '" + key + "':" + word(*remote));
        return *remote;
    }
    log("FeaturesActivator", "Config default '" + key + "':" + word(defaultValue));
    return defaultValue;
}

bool FeaturesActivator::isEnableFeature(Feature feature) {
    // find, unlike operator[], does not add an entry for a flag that was never set.
    const auto it = _enableFeature.find(feature);
    return it != _enableFeature.end() && it->second;
}

void FeaturesActivator::enableFeature(Feature feature, bool enable) {
    _enableFeature[feature] = enable;
    Logger::info("EnableFeature", "EnableFeature {0}:{1}", std::string(featureName(feature)),
                 word(enable));
}

void FeaturesActivator::setServerFlags(const std::map<std::string, bool>& flags) {
    AccountHooks::serverFlags = flags;
}

}  // namespace qm
