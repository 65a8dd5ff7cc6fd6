/*
 * Settles fallen fighting cards and ends the battle. Validation walks from the whole battle to a
 * side's field to a single slot: a fallen ally is marked dead and its death abilities run, while a
 * fallen champion goes to GameOver with the other side as winner. A resignation reaches GameOver
 * too, after its toast. GameOver is where the winner, the game-over action and the `gameOver` flag
 * are set, and that flag makes later validations answer true.
 */
#include "battle/flow/game_validation_controller.h"

#include <algorithm>

#include "battle/flow/actions/action_game_over.h"
#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"

namespace qm {

namespace {

constexpr const char* LOG_PREFIX = "GameValidationController";

// A missing, empty or unknown reason counts as a plain resignation, so an odd text cannot keep the
// game from ending.
GameOverReason resignReason(const std::vector<std::string>& parameters) {
    if (parameters.empty() || parameters.front().empty())
        return GameOverReason::RESIGN;
    return enumFromName<GameOverReason>(parameters.front()).value_or(GameOverReason::RESIGN);
}

// The card validation acts on: one that has just fallen. Asked of every board slot after every
// move, so no dynamic_cast.
[[gnu::always_inline]] inline CardInstanceAttack* falling(const CardSlotPtr& slot) {
    CardInstanceAttack* attack = slot && slot->card ? slot->card->asAttackCard() : nullptr;
    // Health of exactly 0 counts as fallen. The `dead` test keeps an ally that was already settled
    // from being settled again.
    return attack && !attack->dead && attack->healthCurrent <= 0 ? attack : nullptr;
}

}  // namespace

bool GameValidationController::ValidateGameInstance(BattleContext& battleController,
                                                    GameInstance* gameInstance,
                                                    CommandList* commandsList) {
    // Without a battle there is nothing to be over, so callers may go on.
    if (!gameInstance)
        return false;
    GameUser* ofTurn = gameInstance->GetUserOfTurn();
    GameUser* enemyOfTurn = gameInstance->GetEnemyOfTurn();
    // Both fields always: when both champions fell, the second game over names the winner.
    const bool first =
        ValidateGameUser(battleController, *gameInstance, ofTurn, enemyOfTurn, commandsList);
    // The result gets its own variable because a single || expression would skip this call
    // whenever the first side's champion had fallen.
    const bool second =
        ValidateGameUser(battleController, *gameInstance, enemyOfTurn, ofTurn, commandsList);
    // `gameOver` covers a battle ended earlier, for example by a resignation with both champions
    // alive.
    return gameInstance->gameOver || first || second;
}

bool GameValidationController::ValidateGameUser(BattleContext& battleController,
                                                GameInstance& gameInstance, GameUser* player,
                                                GameUser*, CommandList* commandsList) {
    if (!player)
        return false;
    // A copy, as death abilities may change the field while it is walked; taken from the first
    // fallen card, as the slots before it are left as they are.
    const std::vector<CardSlotPtr>& field = player->slots;
    // With slots standing, fallen, standing, fallen, the copy starts at the second slot and holds
    // three. When nobody has fallen, which ends the call below, no copy is made.
    const auto first =
        std::find_if(field.begin(), field.end(), [](const CardSlotPtr& s) { return falling(s); });
    if (first == field.end())
        return false;
    const std::vector<CardSlotPtr> slots(first, field.end());
    // ValidateSlot tests the card again when its turn comes, so a card changed by an earlier death
    // ability is judged by its present state, and standing cards pass without effect.
    for (const auto& slot : slots)
        if (ValidateSlot(battleController, gameInstance, slot, false, commandsList))
            return true;
    return false;
}

bool GameValidationController::ValidateSlot(BattleContext& battleController,
                                            GameInstance& gameInstance, const CardSlotPtr& cardSlot,
                                            bool insertAction, CommandList* commandsList) {
    CardInstanceAttack* attack = falling(cardSlot);
    if (!attack)
        return false;
    // Shares ownership with the slot's card while pointing at its attack type, which keeps the
    // card alive even if a death ability empties the slot.
    const std::shared_ptr<CardInstanceAttack> fighter(cardSlot->card, attack);
    GameUser* owner = gameInstance.GetOwnerOfSlot(*cardSlot);
    GameUser* enemy = gameInstance.GetEnemyOfSlot(*cardSlot);
    // This comes before any change, so a card whose sides can't be found is left unmarked.
    if (!owner || !enemy)
        return false;
    if (fighter->isChampion()) {
        Logger::debug(LOG_PREFIX, "Champion {0} died; the winner is {1}", fighter->ToString(),
                      enemy->userId());
        GameOver(battleController, gameInstance, enemy->user, insertAction);
        return true;
    }
    // Marked before its abilities run: a validation started by one of them would otherwise find
    // the same card fallen and run its death abilities again.
    fighter->dead = true;
    AbilityLifeCycleController::RunDeadAbilities(battleController, gameInstance, fighter,
                                                 cardSlot->getCopy(), owner, enemy, commandsList);
    // The result says whether the game ended, not whether a card died, so a settled ally answers
    // false and the walk goes on.
    return false;
}

void GameValidationController::GameOver(BattleContext& battleController, GameInstance& gameInstance,
                                        std::shared_ptr<BasicUser> winner, bool insertAction) {
    // The winner is copied here first, because building the action moves the pointer away.
    gameInstance.setWinner(winner);
    // The cast gives null for a context that is not a BattleFlowContext; the action is created and
    // listed all the same.
    auto action = std::make_shared<ActionGameOver>(
        dynamic_cast<BattleFlowContext*>(&battleController), std::move(winner),
        gameInstance.winnerReward, gameInstance.loserReward);
    if (insertAction)
        gameInstance.InsertAction(action);
    else
        gameInstance.AddAction(action);
    gameInstance.gameOver = true;
}

void GameValidationController::OnUserResigned(BattleContext& battleController,
                                              GameInstance& gameInstance, GameUser* user,
                                              const std::vector<std::string>& parameters) {
    if (!user) {
        Logger::warn(LOG_PREFIX, "A resignation without a resigning side is ignored.");
        return;
    }
    // Both sides are checked before anything is set, so an ignored resignation leaves `surrender`
    // and the battle as they were.
    GameUser* winner = gameInstance.GetEnemy(user);
    if (!winner || !winner->user) {
        Logger::warn(LOG_PREFIX, "A resignation without a winning side is ignored.");
        return;
    }
    gameInstance.surrender = true;
    ShowResignReasonToast(battleController, *winner->user, parameters);
    GameOver(battleController, gameInstance, winner->user, true);
}

std::string GameValidationController::resignReasonToastKey(
    bool localPlayerWon, const std::vector<std::string>& parameters) {
    const GameOverReason reason = resignReason(parameters);
    // The losing side is told just about having been away. For PLAYER_DISCONNECT the loser gets an
    // empty key and the winner battle_opponent_disconnected.
    if (!localPlayerWon)
        return reason == GameOverReason::PLAYER_AWAY ? "battle_player_away" : "";
    switch (reason) {
        case GameOverReason::PLAYER_AWAY:
            return "battle_opponent_away";
        case GameOverReason::PLAYER_DISCONNECT:
            return "battle_opponent_disconnected";
        case GameOverReason::RESIGN:
            return "battle_opponent_surrendered";
        // Reasons that are no resignation, such as CHAMPION_DIED, show no toast.
        default:
            return "";
    }
}

void GameValidationController::ShowResignReasonToast(BattleContext& battleController,
                                                     const BasicUser& winner,
                                                     const std::vector<std::string>& parameters) {
    // Without a battle or a local player the local side counts as not having won, which leaves the
    // away text as the one possible toast.
    GameUser* local =
        battleController.gameInstance ? battleController.gameInstance->GetPlayer() : nullptr;
    const bool localPlayerWon = local && local->userId() == winner.id;
    const std::string key = resignReasonToastKey(localPlayerWon, parameters);
    if (key.empty())
        return;
    // A missing view, or one that is no BattleView, gives null here and the toast is dropped.
    if (auto* view = dynamic_cast<BattleView*>(battleController.battleView))
        view->showToast(TextManager::getText(key));
}

}  // namespace qm
