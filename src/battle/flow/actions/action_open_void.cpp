/*
 * Shows a side's void in two stages: OpenVoid decides whether to queue the action, and Execute
 * starts the view change when its turn comes. A coroutine then polls the view frame by frame, and
 * announce is the common end of the waited and the unwaited route.
 */
#include "battle/flow/actions/action_open_void.h"

#include <vector>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/text/text_manager.h"
#include "engine/component.h"
#include "engine/time.h"

namespace qm {

ActionOpenVoid::ActionOpenVoid(BattleController* battleController, GameUser* gameUser)
    : PlayableAction(battleController), gameUser(gameUser) {}

void ActionOpenVoid::OpenVoid(BattleController& battleController, GameUser& gameUser) {
    BattleView* view = battleController.flowView();
    GameInstance* instance = battleController.flowGameInstance();
    if (!instance || !gameUser.pileCards.empty() ||
        (view && view->isVoidActivated(gameUser.isPlayer())))
        return;
    instance->AddAction(std::make_shared<ActionOpenVoid>(&battleController, &gameUser));
}

void ActionOpenVoid::Execute() {
    BattleView* view = battleView;
    if (!gameUser || !view) {
        ActionFinished();
        return;
    }
    cardPile = gameUser->isPlayer();
    // Checked again because a second action can be queued before the first has run; the later one
    // then ends without another toast.
    if (view->isVoidActivated(cardPile)) {
        ActionFinished();
        return;
    }
    view->closeCardHolderAndOpenVoid(cardPile);
    engine::Component* host = view->taskHost();
    // Without a host there is nothing to wait on, so the void is announced at once.
    if (!host) {
        announce();
        return;
    }
    task_ = host->startTask([this]() -> engine::Task { return waitForVoid(); });
}

engine::Task ActionOpenVoid::waitForVoid() {
    double waited = 0;
    // The time limit keeps a void that never reports open from holding up the list: at 0.25 s per
    // frame the loop ends after four frames.
    while (!battleView->isVoidOpened(cardPile) && waited < ANIMATION_TIMEOUT) {
        co_await engine::nextFrame();
        waited += engine::Time::deltaTime();
    }
    announce();
}

void ActionOpenVoid::announce() {
    BattleTutorialHooks::current().onVoidOpened(cardPile);
    const std::vector<std::string> name{gameUser->getVisibleName()};
    battleView->showToast(TextManager::getText("battle_void_toast", std::span(name)));
    ActionFinished();
}

}  // namespace qm
