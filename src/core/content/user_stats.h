#pragma once
// A player's summary figures, shown on profiles and friend entries.
#include <cstdint>
#include <string>

#include "core/content/record_mapping.h"

namespace qm {

struct UserStats {
    std::int64_t user = 0;
    int maxAscension = 0;  // highest champion level
    int maxArenaRank = 0;  // highest arena rank order
    std::string idString;

    template <class V>
    void fields(V& v) {
        v("user", user);
        v("maxAscension", maxAscension);
        v("maxArenaRank", maxArenaRank);
        v("idString", idString);
    }
};

}  // namespace qm
