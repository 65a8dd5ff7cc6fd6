#pragma once
// The live state of one battle: both sides, whose turn it is and how many turns have begun,
// every board slot by id, the queue of pending battle actions, the end-of-battle result and the
// move log. Pure data with lookups: it draws no random numbers and calls no view. Lookups
// report a miss as null, -1 or false.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/diagnostic_logger.h"
#include "battle/rules/state/game_enums.h"
#include "battle/rules/state/game_log.h"
#include "battle/rules/state/game_user.h"
#include "battle/rules/state/slot_map.h"
#include "core/content/battle_config.h"
#include "core/user/reward.h"
#include "core/user/user.h"

namespace qm {

using BattleActionQueue = std::deque<std::shared_ptr<BattleAction>>;

class GameInstanceData;

class GameInstance : public IDeepCloneable<GameInstance> {
  public:
    // Filled by the first GetPlayer call.
    mutable std::shared_ptr<GameUser> localPlayer;
    std::string id;
    std::shared_ptr<GameUser> challenger;
    std::shared_ptr<GameUser> challenged;
    std::int64_t battleId = 0;
    Turn initialTurn = Turn::CHALLENGER;
    Turn turn = Turn::CHALLENGER;
    std::int32_t actualTurn = 0;
    std::int32_t startedTurn = 0;
    // Played from the front, so a deque keeps taking the next action constant-time.
    BattleActionQueue actions;
    std::vector<std::string> tokens;
    bool gameOver = false;
    GameOverReason gameOverReason = GameOverReason::CHAMPION_DIED;
    BattleType battleType = BattleType::MISSION;
    std::shared_ptr<Reward> winnerReward;
    std::shared_ptr<Reward> loserReward;
    bool testMode = false;
    std::vector<CardSlotPtr> affectedTargets;
    std::shared_ptr<BasicUser> winner;
    std::string userOfflineNotification;
    bool tutorial = false;
    bool surrender = false;
    std::int32_t gameId = -1;
    std::int32_t difficulty = 0;
    std::shared_ptr<BattleConfig> config;
    bool firstCampaignLoss = false;
    GameLog log;
    SlotMap slotMap;
    std::shared_ptr<DiagnosticLogger> diagnostics;

    GameInstance() = default;

    // The battle state of the initialisation data; null, with a logged error, when the data
    // cannot make one (unknown config or card, missing side, user, champion or slots, more
    // equipment or relics than slots, a slot id used twice).
    static std::shared_ptr<GameInstance> FromData(const GameInstanceData& data);
    // The "game" body as received: mapped, built and its user names decoded; null, with a logged
    // error, when it cannot be read or make a battle (a card instance id twice, one user twice).
    static std::shared_ptr<GameInstance> FromGameBody(const Json& body);
    // The battle state of its JSON form (toJson); the shared slots and cards are linked again.
    static std::shared_ptr<GameInstance> FromJson(const Json& j);

    // A copy with an empty action queue that shares with this battle only the card and ability
    // definitions, read-only: a rule that changes an ability definition changes a copy of its
    // own (AbilityInstance::ownAbility). Within the copy the board slots, sides and cards are
    // linked as in the source (slotMap and the sides hold the same slot objects, a card's slot
    // references name the copy's slots).
    std::shared_ptr<GameInstance> DeepClone() const override;

    // Sides and turn.
    GameUser* GetUserOfTurn() const {
        return (turn == Turn::CHALLENGED ? challenged : challenger).get();
    }
    GameUser* GetEnemyOfTurn() const {
        return (turn == Turn::CHALLENGED ? challenger : challenged).get();
    }
    bool IsUserOfTurn(const GameUser& user) const;
    bool UserOfTurnAlreadyAttacked() const;
    GameUser* GetEnemy(const GameUser* gu) const {
        return gu == challenged.get() ? challenger.get() : challenged.get();
    }
    GameUser* GetEnemy(std::int64_t userId) const;
    GameUser* GetGameUser(const BasicUser& user) const { return GetGameUser(user.id); }
    GameUser* GetGameUser(std::int64_t userId) const;
    GameUser* GetGameUser(bool isPlayer) const { return isPlayer ? GetPlayer() : GetOpponent(); }
    GameUser* GetPlayer() const;
    GameUser* GetOpponent() const;
    Turn GetPlayerTurn() const;
    Turn GetOpponentTurn() const {
        return GetPlayerTurn() == Turn::CHALLENGER ? Turn::CHALLENGED : Turn::CHALLENGER;
    }
    bool IsPlayerTurn() const { return GetPlayer() == GetUserOfTurn(); }
    GameUser* GetFirstPlayer() const {
        return (initialTurn == Turn::CHALLENGED ? challenged : challenger).get();
    }
    GameUser* getStartingUser() const { return GetFirstPlayer(); }
    bool isFirstPlayer(const GameUser& gameUser) const;
    GameUser* GetOwnerOfSlot(const CardSlot& slot) const;
    GameUser* GetEnemyOfSlot(const CardSlot& slot) const;
    SlotType getSlotSlotType(const GameUser* gameUser) const;
    SlotType getHandSlotType(const GameUser* gameUser) const;
    GameUser* getOwnerOfSlotType(SlotType slotType) const;
    bool isPlayerSlot(SlotType slotType) const;
    bool isPlayerSlot(const CardSlot& slot) const;
    bool isFieldSlot(const CardSlot& slot) const;
    bool isAnyUserSelectingCards() const;
    void increaseActualTurn() { ++actualTurn; }
    void SwitchTurn() { turn = turn == Turn::CHALLENGER ? Turn::CHALLENGED : Turn::CHALLENGER; }
    void setStartingTurn(Turn startingTurn) { turn = startingTurn; }
    std::int32_t getRound() const { return actualTurn == 0 ? 0 : (actualTurn + 1) / 2; }
    void setWinner(std::shared_ptr<BasicUser> user) { winner = std::move(user); }
    std::shared_ptr<DrawBehaviour> drawBehaviour() const {
        return config ? config->drawBehaviour() : nullptr;
    }
    std::shared_ptr<ManaBehaviour> manaBehaviour() const {
        return config ? config->manaBehaviour() : nullptr;
    }
    std::shared_ptr<BloodBehaviour> bloodBehaviour() const {
        return config ? config->bloodBehaviour() : nullptr;
    }
    void decodeNames();

    // Slots by type and position.
    std::vector<CardSlotPtr>* GetSlotsByType(SlotType type) const;
    CardSlotPtr getCardSlot(SlotType type, int slotIndex) const;
    CardSlotPtr AddCardToSlot(CardInstancePtr card, SlotType type, int slotIndex);
    std::int32_t NextAvailableHandSlot(SlotType type) const;
    CardSlotPtr GetCardSlot(const std::string& slotId) const;
    CardSlotPtr GetHandCardSlot(const std::string& slotId) const;

    // Cards and slots by card instance id.
    CardSlotPtr GetFieldSlotByCardId(std::string_view cardId) const;
    CardSlotPtr GetHandSlotByCardId(std::string_view cardId) const;
    CardSlotPtr GetRevealedSlotByCardId(std::string_view cardId) const;
    CardSlotPtr GetEquipmentSlotByCardId(std::string_view cardId) const;
    CardSlotPtr GetRelicSlotByCardId(std::string_view cardId) const;
    CardSlotPtr GetSlotByCardId(std::string_view cardId) const;
    CardSlotPtr getSlotInPlayOrHandByCardId(std::string_view cardId) const;
    CardInstancePtr GetCardInPlay(std::string_view cardId) const;
    CardInstancePtr GetCardInPlayOrHand(std::string_view cardId) const;
    CardInstancePtr GetCard(std::string_view cardId) const;
    static CardInstancePtr GetCardInHand(const GameUser* side, std::string_view cardId);
    static CardInstancePtr GetCardInRevealAreaById(const GameUser* side, std::string_view cardId);
    static CardInstancePtr GetMulliganCard(const GameUser* side, std::string_view cardId);
    std::shared_ptr<CardInstanceChampion> GetChampion(std::string_view cardId) const;
    std::shared_ptr<RelicInstance> GetRelicById(std::string_view cardId) const;
    std::shared_ptr<EquipmentInstance> GetEquipmentById(std::string_view cardId) const;
    GameUser* GetEquipmentOwner(std::string_view cardId) const;
    GameUser* GetCardOwner(std::string_view cardId) const;
    bool isCardInHand(std::string_view cardId) const {
        return GetHandSlotByCardId(cardId) != nullptr;
    }
    bool isCardRevealed(std::string_view cardId) const {
        return GetRevealedSlotByCardId(cardId) != nullptr;
    }
    bool isCardInPlay(std::string_view cardId) const;

    std::vector<std::string> getCardIdsInPlay() const;
    bool ExecutionTimeExistsInPlay(ExecutionTime time) const;
    // A side's hand for a debug line: "name (instanceId)" per slot, "<null>" for an empty one.
    static std::string cardsInHandText(const GameUser& gameUser);
    // The debug line "<label> <champion>: <hand>"; nothing is built while debug lines are off.
    static void printCardsInHand(const GameUser& gameUser, std::string_view label);

    // Action queue.
    void AddAction(std::shared_ptr<BattleAction> action);
    void InsertAction(std::shared_ptr<BattleAction> action);
    void AddActions(const std::vector<std::shared_ptr<BattleAction>>* newActions);
    void AddActionRange(const std::vector<std::shared_ptr<BattleAction>>* actionList);
    void moveActionToTheBeginning(const std::shared_ptr<BattleAction>& action);

    template <class V>
    void fields(V& v) {
        v("localPlayer", localPlayer);
        v("id", id);
        v("challenger", challenger);
        v("challenged", challenged);
        v("battleId", battleId);
        v("initialTurn", initialTurn);
        v("turn", turn);
        v("actualTurn", actualTurn);
        v("startedTurn", startedTurn);
        v.ignored("actions");
        v("tokens", tokens);
        v("gameOver", gameOver);
        v("gameOverReason", gameOverReason);
        v("battleType", battleType);
        v("winnerReward", winnerReward);
        v("loserReward", loserReward);
        v("testMode", testMode);
        v("affectedTargets", affectedTargets);
        v("winner", winner);
        v("userOfflineNotification", userOfflineNotification);
        v("tutorial", tutorial);
        v("surrender", surrender);
        v("gameId", gameId);
        v("difficulty", difficulty);
        v("config", config);
        v("firstCampaignLoss", firstCampaignLoss);
        v("log", log);
        v("slotMap", slotMap);
        v("diagnostics", diagnostics);
    }

  private:
    // After a copy or a read: slotMap and the local side are the sides' own objects again, and
    // the cards' slot references, the equipment and relic slots, the secondary slots, the
    // affected targets and the newest log entry point into this battle.
    void relink();
    bool registerSlots(const GameUser& side);
};

}  // namespace qm
