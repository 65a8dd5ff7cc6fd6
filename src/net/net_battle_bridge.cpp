/*
 * Keeps the battle state of a server game in the session store and opens the battle from it.
 * storeGameInstance must succeed before goToBattle has anything to open. Battle info and game-over
 * records cross the interface as std::any or void pointers, so the methods here rely on each other
 * for the real types.
 */
#include "net/net_battle_bridge.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_info.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_over_notification.h"
#include "core/services/data_store.h"
#include "core/user/user_deck.h"
#include "net/ws_game.h"
#include "platform/json_reader.h"

namespace qm {

void NetBattleBridge::storeGameInstance(const std::string& body) {
    // The body is parsed and turned into a battle before anything is stored, so a bad body leaves
    // the previous battle and body_ as they were.
    const auto json = platform::readJson(body);  // throws on a broken or too deep body
    auto instance = GameInstance::FromGameBody(json);
    if (!instance)
        throw std::runtime_error("the game body makes no battle");
    DataStore::session().UpdateOrAddData(instance);
    body_ = json;
}

void NetBattleBridge::removeGameInstance() {
    DataStore::session().RemoveData<GameInstance>();
}

bool NetBattleBridge::hasGameInstance() const {
    return DataStore::session().ExistData<GameInstance>();
}

std::any NetBattleBridge::replaceBattleInfo(const std::shared_ptr<WSGame>& game) {
    // The announced game brings no deck, champion or leaderboard of its own here; they carry over
    // from the active battle info, or stay null and empty when there is none.
    const auto stored = BattleInfo::getActive();
    auto info = BattleInfo::createMultiplayerBattleInfo(
        game, stored ? stored->deck : nullptr, stored ? stored->userChampion : nullptr,
        stored ? stored->leaderboardId : std::string());
    if (!info)
        return {};
    DataStore::session().UpdateOrAddData(info);
    // The std::any holds exactly a shared_ptr<BattleInfo>; deckIdOf casts to that same type and
    // would find nothing in any other.
    return info;
}

void NetBattleBridge::removeGameOverNotification() {
    DataStore::session().RemoveData<GameOverNotification>();
}

std::shared_ptr<void> NetBattleBridge::extractGameOverNotification(const nlohmann::json& content) {
    return GameOverNotification::extractAndAddToGameSession(content);
}

// `fromGame` must come from extractGameOverNotification, since a void pointer carries no type that
// the cast could check. A missing record on either side leaves the rewards unchanged.
void NetBattleBridge::addRewards(std::any& gameOverInfo, const std::shared_ptr<void>& fromGame) {
    auto* into = std::any_cast<std::shared_ptr<GameOverNotification>>(&gameOverInfo);
    if (!into || !*into || !fromGame)
        return;
    (*into)->addRewards(static_cast<const GameOverNotification*>(fromGame.get()));
}

std::optional<std::string> NetBattleBridge::deckIdOf(const std::any& battleInfo) const {
    const auto* info = std::any_cast<std::shared_ptr<BattleInfo>>(&battleInfo);
    if (!info || !*info || !(*info)->deck || (*info)->deck->idString.empty())
        return std::nullopt;
    return (*info)->deck->idString;
}

void NetBattleBridge::goToBattle() {
    const auto instance = DataStore::session().GetData<GameInstance>();
    if (instance && openBattle)
        openBattle(instance, body_);
}

}  // namespace qm
