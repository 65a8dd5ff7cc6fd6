/*
 * Runs a rules step through the command built for its action and hands the per-turn questions on
 * mana, blood and card draw unchanged to BattleTurnRules. A step goes from command lookup to
 * validation of the battle and then to the command itself, so a battle found to be over there
 * stops the step before the command touches it.
 */
#include "battle/flow/game_engine.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_turn_rules.h"
#include "battle/flow/commands/game_command_factory.h"

namespace qm {

// Both classes state this limit; changing one without the other stops the build.
static_assert(GameEngine::MAX_MANA == BattleTurnRules::DEFAULT_MAX_MANA);

void GameEngine::ExecuteAction(BattleController& battleController, ActionType action,
                               BasicUser* user, GameInstance& gameInstance,
                               const GameParameters* parameters) {
    // Whether a command exists is tested after validation, so an action without one still settles
    // pending deaths.
    GameCommandPtr command = GameCommandFactory::GetCommand(action, battleController);
    // Deaths are settled before the step; a battle that is over takes no more steps.
    if (battleController.ValidateGameInstance(&gameInstance, nullptr))
        return;
    if (!command)
        return;
    command->DoGameCommand(battleController, user, gameInstance, parameters);
}

int GameEngine::GetManaGainedAtRound(const GameInstance& gameInstance) {
    return BattleTurnRules::GetManaGainedAtRound(gameInstance);
}

int GameEngine::GetMaxMana(const GameInstance& gameInstance) {
    return BattleTurnRules::GetMaxMana(gameInstance);
}

bool GameEngine::IsManaCumulative(const GameInstance& gameInstance) {
    return BattleTurnRules::IsManaCumulative(gameInstance);
}

int GameEngine::GetBloodGainedAtRound(const GameInstance& gameInstance) {
    return BattleTurnRules::GetBloodGainedAtRound(gameInstance);
}

DrawAction GameEngine::GetDrawActionAtRound(const GameInstance& gameInstance) {
    return BattleTurnRules::GetDrawActionAtRound(gameInstance);
}

}  // namespace qm
