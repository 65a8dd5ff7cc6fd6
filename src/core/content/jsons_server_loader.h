#pragma once
// The content archive loader: downloads the zip of JSON lists, unpacks it on a worker thread
// into a table from entry name to JSON text, and tells the rest of start-up when it is ready.
//
// Everything but `activate` is static, so the table outlives the scene that held the loader.
// The owning component calls awake() when its object is created (a false result means another
// loader is live and this object must be destroyed) and update() once per frame; the download
// is advanced by the registered object's update(). A registered loader is the entry source of
// JsonTools. All calls are main-thread calls, except that the loading log hook also runs on the
// unpacking thread and isActive/getJsonText may be called from the heavy-list worker.
#include "core/services/hook.h"
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http_client.h"
#include "platform/zip_archive.h"

namespace qm {

// The shell's loading log: an info line under `prefix` ("LOADING" when there is none) reading
// "<color=green> LOADING GAME " + message + "</color>".
void initLoginAndDownloadLog(const std::string* prefix, std::string_view message);

using JsonTable = std::map<std::string, std::string, std::less<>>;

// What the loader calls in other areas. Each starts with a default that stands in until the
// owning area sets its own; restoreDefaults() puts them back.
struct JsonsServerLoaderHooks {
    // ErrorManager::onError(code, message, details, showDialog). Default: an error line.
    Hook<void(std::uint32_t code, const std::string& message, const std::string& details,
                       bool showDialog)>
        onError;
    // InitLoginAndDownload::log. Default: initLoginAndDownloadLog. May run on the unpacking thread.
    Hook<void(const std::string* prefix, std::string_view message)> loadingLog;
    // The content archive's address for the selected environment (HMConfig::jsonUrl).
    std::string jsonUrl;
    // Starts the parse of the heavy lists. Default: JsonTools::finishLoadingJsonsServer.
    Hook<void()> finishLoadingJsonsServer;
    // Default: JsonTools::heavyJsonsLoaded.
    Hook<bool()> heavyJsonsLoaded;
    // Loads the language tables of the archive. Default: TextManager::loadTranslation(Remote).
    Hook<void()> loadTranslationRemote;
    // Starts the archive download. Default: platform::httpGet with its default options.
    platform::HttpGetFunction httpGet;
    // Bounds of the unpacking (the archive is outside input).
    platform::ZipLimits zipLimits;

    void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

class JsonsServerLoader {
  public:
    enum class state {
        Idle = 0,
        Downloading = 1,
        Unzipping = 2,
        FinishUnzipping = 3,
        ErrorUnzipping = 4,
        Finished = 5
    };

    static constexpr std::uint32_t ERR_GETTING_JSONS = 10006;
    static constexpr std::string_view PREFIX = "JsonsServerLoader";
    // The server path alone; the request uses the full address from jsonUrl.
    static constexpr std::string_view URL = "/velmoria/services/gameide/jsons/all.zip";
    // Archive paths per environment: the game servers of the development, test, experiment and
    // load-test environments, and the content-delivery host of staging and production.
    static constexpr std::string_view GAME_SERVER_JSONS_PATH =
        "/velmoria/services/gameide/jsons/all.zip";
    static constexpr std::string_view STAGE_JSONS_PATH = "/quillmoor/stage/assets/jsons/all.zip";
    static constexpr std::string_view PROD_JSONS_PATH = "/quillmoor/prod/assets/jsons/all.zip";
    static constexpr std::size_t UNZIP_CHUNK_BYTES = 2048;
    static constexpr std::size_t UNZIP_FIRST_CAPACITY = 100;

    // Set them during start-up wiring, before startDownload.
    static JsonsServerLoaderHooks& hooks();

    // The archive path of an environment by its name ("DEV", "STAGE", "PROD", ...); empty for an
    // unknown name.
    static std::string_view jsonsPathFor(std::string_view environment);
    static std::string_view stateName(state s);

    std::atomic<bool> activate{true};

    JsonsServerLoader() = default;
    ~JsonsServerLoader();
    JsonsServerLoader(const JsonsServerLoader&) = delete;
    JsonsServerLoader& operator=(const JsonsServerLoader&) = delete;

    // Registration; also makes the loader JsonTools' entry source. False when another live
    // loader is registered: this object must go.
    bool awake();
    // The per-frame step; does nothing on an object that is not the registered one.
    void update();

    static void startDownload();
    static bool hasfinishedLoading();
    static bool isActive();
    static std::optional<std::string> getJsonText(std::string_view name);
    static std::shared_ptr<const JsonTable> getAllJsonsTexts();
    static double progress();
    static state currentState();
    static void setCurrentState(state s);  // stores and logs
    // Set from the frame that sees the unpacking finished until the heavy lists are parsed.
    static bool isParsingHeavyJsons();

    // The unpacking itself: entry name with every ".json" removed -> text decoded as UTF-8
    // (invalid sequences become U+FFFD). Throws on a damaged or over-limit archive and on a
    // repeated name.
    static JsonTable unzipJsons(std::string_view zipBytes, const platform::ZipLimits& limits = {});
    static std::string entryKey(std::string_view entryName);
    static std::string decodeUtf8(std::string bytes);

    // Waits for a running unpacking and forgets the table, the data, the flags, the registered
    // object and the hooks: a fresh process for tests and tools.
    static void resetAll();

  private:
    void startDownloadTask();
    void stepDownloadTask();
    static void startUnzipping();

    bool downloadTaskRunning_ = false;
};

}  // namespace qm
