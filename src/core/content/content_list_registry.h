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

#include "core/content/record_mapping.h"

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
    // Defined in content_list_registry_json.h, which the units that register a type include.
    template <class T>
    static void add();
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

}  // namespace qm
