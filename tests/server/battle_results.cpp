/*
 * Works out what a won battle pays and how experience turns into champion levels. onWin merges a
 * mission's reward into the win's fixed pay, books the resources with the progression records, has
 * the market records raise the champion, and packs the resulting balances into one status frame.
 * addTo then copies the rewards of that same Win into a game-over object.
 */
#include "server/battle_results.h"

#include "server/market_records.h"
#include "server/progression_records.h"
#include "server/test_game_server.h"

namespace qm::testing {

using nlohmann::json;

const json* ascensionRow(const json& ascensions, int level) {
    if (!ascensions.is_array())
        return nullptr;
    for (const auto& row : ascensions)
        if (row.is_object() && row.value("level", 0) == level)
            return &row;
    return nullptr;
}

ExperienceGain gainChampionExperience(json& userChampion, int amount, const json& ascensions) {
    ExperienceGain gain;
    int level = userChampion.value("level", 1);
    int xp = std::max(0, userChampion.value("xp", 0)) + std::max(0, amount);
    gain.fromLevel = level;
    // Spends the xp one level at a time: 140 xp at level 1 with a need of 100 leaves 40 at level
    // 2, where a next need of 150 ends the loop.
    for (;;) {
        const json* current = ascensionRow(ascensions, level);
        // Tested before the next row, so a final level holds even if a higher row exists, and its
        // xp just piles up.
        if (current && current->value("finalLevel", false))
            break;
        const json* next = ascensionRow(ascensions, level + 1);
        const int need = next ? next->value("xpRequired", 0) : 0;
        if (need <= 0 || xp < need)
            break;
        xp -= need;
        ++level;
    }
    userChampion["xp"] = xp;
    userChampion["level"] = level;
    gain.toLevel = level;
    return gain;
}

BattleResults::Win BattleResults::onWin(std::int64_t account, const std::string& championId,
                                        const json& missionReward) {
    Win win;
    win.winnerReward = {{"resources", {{"Gold", kWinGold}, {"Glory", kWinGlory}}}};
    if (missionReward.is_object())
        for (const auto& [key, value] : missionReward.items()) {
            // A key the win's pay lacks starts out null here, and the last branch fills it with
            // the mission's value.
            json& into = win.winnerReward[key];
            if (key == "resources")
                addResources(into, missionReward);
            else if (value.is_array() && into.is_array())
                into.insert(into.end(), value.begin(), value.end());
            else if (into.is_null())
                into = value;
        }
    json body = json::object();
    body["userResources"] = progression_.addResources(account, win.winnerReward);
    if (const auto gained = championId.empty()
                                ? std::nullopt
                                : market_.gainExperience(account, championId, kWinXp)) {
        win.gain = gained->gain;
        body["inventory"] = gained->inventory;
        if (gained->levelReward.is_object()) {
            json reward = gained->levelReward;
            reward["key"] = "CHAMPION_LEVEL";
            win.otherWinnerRewards.push_back(reward);
            // Replaces the balances taken before the level reward, so the one frame shows both
            // payments.
            body["userResources"] = progression_.addResources(account, reward);
        }
    }
    win.status = TestGameServer::statusFrame("status", body, false);
    return win;
}

void BattleResults::addTo(json& gameOver, const Win& win) {
    gameOver["winnerReward"] = win.winnerReward;
    if (!win.otherWinnerRewards.empty())
        gameOver["otherWinnerRewards"] = win.otherWinnerRewards;
}

}  // namespace qm::testing
