#pragma once
// The record lists that tools can read by name. A record type joins with add<T>(); the known
// types register in registerContentLists() (content_list_registry.cpp), one line each.
//
//   ContentListRegistry::add<Ally>();
//   const ContentListType* type = ContentListRegistry::find("Ally");
//   type->check(text);            // every record's mapping problem, not only the first
//
// count and get read through JsonTools (the session's stored list), so they throw
// JsonMappingError for an unreadable list, as getList does.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/json_tools.h"
#include "core/content/record_json.h"

namespace qm {

// The id and name a tool shows of a record: its idString and name when it has them. A list whose
// records are keyed otherwise specializes this before registering.
template <class T>
struct ContentRecordKey {
    static std::string id(const T& record) {
        if constexpr (requires { record.idString; })
            return record.idString;
        else
            return {};
    }
    static std::string name(const T& record) {
        if constexpr (requires { record.name; })
            return record.name;
        else
            return {};
    }
};

struct ContentListProblem {
    std::string list;
    std::optional<std::size_t> index;  // none for a problem of the whole list
    std::string key;                   // the key path within the record; may be empty
    std::string problem;

    // "list Ally, index 1, key mana: expected an integer, found a string"
    std::string toString() const;
};

struct ContentListType {
    std::string name;
    // Records of the stored list; nullopt when the source has no such entry.
    std::function<std::optional<std::size_t>()> count;
    // The record with that idString written back through the mapping; nullopt when none.
    std::function<std::optional<Json>(std::string_view idString)> get;
    // The records' idString and name, in list order.
    std::function<std::vector<std::pair<std::string, std::string>>()> entries;
    // Maps every record of `text` on its own and reports each one that fails.
    std::function<std::vector<ContentListProblem>(std::string_view text, std::size_t& records)>
        check;
};

class ContentListRegistry {
  public:
    template <class T>
    static void add() {
        add(makeType<T>());
    }
    static void add(ContentListType type);  // replaces a type of the same name
    static const ContentListType* find(std::string_view name);
    // Sorted by name.
    static std::vector<const ContentListType*> all();

  private:
    template <class T>
    static ContentListType makeType();
    static std::optional<Json> parseForCheck(std::string_view name, std::string_view text,
                                             std::vector<ContentListProblem>& problems);
};

// Registers every record list type known to the content records.
void registerContentLists();

template <class T>
ContentListType ContentListRegistry::makeType() {
    ContentListType type;
    type.name = JsonTools::listName<T>();
    type.count = []() -> std::optional<std::size_t> {
        const auto list = JsonTools::getList<T>(false);
        if (!list)
            return std::nullopt;
        return list->size();
    };
    type.get = [](std::string_view id) -> std::optional<Json> {
        if (const auto list = JsonTools::getList<T>(false))
            for (const auto& record : *list)
                if (record && ContentRecordKey<T>::id(*record) == id)
                    return toJson(*record);
        return std::nullopt;
    };
    type.entries = [] {
        std::vector<std::pair<std::string, std::string>> out;
        if (const auto list = JsonTools::getList<T>(false))
            for (const auto& record : *list)
                if (record)
                    out.emplace_back(ContentRecordKey<T>::id(*record),
                                     ContentRecordKey<T>::name(*record));
        return out;
    };
    type.check = [name = type.name](std::string_view text, std::size_t& records) {
        std::vector<ContentListProblem> problems;
        records = 0;
        const auto doc = parseForCheck(name, text, problems);
        if (!doc)
            return problems;
        std::map<std::string, std::size_t, std::less<>> firstIndexOfId;
        std::size_t index = 0;
        for (const Json& item : *doc) {
            try {
                std::shared_ptr<T> record;
                readJson(item, record);
                // Lookups by id find the first record, so a later one with the same id is
                // unreachable.
                const std::string id = record ? ContentRecordKey<T>::id(*record) : std::string();
                if (!id.empty()) {
                    const auto [first, added] = firstIndexOfId.try_emplace(id, index);
                    if (!added)
                        problems.push_back({name, index, "idString",
                                            "the id " + id + " is already used at index " +
                                                std::to_string(first->second)});
                }
            } catch (const JsonMappingError& e) {
                problems.push_back({name, index, e.path(), e.problem()});
            }
            ++index;
        }
        records = index;
        return problems;
    };
    return type;
}

}  // namespace qm
