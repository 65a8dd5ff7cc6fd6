/*
 * Reads the three flags of a battle state answer without throwing on JSON of another shape.
 */
#include "battle/flow/battle_state_notification.h"

#include <nlohmann/json.hpp>

namespace qm {

namespace {
bool flag(const nlohmann::json& json, const char* key) {
    if (!json.is_object())
        return false;
    const auto it = json.find(key);
    // The type test must precede get<bool>, which throws on other types.
    return it != json.end() && it->is_boolean() && it->get<bool>();
}
}  // namespace

BattleStateNotification::BattleStateNotification(const nlohmann::json& json)
    : battleStarted(flag(json, "battleStarted")),
      challengerJoined(flag(json, "challengerJoined")),
      challengedJoined(flag(json, "challengedJoined")) {}

}  // namespace qm
