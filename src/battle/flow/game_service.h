#pragma once
// The one entry of every rules step: the flow's steps, the player's and the computer's moves, the
// replayed results of a server battle. Each step is packed by LocalGameServiceHandler, run by
// GameEngine and followed by a kick of the command queue (unless the operation says otherwise).
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/flow/action_type.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class BattleController;
class EquipmentInstance;
class GameInstance;
class GameUser;
class RelicInstance;

class GameService {
  public:
    // PLAY_OPPONENT_TURN lets the side of turn play one move; every other step runs for the side
    // whose user id is `userId`.
    static void ExecuteAction(BattleController& battleController, ActionType action,
                              std::int64_t userId);
    // A null `gameUser` means the user of turn.
    static void SummonAlly(BattleController& battleController, GameInstance& gameInstance,
                           CardInstancePtr card, CardSlotPtr targetSlot, GameUser* gameUser,
                           CardSlotPtr secondarySlot);
    static void ExecuteSpell(BattleController& battleController, GameInstance& gameInstance,
                             CardInstancePtr spellCard, CardSlotPtr targetSlot, GameUser* gameUser);
    static void ExecuteEquipment(BattleController& battleController,
                                 std::shared_ptr<EquipmentInstance> equipment,
                                 CardSlotPtr targetSlot, GameUser* gameUser);
    static void ExecuteRelic(BattleController& battleController,
                             std::shared_ptr<RelicInstance> relic, CardSlotPtr targetSlot,
                             GameUser* gameUser);
    // Runs the starting-card choice; does not kick the queue.
    static void SelectStartingCards(BattleController& battleController, GameInstance& gameInstance,
                                    GameUser* gameUser, std::vector<CardInstancePtr> cards);
    // Runs the revealed-card choice, tells the queue's card-selected listeners and kicks it.
    static void SelectRevealedCard(BattleController& battleController, GameInstance& gameInstance,
                                   CardInstancePtr selectedCard, GameUser* gameUser);
};

}  // namespace qm
