#pragma once
// ContentListRegistry's templates, apart from its class so that the units that only look types
// up do not compile the JSON tree.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/content/content_list_registry.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"

namespace qm {

template <class T>
void ContentListRegistry::add() {
    add(makeType<T>());
}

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
                // The loader keeps a null entry, and every reader of the list must step over it.
                if (item.is_null()) {
                    problems.push_back({name, index, {}, "a null record"});
                    ++index;
                    continue;
                }
                std::shared_ptr<T> record;
                readJson(item, record);
                // Lookups by id find the first record, so a later one with the same id is
                // unreachable, and one without an id is unreachable by id at all.
                const std::string id = record ? ContentRecordKey<T>::id(*record) : std::string();
                if (record && id.empty() && requires { record->idString; })
                    problems.push_back({name, index,
                                        requires { record->idString; } ? "idString" : "",
                                        "a record without an id"});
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
