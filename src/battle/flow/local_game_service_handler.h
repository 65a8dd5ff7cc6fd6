#pragma once
// Packs a rules step's parameters, runs it through GameEngine and kicks the command queue.
#include <cstdint>
#include <memory>

#include "battle/flow/action_type.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class BattleController;
class EquipmentInstance;
class GameInstance;
class GameUser;
class RelicInstance;

class LocalGameServiceHandler {
  public:
    // The acting user is the challenger when `userId` is the challenger's, else the challenged.
    static void ExecuteAction(BattleController& battleController, ActionType action,
                              std::int64_t userId);
    static void ExecuteEquipment(BattleController& battleController,
                                 std::shared_ptr<EquipmentInstance> equipment,
                                 CardSlotPtr targetSlot, GameUser* gameUser);
    // The spell is looked up in the user's hand by its instance id.
    static void ExecuteSpell(BattleController& battleController, GameInstance& gameInstance,
                             CardInstancePtr spellCard, CardSlotPtr targetSlot, GameUser* gameUser);
    static void ExecuteRelic(BattleController& battleController,
                             std::shared_ptr<RelicInstance> relic, CardSlotPtr targetSlot,
                             GameUser* gameUser);
    // Refuses an occupied target slot unless the ally consumes ("SUMMON: Target Slot not empty!"):
    // then no step runs and the queue is not kicked.
    static void SummonAlly(BattleController& battleController, GameInstance& gameInstance,
                           CardInstancePtr card, CardSlotPtr targetSlot, GameUser* gameUser,
                           CardSlotPtr secondarySlot);
    // The side of turn plays one move: its opponent object chooses and executes it, or, for the
    // local player's own side of a server battle under autoplay, its next move is executed as a
    // player move.
    static void PlayOpponentTurn(BattleController& battleController);
    static void SendGameInstance(BattleController& battleController, GameInstance& gameInstance);
};

}  // namespace qm
