#pragma once
// What a turn brings under the battle's configuration: mana and blood gained, the mana cap, whether
// mana accumulates and the draw of the turn, each with the built-in value a battle without that
// behaviour (or without a row for the turn) plays by. The rules entry answers through these.
#include <memory>
#include <string>

#include "core/content/battle_config.h"

namespace qm {

class GameInstance;

class BattleTurnRules {
  public:
    static constexpr int DEFAULT_MAX_MANA = 100;
    static constexpr int DEFAULT_BLOOD_GAINED = 1;

    static int GetManaGainedAtRound(const GameInstance& gameInstance);
    static int GetMaxMana(const GameInstance& gameInstance);
    static bool IsManaCumulative(const GameInstance& gameInstance);
    static int GetBloodGainedAtRound(const GameInstance& gameInstance);
    static DrawAction GetDrawActionAtRound(const GameInstance& gameInstance);
};

// Battle configurations among the content records, first match in list order.
class BattleConfigLookups {
  public:
    static std::shared_ptr<BattleConfig> getDefaultBattleConfig();
    static std::shared_ptr<BattleConfig> getBattleConfigByName(const std::string& name);
    static std::shared_ptr<BattleConfig> getBattleConfigById(const std::string& configId);
};

}  // namespace qm
