#pragma once
// The status push's parts whose records live with the content records (versus seasons, news
// entries, opened packs, recruitment), a record carried as the JSON it arrives with, and the
// JSON mapping of a raw JSON value.
#include "core/content/glory_path.h"
#include "core/content/json_value.h"
#include "core/content/mode_records.h"
#include "core/content/open_pack_data.h"
#include "core/content/popup_definition.h"
#include "core/content/record_mapping.h"

namespace qm {

template <>
struct JsonCodec<Json> {
    static void read(const Json& j, Json& out);
    static void write(const Json& in, Json& out);
};

// A record held as its JSON object.
struct CarriedRecord {
    CarriedRecord();  // an empty object

    JsonValue data;

    // Raises for anything but an object.
    void readJsonCustom(const Json& j);
    void writeJsonCustom(Json& j) const;
};

}  // namespace qm
