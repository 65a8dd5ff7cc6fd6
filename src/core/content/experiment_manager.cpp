/*
 * Keeps the user's experiment groups and removes the record variants that belong to other groups.
 * init connects both ends: reported groups arrive through the analytics handler, and record lists
 * pass through the filter. The two static containers work together, since a new group clears the
 * marks of filtered lists so that they are filtered again.
 */
#include "core/content/experiment_manager.h"
#include "core/content/record_json.h"

namespace qm {

QM_RECORD_DEFINE(JsonExperiment)

ExperimentManager::ExperimentHandler& ExperimentManager::analyticsExperimentHandler() {
    static ExperimentHandler handler;
    return handler;
}

void ExperimentManager::init() {
    analyticsExperimentHandler() = [](const std::string& name, const std::string& variant) {
        addExperiment(name, variant);
    };
    JsonTools::setExperimentFilter([](RecordListAccess& list, std::string_view assetName) {
        filtrateJsonExperiments(list, assetName);
    });
}

void ExperimentManager::addExperiment(const std::string& id, const std::string& group) {
    // The first report of an experiment stays in force.
    if (_experiments.emplace(id, group).second)
        clearFilterJsons();
}

void ExperimentManager::reset() {
    // Only the groups go; the marks in _jsonsFilter stay until clearFilterJsons is called.
    _experiments.clear();
}

void ExperimentManager::clearFilterJsons() {
    _jsonsFilter.clear();
}

std::optional<std::string> ExperimentManager::getExperimentGroup(const std::string& id) {
    if (auto it = _experiments.find(id); it != _experiments.end())
        return it->second;
    return std::nullopt;
}

bool ExperimentManager::excludeJsonObject(const JsonObjectBase& record) {
    const auto* aware = dynamic_cast<const JsonExperiment*>(&record);
    // Records without an experiment id belong to everyone and are kept, whatever group they name.
    if (!aware || !aware->experiment || aware->experiment->id.empty())
        return false;
    const Experiment& experiment = *aware->experiment;
    // Once a group is known the match is exact: a variant with an empty group is dropped even for
    // a user in "A".
    if (auto group = getExperimentGroup(experiment.id))
        return *group != experiment.group;
    // Without a reported group the user is in the default group "A".
    return !(experiment.group.empty() || experiment.group == "A");
}

RecordListAccess& ExperimentManager::filtrateJsonExperiments(RecordListAccess& list,
                                                             std::string_view name) {
    if (list.size() == 0 || _jsonsFilter.contains(name))
        return list;
    // The first record stands for the whole list's type; a list of other records is left alone and
    // gets no mark.
    const JsonObjectBase* first = list.at(0);
    if (!first || !dynamic_cast<const JsonExperiment*>(first))
        return list;
    list.removeIf([](const JsonObjectBase& record) { return excludeJsonObject(record); });
    _jsonsFilter.emplace(name);
    return list;
}

}  // namespace qm
