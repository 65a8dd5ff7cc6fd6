#pragma once
// Content record lists by record type: the archive entry named after the type, parsed on first use
// and kept in the session's data store (DataStore::session(), under JsonList<T>).
//
//   auto allies = JsonTools::getList<Ally>();          // shared list, or null; do not change it
//   auto ally = JsonTools::get<Ally>("ally_01");       // first record with that idString, or null
//   auto byName = JsonTools::getByName<Ally>("Imp");
//
// A list whose text cannot be mapped throws JsonMappingError out of getList (nothing is stored);
// callers at a frame, task or callback boundary catch it. The seven heavy lists are parsed on one
// worker thread by loadHeavyJsons; each list type that exists joins that job table with
// registerHeavyList<T>() (see RegisterJsonImporters in json_tools.cpp).
//
// This header names the JSON tree only by its declaration: a list type read here through a unit
// that does not include record_json.h is parsed by the readRecordList<T> that its record's .cpp
// instantiates with QM_RECORD_LIST_DEFINE (a missing one fails the link).
//
// Plug-in points, set once at start-up:
//   setEntrySource   the content archive's entry table (entry name -> JSON text)
//   setExperimentFilter  the experiment filter, handed every list under its asset name
//   setResourceSource    the text resources packed with the application
//   setUnescape          the server connection's unescape of message contents
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/content/json_object_base.h"
#include "core/content/record_mapping.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"

namespace qm {

// Defined in record_json.h.
template <class T>
T fromJsonText(std::string_view text);

// The content archive's entries as the record lists see them.
class JsonEntrySource {
  public:
    virtual ~JsonEntrySource() = default;
    virtual bool isActive() const = 0;
    // The entry's JSON text, or nullopt when there is no such entry (or no table yet).
    virtual std::optional<std::string> getJsonText(std::string_view name) const = 0;
};

// A record list seen by the experiment filter, whatever its record type.
class RecordListAccess {
  public:
    virtual ~RecordListAccess() = default;
    virtual std::size_t size() const = 0;
    // The record at `index` as a content record; null for a null entry.
    virtual const JsonObjectBase* at(std::size_t index) const = 0;
    // Removes, in place and keeping the order, every record for which `remove` is true.
    virtual void removeIf(const std::function<bool(const JsonObjectBase&)>& remove) = 0;
};

class JsonTools {
  public:
    struct JsonLoadingData {
        std::string assetName;
        std::optional<std::string> jsonAssetText;
    };

    using ExperimentFilter =
        std::function<void(RecordListAccess& list, std::string_view assetName)>;
    using ResourceSource = std::function<std::optional<std::string>(const std::string& path)>;
    using Unescape = std::function<std::string(std::string_view)>;

    // The heavy lists, in the order the worker parses them.
    static const std::vector<std::string>& heavyListNames();

    // Called once by the session at start-up: registers the heavy-list parsers of every list type.
    static void RegisterJsonImporters();
    // Called right after RegisterJsonImporters. The writers are bound at compile time by the
    // record mapping, so nothing is left to register.
    static void RegisterJsonExporters() {}

    static void setEntrySource(std::shared_ptr<const JsonEntrySource> source);
    static void setExperimentFilter(ExperimentFilter filter);
    static void setResourceSource(ResourceSource source);
    static void setUnescape(Unescape unescape);

    // The list name of T: its simple class name ("Ally").
    template <class T>
    static const std::string& listName() {
        static const std::string name = simpleTypeName(typeid(T));
        return name;
    }

    template <class T>
    static std::shared_ptr<JsonList<T>> getList(bool warnIfNotFound = true) {
        auto list = JsonCheckAndGet<T>(listName<T>(), std::nullopt);
        if (!list && warnIfNotFound)
            Logger::warn("JsonUtils", "Could not find jsons list of type " + listName<T>());
        return list;
    }

    template <class T>
    static std::shared_ptr<T> get(std::string_view idString, bool warnIfNotFound = true) {
        static_assert(std::is_base_of_v<JsonObjectBase, T>, "lookups by id need a JsonObjectBase");
        if (auto list = getList<T>(true))
            for (const auto& record : *list)
                if (record && record->idString == idString)
                    return record;
        if (warnIfNotFound)
            Logger::warn("JsonUtils", "Could not find object of type " + listName<T>() +
                                          " with id " + std::string(idString));
        return nullptr;
    }

    template <class T>
    static std::shared_ptr<T> getByName(std::string_view name, bool /*warnIfNotFound*/ = true) {
        static_assert(std::is_base_of_v<JsonObjectBase, T>,
                      "lookups by name need a JsonObjectBase");
        if (auto list = getList<T>(true))
            for (const auto& record : *list)
                if (record && record->name == name)
                    return record;
        return nullptr;
    }

    // The stored list of T, or else the list parsed from `jsonAssetText` (or from the entry
    // `assetName` when no text is given) and stored; then handed to the experiment filter.
    template <class T>
    static std::shared_ptr<JsonList<T>> JsonCheckAndGet(std::string_view assetName,
                                                        std::optional<std::string> jsonAssetText) {
        auto& store = DataStore::session();
        auto list = store.GetData<JsonList<T>>();
        if (!list) {
            if (!jsonAssetText)
                jsonAssetText = getJsonsText(assetName);
            if (jsonAssetText) {
                if (auto parsed = readRecordList<T>(listName<T>(), *jsonAssetText))
                    list = store.AddOrGetData(std::move(parsed));
                else
                    logListNotLoaded(listName<T>());
            }
        }
        if (list)
            filterList(*list, assetName);
        return list;
    }

    template <class T>
    static T getJsonObject(std::string_view /*assetName*/, std::string_view jsonAssetText) {
        return fromJsonText<T>(jsonAssetText);
    }
    // The entry as a JSON tree; null when there is no such entry. Broken text throws.
    static Json getJsonObject(std::string_view assetName);

    // The entry's JSON text; nullopt without an archive loader, when it is inactive, or without
    // such an entry.
    static std::optional<std::string> getJsonsText(std::string_view assetName);

    static void loadHeavyJsons(bool reload);
    static void finishLoadingJsonsServer() { loadHeavyJsons(false); }
    static void finishLoadingJsonsBundles();
    static bool heavyJsonsLoaded() { return heavyLoaded_.load(std::memory_order_acquire); }
    // Blocks until the heavy-list worker (if any) has ended; for shutdown and tests.
    static void waitForHeavyJsons();
    // The pending heavy-list jobs (a copy); empty when none are pending.
    static std::vector<JsonLoadingData> jsonsToLoad();

    // Adds the list type T to the heavy-list job table under its list name.
    template <class T>
    static void registerHeavyList() {
        registerHeavyParser(listName<T>(), [](const JsonLoadingData& job) {
            JsonCheckAndGet<T>(job.assetName, job.jsonAssetText);
        });
    }

    // The installed unescape of message texts, or else: every backslash-quote becomes a quote,
    // then every double backslash a single one.
    static std::string unescape(std::string_view text);
    // The node's "content" text, unescaped and parsed; null when absent or not valid JSON.
    static Json extractContent(const Json& node);

    // The text resource "JSONdata/" + path with every ".json" removed; nullopt when there is none.
    static std::optional<std::string> LoadResourceTextfile(std::string_view path);

    // Forgets the registered parsers, the plug-ins and the heavy-list state; for tests.
    static void resetForTests();

  private:
    template <class T>
    class ListAccess final : public RecordListAccess {
      public:
        explicit ListAccess(JsonList<T>& list) : list_(list) {}
        std::size_t size() const override { return list_.size(); }
        const JsonObjectBase* at(std::size_t index) const override { return list_[index].get(); }
        void removeIf(const std::function<bool(const JsonObjectBase&)>& remove) override {
            std::erase_if(list_, [&](const std::shared_ptr<T>& r) { return r && remove(*r); });
        }

      private:
        JsonList<T>& list_;
    };

    template <class T>
    static void filterList(JsonList<T>& list, std::string_view assetName) {
        if constexpr (std::is_base_of_v<JsonObjectBase, T>) {
            ListAccess<T> access(list);
            runExperimentFilter(access, assetName);
        }
    }

    static void runExperimentFilter(RecordListAccess& list, std::string_view assetName);
    static void logListNotLoaded(const std::string& listName);
    static void registerHeavyParser(const std::string& name,
                                    std::function<void(const JsonLoadingData&)> parse);
    static void doLoadHeavyJsons(std::shared_ptr<std::vector<JsonLoadingData>> jobs);

    static inline std::atomic<bool> heavyLoaded_{false};
};

}  // namespace qm
