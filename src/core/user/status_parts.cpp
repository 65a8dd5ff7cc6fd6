/*
 * Passes raw JSON through the record mapping unchanged and lets a record be carried as one whole
 * JSON object.
 */
#include "core/user/status_parts.h"

#include <nlohmann/json.hpp>

namespace qm {

void JsonCodec<Json>::read(const Json& j, Json& out) {
    out = j;
}

void JsonCodec<Json>::write(const Json& in, Json& out) {
    out = in;
}

// Starting from {} instead of null means that an unread record still writes something
// readJsonCustom accepts.
CarriedRecord::CarriedRecord() : data(Json::object()) {}

void CarriedRecord::readJsonCustom(const Json& j) {
    // Checked before the assignment, so a refused value leaves the earlier data in place.
    if (!j.is_object())
        detail::throwWrongType("an object", j);
    data = j;
}

void CarriedRecord::writeJsonCustom(Json& j) const {
    j = data.tree();
}

}  // namespace qm
