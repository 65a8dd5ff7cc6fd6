#pragma once
// The five feature flags other parts read. Start-up calls init() once, after waiting for the
// remote configuration; each flag (key "Enable" + the feature's name) takes, in this order of
// precedence, the game server's flag, the remote value once the fetch has finished, or its
// default. Before init every flag reads false; later remote answers change nothing until the
// next init. The server's flags come in the login status through core's
// AccountHooks::setServerFlags, kept in AccountHooks::serverFlags, and count from the next init.
// Static state; main thread only.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class FeaturesActivator {
  public:
    enum class Feature {
        RateUs = 0,
        PreloadAssets = 1,
        LowMemoryCheck = 2,
        ForceLowMemory = 3,
        PreloadMenuBattleAssets = 4
    };

    static std::string_view featureName(Feature feature);
    static void init();
    static bool isEnableFeature(Feature feature);
    static void enableFeature(Feature feature, bool enable);
    static void setServerFlags(const std::map<std::string, bool>& flags);
    // Every flag unset again (tests; a new start).
    static void reset() { _enableFeature.clear(); }

  private:
    static bool value(Feature feature, bool defaultValue);
    static void log(std::string_view prefix, const std::string& line);

    static inline std::map<Feature, bool> _enableFeature;
};

}  // namespace qm
