#pragma once
// The death check of a battle, run before and after every rules step and before every ability
// trigger: fighting cards at 0 health or below are settled (an ally is marked dead and its death
// abilities queued, a champion ends the game), and a resignation ends the game. Ending the game
// puts one game-over action on the battle's pending list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/context/battle_context.h"

namespace qm {

class BasicUser;
class GameInstance;
class GameUser;

class GameValidationController {
  public:
    // True when the game is over (before this call or now). Both fields are validated, the user
    // of turn's first. `commandsList`: when given, death-ability commands are collected into it
    // instead of being queued.
    static bool ValidateGameInstance(BattleContext& battleController, GameInstance* gameInstance,
                                     CommandList* commandsList = nullptr);
    // True when a champion of `player`'s field died; stops at that slot.
    static bool ValidateGameUser(BattleContext& battleController, GameInstance& gameInstance,
                                 GameUser* player, GameUser* enemy, CommandList* commandsList);
    static bool ValidateSlot(BattleContext& battleController, GameInstance& gameInstance,
                             const CardSlotPtr& cardSlot, bool insertAction,
                             CommandList* commandsList);
    // Sets the winner and the game over; the game-over action goes to the head of the pending
    // list when `insertAction`, else to its tail.
    static void GameOver(BattleContext& battleController, GameInstance& gameInstance,
                         std::shared_ptr<BasicUser> winner, bool insertAction);
    // A resign move of `user`; `parameters` are the move's texts (the first one the reason).
    static void OnUserResigned(BattleContext& battleController, GameInstance& gameInstance,
                               GameUser* user, const std::vector<std::string>& parameters);
    static void ShowResignReasonToast(BattleContext& battleController, const BasicUser& winner,
                                      const std::vector<std::string>& parameters);
    // The translation key of the toast the winner's screen shows for that resignation; empty for
    // none.
    static std::string resignReasonToastKey(bool localPlayerWon,
                                            const std::vector<std::string>& parameters);
};

}  // namespace qm
