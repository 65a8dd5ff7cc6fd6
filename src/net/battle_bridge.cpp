/*
 * Keeps what the server says about a running or finished battle as records in the session's
 * DataStore, looked up by type. Callers go through current(), which hands out the one bridge held
 * in slot(); set() swaps it for another area's. Game-started frames go on to FriendsService
 * instead of being stored.
 */
#include "net/battle_bridge.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/services/data_store.h"
#include "net/friends_service.h"
#include "platform/json_reader.h"

namespace qm {

namespace {
// Never holds null: it starts with a default bridge, and set() turns null into a fresh one.
std::shared_ptr<BattleBridge>& slot() {
    static std::shared_ptr<BattleBridge> bridge = std::make_shared<BattleBridge>();
    return bridge;
}
}  // namespace

// The reference is borrowed; a later set() can destroy the bridge behind it, so fetch it anew
// instead of keeping it.
BattleBridge& BattleBridge::current() {
    return *slot();
}

void BattleBridge::set(std::shared_ptr<BattleBridge> bridge) {
    slot() = bridge ? std::move(bridge) : std::make_shared<BattleBridge>();
}

// Storing comes last, so a body that throws, such as the array [1,2], leaves the earlier state
// untouched.
void BattleBridge::storeGameInstance(const std::string& body) {
    auto state = std::make_shared<ServerGameState>();
    state->data = platform::readJson(body);  // throws on a broken or too deep body
    if (!state->data.tree().is_object())
        throw std::runtime_error("the game body is not an object");
    DataStore::session().UpdateOrAddData(state);
}

void BattleBridge::removeGameInstance() {
    DataStore::session().RemoveData<ServerGameState>();
}

bool BattleBridge::hasGameInstance() const {
    return DataStore::session().ExistData<ServerGameState>();
}

// The any holds a shared_ptr<ServerBattleInfo>, exactly the type deckIdOf casts to; another
// pointer type there would read as no deck. A null game gives an empty any and changes nothing.
std::any BattleBridge::replaceBattleInfo(const std::shared_ptr<WSGame>& game) {
    if (!game)
        return {};
    auto info = std::make_shared<ServerBattleInfo>();
    info->game = game;
    if (const auto stored = DataStore::session().GetData<ServerBattleInfo>())
        info->deckId = stored->deckId;
    DataStore::session().UpdateOrAddData(info);
    return info;
}

std::optional<std::string> BattleBridge::deckIdOf(const std::any& battleInfo) const {
    const auto* info = std::any_cast<std::shared_ptr<ServerBattleInfo>>(&battleInfo);
    if (!info || !*info || (*info)->deckId.empty())
        return std::nullopt;
    return (*info)->deckId;
}

void BattleBridge::onGameStartedForFriends(const nlohmann::json& data,
                                           const std::string& message) {
    FriendsService::onGameStartedReceived(data, message);
}

void BattleBridge::removeGameOverNotification() {
    DataStore::session().RemoveData<ServerGameOver>();
}

// When the notification is missing or not an object, an earlier record stays stored.
std::shared_ptr<void> BattleBridge::extractGameOverNotification(const nlohmann::json& content) {
    if (!content.is_object() || !content.contains("gameOverNotification") ||
        !content["gameOverNotification"].is_object())
        return nullptr;
    auto record = std::make_shared<ServerGameOver>();
    record->data = content["gameOverNotification"];
    DataStore::session().UpdateOrAddData(record);
    return record;
}

void BattleBridge::addRewards(std::any&, const std::shared_ptr<void>&) {}

}  // namespace qm
