#pragma once
// The one source of time of the engine. The frame loop reads it once per frame; tests and
// tools install a ManualClock and move it with tick(dt), so every run is reproducible.
#include <cstdint>

namespace qm::engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic seconds from an arbitrary origin.
    virtual double seconds() const = 0;
    // Wall clock: milliseconds since 1970-01-01 UTC.
    virtual std::int64_t utcMilliseconds() const = 0;
};

class SystemClock final : public Clock {
  public:
    double seconds() const override;
    std::int64_t utcMilliseconds() const override;
};

class ManualClock final : public Clock {
  public:
    // 2026-01-01T00:00:00Z unless told otherwise.
    static constexpr std::int64_t kDefaultUtcMilliseconds = 1767225600000;

    explicit ManualClock(std::int64_t utcMilliseconds = kDefaultUtcMilliseconds)
        : utcStart_(utcMilliseconds) {}

    // Moves monotonic and wall time forward by dt seconds; a negative or NaN dt is ignored.
    void tick(double dt);
    void setUtcMilliseconds(std::int64_t ms);

    double seconds() const override { return seconds_; }
    std::int64_t utcMilliseconds() const override;

  private:
    double seconds_ = 0.0;
    double wallOffset_ = 0.0;
    std::int64_t utcStart_;
};

}  // namespace qm::engine
