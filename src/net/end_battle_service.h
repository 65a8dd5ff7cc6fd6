#pragma once
// The end-of-battle requests: a battle on the local engine reports its outcome ("EndGame"), a
// battle played through the server asks for the server's ("GetBattleResult"). The reply is read
// here, once: the game-over record is stored, and when it names a winner without an error the
// quest progress the battle caused (against the quests copied when the request went out), the
// rewards the game record already holds and the analytics of a finished mission follow, then
// the caller's callback. A reply without a winner, with an error or that does not read stops
// silently after storing what it could. Failures of the request go to the global error handling.
// Main thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "net/message_handler.h"

namespace qm {

class BattleNotification;
class GameInstance;
class GameOverNotification;
class UserQuest;

// Eight texts, numbers in decimal; `userId` is carried, never sent; `body` is JSON text.
class EndBattleParameters {
  public:
    EndBattleParameters(std::string challengerHp, std::string challengedHp, std::string winner,
                        std::string turn, std::string userId, std::string battleId,
                        std::string gameId, std::string body)
        : challengerHp(std::move(challengerHp)),
          challengedHp(std::move(challengedHp)),
          winner(std::move(winner)),
          turn(std::move(turn)),
          userId(std::move(userId)),
          battleId(std::move(battleId)),
          gameId(std::move(gameId)),
          body(std::move(body)) {}

    std::string challengerHp;
    std::string challengedHp;
    std::string winner;
    std::string turn;
    std::string userId;
    std::string battleId;
    std::string gameId;
    std::string body;
};

// What the reply asks of the quest manager, analytics and the push-notification manager. The
// defaults write each call to ManagerCallLog; the quest default compares objective progress of
// the quests present in both lists. The owning areas install their own.
struct EndBattleHooks {
    using Quests = std::vector<std::shared_ptr<UserQuest>>;
    // The progress records ("questId", "progress", "before", "total", "complete").
    Hook<std::vector<nlohmann::json>(const Quests& before, const Quests& now)>
        createQuestDiff;
    Hook<void(const GameOverNotification&, const BattleNotification&, const GameInstance*)>
        sendMissionComplete;
    // "sendTutorialStep02b", "sendTutorialStep03", ...
    Hook<void(const std::string& step)> sendTutorialStep;
    Hook<void()> calculateNextPushNotifications;

    static EndBattleHooks& current();
    static void restoreDefaults();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
};

class EndBattleBaseService : public WebsocketServiceBase {
  public:
    using OnSuccess = std::function<void(std::shared_ptr<GameOverNotification>)>;
    using OnAnalytics = std::function<void(const GameOverNotification&, const BattleNotification&)>;

    virtual ~EndBattleBaseService() = default;
    virtual std::string getMessageName() const { return "EndGame"; }

    void sendEndGameMessage(const EndBattleParameters& parameters, OnSuccess onSuccess,
                            std::shared_ptr<GameInstance> gameInstance);
    void onEndGameReceived(const nlohmann::json& json, const std::string& message,
                           const OnSuccess& onSuccess, const OnAnalytics& onAnalytics);
    void checkForTutorialEvent(const BattleNotification& battleNotification);
    static bool isBattleAlreadyClosedError(const std::string* error);

    // The user's quests copied when the request went out; consumed by the reply.
    static inline std::vector<std::shared_ptr<UserQuest>> questsBeforeEndBattle;
};

class EndBattleCoreService : public EndBattleBaseService {
  public:
    std::string getMessageName() const override { return "EndGame"; }
};

class EndBattleGetResultService : public EndBattleBaseService {
  public:
    std::string getMessageName() const override { return "GetBattleResult"; }
};

}  // namespace qm
