#pragma once
// The table of server environments and the one the running client uses. The client starts on
// PROD; an in-memory redirect (or the QM_SERVER setting) moves it to another environment for the
// rest of the process. The LOCAL ports can be pointed at a test server.
//
// Settings: the environment variables QM_SERVER (an environment name) and QM_LOCAL_WS_PORT /
// QM_LOCAL_HTTP_PORT, or the client's options --server=NAME, --local-ws-port=N and
// --local-http-port=N (options win).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

class HMConfig {
  public:
    enum class eServer {
        LOCAL = 0,
        DEV = 1,
        DEV2 = 2,
        DEV3 = 3,
        TEST = 4,
        EXPERIMENT = 5,
        STAGE = 6,
        PROD = 7,
        LOADTEST = 8
    };
    static constexpr eServer ALL_SERVERS[] = {eServer::LOCAL, eServer::DEV,  eServer::DEV2,
                                              eServer::DEV3,  eServer::TEST, eServer::EXPERIMENT,
                                              eServer::STAGE, eServer::PROD, eServer::LOADTEST};
    static std::string_view name(eServer server);
    static std::optional<eServer> parse(std::string_view name);  // case ignored

    using Table = std::vector<std::pair<eServer, std::string>>;  // in fill order
    static inline Table serversURL;
    static inline Table controllersURL;
    static inline Table analyticsKeys;
    static inline Table jsonsURL;
    static inline std::string URL_SUPPORT_DEVICE;
    // The maintenance status file; {0} environment name in lower case, {1} platform folder.
    static inline std::string MAINTENANCE_PATH;

    static inline eServer server = eServer::PROD;
    static inline eServer redirectServer = eServer::PROD;
    static inline bool redirectServerEnabled = false;
    static constexpr bool ENABLE_FRIENS_FEATURE = true;
    static inline std::string serverUrl;
    static inline std::string tokenKey;
    static inline std::string wsControllerUrl;
    static inline std::string analyticsEnvKey;
    static inline std::string jsonUrl;
    // Told the crash-report metadata on every setup(); the platform's crash reporter wires it.
    static inline std::function<void(const std::string& key, const std::string& value)>
        onCrashReportMetadata;

    static void setup();
    static bool isEnabledServerPref(eServer env);
    static void enableServerPref(eServer env, bool enable);
    static void clearServerPref();
    static void enableServerPrefCR(eServer env, bool enable);

    // Reads the settings (environment variables, then options from argv) and applies them:
    // LOCAL ports first, then a redirect to the named environment (none for PROD). Unknown names
    // and bad ports are logged and ignored. Call before setup().
    static void applySettings(int argc, const char* const* argv);
    static void applySettings(std::optional<std::string> serverName,
                              std::optional<std::string> localWsPort,
                              std::optional<std::string> localHttpPort);
    // An environment variable's value; none when it is unset or empty.
    static std::optional<std::string> environmentSetting(const char* name);
    // Points LOCAL's addresses at these loopback ports.
    static void setLocalPorts(int httpPort, int wsPort);

    static std::string lookup(const Table& table, eServer env);
    static std::string maintenancePath(std::string_view platformFolder);
    // `pathTemplate` with {0} the environment's name in lower case and {1} the platform folder.
    static std::string maintenancePath(std::string_view pathTemplate,
                                       std::string_view platformFolder);

    // Back to the values at start: tables as built, PROD, no redirect, "token-p".
    static void restoreDefaults();

  private:
    static inline const bool initialised_ = (restoreDefaults(), true);
};

}  // namespace qm
