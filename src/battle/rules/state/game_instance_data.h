/*
 * Holds what a battle is built from: one record for the battle and, nested in it, one of the same
 * type for each side. The records have no logic of their own; fields() hands their members to a
 * visitor by key, and GameInstance::FromData turns a filled record into the live battle, or into
 * null when a needed part is missing.
 */
#pragma once
// The server's battle initialisation record (the "game" body); local battles build the same.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_enums.h"
#include "core/user/reward.h"
#include "core/user/user.h"

namespace qm {

class GameUserData {
  public:
    std::shared_ptr<User> user;
    std::vector<CardInstanceData> pileCards;
    // Ids only, in board order: the position in the list becomes the slot's index, so the third id
    // of cardsInHand gives hand slot 2. A side without field slots makes no battle.
    std::vector<std::string> slots;
    std::vector<std::string> revealedSlots;
    std::vector<std::string> cardsInHand;
    std::vector<std::string> equipmentSlots;
    std::vector<std::string> relicSlots;
    // Id of a special slot, which the side gets but GetCardSlot does not find.
    std::optional<std::string> lastKilled;
    std::optional<std::string> lastPlayed;
    std::optional<std::string> lastSummoned;
    std::optional<std::string> lastConsumed;
    std::string cardBackId;
    std::string skinId;
    std::shared_ptr<ChampionInstanceData> champion;

    // A member left out here is invisible to every visitor, and a changed key no longer matches
    // the received body.
    template <class V>
    void fields(V& v) {
        v("user", user);
        v("pileCards", pileCards);
        v("slots", slots);
        v("revealedSlots", revealedSlots);
        v("cardsInHand", cardsInHand);
        v("equipmentSlots", equipmentSlots);
        v("relicSlots", relicSlots);
        v("lastKilled", lastKilled);
        v("lastPlayed", lastPlayed);
        v("lastSummoned", lastSummoned);
        v("lastConsumed", lastConsumed);
        v("cardBackId", cardBackId);
        v("skinId", skinId);
        v("champion", champion);
    }
};

class GameInstanceData {
  public:
    std::string id;
    std::int64_t battleId = 0;
    // Stays -1 when the body has no "gameId".
    std::int32_t gameId = -1;
    std::shared_ptr<GameUserData> challenger;
    std::shared_ptr<GameUserData> challenged;
    Turn initialTurn = Turn::CHALLENGER;
    BattleType battleType = BattleType::MISSION;
    std::shared_ptr<GenericObjectData> config;
    std::shared_ptr<Reward> winnerReward;
    std::shared_ptr<Reward> loserReward;
    bool tutorial = false;
    bool firstCampaignLoss = false;

    template <class V>
    void fields(V& v) {
        v("id", id);
        v("battleId", battleId);
        v("gameId", gameId);
        v("challenger", challenger);
        v("challenged", challenged);
        v("initialTurn", initialTurn);
        v("battleType", battleType);
        v("config", config);
        v("winnerReward", winnerReward);
        v("loserReward", loserReward);
        v("tutorial", tutorial);
        v("firstCampaignLoss", firstCampaignLoss);
    }
};

}  // namespace qm
