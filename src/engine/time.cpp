/*
 * Forwards each call to the engine that is current at that moment and holds no state, so the same
 * call can give another answer once a nested engine takes over.
 */
#include "engine/time.h"

#include "engine/engine.h"

namespace qm::engine {

std::uint64_t Time::frameCount() {
    return Engine::current().frameCount();
}
double Time::deltaTime() {
    return Engine::current().deltaTime();
}
double Time::unscaledDeltaTime() {
    return Engine::current().unscaledDeltaTime();
}
double Time::time() {
    return Engine::current().time();
}
double Time::unscaledTime() {
    return Engine::current().unscaledTime();
}
double Time::realtimeSinceStartup() {
    return Engine::current().realtimeSinceStartup();
}
double Time::timeScale() {
    return Engine::current().timeScale();
}
void Time::setTimeScale(double scale) {
    Engine::current().setTimeScale(scale);
}
double Time::fixedDeltaTime() {
    return Engine::current().fixedDeltaTime();
}
void Time::setFixedDeltaTime(double seconds) {
    Engine::current().setFixedDeltaTime(seconds);
}
double Time::fixedTime() {
    return Engine::current().fixedTime();
}

// Read from the engine's clock, not the system's, so a manual clock also drives wall time.
std::int64_t Time::utcNowMilliseconds() {
    return Engine::current().clock().utcMilliseconds();
}

// Built on utcNowMilliseconds so both agree; the resolution is therefore whole milliseconds.
std::chrono::system_clock::time_point Time::now() {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(utcNowMilliseconds()));
}

}  // namespace qm::engine
