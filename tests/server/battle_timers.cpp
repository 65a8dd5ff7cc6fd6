/*
 * Keeps one running timer per battle and tells when its time is up. follow reads the battle's
 * state, picks whose timer runs and sets a deadline; stamp and conjureNotice write that deadline
 * into frames, and due compares it with the clock. Until the first follow there is no timer, so
 * stamp adds nothing and due stays false.
 */
#include "server/battle_timers.h"

#include "battle/flow/tick_timer.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/date_utils.h"

namespace qm::testing {

bool BattleTimers::follow(const GameInstance& instance, BattleState state, std::int64_t nowMs) {
    const GameUser* ofTurn = instance.GetUserOfTurn();
    const GameUser* chooser = nullptr;
    for (const GameUser* side : {instance.challenger.get(), instance.challenged.get()})
        if (side && side != ofTurn && side->isSelectingCards())
            chooser = side;
    const bool conjure = chooser != nullptr;
    const std::int64_t user = conjure ? chooser->userId() : ofTurn ? ofTurn->userId() : -1;
    // Both signs of the opening phase map to turn 0, so passing from one to the other does not
    // restart the timer.
    const bool startingHands = instance.actualTurn == 0 || state == BattleState::STATE_DRAW_CARDS;
    const std::int32_t turn = startingHands ? 0 : instance.actualTurn;
    // Side, turn and kind identify a timer. When a choice closes the kind differs, so the turn
    // timer starts again at full length.
    if (running_ && conjure == conjure_ && user == userId_ && turn == turn_)
        return false;
    running_ = true;
    conjure_ = conjure;
    userId_ = user;
    turn_ = turn;
    duration_ = seconds_ > 0        ? seconds_
                : conjure           ? CONJURE_SECONDS
                : turn == 0         ? TURN_ZERO_SECONDS
                                    : TURN_SECONDS;
    // Multiplied before the cast, so fractions of a second survive: 2.5 becomes 2500 ms.
    endMs_ = nowMs + static_cast<std::int64_t>(duration_ * 1000);
    handled_ = false;
    return conjure;
}

void BattleTimers::stamp(nlohmann::json& frame) const {
    if (!running_)
        return;
    frame["timerEnd"] = DateUtils::dateTimeToString(DateUtils::fromUnixMilliseconds(endMs_));
    frame["timerDuration"] = duration_;
    frame["timerUserId"] = userId_;
}

nlohmann::json BattleTimers::conjureNotice() const {
    nlohmann::json content{{"message", "timerReset"},
                           {"timerType", std::string(TickTimer::TIMER_TYPE_CONJURE)}};
    stamp(content);
    return {{"message", "clientsInGameMessage"},
            {"result", "OK"},
            {"resultCode", 0},
            {"content", content}};
}

bool BattleTimers::due(std::int64_t nowMs) const {
    return running_ && !handled_ && nowMs >= endMs_ + GRACE_MS;
}

}  // namespace qm::testing
