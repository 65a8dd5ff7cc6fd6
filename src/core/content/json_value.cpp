/*
 * Implements a value that always owns an allocated tree: constructors allocate one and assignments
 * write into the existing one, so tree_ can be dereferenced without a check.
 */
#include "core/content/json_value.h"

#include <utility>

#include "core/content/record_json.h"

namespace qm {

JsonValue::JsonValue() : tree_(std::make_unique<Json>()) {}
JsonValue::JsonValue(const Json& tree) : tree_(std::make_unique<Json>(tree)) {}
JsonValue::JsonValue(Json&& tree) : tree_(std::make_unique<Json>(std::move(tree))) {}
JsonValue::JsonValue(const JsonValue& other) : tree_(std::make_unique<Json>(*other.tree_)) {}
// Moves the content into a new allocation instead of taking the pointer, so the source keeps a
// tree that can still be read and assigned.
JsonValue::JsonValue(JsonValue&& other) : tree_(std::make_unique<Json>(std::move(*other.tree_))) {
    *other.tree_ = nullptr;
}
JsonValue& JsonValue::operator=(const JsonValue& other) {
    *tree_ = *other.tree_;
    return *this;
}
JsonValue& JsonValue::operator=(JsonValue&& other) {
    // Without this check, moving a value onto itself would end by setting it to null.
    if (this != &other) {
        *tree_ = std::move(*other.tree_);
        *other.tree_ = nullptr;
    }
    return *this;
}
JsonValue::~JsonValue() = default;

bool JsonValue::operator==(const JsonValue& other) const {
    return *tree_ == *other.tree_;
}

bool JsonValue::operator==(const Json& other) const {
    return *tree_ == other;
}

void JsonCodec<JsonValue>::read(const Json& j, JsonValue& out) {
    out.tree() = j;
}

void JsonCodec<JsonValue>::write(const JsonValue& in, Json& out) {
    out = in.tree();
}

}  // namespace qm
