#pragma once
// The game server's answer to "getBattleState": whether the battle started and which sides
// joined. A missing or non-boolean key reads as false.
#include <nlohmann/json_fwd.hpp>

namespace qm {

class BattleStateNotification {
  public:
    BattleStateNotification() = default;
    explicit BattleStateNotification(const nlohmann::json& json);

    bool battleStarted = false;
    bool challengerJoined = false;
    bool challengedJoined = false;
};

}  // namespace qm
