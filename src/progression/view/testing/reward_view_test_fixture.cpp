/*
 * Parses JSON text into a shared Reward, letting view tests spell out rewards inline.
 */
#include "progression/view/reward_view_test_fixture.h"

#include "core/content/record_json.h"

namespace qm::testing {

std::shared_ptr<Reward> RewardViewTest::reward(const std::string& json) {
    return std::make_shared<Reward>(fromJsonText<Reward>(json));
}

}  // namespace qm::testing
