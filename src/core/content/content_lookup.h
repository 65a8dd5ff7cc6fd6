#pragma once
// Record list lookups for code that must not fail outward (catalogues, references, rule
// lookups): a list that cannot be read is logged with its list name and record index, and is
// treated as missing, so the next call tries again.
#include <memory>
#include <string_view>

#include "core/content/json_tools.h"

namespace qm {

void logUnreadableList(const JsonMappingError& error);

// The first record of the list whose idString equals `id` exactly; null for no list or no match.
template <class T>
std::shared_ptr<T> firstWithId(const std::shared_ptr<JsonList<T>>& list, std::string_view id) {
    if (list)
        for (const auto& record : *list)
            if (record && record->idString == id)
                return record;
    return nullptr;
}

template <class T>
std::shared_ptr<JsonList<T>> tryGetList(bool warnIfNotFound = true) {
    try {
        return JsonTools::getList<T>(warnIfNotFound);
    } catch (const JsonMappingError& e) {
        logUnreadableList(e);
        return nullptr;
    }
}

template <class T>
std::shared_ptr<T> tryGet(std::string_view idString, bool warnIfNotFound = true) {
    try {
        return JsonTools::get<T>(idString, warnIfNotFound);
    } catch (const JsonMappingError& e) {
        logUnreadableList(e);
        return nullptr;
    }
}

template <class T>
std::shared_ptr<T> tryGetByName(std::string_view name) {
    try {
        return JsonTools::getByName<T>(name);
    } catch (const JsonMappingError& e) {
        logUnreadableList(e);
        return nullptr;
    }
}

}  // namespace qm
