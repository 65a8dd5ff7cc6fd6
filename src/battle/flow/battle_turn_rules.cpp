/*
 * Works out what a turn brings by asking the game instance for its mana, blood or draw behaviour
 * and taking the first row that applies to actualTurn. Without a behaviour or a fitting row, the
 * per-turn getters log a warning and return a built-in value. The configuration lookups share one
 * helper that walks the content records in list order. The game instance is only read.
 */
#include "battle/flow/battle_turn_rules.h"

#include <algorithm>

#include "battle/rules/state/game_instance.h"
#include "core/content/json_tools.h"
#include "core/services/logger.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "GameEngine";

// The first row of the behaviour that applies to the turn, or none.
template <class Row>
const Row* rowFor(const std::vector<Row>& rows, int turn) {
    // Rows may overlap, and then list order decides: with rows for turns 1 to 2 and 2 to 5, turn 2
    // takes the first. The result points into the caller's vector and is valid no longer than that
    // vector.
    for (const auto& row : rows)
        if (row.applies(turn))
            return &row;
    return nullptr;
}

// Null comes back both when there is no list for T and when no record matches, so callers cannot
// tell the two apart. Null records are passed over.
template <class T, class Pred>
std::shared_ptr<T> firstRecord(Pred pred) {
    auto list = JsonTools::getList<T>();
    if (!list)
        return nullptr;
    for (const auto& record : *list)
        if (record && pred(*record))
            return record;
    return nullptr;
}

}  // namespace

int BattleTurnRules::GetManaGainedAtRound(const GameInstance& gameInstance) {
    const int t = gameInstance.actualTurn;
    if (auto behaviour = gameInstance.manaBehaviour()) {
        if (const auto* row = rowFor(behaviour->roundBehaviours, t))
            return row->mana;
        Logger::warn(kPrefix,
                     "Could not find ManaRoundBehaviour for round {0} in ManaBehaviour {1}", t,
                     behaviour->name);
    } else {
        Logger::warn(kPrefix, "No ManaBehaviour configured for battle!");
    }
    // Turn 1 gives 20, turn 7 reaches 80 and is cut to 50, and turn -3 reaches -20 and is raised
    // to 0. Widening first keeps a huge turn from overflowing. The behaviour's maxMana is not
    // applied here.
    const long long fallback = static_cast<long long>(t) * 10 + 10;
    return static_cast<int>(std::min<long long>(std::max<long long>(fallback, 0), 50));
}

int BattleTurnRules::GetMaxMana(const GameInstance& gameInstance) {
    auto behaviour = gameInstance.manaBehaviour();
    return behaviour ? behaviour->maxMana : DEFAULT_MAX_MANA;
}

bool BattleTurnRules::IsManaCumulative(const GameInstance& gameInstance) {
    auto behaviour = gameInstance.manaBehaviour();
    return behaviour && behaviour->cumulative;
}

int BattleTurnRules::GetBloodGainedAtRound(const GameInstance& gameInstance) {
    const int t = gameInstance.actualTurn;
    if (auto behaviour = gameInstance.bloodBehaviour()) {
        if (const auto* row = rowFor(behaviour->roundBehaviours, t))
            return row->blood;
        Logger::warn(kPrefix,
                     "Could not find BloodRoundBehaviour for round {0} in BloodBehaviour {1}", t,
                     behaviour->name);
    } else {
        Logger::warn(kPrefix, "No BloodBehaviour configured for battle!");
    }
    return DEFAULT_BLOOD_GAINED;
}

DrawAction BattleTurnRules::GetDrawActionAtRound(const GameInstance& gameInstance) {
    const int t = gameInstance.actualTurn;
    if (auto behaviour = gameInstance.drawBehaviour()) {
        // Turn 0 is answered before the rows are searched, so a row covering turn 0 has no effect
        // on the draw.
        if (t == 0)
            return behaviour->onBattleStart;
        if (const auto* row = rowFor(behaviour->roundBehaviours, t))
            return row->drawAction;
        Logger::warn(kPrefix,
                     "Could not find DrawRoundBehaviour for round {0} in DrawBehaviour {1}", t,
                     behaviour->name);
    } else {
        Logger::warn(kPrefix, "No DrawBehaviour configured for battle!");
    }
    return DrawAction::DO_NOTHING;
}

std::shared_ptr<BattleConfig> BattleConfigLookups::getDefaultBattleConfig() {
    return firstRecord<BattleConfig>([](const BattleConfig& c) { return c.selectedAsDefault; });
}

std::shared_ptr<BattleConfig> BattleConfigLookups::getBattleConfigByName(const std::string& name) {
    return firstRecord<BattleConfig>([&](const BattleConfig& c) { return c.name == name; });
}

std::shared_ptr<BattleConfig> BattleConfigLookups::getBattleConfigById(
    const std::string& configId) {
    return firstRecord<BattleConfig>([&](const BattleConfig& c) { return c.idString == configId; });
}

}  // namespace qm
