/*
 * Builds glory path steps as JSON for tests: step i costs i * 100 glory and has a reward on both
 * tracks.
 */
#include "progression/progression_test_fixture.h"

#include <nlohmann/json.hpp>

namespace qm::testing {

nlohmann::json gloryPathSteps(int count, const std::map<int, nlohmann::json>& custom) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 1; i <= count; ++i) {
        nlohmann::json step = {{"glory", i * 100},
                               {"order", i},
                               {"reward", {{"resources", {{"Gold", 10}}}}},
                               {"premiumReward", {{"resources", {{"Emeralds", 1}}}}}};
        // Fields given for a step replace the defaults whole: a custom "reward" drops the Gold,
        // while "glory" and "order" stay.
        if (const auto it = custom.find(i); it != custom.end())
            step.update(it->second);
        out.push_back(step);
    }
    return out;
}

}  // namespace qm::testing
