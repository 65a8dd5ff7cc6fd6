/*
 * Keeps the single friend challenge a player can be in and moves it through its states. The
 * creator goes from Idle to SentChallenge and the invited player to RecieveChallenge; both then
 * pass through WaitingStartChallenge, where a deck is chosen, to WaitingStartBattle, and return to
 * Idle when the battle starts or the challenge ends. The user's actions and the server's
 * notifications both enter here, and a call that does not fit the state is mostly logged and
 * dropped. The challenge itself lives in the session's data store, where an incoming one replaces
 * the last, so a reference to the one under way is kept beside it.
 */
#include "modes/social/challenge_manager.h"

#include "battle/flow/battle_info.h"
#include "core/content/friend_data.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/user/user_deck.h"
#include "modes/modes_hooks.h"
#include "net/challenge_service.h"
#include "net/session_hooks.h"
#include "net/ws_connector.h"
#include "shell/toast_text.h"

namespace qm {

namespace {

constexpr std::string_view kPrefix = "Challenges";

// The text goes in as an argument and not as the format, so braces in it are printed as they are.
void log(std::string_view text) {
    Logger::debug(kPrefix, "{0}", text);
}

std::string stateName(ChallengeManager::State state) {
    return std::string(enumName(state));
}

std::string idText(const std::shared_ptr<BasicUser>& user) {
    return user ? std::to_string(user->id) : std::string();
}

std::string nameOf(const std::shared_ptr<BasicUser>& user) {
    return user ? user->getNickName() : std::string();
}

// Static, so that init and unload hand the bus the same callback object when they add and remove
// it.
const NotificationCallback& onClosedConnection() {
    static const NotificationCallback cb([] { log("onClosedConnection"); });
    return cb;
}

const NotificationCallback& onConnectionFailed() {
    static const NotificationCallback cb([] { log("onConnectionFailed"); });
    return cb;
}

void onSuccessLog(std::string_view what) {
    log(what);
}

}  // namespace

// Can be called again: the service callbacks are simply overwritten, and each observer is removed
// before it is added, so none is registered twice.
void ChallengeManager::init() {
    ChallengeService::onAcceptChallenge = onNotificationChallengeAcepted;
    ChallengeService::onIncomingChallenge = onNotificationChallengeInvite;
    ChallengeService::onCanceledChallenge = onNotificationCanceledChallenge;
    if (auto* bus = NotificationManager::Instance()) {
        bus->removeObserver(WSConnector::WS_ON_CLOSE, onClosedConnection());
        bus->addObserver(WSConnector::WS_ON_CLOSE, onClosedConnection());
        bus->removeObserver(WSConnector::WS_CONNECT_FAILED, onConnectionFailed());
        bus->addObserver(WSConnector::WS_CONNECT_FAILED, onConnectionFailed());
    }
    _state = State::Idle;
}

// Only a friend who is online can be invited, and only from Idle. One who is playing gets the user
// a toast; any other status, or a challenge already under way, is just logged.
void ChallengeManager::createChallange(const FriendData& invited) {
    if (invited.getStatus() == FriendData::OnlineStatus::PLAYING) {
        ToastText::show(TextManager::getText("friend_is_on_battle_no_invite"));
        return;
    }
    if (invited.getStatus() != FriendData::OnlineStatus::ONLINE) {
        Logger::error(kPrefix, "Invited friend is not online");
        return;
    }
    if (_state != State::Idle) {
        Logger::error(kPrefix, "Can't createChallange challenge is on state {0}", stateName(_state));
        return;
    }
    // Set before the request goes out, because the acceptance is taken in this state only.
    _state = State::SentChallenge;
    log("createChallange");
    NotificationManager::post(NotificationManager::HIDE_FRIENDS_PANEL);
    _challengeCreator = true;
    // The callback owns a copy, so it does not depend on how long the caller's object lives.
    const FriendData copy = invited;
    ModesHooks::current().openView(ViewType::CHALLENGE, [copy](const OpenedModeView& view) {
        if (view.challenge)
            view.challenge->InitChallenge(copy);
    });
    ChallengeService::createChallenge(
        invited.playerId,
        [](const std::optional<std::string>&) {
            // Remembered once the server has confirmed the request; a later invitation is compared
            // with it and the store is restored from it.
            _underWay = getCurrentChallenge();
            onSuccessLog("onSuccessCreateChallange");
        },
        onErrorService);
}

// The creator's side of an acceptance. One that arrives after the challenge was cancelled finds
// another state and is dropped.
void ChallengeManager::onNotificationChallengeAcepted() {
    if (_state != State::SentChallenge) {
        Logger::error(kPrefix, "Can't run onNotificationChallengeAcepted is on state {0}",
                      stateName(_state));
        return;
    }
    _state = State::WaitingStartChallenge;
    log("onNotificationChallengeAcepted");
    if (const auto& hide = SessionHooks::current().hideLoadingPopup)
        hide();
    goToSelectedDeck();
}

void ChallengeManager::onNotificationChallengeInvite() {
    // The newcomer is already in the store at this point, in the place of any challenge under way.
    const auto invitation = getCurrentChallenge();
    if (_state != State::Idle) {
        Logger::error(kPrefix, "Can't run onNotificationChallengeInvite is on state {0}",
                      stateName(_state));
        // The challenge under way goes on; the newcomer hears that this player is busy.
        if (invitation && invitation != _underWay) {
            // Sent straight through the service: this class's own declineChallenge would end the
            // challenge that is under way.
            ChallengeService::declineChallenge(
                invitation->id, std::string(enumName(ReasonDecline::PLAYER_BUSY)),
                [](const std::optional<std::string>&) { onSuccessLog("onSuccessDeclineChallenge"); },
                onErrorService);
            // Puts the challenge under way back in the store. If c9 arrives while c5 is running,
            // c9 is declined and c5 is current again; otherwise later calls would send the id of
            // c9.
            if (_underWay)
                DataStore::session().UpdateOrAddData(_underWay);
        }
        return;
    }
    _underWay = invitation;
    // Set even if the invitation is about to be refused, since declineChallenge does nothing in
    // Idle. That call then brings the state back to Idle.
    _state = State::RecieveChallenge;
    log("onNotificationChallengeInvite");
    if (!checkCanRecieveChallenge()) {
        declineChallenge(ReasonDecline::PLAYER_BUSY);
        return;
    }
    // From here on the opponent is the sender of the challenge.
    _challengeCreator = false;
    auto& hooks = ModesHooks::current();
    hooks.removeAllPopups();
    hooks.openView(ViewType::CHALLENGED, [](const OpenedModeView& view) {
        if (view.challenge)
            view.challenge->InitChallenged();
    });
}

// The main view takes an invitation whatever popup is open; the collection, the market and the
// glory path only without a popup. Any other view, a battle for example, refuses it.
bool ChallengeManager::checkCanRecieveChallenge() {
    auto& hooks = ModesHooks::current();
    const ViewType view = hooks.currentViewType();
    const ViewType popup = hooks.topPopupType();
    if (view == ViewType::MAIN)
        return true;
    if ((view == ViewType::COLLECTION || view == ViewType::MARKET ||
         view == ViewType::GLORY_PATH) &&
        popup == ViewType::NULL_VIEW)
        return true;
    log("Cant receive Challenge on view " + std::string(viewTypeName(view)) + " and popup " +
        std::string(viewTypeName(popup)));
    return false;
}

// The invited player's answer, possible only while an invitation is open. The deck selection is
// opened before the request is sent and does not wait for the server's reply.
void ChallengeManager::acceptChallenge() {
    const auto challenge = getCurrentChallenge();
    if (!challenge) {
        Logger::error(kPrefix, "acceptChallenge Challenge not found");
        return;
    }
    if (_state != State::RecieveChallenge) {
        Logger::error(kPrefix, "Can't acceptChallenge challenge is on state {0}", stateName(_state));
        return;
    }
    _state = State::WaitingStartChallenge;
    log("acceptChallenge");
    NotificationManager::post(NotificationManager::HIDE_FRIENDS_PANEL);
    if (const auto& hide = SessionHooks::current().hideLoadingPopup)
        hide();
    goToSelectedDeck();
    ChallengeService::acceptChallenge(
        challenge->id,
        [](const std::optional<std::string>&) { onSuccessLog("onSuccessAcceptChallenge"); },
        onErrorService);
}

// Both sides come through here: the creator when the acceptance arrives, the invited player on
// accepting.
void ChallengeManager::goToSelectedDeck() {
    log("goToSelectedDeck");
    _state = State::WaitingStartChallenge;
    auto& hooks = ModesHooks::current();
    hooks.removeAllPopups();
    // Stored before the view opens, so the battle info is there when the deck is being chosen.
    DataStore::session().UpdateOrAddData(BattleInfo::createChallengeBattleInfo());
    hooks.openView(ViewType::SELECT_DECK, {});
}

// Runs once a deck has been chosen. The state moves on at once, so a second call for the same
// challenge is refused.
void ChallengeManager::startChallenge() {
    if (_state != State::WaitingStartChallenge) {
        Logger::error(kPrefix, "Can't startChallenge is on state {0}", stateName(_state));
        return;
    }
    const auto challenge = getCurrentChallenge();
    if (!challenge) {
        Logger::error(kPrefix, "Challenge not found");
        return;
    }
    log("startChallenge");
    _state = State::WaitingStartBattle;
    const auto info = BattleInfo::getActive();
    if (!info) {
        Logger::error(kPrefix, "BattleInfo not found");
        return;
    }
    // Without a chosen deck an empty id is sent.
    ChallengeService::startChallenge(
        challenge->id, info->deck ? info->deck->idString : std::string(),
        [](const std::optional<std::string>&) { onSuccessLog("onSuccessStartChallenge"); },
        onErrorService);
    showingOpponentSelectingDeck();
}

// Shows the loading cover first and, if the opponent is still choosing after the delay, replaces
// it with a popup whose button declines the challenge.
void ChallengeManager::showingOpponentSelectingDeck() {
    // Stops an earlier timer, so that two of them never end in two popups.
    stopWaitTask();
    auto& hooks = ModesHooks::current();
    hooks.showTopmostLoading("");
    _stopWaitTask = hooks.afterSeconds(WAIT_POPUP_DELAY_SECONDS, [] {
        // The timer has fired, so there is nothing left to stop.
        _stopWaitTask = nullptr;
        auto& h = ModesHooks::current();
        h.hideTopmostLoading();
        ModeMessagePopup popup;
        // The name is looked up when the timer fires, from the challenge that is current then.
        popup.text = TextManager::getText("friends_challenge_wait_friend_deck",
                                          FormatArgs{getOpponentName()});
        popup.title = TextManager::getText("friends_challenge_popup_title");
        popup.button = TextManager::getText("button_cancel");
        popup.onButton = [] { declineChallenge(); };
        popup.closeCross = false;
        h.showMessagePopup(popup);
    });
}

void ChallengeManager::stopWaitTask() {
    // The function is moved out and the member cleared before the call, so a nested call finds
    // nothing to stop. The explicit null is needed because a moved-from object may still hold a
    // value.
    if (auto stop = std::move(_stopWaitTask)) {
        _stopWaitTask = nullptr;
        stop();
    }
}

// The challenge has done its work once the battle begins; stopping the timer keeps the wait popup
// from opening over the battle.
void ChallengeManager::startBattle() {
    _state = State::Idle;
    log("startBattle");
    stopWaitTask();
}

// Resets the state and the timer but leaves the challenge in the store, so the opponent's name can
// still be read afterwards.
void ChallengeManager::endChallenge() {
    _state = State::Idle;
    stopWaitTask();
}

// Serves both to refuse an invitation and to withdraw from a challenge at any later stage. In Idle
// there is nothing to decline, so a second call sends nothing.
void ChallengeManager::declineChallenge(ReasonDecline reason) {
    if (_state == State::Idle) {
        Logger::error(kPrefix, "Can't declineChallenge is on state {0}", stateName(_state));
        return;
    }
    const auto challenge = getCurrentChallenge();
    if (!challenge) {
        Logger::error(kPrefix, "declineChallenge Challenge not found");
        return;
    }
    log("declineChallenge");
    // Ended locally before the request is sent, so the player is free again without waiting for
    // the server.
    endChallenge();
    ChallengeService::declineChallenge(
        challenge->id, std::string(enumName(reason)),
        [](const std::optional<std::string>&) { onSuccessLog("onSuccessDeclineChallenge"); },
        onErrorService);
}

// The other side or the server has ended the challenge. In Idle the notice is dropped, so a player
// who has already declined sees no popup about it.
void ChallengeManager::onNotificationCanceledChallenge(const std::optional<std::string>& reason) {
    if (_state == State::Idle) {
        Logger::error(kPrefix, "Can't run onNotificationCanceledChallenge is on state {0}",
                      stateName(_state));
        return;
    }
    log("onNotificationCanceledChallenge");
    endChallenge();
    auto& hooks = ModesHooks::current();
    // The challenge popups and the wait popup would only answer with state errors now.
    hooks.removeAllPopups();
    hooks.hideTopmostLoading();
    const FormatArgs opponentName{getOpponentName()};
    ModeMessagePopup popup;
    // The reason becomes part of the text key: PLAYER_BUSY looks up
    // friends_challenge_cancel_body_PLAYER_BUSY. If that has no text, the general message below is
    // used.
    popup.text = TextManager::getText("friends_challenge_cancel_body_" + reason.value_or(""),
                                      opponentName);
    if (popup.text.empty())
        popup.text = TextManager::getText("friends_challenge_cancel_body", opponentName);
    popup.title = TextManager::getText("friends_challenge_popup_title");
    popup.button = TextManager::getText("button_ok");
    hooks.showMessagePopup(popup);
}

bool ChallengeManager::onErrorService(const std::string& error, int code) {
    Logger::info(kPrefix, "error {0} code:{1}", error, code);
    if (TextManager::getText("error_friends_code_" + std::to_string(code)).empty())
        ToastText::show(error);
    else
        endChallenge();
    return false;
}

std::shared_ptr<Challenge> ChallengeManager::getCurrentChallenge() {
    return DataStore::session().GetData<Challenge>();
}

// Returns the user and not a name; null if there is no current challenge.
std::shared_ptr<BasicUser> ChallengeManager::getChallengeSenderName() {
    const auto challenge = getCurrentChallenge();
    if (!challenge) {
        Logger::error(kPrefix, "sender  challenge is null");
        return nullptr;
    }
    return challenge->sender;
}

std::shared_ptr<BasicUser> ChallengeManager::getChallengeRecieverName() {
    const auto challenge = getCurrentChallenge();
    if (!challenge) {
        Logger::error(kPrefix, "receive challenge is null");
        return nullptr;
    }
    return challenge->receiver;
}

// The other player as seen from this side: with sender 1001 and receiver 1002, the creator gets
// 1002 and the invited player 1001. Null without a current challenge, which the name and id below
// turn into an empty text.
std::shared_ptr<BasicUser> ChallengeManager::opponent() {
    const auto challenge = getCurrentChallenge();
    if (!challenge)
        return nullptr;
    return _challengeCreator ? challenge->receiver : challenge->sender;
}

std::string ChallengeManager::getOpponentName() {
    return nameOf(opponent());
}

std::string ChallengeManager::getOpponentId() {
    return idText(opponent());
}

void ChallengeManager::unload() {
    // Stopped first, so that no popup opens after the manager has been taken down.
    stopWaitTask();
    if (auto* bus = NotificationManager::Instance()) {
        bus->removeObserver(WSConnector::WS_ON_CLOSE, onClosedConnection());
        bus->removeObserver(WSConnector::WS_CONNECT_FAILED, onConnectionFailed());
    }
    ChallengeService::onAcceptChallenge = nullptr;
    ChallengeService::onIncomingChallenge = nullptr;
    ChallengeService::onCanceledChallenge = nullptr;
    _state = State::Idle;
    _challengeCreator = false;
    // Gives up the reference, so the last challenge is not kept alive from here.
    _underWay.reset();
}

}  // namespace qm
