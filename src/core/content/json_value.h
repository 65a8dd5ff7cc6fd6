#pragma once
// A JSON tree kept by value as it came (lookup values, a user's restrictions), held behind a
// pointer so that the records holding one need only the tree's forward declaration. It copies
// and compares as the tree does and converts to it, so `const Json& tree = value;` reads it.
#include <memory>

#include "core/content/record_mapping.h"

namespace qm {

class JsonValue {
  public:
    JsonValue();  // null
    JsonValue(const Json& tree);
    JsonValue(Json&& tree);
    JsonValue(const JsonValue& other);
    // The source is left null, never empty.
    JsonValue(JsonValue&& other);
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other);
    ~JsonValue();

    const Json& tree() const { return *tree_; }
    Json& tree() { return *tree_; }
    operator const Json&() const { return *tree_; }
    operator Json&() { return *tree_; }

    bool operator==(const JsonValue& other) const;
    bool operator==(const Json& other) const;

  private:
    std::unique_ptr<Json> tree_;
};

template <>
struct JsonCodec<JsonValue> {
    static void read(const Json& j, JsonValue& out);
    static void write(const JsonValue& in, Json& out);
};

}  // namespace qm
