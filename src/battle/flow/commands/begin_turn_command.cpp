/*
 * Turns the start of a turn into queued work. DoCommand raises the turn counter, has
 * beginTurnActions work out the mana, blood and upkeep figures, and then queues actions and
 * commands in the order they are to play. The figures are computed after the counter has gone up
 * and before the queued steps play, so nothing those steps change is reflected in them.
 */
#include "battle/flow/commands/begin_turn_command.h"

#include <algorithm>

#include "battle/flow/actions/action_champion_gained_mana.h"
#include "battle/flow/actions/action_gain_skill.h"
#include "battle/flow/actions/action_pause.h"
#include "battle/flow/actions/action_set_mana.h"
#include "battle/flow/actions/action_show_begin_turn_animation.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/commands/run_ability_command.h"
#include "battle/flow/commands/start_turn_command.h"
#include "battle/flow/game_engine.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

std::vector<std::shared_ptr<BattleAction>> BeginTurnCommand::beginTurnActions(
    BattleController& battleController, GameInstance& instance, GameUser& userOfTurn) {
    std::vector<std::shared_ptr<BattleAction>> actions;
    auto champion = userOfTurn.championShared();
    actions.push_back(
        std::make_shared<ActionShowBeginTurnAnimation>(&battleController, &userOfTurn));

    const int income = GameEngine::GetManaGainedAtRound(instance);
    const int maxMana = GameEngine::GetMaxMana(instance);
    const int upkeep = champion ? champion->upkeep : 0;
    if (GameEngine::IsManaCumulative(instance)) {
        const int current = champion ? champion->manaCurrent : 0;
        // The sum is capped at maxMana and then floored at 0. With current 3, income 2, upkeep 1
        // and a maximum of 10 it becomes 4, a change of +1. With current 1, income 2 and upkeep 5
        // the sum is -2, so it becomes 0, a change of -1.
        const int next = std::max(0, std::min(current + income - upkeep, maxMana));
        // Negative when the upkeep outweighs the income.
        actions.push_back(std::make_shared<ActionChampionGainedMana>(&battleController, champion,
                                                                     next - current));
    } else {
        // Mana left from earlier turns is not read here. Income 5 with upkeep 2 gives 3, and with
        // upkeep 7 gives 0; the last argument is the income before upkeep.
        actions.push_back(std::make_shared<ActionSetMana>(&battleController, &userOfTurn,
                                                          std::max(0, income - upkeep), income));
    }

    BattleView* view = battleController.getBattleView();
    actions.push_back(
        std::make_shared<ActionPause>(&battleController, view ? view->bloodManaPause() : 0.0f));
    actions.push_back(std::make_shared<ActionGainSkill>(
        &battleController, &userOfTurn, GameEngine::GetBloodGainedAtRound(instance)));
    if (upkeep >= 1)
        actions.push_back(std::make_shared<ActionShowUpkeepEffect>(&battleController, &userOfTurn));
    return actions;
}

void BeginTurnCommand::DoCommand(BattleController& battleController, BasicUser*,
                                 GameInstance& instance, const GameParameters*) {
    GameUser* user = instance.GetUserOfTurn();
    GameUser* enemy = instance.GetEnemyOfTurn();
    // Leaves before the counter goes up, so a battle without a user of turn stays as it was.
    if (!user)
        return;
    instance.increaseActualTurn();
    auto actions = beginTurnActions(battleController, instance, *user);

    // The removals go straight onto the pending list, so they play before the begin-turn actions.
    battleController.removeSummoningSickness(user);

    BattleServiceHandler& queue = battleController.getServiceHandler();
    // This command puts the actions on the pending list and the playback queued next plays them.
    // In the other order the playback would run before they were there.
    queue.AddCommand(std::make_shared<AddActionsCommand>(battleController, std::move(actions)),
                     &instance);
    queue.AddCommand(battleController.ExecuteBattleActionsCommand(&instance), &instance);

    // Called at this point so that the turn's draw comes behind the begin-turn playback and ahead
    // of the start-of-turn step and the triggers.
    GameEngine::ExecuteAction(battleController, ActionType::DRAW_CARDS, user->user.get(), instance,
                              nullptr);

    queue.AddCommand(std::make_shared<StartTurnCommand>(battleController), &instance);
    queue.AddCommand(std::make_shared<RunAbilityCommand>(
                         battleController, ExecutionTime::BEGIN_TURN, &instance, true),
                     &instance);
    // Bound to the hand slots as they are now: a card drawn into an empty one still runs.
    AbilityLifeCycleController::RunAbilitiesInHand(battleController, ExecutionTime::BEGIN_TURN_HAND,
                                                   instance, user, enemy, nullptr, false);
    AbilityLifeCycleController::RunAbilitiesInVoid(battleController, ExecutionTime::BEGIN_TURN_VOID,
                                                   instance, user, enemy, nullptr, false);

    if (BattleTutorialHooks::isActive())
        BattleTutorialHooks::current().turnStarted(battleController);
}

}  // namespace qm
