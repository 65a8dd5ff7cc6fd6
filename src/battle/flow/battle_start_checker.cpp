/*
 * Holds a battle back until its game on the server has started, then runs the start callback.
 * beginWaitForBattleStart settles the cases that need no wait and otherwise puts the component on
 * the view's host and calls init. From then on update reads the link's flags on each frame and
 * runs the two message clocks, while the bus joined in awake brings the start, abort and login
 * events. The endings found here go through stop, whose stopped_ flag makes later frames and
 * events do nothing.
 */
#include "battle/flow/battle_start_checker.h"

#include "battle/flow/battle_info.h"
#include "battle/flow/battle_server_link.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/server_battle_hooks.h"
#include "core/services/logger.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "BattleStartChecker";

// Builds an equal callback from the same method and object each time, so unregister can make anew
// what awake passed in and nothing has to be stored.
template <void (BattleStartChecker::*M)()>
NotificationCallback bound(BattleStartChecker* self) {
    return NotificationCallback::bind<M>(self);
}
}  // namespace

void BattleStartChecker::beginWaitForBattleStart(BattleView& battleView, BattleServerLink& link,
                                                 std::function<void()> onStarted) {
    const auto flags = link.remoteGameFlags();
    if (!flags) {
        Logger::warn(kPrefix, "Couldn't start checker because WSGame is null");
        ServerBattleHooks::current().exitBattleAbruptly("");
        return;
    }
    // A game that is already over also runs the callback here, before any component or popup
    // exists.
    if (flags->started || flags->finished) {
        if (onStarted)
            onStarted();
        return;
    }
    engine::Component* host = battleView.taskHost();
    if (!host) {
        Logger::error(kPrefix, "The battle view has no object to wait on");
        return;
    }
    host->gameObject().addComponent<BattleStartChecker>()->init(battleView, link,
                                                                std::move(onStarted));
}

void BattleStartChecker::awake() {
    // Kept so that unregister can tell whether the bus joined here is still the current one.
    // Without a bus no event arrives and the wait goes by the flags that update reads.
    bus_ = NotificationManager::Instance();
    if (!bus_)
        return;
    bus_->addObserver(NotificationManager::REMOTE_BATTLE_STARTED_EVENT,
                      bound<&BattleStartChecker::onRemoteBattleStarted>(this));
    bus_->addObserver(BATTLE_FINISHED_ABRUPTLY,
                      bound<&BattleStartChecker::onBattleFinishedAbruptly>(this));
    bus_->addObserver(LOGIN_SUCCESS, bound<&BattleStartChecker::onLogin>(this));
}

// Called from stop and again from onDestroy; the second call finds bus_ null and does nothing.
void BattleStartChecker::unregister() {
    // A bus that is no longer the current one went with its session and holds nothing of ours.
    if (!bus_ || bus_ != NotificationManager::Instance()) {
        bus_ = nullptr;
        return;
    }
    bus_->removeObserver(NotificationManager::REMOTE_BATTLE_STARTED_EVENT,
                         bound<&BattleStartChecker::onRemoteBattleStarted>(this));
    bus_->removeObserver(BATTLE_FINISHED_ABRUPTLY,
                         bound<&BattleStartChecker::onBattleFinishedAbruptly>(this));
    bus_->removeObserver(LOGIN_SUCCESS, bound<&BattleStartChecker::onLogin>(this));
    bus_ = nullptr;
}

void BattleStartChecker::onDestroy() {
    unregister();
}

// Keeps the addresses of the view and the link, so both must outlive the wait.
void BattleStartChecker::init(BattleView& battleView, BattleServerLink& link,
                              std::function<void()> onStarted) {
    onRemoteBattleStartedCallback_ = std::move(onStarted);
    battleView_ = &battleView;
    link_ = &link;
    totalTime = gameJoinedTime = getBattleStateTime = 0;
    // Has to follow the assignment of link_, since sendGameJoined returns at once without a link.
    sendGameJoined();
    auto& hooks = ServerBattleHooks::current();
    hooks.showLoadingPopup(hooks.getText("battle_waiting_for_opponent"));
}

void BattleStartChecker::sendGameJoined() {
    if (stopped_ || !link_)
        return;
    const auto flags = link_->remoteGameFlags();
    if (!flags || flags->joined || flags->started || flags->finished)
        return;
    // Restarted on each send, also one caused by a login, so the next repeat is a full threshold
    // away.
    gameJoinedTime = 0;
    link_->sendGameJoined();
}

void BattleStartChecker::getBattleState() {
    // Going back to 0 drops the overshoot: on frames of 0.1 s the requests leave at 5.1 s and 10.2
    // s.
    getBattleStateTime = 0;
    if (link_)
        link_->requestBattleState();
}

void BattleStartChecker::update() {
    if (stopped_)
        return;
    const auto flags = link_ ? link_->remoteGameFlags() : std::nullopt;
    if (!flags) {
        stop("WSGame is null");
        return;
    }
    // Tested before finished, so a game with both flags is treated as cancelled and not declared
    // started.
    if (flags->cancelled) {
        onBattleCancelled();
        stop("Battle cancelled");
        return;
    }
    // A finished game that never started is declared started through the link, and the component
    // stays until the start event comes or a later frame finds both flags set.
    if (flags->finished) {
        if (flags->started)
            stop("WSGame is finished");
        else
            link_->declareBattleStarted();
        return;
    }
    const auto dt = static_cast<float>(engine::Time::deltaTime());
    totalTime += dt;
    // At most one clock runs per frame, and neither does once the game is joined and started.
    if (flags->joined && !flags->started) {
        getBattleStateTime += dt;
        if (getBattleStateTime > GET_BATTLE_STATE_THRESHOLD)
            getBattleState();
    } else if (!flags->joined) {
        gameJoinedTime += dt;
        if (gameJoinedTime > GAME_JOINED_RESEND_THRESHOLD)
            sendGameJoined();
    }
}

void BattleStartChecker::onRemoteBattleStarted() {
    if (stopped_)
        return;
    // Taken first: the start may post the event again.
    auto onStarted = std::move(onRemoteBattleStartedCallback_);
    // A moved-from std::function has an unspecified value, so it is emptied by hand.
    onRemoteBattleStartedCallback_ = nullptr;
    if (onStarted)
        onStarted();
    // Comes after the callback, so the loading popup stays up while the battle starts.
    stop("game started!");
}

void BattleStartChecker::onBattleFinishedAbruptly() {
    stop("battle finished abruptly!");
}

void BattleStartChecker::onLogin() {
    sendGameJoined();
}

void BattleStartChecker::stop(const std::string& reason) {
    if (stopped_)
        return;
    // Set before the hooks and the destroy call, so a call that leads back here ends at the guard
    // above.
    stopped_ = true;
    Logger::debug(kPrefix, "stop: {0}", reason);
    unregister();
    ServerBattleHooks::current().hideLoadingPopup();
    engine::Object::destroy(this);
}

void BattleStartChecker::onBattleCancelled() {
    auto& hooks = ServerBattleHooks::current();
    const std::string message = hooks.getText("battle_cancelled_body");
    const auto active = BattleInfo::getActive();
    // Without active battle info the game is left, as for a battle that is not versus.
    if (!active || !active->isVersus()) {
        hooks.exitBattleAbruptly(message);
        return;
    }
    hooks.showYesNoPopup(
        hooks.getText("battle_cancelled_title"), message,
        hooks.getText("battle_cancelled_cancel_button"),
        [] { ServerBattleHooks::current().resetGame(true); },
        hooks.getText("battle_cancelled_seek_again_button"),
        [active] {
            // Runs when the button is pressed, when the component may be gone, so it works from
            // the captured info and not from this.
            auto again = BattleInfo::createSeekGameBattleInfo(active->leaderboardId);
            again->deck = active->deck;
            again->userChampion = active->userChampion;
            ServerBattleHooks::current().startBattle(std::move(again));
        });
}

}  // namespace qm
