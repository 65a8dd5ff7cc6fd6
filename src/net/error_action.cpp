/*
 * Binds the labels of the recovery buttons to what a press runs. The constructors only store these
 * functions, so the session or controller is looked up at the press and may have changed since the
 * popup opened.
 */
#include "net/error_action.h"

#include "net/game_session.h"
#include "net/net_popups.h"
#include "net/session_hooks.h"

namespace qm {

namespace {
// The explicit copy is needed because a string_view does not convert implicitly to the optional
// string the base constructor takes.
std::string label(std::string_view text) {
    return std::string(text);
}
}  // namespace

// Falls through to loading the main scene also when a session is said to exist but its pointer is
// null.
void ErrorAction::reloadGame() {
    if (GameSession::Exists()) {
        if (GameSession* session = GameSession::Instance()) {
            session->resetGame(true);
            return;
        }
    }
    SessionHooks::current().loadMainScene();
}

void ErrorAction::exitGame() {
    NetPopups::current().quit();
}

ErrorActionContinue::ErrorActionContinue() : ErrorAction(label(_okText), {}, std::nullopt, {}) {}

ErrorActionReloadOrExit::ErrorActionReloadOrExit()
    : ErrorAction(label(_exitGameText), &ErrorAction::exitGame, label(_reloadText),
                  &ErrorAction::reloadGame) {}

// The function holds on to the message until the press. Without a controller at that moment,
// nothing is sent.
ErrorActionResendMessage::ErrorActionResendMessage(WSMessagePtr message)
    : ErrorAction(
          label(_retryText),
          [message = std::move(message)] {
              if (WSController* controller = WSController::Instance())
                  controller->resend(message);
          },
          label(_reloadText), &ErrorAction::reloadGame) {}

ErrorActionRetry::ErrorActionRetry()
    : ErrorAction(label(_retryText), &ErrorAction::reloadGame, std::nullopt, {}) {}

ErrorActionResume::ErrorActionResume()
    : ErrorAction(std::string("Resume"), &ErrorAction::reloadGame, std::nullopt, {}) {}

ErrorActionExit::ErrorActionExit()
    : ErrorAction(label(_exitGameText), &ErrorAction::exitGame, std::nullopt, {}) {}

}  // namespace qm
