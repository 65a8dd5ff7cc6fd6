/*
 * Runs the search for an opponent as a single request held in seek_: a non-null pointer means a
 * search is on. Starting and cancelling send frames through the socket controller, and replies
 * come back through callbacks that look up the current instance instead of capturing one.
 * Notifications for a starting game and for sign-out end the search from outside. The wait
 * estimate is static, so it is kept apart from the life of an instance.
 */
#include "modes/versus/seek_manager.h"

#include <nlohmann/json.hpp>

#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/user/user_deck.h"
#include "net/login_manager.h"
#include "net/message_handler.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "net/ws_game.h"

namespace qm {
namespace {

constexpr const char* kTag = "SeekManager";

// Never destroyed at exit: its destructor would ask for a bus that may already be gone.
SeekManager* instance = nullptr;

}  // namespace

SeekManager* SeekManager::Instance() {
    return instance;
}

// The old manager is deleted first, so its observers are off the bus before the new ones go on.
// The wait estimate carries over; unload is what puts it back to -1.
SeekManager& SeekManager::setupForSession(NodeConnector& ws) {
    delete instance;
    instance = new SeekManager();
    instance->setup(ws);
    return *instance;
}

void SeekManager::unload() {
    delete instance;
    instance = nullptr;
    secondsWaitTime_ = -1;
}

SeekManager::~SeekManager() {
    unregister();
}

void SeekManager::unregister() {
    // A bus that is no longer the session's went with its session.
    if (bus_ && bus_ == NotificationManager::Instance()) {
        bus_->removeObserver(WSController::WS_GAME_STARTING, gameStarting_);
        bus_->removeObserver(LoginManager::WS_SIGN_OUT, signOut_);
    }
    // Cleared in either case, so a repeated call does nothing.
    bus_ = nullptr;
}

void SeekManager::setup(NodeConnector& ws) {
    // Makes a repeated setup replace the observers instead of doubling them.
    unregister();
    bus_ = NotificationManager::Instance();
    if (bus_) {
        // Both callbacks capture this, so they must be removed before the object goes. They are
        // kept as members because removal needs the same callbacks.
        gameStarting_ = NotificationCallback([this](const std::any&) { onGameStarting(); });
        signOut_ = NotificationCallback([this](const std::any& param) { onSignOut(param); });
        bus_->addObserver(WSController::WS_GAME_STARTING, gameStarting_);
        bus_->addObserver(LoginManager::WS_SIGN_OUT, signOut_);
    }
    ws.setCallbackForMessage(
        "postSeekResult",
        std::make_shared<MessageHandler>(
            [](const nlohmann::json& data, const std::string&) { postSeekResult(data); }, true));
}

// True means that the request was handed over for sending, not that an opponent was found. All
// checks come before the first change, so a refused start leaves the state as it was.
bool SeekManager::seekGame(std::shared_ptr<UserDeck> deck, const std::string& leaderboardId) {
    if (seek_)
        return false;
    if (!deck) {
        Logger::error(kTag, "Received null deck");
        return false;
    }
    if (!deck->isComplete()) {
        Logger::error(kTag, "The deck is not complete");
        return false;
    }
    WSController* controller = WSController::Instance();
    if (!controller) {
        Logger::error(kTag, "seekGame: no connection");
        return false;
    }
    // Set before sending, so that an error reply finds the search it has to end.
    seek_ = std::make_shared<WSSeek>(std::move(deck), leaderboardId);
    secondsWaitTime_ = 0;
    JsonBuilder frame = seek_->getJsonBuilder();
    controller->sendMessage(
        frame,
        [](const nlohmann::json&, const std::string&) {
            Logger::debug(kTag, "Seek game result received! Searching for game ...");
        },
        // The session's manager at reply time: a reply never reaches a manager that is gone.
        [](const std::string& error, int code) {
            SeekManager* manager = Instance();
            return manager ? manager->onSeekGameErrorReceived(error, code) : true;
        },
        WSMessageLevel::USER);
    return true;
}

// The result tells the sender whether the global handling should still see the error. Code 0 gives
// true and the search stays; code 5 gives false, after the search has ended with that code's text.
bool SeekManager::onSeekGameErrorReceived(const std::string&, int code) {
    if (code <= 0)
        return true;
    onSeekGameError(TextManager::getErrorText(code), true);
    return false;
}

void SeekManager::onSeekGameError(const std::string& error, bool showAlert) {
    // Dropped before the notification, so a listener may start a new search straight away.
    seek_.reset();
    Logger::debug(kTag, "Seek game failed {0}", error);
    if (showAlert)
        NotificationManager::post(WS_SEEK_GAME_FAILED, error);
}

void SeekManager::cancelSeek() {
    if (!seek_)
        return;
    WSController* controller = WSController::Instance();
    if (!controller)
        return;
    // The search stays on until the server confirms, so seekGame is still refused in the meantime.
    JsonBuilder frame("cancelSeek");
    controller->sendMessage(
        frame,
        [](const nlohmann::json& reply, const std::string&) {
            if (SeekManager* manager = Instance())
                manager->onCancelSeekResultReceived(reply);
        },
        nullptr, WSMessageLevel::USER);
}

void SeekManager::onCancelSeekResultReceived(const nlohmann::json& reply) {
    const auto code = reply.find("resultCode");
    if (code == reply.end() || !code->is_number_integer()) {
        Logger::warn(kTag, "cancelSeekResult without a resultCode: {0}", reply.dump());
        return;
    }
    // Any code but 0 leaves the search running.
    if (code->get<std::int64_t>() != 0) {
        Logger::debug(kTag, "Failed to cancel seek. {0}", reply.dump());
        return;
    }
    seek_.reset();
    Logger::debug(kTag, "Seek canceled");
    NotificationManager::post(WS_SEEK_GAME_CANCELED, reply);
}

void SeekManager::postSeekResult(const nlohmann::json& data) {
    const auto wait = data.is_object() ? data.find("secondsWait") : data.end();
    // A whole number that fits the estimate; an unsigned one is read as such, never wrapped.
    const bool readable =
        data.is_object() && wait != data.end() &&
        (wait->is_number_unsigned() ? wait->get<std::uint64_t>() <= INT32_MAX
                                    : wait->is_number_integer() &&
                                          wait->get<std::int64_t>() >= INT32_MIN &&
                                          wait->get<std::int64_t>() <= INT32_MAX);
    if (!readable) {
        Logger::warn(kTag, "No seconds wait parameter on postSeekResult");
        return;
    }
    secondsWaitTime_ = static_cast<int>(wait->get<std::int64_t>());
}

void SeekManager::onGameStarting() {
    seek_.reset();
}

void SeekManager::onSignOut(const std::any& param) {
    if (!seek_)
        return;
    // The pointer form of any_cast gives null for another type instead of throwing, so an
    // unexpected payload still ends the search, with a fixed text.
    const auto* notification = std::any_cast<SignOutNotification>(&param);
    if (!notification) {
        onSeekGameError("Signed Out", true);
        return;
    }
    // When the game is resetting, the search ends without a notification.
    onSeekGameError(notification->reason, !notification->resettingGame);
}

}  // namespace qm
