/*
 * Refreshes the side of turn's buttons, notifies the server and an active tutorial, and then
 * refreshes the available moves; a step whose view, side or controller is absent is skipped, and
 * the command finishes in either case.
 */
#include "battle/flow/commands/start_turn_command.h"

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

StartTurnCommand::StartTurnCommand(BattleFlowContext& battleController)
    : BattleCommand(battleController) {}

void StartTurnCommand::Execute() {
    auto* controller = dynamic_cast<BattleController*>(battleController);
    GameUser* ofTurn = gameInstance ? gameInstance->GetUserOfTurn() : nullptr;
    // The command's own view serves when the context is not a full BattleController.
    BattleView* view = controller ? controller->getBattleView() : battleView;
    if (view && ofTurn)
        view->refreshBloodAbilities(*ofTurn);
    if (controller && !controller->useLocalEngine && ofTurn && ofTurn->isPlayer() &&
        !controller->battleFinished)
        controller->getServerLink().sendAttackFinished();
    if (controller && BattleTutorialHooks::isActive())
        BattleTutorialHooks::current().cardsDrawn(*controller);
    if (view)
        view->RefreshAvailableActions();
    Finish();
}

}  // namespace qm
