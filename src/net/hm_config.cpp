/*
 * Holds the addresses and keys of the server environments and selects the set the client uses.
 * restoreDefaults() fills the tables during static initialisation and selects PROD.
 * applySettings() then changes the LOCAL ports and records a redirect, but the redirect takes
 * effect only when setup() copies that environment's entries into the current values and opens its
 * preferences. All of this is static state without locking, so it belongs at startup, before other
 * threads read it.
 */
#include "net/hm_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale>

#include "core/services/format.h"
#include "core/services/logger.h"
#include "core/services/user_prefs.h"

namespace qm {

namespace {
using E = HMConfig::eServer;

constexpr std::string_view kArchivePath = "/velmoria/services/gameide/jsons/all.zip";
constexpr std::string_view kDevAnalyticsKey = "48213907561230984415720369852147";
constexpr std::string_view kProdAnalyticsKey = "90357126480031275946018254736910";
static_assert(kDevAnalyticsKey.size() == 32 && kProdAnalyticsKey.size() == 32);

int localHttpPort = 8080;
int localWsPort = 8893;

std::string localServer(int httpPort) {
    return "http://localhost:" + std::to_string(httpPort);
}
std::string localController(int wsPort) {
    return "ws://127.0.0.1:" + std::to_string(wsPort) + "/Controller/";
}

void set(HMConfig::Table& table, E env, std::string value) {
    // Replaces the value in place, so the table keeps its fill order and one entry per
    // environment.
    for (auto& [key, v] : table)
        if (key == env) {
            v = std::move(value);
            return;
        }
    table.emplace_back(env, std::move(value));
}

std::optional<int> parsePort(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number from 1 to 65535. "80x" fails because parsing stops before
    // the end, "0" and "70000" fail the range, and an empty or overflowing text fails through
    // `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

std::optional<std::string> envValue(const char* name) {
    return HMConfig::environmentSetting(name);
}
}  // namespace

std::optional<std::string> HMConfig::environmentSetting(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        return std::nullopt;
    return std::string(v);
}

std::string_view HMConfig::name(eServer s) {
    switch (s) {
        case E::LOCAL:
            return "LOCAL";
        case E::DEV:
            return "DEV";
        case E::DEV2:
            return "DEV2";
        case E::DEV3:
            return "DEV3";
        case E::TEST:
            return "TEST";
        case E::EXPERIMENT:
            return "EXPERIMENT";
        case E::STAGE:
            return "STAGE";
        case E::PROD:
            return "PROD";
        case E::LOADTEST:
            return "LOADTEST";
    }
    return "";
}

std::optional<HMConfig::eServer> HMConfig::parse(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    // "dev2" becomes "DEV2" and matches. Empty text matches nothing, since each listed environment
    // has a name.
    for (E e : ALL_SERVERS)
        if (name(e) == upper)
            return e;
    return std::nullopt;
}

void HMConfig::restoreDefaults() {
    // The ports go back first because the LOCAL row below is built from them. The tables are
    // cleared because the loop appends, and lookup() would otherwise keep finding the old entries.
    localHttpPort = 8080;
    localWsPort = 8893;
    serversURL.clear();
    controllersURL.clear();
    analyticsKeys.clear();
    jsonsURL.clear();
    constexpr const char* devController = "wss://dev.quillmoor.example/Controller/";
    // In fill order, which is also the order the tables are walked in: environment, server
    // base address, controller address, content archive (empty: the server's own path).
    const struct {
        E env;
        std::string server;
        std::string controller;
        std::string archive;
    } rows[] = {
        {E::LOCAL, localServer(localHttpPort), localController(localWsPort), ""},
        {E::DEV, "https://dev.quillmoor.example", devController, ""},
        {E::DEV2, "https://dev2.quillmoor.example", devController, ""},
        {E::DEV3, "https://dev3.quillmoor.example", devController, ""},
        {E::TEST, "https://test.quillmoor.example", "wss://test.quillmoor.example/Controller/", ""},
        {E::STAGE, "https://stage.quillmoor.example", "wss://stage.quillmoor.example/Controller/",
         "https://cdn.quillmoor.example/quillmoor/stage/assets/jsons/all.zip"},
        {E::PROD, "https://backend.quillmoor.example",
         "wss://controller.quillmoor.example/Controller/",
         "https://cdn.quillmoor.example/quillmoor/prod/assets/jsons/all.zip"},
        {E::EXPERIMENT, "https://experiment.quillmoor.example", devController, ""},
        {E::LOADTEST, "https://loadtest.quillmoor.example",
         "wss://loadtest.quillmoor.example/Controller/", ""},
    };
    for (const auto& row : rows) {
        serversURL.emplace_back(row.env, row.server);
        controllersURL.emplace_back(row.env, row.controller);
        analyticsKeys.emplace_back(
            row.env, std::string(row.env == E::PROD ? kProdAnalyticsKey : kDevAnalyticsKey));
        jsonsURL.emplace_back(
            row.env, row.archive.empty() ? row.server + std::string(kArchivePath) : row.archive);
    }
    URL_SUPPORT_DEVICE = "https://support.quillmoor.example/supported-devices";
    MAINTENANCE_PATH = "http://static.quillmoor.example/quillmoor/{0}/maintenance/{1}/on.json";
    server = E::PROD;
    redirectServer = E::PROD;
    redirectServerEnabled = false;
    serverUrl = lookup(serversURL, E::PROD);
    wsControllerUrl = lookup(controllersURL, E::PROD);
    analyticsEnvKey = lookup(analyticsKeys, E::PROD);
    jsonUrl = lookup(jsonsURL, E::PROD);
    tokenKey = "token-p";
}

std::string HMConfig::lookup(const Table& table, eServer env) {
    // The first match wins; an environment that is not in the table gives an empty string.
    for (const auto& [key, value] : table)
        if (key == env)
            return value;
    return {};
}

std::string HMConfig::maintenancePath(std::string_view platformFolder) {
    return maintenancePath(MAINTENANCE_PATH, platformFolder);
}

std::string HMConfig::maintenancePath(std::string_view pathTemplate,
                                      std::string_view platformFolder) {
    // The environment is the current `server`, so the result is right only after setup() has
    // settled it. With STAGE, the template "{0}/{1}" and the folder "ios" this gives "stage/ios".
    std::string env(name(server));
    std::transform(env.begin(), env.end(), env.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return formatText(pathTemplate, env, std::string(platformFolder));
}

bool HMConfig::isEnabledServerPref(eServer env) {
    return redirectServerEnabled && redirectServer == env;
}

void HMConfig::enableServerPref(eServer env, bool enable) {
    // There is a single redirect, so enabling one environment replaces another, and passing false
    // leaves none enabled.
    clearServerPref();
    enableServerPrefCR(env, enable);
}

void HMConfig::clearServerPref() {
    // Each pass overwrites the same two fields. What remains is a disabled flag, and
    // redirectServer then means nothing.
    for (E e : ALL_SERVERS)
        enableServerPrefCR(e, false);
}

void HMConfig::enableServerPrefCR(eServer env, bool enable) {
    redirectServer = env;
    redirectServerEnabled = enable;
}

void HMConfig::setup() {
    // At most one environment can match. Without a redirect the loop changes nothing and the
    // current values stay, including "token-p".
    for (E e : ALL_SERVERS) {
        if (!isEnabledServerPref(e))
            continue;
        serverUrl = lookup(serversURL, e);
        tokenKey = "token_";
        // Only the first letter counts, so DEV, DEV2 and DEV3 all use "token_d".
        tokenKey += static_cast<char>(std::tolower(static_cast<unsigned char>(name(e).front())));
        wsControllerUrl = lookup(controllersURL, e);
        analyticsEnvKey = lookup(analyticsKeys, e);
        jsonUrl = lookup(jsonsURL, e);
        Logger::debug("HMConfig", "Set server " + std::string(name(e)) + ",url " + serverUrl);
        break;
    }
    // `server` is derived from the address in use, not from the redirect, so a serverUrl set
    // directly is recognised too. An address that is not in the table leaves `server` as it was.
    for (const auto& [e, url] : serversURL)
        if (url == serverUrl) {
            server = e;
            break;
        }
    // Has to follow the search above, because the suffix comes from the environment found there.
    UserPrefs::init(UserPrefs::suffixForEnvironment(name(server)));
    // Frames and log lines write numbers with a decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    // The call above covers the C functions, this one C++ streams created from now on; existing
    // streams keep the locale they have.
    std::locale::global(std::locale::classic());
    if (onCrashReportMetadata)
        onCrashReportMetadata("environment", std::string(name(server)));
}

void HMConfig::setLocalPorts(int httpPort, int wsPort) {
    localHttpPort = httpPort;
    localWsPort = wsPort;
    // Read before the table changes: the comparison below needs the old address to tell whether
    // the client is using LOCAL's entry. If serverUrl was set to something else, the current
    // addresses stay untouched.
    const std::string oldServer = lookup(serversURL, E::LOCAL);
    set(serversURL, E::LOCAL, localServer(httpPort));
    set(controllersURL, E::LOCAL, localController(wsPort));
    set(jsonsURL, E::LOCAL, localServer(httpPort) + std::string(kArchivePath));
    if (server == E::LOCAL && serverUrl == oldServer) {
        serverUrl = lookup(serversURL, E::LOCAL);
        wsControllerUrl = lookup(controllersURL, E::LOCAL);
        jsonUrl = lookup(jsonsURL, E::LOCAL);
    }
}

void HMConfig::applySettings(std::optional<std::string> serverName,
                             std::optional<std::string> localWsPort,
                             std::optional<std::string> localHttpPort) {
    auto port = [](const std::optional<std::string>& text, int fallback, const char* what) {
        if (!text)
            return fallback;
        if (auto p = parsePort(*text))
            return *p;
        Logger::warn("HMConfig", "Ignoring {0} '{1}': not a port", what, *text);
        return fallback;
    };
    if (localWsPort || localHttpPort) {
        // One given port is enough to set both, and the other keeps its present value: a ws port
        // of "9000" alone leaves http at 8080 at startup. The qm:: prefix reaches the stored
        // ports, which the parameters of the same name hide.
        setLocalPorts(port(localHttpPort, qm::localHttpPort, "local http port"),
                      port(localWsPort, qm::localWsPort, "local ws port"));
    }
    if (serverName) {
        const auto env = parse(*serverName);
        if (!env) {
            Logger::warn("HMConfig", "Ignoring unknown server environment '{0}'", *serverName);
        } else if (*env != E::PROD) {
            // Only records the redirect; setup() applies it. PROD needs none, as the client starts
            // there.
            enableServerPref(*env, true);
        }
    }
}

void HMConfig::applySettings(int argc, const char* const* argv) {
    std::optional<std::string> serverName = envValue("QM_SERVER");
    std::optional<std::string> wsPort = envValue("QM_LOCAL_WS_PORT");
    std::optional<std::string> httpPort = envValue("QM_LOCAL_HTTP_PORT");
    // Options come after the environment variables and overwrite them, and the last of a repeated
    // option wins. The program name at index 0 is skipped.
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view option) -> std::optional<std::string> {
            // Matches only at the start of the argument. "--server=" with nothing after it gives
            // an empty text, not a missing one: it still overrides QM_SERVER and is then logged as
            // unknown.
            if (arg.rfind(option, 0) == 0)
                return std::string(arg.substr(option.size()));
            return std::nullopt;
        };
        if (auto v = value("--server="))
            serverName = v;
        if (auto v = value("--local-ws-port="))
            wsPort = v;
        if (auto v = value("--local-http-port="))
            httpPort = v;
    }
    applySettings(serverName, wsPort, httpPort);
}

}  // namespace qm
