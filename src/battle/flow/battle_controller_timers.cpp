// The battle controller's turn and conjure timers.
#include "battle/flow/battle_controller.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/date_utils.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* kPrefix = "BattleController";
}

// The conjure timer, while there is one, hides the turn timer; without it the turn timer answers.
TickTimer& BattleController::currentTimer() {
    return _conjureTimer ? *_conjureTimer : _turnTimer;
}

const TickTimer& BattleController::currentTimer() const {
    return _conjureTimer ? *_conjureTimer : _turnTimer;
}

// Before the first turn, or without a battle, the mulligan duration applies. After that the length
// follows the absence count of the user of turn, not of userId, which only names the timer's
// owner: 0 gives TURN_DURATION, 1 gives TURN_AWAY_DURATION, 2 or more the last chance.
void BattleController::resetTurnTimer(std::int64_t userId) {
    double duration = MULLIGANS_DURATION;
    bool reduced = false;
    if (gameInstance && gameInstance->actualTurn != 0) {
        const GameUser* userOfTurn = gameInstance->GetUserOfTurn();
        const std::int32_t afk = userOfTurn ? userOfTurn->afkTurns : 0;
        if (afk <= 0) {
            duration = TURN_DURATION;
        } else {
            duration = afk == 1 ? TURN_AWAY_DURATION : TURN_AWAY_LAST_CHANCE_DURATION;
            reduced = true;
            // userOfTurn cannot be null here: a missing user counts as 0 absences and takes the
            // branch above.
            Logger::info(kPrefix, "User {0} has been afk for {1} turns. Reducing turn duration to {2}",
                         userOfTurn->userId(), afk, duration);
        }
    }
    _turnTimer.reset(duration, userId, reduced);
}

void BattleController::resetStartingUsersTurnTimer() {
    if (!gameInstance)
        return;
    if (const GameUser* starting = gameInstance->getStartingUser())
        resetTurnTimer(starting->userId());
}

void BattleController::restartTurnTimer(const DateTime& endDate, std::int64_t userId) {
    _turnTimer.restart(endDate, userId);
}

std::string BattleController::getTurnEndDate() const {
    return DateUtils::dateTimeToString(_turnTimer.endDate());
}

// Gives back what the first reduction took: the time still left plus the difference between the
// full and the reduced turn. The false clears the reduced mark.
void BattleController::addTurnTimeAfterUserReturns(std::int64_t userId) {
    const double time = _turnTimer.timeRemaining() + (TURN_DURATION - TURN_AWAY_DURATION);
    Logger::info(kPrefix, "Turn timer extended to {0} after user action while being afk", time);
    _turnTimer.reset(time, userId, false);
}

// A timer still present is replaced, and the count goes up with each start.
void BattleController::startConjureTimer(std::int64_t userId) {
    _conjureTimer = std::make_unique<TickTimer>(CONJURE_NOTIFICATION_THRESHOLD);
    ++conjureTimersStarted_;
    _conjureTimer->reset(IsInPlayingState() ? CONJURE_DURATION : CONJURE_DURATION_EXTENDED, userId,
                         false);
}

void BattleController::restartConjureTimer(const DateTime& endDate, std::int64_t userId) {
    if (_conjureTimer)
        _conjureTimer->restart(endDate, userId);
}

// False without a conjure timer; otherwise the timer's own answer.
bool BattleController::restartConjureTimer() {
    return _conjureTimer && _conjureTimer->restart(CONJURE_DURATION);
}

}  // namespace qm
