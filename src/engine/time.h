#pragma once
// Frame time of the current engine. All values come from the engine's clock, read once at the
// start of each frame (realtimeSinceStartup and the wall clock read it live).
#include <chrono>
#include <cstdint>

namespace qm::engine {

class Time {
  public:
    // Frames begun so far: 0 before the first frame, 1 during it.
    static std::uint64_t frameCount();
    // Scaled and unscaled duration of the current frame, in seconds.
    static double deltaTime();
    static double unscaledDeltaTime();
    // Scaled game time and unscaled time at the start of the current frame.
    static double time();
    static double unscaledTime();
    // Live seconds since the engine was created.
    static double realtimeSinceStartup();
    // 1 by default; 0 freezes scaled time (and so the waits on it). A negative or non-finite
    // value is refused with a logged error.
    static double timeScale();
    static void setTimeScale(double scale);
    // Game time between fixed steps (0.02 s by default) and that of the last fixed step.
    static double fixedDeltaTime();
    static void setFixedDeltaTime(double seconds);
    static double fixedTime();
    static std::chrono::system_clock::time_point now();
    static std::int64_t utcNowMilliseconds();
};

}  // namespace qm::engine
