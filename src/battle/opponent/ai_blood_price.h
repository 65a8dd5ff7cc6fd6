#pragma once
// The price test of a blood ability: the computer uses the ability when its score plus the blood
// it costs in score points reaches a number drawn from this range. Blood is scarce, so the range
// is high when little blood would be left or cheaper abilities exist.
#include <cstdint>

namespace qm {

struct BloodPriceRange {
    std::int32_t low = 0;   // inclusive
    std::int32_t high = 0;  // exclusive, always above low
};

// `blood`: the champion's blood; `cost`: the ability's blood cost; `mostExpensive` and
// `usableCount`: over the champion's usable active blood abilities; `lowHealth`: the champion
// is below 15 percent health; `bloodRite`: the ability was fed by "Blood Rite".
BloodPriceRange bloodPriceRange(std::int32_t blood, std::int32_t cost, std::int32_t mostExpensive,
                                std::int32_t usableCount, bool lowHealth, bool bloodRite);

}  // namespace qm
