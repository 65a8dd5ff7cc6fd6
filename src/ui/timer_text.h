#pragma once
// Countdown texts. TimerText writes `prefix` + the remaining time to `endTime` (local clock)
// every frame in the form of `formatTime`; at the end it shows the zero span, disables itself
// and calls back once (a new setup starts again). TimerLeftUI is the base of countdowns whose
// end a subclass computes: it rewrites at most every TIME_UPDATE seconds of frame time and, at
// the end, deactivates its object and calls its end callback once. TimeKeepUI counts up whole
// seconds; EnableObjectTimer shows an object after a delay.
#include <cstdint>
#include <functional>
#include <string>

#include "core/services/format.h"
#include "core/services/time_span.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class Text;
}

namespace qm {

enum class TimerTextType : std::int32_t {
    DHMS = 0,
    HMS = 1,
    TotalSeconds = 2,
    DaysOrHours = 3,
    DH_HM_MS = 4
};

class TimerText : public engine::Component {
  public:
    TimerText() = default;
    TimerText(const TimerText&) = default;

    engine::Ref<engine::Text> text;
    DateTime endTime{};
    std::string prefix;
    TimerTextType formatTime = TimerTextType::DH_HM_MS;
    std::function<void()> endCallback;

    // A null prefix counts as empty.
    void setup(const DateTime& end, const char* timerPrefix, std::function<void()> callback);
    void disable() { setEnabled(false); }
    // The text of a span in this timer's form; a type outside the list gives the hours,
    // minutes and seconds form.
    std::string getText(const TimeSpan& span) const;
    void refreshTimer();

    void start() override { refreshTimer(); }
    void update() override { refreshTimer(); }
};

class TimerLeftUI : public engine::Component {
  public:
    TimerLeftUI() = default;
    TimerLeftUI(const TimerLeftUI&) = default;

    static constexpr float TIME_UPDATE = 0.5f;

    engine::Ref<engine::Text> _timeText;
    std::function<void()> _onFinishClock;
    float _timeLastUpdate = 0.f;

    void addListenerOnEndTimer(std::function<void()> callback) {
        _onFinishClock = std::move(callback);
    }
    void update() override;

  protected:
    virtual std::string getTimeStr(const TimeSpan& span) const;
    virtual TimeSpan getTimeSpan() const { return {}; }
};

class TimeKeepUI : public engine::Component {
  public:
    TimeKeepUI() = default;
    TimeKeepUI(const TimeKeepUI&) = default;

    int _timeSeconds = 0;
    int _nextUpdate = 0;
    engine::Ref<engine::Text> _text;

    void update() override;
};

class EnableObjectTimer : public engine::Component {
  public:
    EnableObjectTimer() = default;
    EnableObjectTimer(const EnableObjectTimer&) = default;

    engine::Ref<engine::GameObject> _object;
    float _time = 0.f;

    void start() override;
};

}  // namespace qm
