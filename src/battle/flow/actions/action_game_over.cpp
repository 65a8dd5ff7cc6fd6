/*
 * Ends a battle once: it clears the waiting actions, switches the battle state, closes popups and
 * runs the end-of-battle command. The state is both the outcome and the guard, as a later game
 * over finds it already set and does nothing but finish.
 */
#include "battle/flow/actions/action_game_over.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/get_end_battle_rewards_command.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"
#include "core/user/reward.h"
#include "core/user/user.h"

namespace qm {

ActionGameOver::ActionGameOver(BattleFlowContext* battleController,
                               std::shared_ptr<BasicUser> winner,
                               std::shared_ptr<Reward> winnerReward,
                               std::shared_ptr<Reward> loserReward)
    : PlayableAction(battleController),
      winner(std::move(winner)),
      winnerReward(std::move(winnerReward)),
      loserReward(std::move(loserReward)) {}

void ActionGameOver::Execute() {
    auto* controller = dynamic_cast<BattleController*>(battleController);
    // An instance set on the action takes precedence over the controller's own.
    GameInstance* instance =
        gameInstance ? gameInstance : (controller ? controller->gameInstance.get() : nullptr);
    // Only the first game over of a battle marked over ends it; any other only completes.
    if (controller && instance && instance->gameOver &&
        controller->GetBattleState() != BattleState::STATE_GAME_OVER) {
        Logger::info("ActionGameOver", "Game Over! winner is {0}",
                     winner ? winner->ToString() : std::string("null"));
        instance->actions.clear();
        // Set before the calls below, so that a game over met while they run fails the test above
        // and does not start the end a second time.
        controller->SetBattleState(BattleState::STATE_GAME_OVER);
        if (BattleView* view = controller->getBattleView())
            view->closePopups();
        controller->refreshAvailableMoves();
        GetEndBattleRewardsCommand(controller, instance).Execute();
    }
    ActionFinished();
}

}  // namespace qm
