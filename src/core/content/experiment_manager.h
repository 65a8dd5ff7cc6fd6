#pragma once
// The user's experiment groups, as the analytics service reports them, and the filter that keeps
// only the record variants of those groups. A list is filtered in place once per change of the
// groups, so a variant removed once stays removed until its list is parsed again.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/content/json_experiment.h"
#include "core/content/json_tools.h"

namespace qm {

class ExperimentManager {
  public:
    using ExperimentHandler =
        std::function<void(const std::string& name, const std::string& variant)>;

    // The analytics controller's experiment handler slot; the controller calls whatever is here
    // with an experiment's name and variant when the service sends its game parameters.
    static ExperimentHandler& analyticsExperimentHandler();

    // Registers addExperiment as the analytics controller's experiment handler, and this manager
    // as the record lists' experiment filter.
    static void init();
    static void addExperiment(const std::string& id, const std::string& group);
    static void reset();
    static void clearFilterJsons();
    static std::optional<std::string> getExperimentGroup(const std::string& id);
    static bool excludeJsonObject(const JsonObjectBase& record);
    static RecordListAccess& filtrateJsonExperiments(RecordListAccess& list, std::string_view name);

  private:
    static inline std::map<std::string, std::string> _experiments;
    static inline std::set<std::string, std::less<>> _jsonsFilter;
};

}  // namespace qm
