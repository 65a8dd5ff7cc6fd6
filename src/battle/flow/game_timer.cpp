/*
 * Counts a timer down by the engine's frame time and fires its callback when nothing remains. The
 * static start functions check their input, add the component and arm it through the member start,
 * which a callback may also use to run the timer again. Natural expiry and stop() both end in
 * finish().
 */
#include "battle/flow/game_timer.h"

#include "core/services/date_utils.h"
#include "core/services/logger.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace qm {

namespace {
constexpr const char* kPrefix = "GameTimer";
}

GameTimer* GameTimer::start(engine::GameObject* target, float time, Callback callback,
                            bool destroyOnFinish) {
    if (!target) {
        Logger::error(kPrefix, "Timer could not start. It has no object to run on");
        return nullptr;
    }
    if (time < 0) {
        Logger::error(kPrefix, "Timer could not start. time is < 0 ({0})", time);
        return nullptr;
    }
    auto* timer = target->addComponent<GameTimer>();
    timer->start(time, std::move(callback), destroyOnFinish);
    return timer;
}

GameTimer* GameTimer::start(engine::GameObject* target, const DateTime& endTime,
                            Callback callback, bool destroyOnFinish) {
    // An end time 5 s in the past gives -5, which is passed on as 0 because a negative time would
    // be refused; the timer then fires at its first update.
    const double seconds = DateUtils::subtract(endTime, DateUtils::localNow()).totalSeconds();
    return start(target, seconds > 0 ? static_cast<float>(seconds) : 0.0f, std::move(callback),
                 destroyOnFinish);
}

void GameTimer::start(float newTime, Callback newCallback, bool destroy) {
    time = newTime;
    timeRemaining = newTime;
    callback = std::move(newCallback);
    destroyOnFinish = destroy;
    running = true;
}

// Changes the time alone: a stopped timer stays stopped and a running one keeps its callback.
void GameTimer::reset(float newTime) {
    time = newTime;
    timeRemaining = newTime;
}

void GameTimer::stop() {
    if (!running)
        return;
    callback = nullptr;
    finish();
}

void GameTimer::update() {
    if (!running)
        return;
    timeRemaining -= static_cast<float>(engine::Time::deltaTime());
    if (timeRemaining > 0)
        return;
    // The callback is moved out and cleared before the call, so a start() inside it can store a
    // new one without destroying the function being run. A callback found afterwards means a
    // restart, even one with 0 s.
    auto call = std::move(callback);
    callback = nullptr;
    if (call)
        call(*this);
    // The callback may have started the timer again.
    if (!callback && timeRemaining <= 0)
        finish();
}

void GameTimer::finish() {
    running = false;
    if (destroyOnFinish)
        engine::Object::destroy(this);
}

}  // namespace qm
