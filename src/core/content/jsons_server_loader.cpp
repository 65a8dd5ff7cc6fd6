/*
 * Downloads a zip archive of JSON texts, unpacks it on a worker thread and serves the texts by
 * name to the record lists. Nearly all state sits in one static structure shared by the static
 * methods, the registered loader and the worker. A loader registers through awake, startDownload
 * begins the request, and repeated update calls poll it, start the unpacking and announce the
 * result. The worker hands its outcome back through an atomic state, a table swapped in under a
 * mutex, and an error action that update runs later.
 */
#include "core/content/jsons_server_loader.h"

#include "core/text/text_manager.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <utility>

#include "core/content/json_tools.h"
#include "core/services/logger.h"

namespace qm {

// A message "x" is logged as "<color=green> LOADING GAME x</color>"; a null prefix falls back to
// LOADING.
void initLoginAndDownloadLog(const std::string* prefix, std::string_view message) {
    std::string text = "<color=green> LOADING GAME ";
    text += message;
    text += "</color>";
    Logger::info(prefix ? std::string_view(*prefix) : std::string_view("LOADING"), text);
}

void JsonsServerLoaderHooks::restoreDefaults() {
    HookDefaults asDefaults;
    onError = [](std::uint32_t code, const std::string& message, const std::string& details, bool) {
        Logger::error("ErrorManager", "Error {0}: {1} {2}", code, message, details);
    };
    loadingLog = initLoginAndDownloadLog;
    // There is no default address; it has to be set before startDownload and again after resetAll.
    jsonUrl.clear();
    finishLoadingJsonsServer = JsonTools::finishLoadingJsonsServer;
    heavyJsonsLoaded = JsonTools::heavyJsonsLoaded;
    loadTranslationRemote = [] { TextManager::loadTranslation(LoadFrom::Remote); };
    for (HookState* real : std::initializer_list<HookState*>{
             &loadingLog, &finishLoadingJsonsServer, &heavyJsonsLoaded, &loadTranslationRemote})
        real->keep(kDefaultIsReal);
    httpGet = [](const std::string& url) { return platform::httpGet(url); };
    zipLimits = {};
}

namespace {

using state = JsonsServerLoader::state;

// Members are destroyed in reverse order, so the worker is joined while the rest still lives.
struct Statics {
    Statics() { hooks.restoreDefaults(); }

    JsonsServerLoaderHooks hooks;
    std::unique_ptr<platform::HttpRequest> request;  // the download request
    std::atomic<state> _currentState{state::Idle};
    // Shared with the worker's lambda, so dropping this pointer does not free bytes still being
    // unpacked.
    std::shared_ptr<const std::string> _zipData;
    std::function<void()> _notifyFinishLoading;
    // Not owned; the loader's destructor clears it so that no dangling pointer stays registered.
    std::atomic<JsonsServerLoader*> _instance{nullptr};
    std::atomic<bool> _parsingHeavyJsons{false};
    std::mutex mutex;  // guards _jsonsText and _showError, which the worker writes
    std::shared_ptr<const JsonTable> _jsonsText;
    std::function<void()> _showError;
    std::jthread worker;
};

// Built on first use, so code that runs during static initialisation can already reach the hooks.
Statics& statics() {
    static Statics s;
    return s;
}

// The record lists read the archive through the registered loader.
class LoaderEntrySource final : public JsonEntrySource {
  public:
    bool isActive() const override { return JsonsServerLoader::isActive(); }
    std::optional<std::string> getJsonText(std::string_view name) const override {
        return JsonsServerLoader::getJsonText(name);
    }
};

// A hook or action that throws is logged and the caller goes on.
template <class F>
void guarded(std::string_view what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Logger::error(JsonsServerLoader::PREFIX, std::string(what) + " failed", e);
    } catch (...) {
        Logger::error(JsonsServerLoader::PREFIX, std::string(what) + " failed");
    }
}

// The text goes into the details argument and the message stays empty. The guard keeps a throwing
// handler from stopping the caller.
void reportError(const std::string& details) {
    guarded("onError", [&] {
        if (statics().hooks.onError)
            statics().hooks.onError(JsonsServerLoader::ERR_GETTING_JSONS, "", details, true);
    });
}

// Length of the well-formed UTF-8 sequence at p, or 0 with `skip` set to its maximal invalid
// subpart, which becomes one U+FFFD.
std::size_t utf8Sequence(const unsigned char* p, std::size_t left, std::size_t& skip) {
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    std::size_t length;
    // These bounds apply to the second byte only, where some lead bytes allow a narrower range.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would encode a character that fits in two bytes; after
        // ED one above 9F would encode a surrogate.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be an overlong form; after F4 one above 8F would
        // pass U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        // A stray continuation byte, C0, C1 or anything above F4 can start no sequence, so it is
        // skipped alone.
        skip = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // The length is tested first, so a sequence cut off at the end is never read past. For E2
        // 82 41 the check fails at i = 2: the first two bytes are skipped together and 41 is read
        // afresh as a letter.
        if (i >= left || p[i] < low || p[i] > high) {
            skip = i;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

}  // namespace

JsonsServerLoaderHooks& JsonsServerLoader::hooks() {
    return statics().hooks;
}

// Names match exactly, including case; an unknown environment gives an empty view.
std::string_view JsonsServerLoader::jsonsPathFor(std::string_view environment) {
    static constexpr std::string_view gameServers[] = {"LOCAL", "DEV",        "DEV2",    "DEV3",
                                                       "TEST",  "EXPERIMENT", "LOADTEST"};
    if (std::find(std::begin(gameServers), std::end(gameServers), environment) !=
        std::end(gameServers))
        return GAME_SERVER_JSONS_PATH;
    if (environment == "STAGE")
        return STAGE_JSONS_PATH;
    if (environment == "PROD")
        return PROD_JSONS_PATH;
    return {};
}

std::string_view JsonsServerLoader::stateName(state s) {
    switch (s) {
        case state::Idle:
            return "Idle";
        case state::Downloading:
            return "Downloading";
        case state::Unzipping:
            return "Unzipping";
        case state::FinishUnzipping:
            return "FinishUnzipping";
        case state::ErrorUnzipping:
            return "ErrorUnzipping";
        case state::Finished:
            return "Finished";
    }
    return "Unknown";
}

// A loader that was refused by awake must not unregister the one in use, hence the comparison.
JsonsServerLoader::~JsonsServerLoader() {
    if (statics()._instance == this)
        statics()._instance = nullptr;
}

// Returns false when another loader is registered. Calling it again on the registered one succeeds
// and sets the state back to Idle.
bool JsonsServerLoader::awake() {
    Statics& s = statics();
    if (s._instance != nullptr && s._instance != this)
        return false;
    s._instance = this;
    JsonTools::setEntrySource(std::make_shared<LoaderEntrySource>());
    // An unpacking left from a previous loader must not write over the new one's state.
    if (s.worker.joinable())
        s.worker.join();
    // Set only after the join, since a running worker would overwrite Idle with its own final
    // state.
    setCurrentState(state::Idle);
    return true;
}

JsonsServerLoader::state JsonsServerLoader::currentState() {
    return statics()._currentState.load(std::memory_order_acquire);
}

// Also runs on the worker, so the loadingLog hook can be called from that thread. The state is
// stored first and so holds even if the hook throws. The release store pairs with the acquire load
// in currentState.
void JsonsServerLoader::setCurrentState(state value) {
    statics()._currentState.store(value, std::memory_order_release);
    guarded("loadingLog", [&] {
        const std::string prefix(PREFIX);
        if (statics().hooks.loadingLog)
            statics().hooks.loadingLog(&prefix, "Server Jsons:" + std::string(stateName(value)));
    });
}

void JsonsServerLoader::startDownload() {
    Statics& s = statics();
    // Further calls do nothing until awake or resetAll brings the state back to Idle.
    if (currentState() != state::Idle)
        return;
    if (s._instance == nullptr) {
        Logger::warn(PREFIX, "No registered loader to download the jsons");
        return;
    }
    // The hook is looked up when the action runs, so one replaced during the download is still
    // honoured.
    s._notifyFinishLoading = [] {
        if (statics().hooks.finishLoadingJsonsServer)
            statics().hooks.finishLoadingJsonsServer();
    };
    s._instance.load()->startDownloadTask();
}

void JsonsServerLoader::startDownloadTask() {
    Statics& s = statics();
    const std::string url = s.hooks.jsonUrl;
    setCurrentState(state::Downloading);
    Logger::info(PREFIX, "Starting to download jsons from " + url);
    s.request.reset();
    try {
        // A missing hook and a hook that returns no request end in the same exception, which is
        // reported below.
        if (s.hooks.httpGet)
            s.request = s.hooks.httpGet(url);
        if (!s.request)
            throw std::runtime_error("No HTTP client to download " + url);
    } catch (const std::exception& e) {
        reportError(e.what());
        return;
    }
    // Set only once a request exists; from here on update polls it.
    downloadTaskRunning_ = true;
}

void JsonsServerLoader::stepDownloadTask() {
    Statics& s = statics();
    if (s.request && !s.request->isDone())
        return;
    // Cleared before the outcome is examined, so success and failure both end the polling.
    downloadTaskRunning_ = false;
    if (!s.request)
        return;  // forgotten by resetAll
    const std::string error = s.request->error();
    if (!error.empty()) {
        reportError(error);
        return;
    }
    Logger::info(PREFIX, "Download complete");
    s._zipData = std::make_shared<const std::string>(s.request->takeBytes());
    startUnzipping();
}

void JsonsServerLoader::startUnzipping() {
    Statics& s = statics();
    // Only one worker exists at a time; an earlier one has to finish before its table and state
    // can be replaced.
    if (s.worker.joinable())
        s.worker.join();
    // Bytes and limits are captured by value, so later changes to the hooks or to _zipData do not
    // reach a running worker.
    s.worker = std::jthread([data = s._zipData, limits = s.hooks.zipLimits] {
        Statics& st = statics();
        try {
            Logger::info(PREFIX, "Starting to unzip jsons");
            setCurrentState(state::Unzipping);
            {
                std::lock_guard lock(st.mutex);
                // An empty table replaces any old one first, so lookups during the unpacking, or
                // after it fails, find nothing instead of outdated texts.
                st._jsonsText = std::make_shared<const JsonTable>();
            }
            // Unpacked without holding the lock; readers wait only for the pointer swap below.
            auto table = std::make_shared<const JsonTable>(unzipJsons(*data, limits));
            {
                std::lock_guard lock(st.mutex);
                st._jsonsText = std::move(table);
            }
            // Comes after the table is in place, because update reacts to this state by having the
            // lists read it. The lock is already released, so a loadingLog hook may call
            // getJsonText without deadlock.
            setCurrentState(state::FinishUnzipping);
            Logger::info(PREFIX, "Done unzipping jsons");
        } catch (const std::exception& e) {
            const std::string details = simpleTypeName(typeid(e)) + ": " + e.what();
            setCurrentState(state::ErrorUnzipping);
            std::lock_guard lock(st.mutex);
            // Kept for update to run, so the error hook is called on the thread that calls update
            // and not on the worker. The text is copied because the exception is gone by then.
            st._showError = [details] { reportError(details); };
        } catch (...) {
            setCurrentState(state::ErrorUnzipping);
            std::lock_guard lock(st.mutex);
            st._showError = [] { reportError("unknown error while unzipping"); };
        }
    });
}

void JsonsServerLoader::update() {
    Statics& s = statics();
    if (s._instance != this)
        return;

    if (currentState() == state::FinishUnzipping) {
        // Leaving FinishUnzipping first makes this block run once per unpacking, and the hooks
        // called below already see loading as finished.
        setCurrentState(state::Finished);
        if (s._notifyFinishLoading)
            guarded("finishLoadingJsonsServer", s._notifyFinishLoading);
        // Raised after the finish hook has had its chance to start the heavy lists, so the check
        // below does not ask too early.
        s._parsingHeavyJsons = true;
        guarded("loadTranslation", [&] {
            if (s.hooks.loadTranslationRemote)
                s.hooks.loadTranslationRemote();
        });
    }
    if (s._parsingHeavyJsons) {
        guarded("heavyJsonsLoaded", [&] {
            if (s.hooks.heavyJsonsLoaded && s.hooks.heavyJsonsLoaded())
                s._parsingHeavyJsons = false;
        });
    }
    std::function<void()> showError;
    {
        std::lock_guard lock(s.mutex);
        // Taking the action out under the lock makes it run once, and running it after the unlock
        // lets the handler call back into the loader.
        showError = std::exchange(s._showError, nullptr);
    }
    if (showError)
        guarded("showError", showError);

    // Polled last: a download that completes here starts the worker now, and its result is picked
    // up by a later update.
    if (downloadTaskRunning_)
        guarded("download", [this] { stepDownloadTask(); });
}

bool JsonsServerLoader::isParsingHeavyJsons() {
    return statics()._parsingHeavyJsons;
}

bool JsonsServerLoader::hasfinishedLoading() {
    return currentState() == state::Finished;
}

bool JsonsServerLoader::isActive() {
    const JsonsServerLoader* instance = statics()._instance;
    return instance != nullptr && instance->activate;
}

// Returns a copy made under the lock, so it stays valid when the worker swaps the table. Nothing
// is returned when there is no table or no entry of that name.
std::optional<std::string> JsonsServerLoader::getJsonText(std::string_view name) {
    Statics& s = statics();
    std::lock_guard lock(s.mutex);
    if (!s._jsonsText)
        return std::nullopt;
    const auto it = s._jsonsText->find(name);
    if (it == s._jsonsText->end())
        return std::nullopt;
    return it->second;
}

// Hands out a snapshot: the caller's pointer keeps its table alive after a swap. It is null before
// the first unpacking and after resetAll.
std::shared_ptr<const JsonTable> JsonsServerLoader::getAllJsonsTexts() {
    Statics& s = statics();
    std::lock_guard lock(s.mutex);
    return s._jsonsText;
}

// Reports 1.0 when no loader is active as well as when loading has finished, and 0.0 while there
// is no request. Otherwise it follows the download alone, not the unpacking.
double JsonsServerLoader::progress() {
    if (!isActive() || currentState() == state::Finished)
        return 1.0;
    const auto& request = statics().request;
    return request ? std::clamp(request->progress(), 0.0, 1.0) : 0.0;
}

// Drops each ".json" and keeps the rest, folders included: "lists/Ally.json" becomes "lists/Ally".
// The match is case-sensitive.
std::string JsonsServerLoader::entryKey(std::string_view name) {
    static constexpr std::string_view extension = ".json";
    std::string key;
    key.reserve(name.size());
    std::size_t from = 0;
    for (std::size_t at; (at = name.find(extension, from)) != std::string_view::npos;
         from = at + extension.size())
        key.append(name.substr(from, at - from));
    key.append(name.substr(from));
    return key;
}

// Valid text comes back in its own buffer without being copied; a second buffer is built only from
// the first invalid byte on.
std::string JsonsServerLoader::decodeUtf8(std::string bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0, skip = 0;
    while (i < size) {
        // Content is mostly ASCII: step over it a word at a time.
        if (size - i >= 8) {
            std::uint64_t word;
            // Copying the bytes avoids reading a word from an address that may not be aligned for
            // it.
            std::memcpy(&word, data + i, 8);
            // The mask picks the top bit of each of the eight bytes; a zero result means all of
            // them are ASCII.
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const std::size_t n = utf8Sequence(data + i, size - i, skip);
        if (n == 0)
            break;
        i += n;
    }
    if (i == size)
        return bytes;

    // Keeps the prefix already found valid and continues from the same position.
    std::string out(bytes, 0, i);
    while (i < size) {
        const std::size_t n = utf8Sequence(data + i, size - i, skip);
        if (n != 0) {
            out.append(bytes, i, n);
            i += n;
        } else {
            // These three bytes are U+FFFD. For 41 FF 42 the result is A, this character, then B;
            // skip is at least 1, so the loop moves on.
            out += "\xEF\xBF\xBD";
            i += skip;
        }
    }
    return out;
}

// Any exception from the archive leaves through here and no partial table is returned; on the
// worker it ends in the ErrorUnzipping state.
JsonTable JsonsServerLoader::unzipJsons(std::string_view zipBytes,
                                        const platform::ZipLimits& limits) {
    const auto reader = platform::openZipFromMemory(zipBytes, limits);
    JsonTable table;
    char chunk[UNZIP_CHUNK_BYTES];
    for (std::size_t i = 0; i < reader->entryCount(); ++i) {
        const platform::ZipEntryInfo info = reader->entry(i);
        if (info.isDirectory)
            continue;
        std::string buffer;
        buffer.reserve(UNZIP_FIRST_CAPACITY);
        const auto entry = reader->open(i);
        // A read of zero bytes marks the end of the entry.
        while (const std::size_t n = entry->read(chunk, sizeof chunk))
            buffer.append(chunk, n);
        std::string key = entryKey(info.name);
        // Compared after the ending is dropped, so "a.json" and "a" clash. Without the check,
        // emplace would silently keep the first and lose the second.
        if (table.contains(key))
            throw platform::ZipError("Repeated entry name in the archive: " + key);
        table.emplace(std::move(key), decodeUtf8(std::move(buffer)));
    }
    return table;
}

void JsonsServerLoader::resetAll() {
    Statics& s = statics();
    // Waits for a running unpacking to end; otherwise it could write its table and state after
    // they have been cleared.
    if (s.worker.joinable())
        s.worker.join();
    s.request.reset();
    // Stored directly, so unlike setCurrentState this does not call the loadingLog hook.
    s._currentState = state::Idle;
    s._zipData.reset();
    s._notifyFinishLoading = nullptr;
    s._instance = nullptr;
    s._parsingHeavyJsons = false;
    {
        std::lock_guard lock(s.mutex);
        s._jsonsText.reset();
        s._showError = nullptr;
    }
    s.hooks.restoreDefaults();
}

// Visits the five replaceable actions by name; httpGet, jsonUrl and zipLimits are not visited.
void JsonsServerLoaderHooks::members(HookVisitor& v) {
    v.member("onError", onError);
    v.member("loadingLog", loadingLog);
    v.member("finishLoadingJsonsServer", finishLoadingJsonsServer);
    v.member("heavyJsonsLoaded", heavyJsonsLoaded);
    v.member("loadTranslationRemote", loadTranslationRemote);
}

namespace {
// The factor 5 equals the number of hooks that members visits, so the two have to change together.
[[maybe_unused]] const bool kListed = HookTables::add(
    "JsonsServerLoaderHooks", [](HookVisitor& v) { JsonsServerLoader::hooks().members(v); }, 5 * kHookSize);
}  // namespace

}  // namespace qm
