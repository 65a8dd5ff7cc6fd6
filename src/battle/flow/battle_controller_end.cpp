// The battle controller's end of a battle: finishing once, the report to the server, the defeat
// animation and the result screen.
#include "battle/flow/battle_controller.h"

#include <nlohmann/json.hpp>

#include "battle/flow/battle_info.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_over_notification.h"
#include "core/content/campaign.h"
#include "core/services/logger.h"
#include "core/user/user.h"
#include "engine/component.h"

namespace qm {

namespace {

constexpr const char* kEndPrefix = "BattleController";

// Answers 0 for a missing side as well as for a side without a champion, so the end report can be
// filled in even when the battle is incomplete.
std::int64_t championHealth(const std::shared_ptr<GameUser>& side) {
    auto champion = side ? side->champion() : nullptr;
    return champion ? champion->healthCurrent : 0;
}

// Without an active battle info or a mission the answer is false, and the defeat animation falls
// back to "Minion".
bool godBattle() {
    auto info = BattleInfo::getActive();
    return info && info->mission && info->mission->godBattle;
}

}  // namespace

void BattleController::finishBattle(std::int64_t winner) {
    if (battleFinished)
        return;
    // Set before any other work, so a second call, even one made by the view while the battle is
    // being finished, returns above. The first winner stands and only one report is started.
    battleFinished = true;
    winnerId = winner;
    if (gameInstance) {
        // An id that matches no side leaves the instance without a winner, yet the game is still
        // marked as over and the report still carries that id.
        if (GameUser* side = gameInstance->GetGameUser(winner))
            gameInstance->setWinner(side->user);
        gameInstance->gameOver = true;
    }
    if (view_)
        view_->gameOver();
    // The report starts before the animation or result screen and neither waits for the answer. If
    // an answer comes back during this call in an autotest run, preventVictoryPopup is already set
    // when the screen is asked for below.
    startCallEndBattleService();
    if (winnerId == User::getCurrentUserId())
        showEnemyDefeatedAnimation();
    else
        showEndBattlePopup();
}

// The local engine already knows the result and reports at once. A remote battle asks for the
// result only after the link says the game is finished, polled by a task that the view's host
// runs.
void BattleController::startCallEndBattleService() {
    if (useLocalEngine) {
        callEndBattleService();
        return;
    }
    engine::Component* host = view_ ? view_->taskHost() : nullptr;
    if (!host) {
        // Nothing to wait on: report now if the server is already done.
        if (serverLink->isGameFinished())
            callEndBattleService();
        else
            Logger::warn(kEndPrefix, "No battle screen to wait on for the end of the remote game.");
        return;
    }
    host->startTask(waitForServerToFinishBattle());
}

engine::Task BattleController::waitForServerToFinishBattle() {
    // The coroutine can outlive the controller between frames, so it keeps its own weak token. The
    // loop tests the token before serverLink, which is a member and must not be read once the
    // controller is gone.
    std::weak_ptr<bool> alive = endBattleAlive;
    // As long as it takes: the server always ends a game it started.
    while (!alive.expired() && !serverLink->isGameFinished())
        co_await engine::nextFrame();
    // The loop also ends when the controller was destroyed, so the token decides again before a
    // member is used.
    if (!alive.expired())
        callEndBattleService();
}

void BattleController::callEndBattleService() {
    if (!gameInstance)
        return;
    const std::int64_t localUserId = User::getCurrentUserId();
    // Only a local battle with quest events sends a real body; a remote one sends an empty JSON
    // object, since it asks for a result instead of delivering one.
    const std::string body = useLocalEngine && questEvents
                                 ? questEvents->generateBodyWithForCardEvent(localUserId)
                                 : std::string("{}");
    endBattleService = useLocalEngine ? "EndGame" : "GetBattleResult";
    BattleServerLink::Frame frame{{"message", endBattleService},
                                  {"battleId", gameInstance->battleId},
                                  {"gameId", gameInstance->id},
                                  {"challengerHp", championHealth(gameInstance->challenger)},
                                  {"challengedHp", championHealth(gameInstance->challenged)},
                                  {"winner", winnerId},
                                  {"turn", gameInstance->actualTurn},
                                  {"body", body}};
    // The answer may arrive after the controller is gone, so the callback checks this token before
    // it touches the controller. The mode is copied too, so the answer goes to the handler that
    // matches the request as it was sent.
    std::weak_ptr<bool> alive = endBattleAlive;
    const bool local = useLocalEngine;
    serverLink->sendEndBattle(
        frame, [this, alive, local](std::shared_ptr<GameOverNotification> notification) {
            if (alive.expired())
                return;
            if (local)
                onEndBattleSuccessFromLocalEngine(std::move(notification));
            else
                onEndBattleSuccess(std::move(notification));
        });
}

void BattleController::onEndBattleSuccess(std::shared_ptr<GameOverNotification> notification) {
    serverLink->leaveGame();
    processBattleResult(std::move(notification));
}

void BattleController::onEndBattleSuccessFromLocalEngine(
    std::shared_ptr<GameOverNotification> notification) {
    processBattleResult(std::move(notification));
}

void BattleController::processBattleResult(std::shared_ptr<GameOverNotification> notification) {
    // Cleared before the autotest branch, so no request counts as in flight on either path.
    endBattleService.clear();
    if (autotesting) {
        preventVictoryPopup = true;
        if (view_)
            view_->goToMainAndRemoveAll();
        if (onAutotestBattleFinished)
            onAutotestBattleFinished();
        return;
    }
    // The controller keeps its copy first; the move below empties the parameter, so the reverse
    // order would store null.
    gameOverInfo = notification;
    if (view_)
        view_->setGameOverNotification(std::move(notification));
}

void BattleController::showEnemyDefeatedAnimation() {
    if (!view_) {
        showEndBattlePopup();
        return;
    }
    std::weak_ptr<bool> alive = endBattleAlive;
    // The first callback leads on to the result screen, so with a view the victory screen depends
    // on the animation calling it. Both callbacks check the token first because the view may call
    // them late.
    view_->showDefeatAnimation(
        godBattle() ? "God" : "Minion",
        [this, alive] {
            if (!alive.expired())
                defeatEnemyAnimationFinished();
        },
        [this, alive] {
            if (!alive.expired() && view_)
                view_->destroyEnemyChampionForAnimation();
        });
}

void BattleController::showEndBattlePopup() {
    // Any winner other than the local user, including the initial -1, gives the defeat screen.
    if (winnerId == User::getCurrentUserId())
        showVictoryPopup();
    else
        showDefeatPopup();
}

void BattleController::showVictoryPopup() {
    if (preventVictoryPopup || !view_)
        return;
    view_->openResultView("VICTORY", [this] { onBattleResultClickContinue(); });
}

void BattleController::showDefeatPopup() {
    // Despite its name, the flag holds back the defeat screen too.
    if (preventVictoryPopup || !view_)
        return;
    view_->openResultView("DEFEAT", [this] { onBattleResultClickContinue(); });
}

void BattleController::onBattleResultClickContinue() {
    if (view_)
        view_->moveAllVFXToSharedCache();
}

}  // namespace qm
