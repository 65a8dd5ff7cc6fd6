#pragma once
// Parts of the status push whose records belong to other areas (versus seasons, news entries,
// opened packs, recruitment): carried as the JSON they arrive with, stored and written back
// unchanged, until those areas give them their own records. Also the JSON mapping of a raw
// JSON value.
#include "core/content/record_mapping.h"

namespace qm {

template <>
struct JsonCodec<Json> {
    static void read(const Json& j, Json& out) { out = j; }
    static void write(const Json& in, Json& out) { out = in; }
};

// A record held as its JSON object.
struct CarriedRecord {
    Json data = Json::object();

    void readJsonCustom(const Json& j) {
        if (!j.is_object()) detail::throwWrongType("an object", j);
        data = j;
    }
    void writeJsonCustom(Json& j) const { j = data; }
};

struct VersusSeason : CarriedRecord {
    void readJsonCustom(const Json& j) { CarriedRecord::readJsonCustom(j); }
    void writeJsonCustom(Json& j) const { CarriedRecord::writeJsonCustom(j); }
};
struct PopupDefinition : CarriedRecord {
    void readJsonCustom(const Json& j) { CarriedRecord::readJsonCustom(j); }
    void writeJsonCustom(Json& j) const { CarriedRecord::writeJsonCustom(j); }
};
struct OpenPackData : CarriedRecord {
    void readJsonCustom(const Json& j) { CarriedRecord::readJsonCustom(j); }
    void writeJsonCustom(Json& j) const { CarriedRecord::writeJsonCustom(j); }
};
struct RecruitmentData : CarriedRecord {
    void readJsonCustom(const Json& j) { CarriedRecord::readJsonCustom(j); }
    void writeJsonCustom(Json& j) const { CarriedRecord::writeJsonCustom(j); }
};

}  // namespace qm
