#pragma once
// The battle areas' bridge for games played through the server: a "game" body becomes the battle
// state (GameInstance) in the session, the battle info is the multiplayer one made for the
// announced game, game-over records are GameOverNotification, and opening the battle is handed to
// whoever runs the battle (the battle screen, a tool). Install with BattleBridge::set.
#include <functional>
#include <memory>

#include "net/battle_bridge.h"

namespace qm {

class GameInstance;

class NetBattleBridge : public BattleBridge {
  public:
    // Called by goToBattle with the stored battle state and the body it was made from; without a
    // state nothing opens.
    std::function<void(std::shared_ptr<GameInstance>, const nlohmann::json& body)> openBattle;

    // Throws when the body does not read or makes no battle.
    void storeGameInstance(const std::string& body) override;
    void removeGameInstance() override;
    bool hasGameInstance() const override;
    std::any replaceBattleInfo(const std::shared_ptr<WSGame>& game) override;
    void removeGameOverNotification() override;
    std::shared_ptr<void> extractGameOverNotification(const nlohmann::json& content) override;
    void addRewards(std::any& gameOverInfo, const std::shared_ptr<void>& fromGame) override;
    std::optional<std::string> deckIdOf(const std::any& battleInfo) const override;
    void goToBattle() override;
    // The last "game" body stored.
    const nlohmann::json& body() const { return body_; }

  private:
    JsonValue body_;
};

}  // namespace qm
