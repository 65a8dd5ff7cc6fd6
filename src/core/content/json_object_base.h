#pragma once
// The common bases of content records.
#include <string>

#include "core/content/record_mapping.h"

namespace qm {

// Base of most content records: `idString` is the key of lookups by id, `name` of lookups by name.
// It is the root of the polymorphic record tree, so every derived record class writes QM_RECORD.
class JsonObjectBase {
    QM_RECORD_ROOT(JsonObjectBase)
  public:
    std::string idString;
    std::string name;

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("name", name);
    }
};

// A pointer from one record to another by id; not a JsonObjectBase, though it has the same keys.
struct JsonReference {
    std::string idString;
    std::string name;

    template <class V>
    void fields(V& v) {
        v("idString", idString);
        v("name", name);
    }
};

}  // namespace qm
