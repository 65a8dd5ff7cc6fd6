/*
 * Feeds record lists from pluggable text sources to the typed parsers and runs the heavy ones on a
 * background thread. The plug-ins, parser table, pending jobs and worker live in one lazily
 * created state object. A load captures all texts first, then the worker looks up a parser per
 * job, and the typed code in the header stores the result. Parsers must be registered before the
 * load, or their jobs are skipped. Plug-ins other than the filter are copied under the lock and
 * called outside it.
 */
#include "core/content/json_tools.h"

#include <map>
#include <thread>

#include "core/content/ally.h"
#include "core/content/champion.h"
#include "core/content/equipment.h"
#include "core/content/quest.h"
#include "core/content/rarity.h"
#include "core/content/spell.h"

#include "core/content/record_json.h"
#include "engine/log_console.h"
#include "platform/json_reader.h"

namespace qm {
namespace {

// `mutex` guards every field except `filter`, which is read and replaced under `filterMutex`.
struct ToolsState {
    std::mutex mutex;
    std::shared_ptr<const JsonEntrySource> source;
    JsonTools::ExperimentFilter filter;
    JsonTools::ResourceSource resources;
    JsonTools::Unescape unescape;
    std::map<std::string, std::function<void(const JsonTools::JsonLoadingData&)>, std::less<>>
        parsers;
    // Non-null while a load is pending. The pointer's identity also tells one load from another.
    std::shared_ptr<std::vector<JsonTools::JsonLoadingData>> jobs;
    std::thread worker;

    // A running worker is joined at exit, so a static thread never ends the process.
    ~ToolsState() {
        if (worker.joinable())
            worker.join();
    }
};

ToolsState& state() {
    static ToolsState s;
    return s;
}

// The filter keeps state of its own; one list at a time goes through it.
std::mutex filterMutex;

// Works in two passes, so the second sees the backslashes that the first left. Two backslashes and
// a quote become one backslash and a quote: the first pass joins the second backslash with the
// quote, and the remaining one has no partner to collapse with.
std::string defaultUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
            out += '"';
            ++i;
        } else {
            out += text[i];
        }
    }
    std::string result;
    result.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        result += out[i];
        // Skips the partner, so backslashes collapse in pairs: four become two, and three also
        // become two.
        if (out[i] == '\\' && i + 1 < out.size() && out[i + 1] == '\\')
            ++i;
    }
    return result;
}

void errorLog(const std::string& line) {
    engine::writeLog(engine::LogSeverity::Error, line);
}

}  // namespace

const std::vector<std::string>& JsonTools::heavyListNames() {
    static const std::vector<std::string> names = {"Ally",  "Spell",     "Champion", "Equipment",
                                                   "Quest", "UserLevel", "Rarity"};
    return names;
}

void JsonTools::RegisterJsonImporters() {
    // Heavy list types join here as they exist; a heavy list name without a type is skipped.
    registerHeavyList<Ally>();
    registerHeavyList<Spell>();
    registerHeavyList<Champion>();
    registerHeavyList<Equipment>();
    registerHeavyList<Quest>();
    registerHeavyList<Rarity>();
}

void JsonTools::setEntrySource(std::shared_ptr<const JsonEntrySource> source) {
    std::lock_guard lock(state().mutex);
    state().source = std::move(source);
}

// Takes the filter's own lock, so a replacement waits until a list being filtered is finished.
void JsonTools::setExperimentFilter(ExperimentFilter filter) {
    std::lock_guard lock(filterMutex);
    state().filter = std::move(filter);
}

void JsonTools::setResourceSource(ResourceSource source) {
    std::lock_guard lock(state().mutex);
    state().resources = std::move(source);
}

void JsonTools::setUnescape(Unescape unescape) {
    std::lock_guard lock(state().mutex);
    state().unescape = std::move(unescape);
}

std::optional<std::string> JsonTools::getJsonsText(std::string_view assetName) {
    std::shared_ptr<const JsonEntrySource> source;
    {
        std::lock_guard lock(state().mutex);
        // The shared copy keeps the source alive if another thread replaces it during the read,
        // which runs without the lock.
        source = state().source;
    }
    if (!source || !source->isActive())
        return std::nullopt;
    return source->getJsonText(assetName);
}

Json JsonTools::getJsonObject(std::string_view assetName) {
    const auto text = getJsonsText(assetName);
    if (!text)
        return nullptr;
    return detail::parseJsonText(*text);
}

void JsonTools::runExperimentFilter(RecordListAccess& list, std::string_view assetName) {
    // Held during the call and not recursive, so a filter must not fetch a list through getList or
    // install another filter. It runs on every fetch, not just after parsing, and so meets lists
    // it has already filtered.
    std::lock_guard lock(filterMutex);
    if (state().filter)
        state().filter(list, assetName);
}

void JsonTools::logListNotLoaded(const std::string& listName) {
    errorLog("Something went wrong!\n" + listName + " list not loaded from asset category: ");
}

void JsonTools::registerHeavyParser(const std::string& name,
                                    std::function<void(const JsonLoadingData&)> parse) {
    std::lock_guard lock(state().mutex);
    // Registering a name again replaces its parser.
    state().parsers.insert_or_assign(name, std::move(parse));
}

// Without `reload`, a call made while a load is pending does nothing. With it, the pending table
// is dropped and a new one started; the earlier worker keeps its own table through its shared
// pointer.
void JsonTools::loadHeavyJsons(bool reload) {
    auto& s = state();
    std::thread previous;
    std::shared_ptr<std::vector<JsonLoadingData>> jobs;
    {
        std::lock_guard lock(s.mutex);
        if (reload)
            s.jobs.reset();
        if (s.jobs)
            return;
        previous = std::move(s.worker);
        jobs = std::make_shared<std::vector<JsonLoadingData>>();
        s.jobs = jobs;
    }
    // The texts are captured here, on the calling thread, before the worker starts.
    for (const auto& name : heavyListNames())
        jobs->push_back({name, getJsonsText(name)});
    // Joined before the new worker starts, so the two never parse side by side, and outside the
    // lock, because the old worker needs that lock to finish.
    if (previous.joinable())
        previous.join();
    std::thread worker([jobs] { doLoadHeavyJsons(jobs); });
    std::lock_guard lock(s.mutex);
    s.worker = std::move(worker);
}

void JsonTools::finishLoadingJsonsBundles() {
    std::shared_ptr<const JsonEntrySource> source;
    {
        std::lock_guard lock(state().mutex);
        source = state().source;
    }
    if (!source || !source->isActive())
        loadHeavyJsons(false);
}

void JsonTools::doLoadHeavyJsons(std::shared_ptr<std::vector<JsonLoadingData>> jobs) {
    for (const auto& job : *jobs) {
        // The parser is copied out and run unlocked: for a job without text it asks getJsonsText,
        // which takes the same mutex.
        std::function<void(const JsonLoadingData&)> parse;
        {
            std::lock_guard lock(state().mutex);
            const auto it = state().parsers.find(job.assetName);
            if (it != state().parsers.end())
                parse = it->second;
        }
        if (!parse)
            continue;
        // Caught per job, so one broken list does not stop those after it. An exception leaving
        // the thread function would end the process.
        try {
            parse(job);
        } catch (const JsonMappingError& e) {
            if (e.kind() == JsonMappingError::Kind::Argument)
                errorLog(std::string("JSON Argument Exception: ") + e.what());
            else
                errorLog(std::string("JSON Exception: ") + e.what());
        } catch (const std::exception& e) {
            errorLog(std::string("Error parsing JSON: ") + e.what());
        } catch (...) {
            errorLog("Error parsing JSON: unknown error");
        }
    }
    {
        std::lock_guard lock(state().mutex);
        // Clears only its own table; a reload may have installed a newer one in the meantime.
        if (state().jobs == jobs)
            state().jobs.reset();
    }
    // Means that the worker is through, not that every list was read: failed and skipped jobs
    // count too. The release pairs with the acquire in heavyJsonsLoaded, so a thread that sees
    // true also sees the worker's earlier writes.
    heavyLoaded_.store(true, std::memory_order_release);
}

void JsonTools::waitForHeavyJsons() {
    std::thread worker;
    {
        std::lock_guard lock(state().mutex);
        // Moved out so that the join happens without the lock, which the worker itself still has
        // to take.
        worker = std::move(state().worker);
    }
    if (worker.joinable())
        worker.join();
}

std::vector<JsonTools::JsonLoadingData> JsonTools::jsonsToLoad() {
    std::lock_guard lock(state().mutex);
    return state().jobs ? *state().jobs : std::vector<JsonLoadingData>{};
}

std::string JsonTools::unescape(std::string_view text) {
    Unescape installed;
    {
        std::lock_guard lock(state().mutex);
        installed = state().unescape;
    }
    return installed ? installed(text) : defaultUnescape(text);
}

Json JsonTools::extractContent(const Json& node) {
    if (!node.is_object())
        return nullptr;
    const auto it = node.find("content");
    if (it == node.end() || it->is_null())
        return nullptr;
    // Content given as an object or number is turned back into text, so that it takes the same
    // path as a string. The string {\"a\":1} is unescaped to {"a":1} and then parsed.
    const std::string text = it->is_string() ? it->get<std::string>() : it->dump();
    const std::string plain = unescape(text);
    Json parsed = platform::readJsonOrDiscarded(plain);
    return parsed.is_discarded() ? Json(nullptr) : parsed;
}

std::optional<std::string> JsonTools::LoadResourceTextfile(std::string_view path) {
    std::string name(path);
    // Searches from the start after each removal, so a suffix formed by joining the remains goes
    // too: "a.js.jsonon" becomes "a.json", then "a".
    for (auto at = name.find(".json"); at != std::string::npos; at = name.find(".json"))
        name.erase(at, 5);
    ResourceSource resources;
    {
        std::lock_guard lock(state().mutex);
        resources = state().resources;
    }
    if (!resources)
        return std::nullopt;
    return resources("JSONdata/" + name);
}

void JsonTools::resetForTests() {
    // Comes first, because a running worker still reads the parsers and would set the loaded flag
    // after it was cleared. Lists already in the data store are not touched here.
    waitForHeavyJsons();
    {
        std::lock_guard lock(state().mutex);
        state().source.reset();
        state().resources = nullptr;
        state().unescape = nullptr;
        state().parsers.clear();
        state().jobs.reset();
    }
    setExperimentFilter(nullptr);
    heavyLoaded_.store(false);
}

}  // namespace qm
