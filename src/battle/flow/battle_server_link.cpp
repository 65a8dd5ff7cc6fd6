/*
 * Implements the default end-of-battle request on top of sendRequest, filtering replies so that
 * the caller's handler sees only a usable result.
 */
#include "battle/flow/battle_server_link.h"

#include <exception>

#include "battle/flow/messages/game_message.h"
#include "battle/rules/state/game_over_notification.h"
#include "core/services/logger.h"

namespace qm {

void BattleServerLink::sendEndBattle(const Frame& frame, EndBattleHandler onResult) {
    // The handler is moved into the callback because the reply may arrive after this function has
    // returned.
    sendRequest(frame, [onResult = std::move(onResult)](const Frame& reply) {
        // A reply is outside input: a bad one is logged, never raised.
        try {
            auto notification = GameOverNotification::extractAndAddToGameSession(reply);
            // A missing record, a missing winner or an error text each end the matter here,
            // without calling the handler.
            if (!notification || !notification->winner || !notification->error.empty()) {
                Logger::warn("BattleController", "The end-of-battle reply carries no result.");
                return;
            }
            if (onResult)
                onResult(std::move(notification));
        } catch (const std::exception& e) {
            Logger::error("BattleController", "Could not read the end-of-battle reply.", e);
        }
    });
}

}  // namespace qm
