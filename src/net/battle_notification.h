#pragma once
// The mission a finished battle belonged to, as the end-of-battle reply's "battleInfo" gives it.
#include <cstdint>
#include <string>

namespace qm {

class BattleNotification {
  public:
    static constexpr const char* TUTORIAL_MISSION = "TUTORIAL_MISSION";

    std::int64_t missionID = 0;
    std::string missionName;
    std::string missionType;
    std::int32_t difficulty = 0;
    bool missionDefeated = false;
    std::string championID;
    std::int32_t championLevel = 0;

    template <class V>
    void fields(V& v) {
        v("missionID", missionID);
        v("missionName", missionName);
        v("missionType", missionType);
        v("difficulty", difficulty);
        v("missionDefeated", missionDefeated);
        v("championID", championID);
        v("championLevel", championLevel);
    }
};

}  // namespace qm
