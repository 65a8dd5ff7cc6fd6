#pragma once
// Content records that may come in variants for an A/B experiment.
#include <optional>
#include <string>

#include "core/content/json_object_base.h"

namespace qm {

struct Experiment {
    std::string id;     // the experiment's name; empty means the record belongs to no experiment
    std::string group;  // the group the record is meant for

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("group", group);
    }
};

class JsonExperiment : public JsonObjectBase {
    QM_RECORD(JsonExperiment)
  public:
    std::optional<Experiment> experiment;

    template <class V>
    void fields(V& v) {
        v("experiment", experiment);
        JsonObjectBase::fields(v);
    }
};

}  // namespace qm
