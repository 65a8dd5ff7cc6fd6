/*
 * Drives the countdown, count-up and delayed-show components from their start and update calls.
 * TimerText compares its end with the DateUtils clock, while the other three run on engine time.
 * Each looks its target up through a reference at the moment of use and skips the write when that
 * is null.
 */
#include "ui/timer_text.h"

#include <cmath>

#include "core/services/date_utils.h"
#include "core/services/general_utility.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/time.h"
#include "engine/ui/text.h"

namespace qm {

void TimerText::setup(const DateTime& end, const char* timerPrefix,
                      std::function<void()> callback) {
    endTime = end;
    prefix = timerPrefix ? timerPrefix : "";
    endCallback = std::move(callback);
    // Enabling has to come before the refresh: an end already in the past disables the timer again
    // inside refreshTimer, and the callback then runs before setup returns.
    setEnabled(true);
    refreshTimer();
}

std::string TimerText::getText(const TimeSpan& span) const {
    switch (formatTime) {
        case TimerTextType::DHMS:
            return GeneralUtility::toTimeRemainingString(span);
        case TimerTextType::TotalSeconds:
            return GeneralUtility::toTimeRemainingStringOnlySeconds(span);
        case TimerTextType::DaysOrHours:
        case TimerTextType::DH_HM_MS:
            return GeneralUtility::toTimeRemainingStringDaysOrHours(span);
        default:
            return GeneralUtility::toTimeRemainingStringOnlyHMS(span);
    }
}

void TimerText::refreshTimer() {
    const TimeSpan remaining = DateUtils::subtract(endTime, DateUtils::localNow());
    engine::Text* t = text.get();
    if (remaining > TimeSpan{}) {
        if (t)
            t->setText(prefix + getText(remaining));
        return;
    }
    if (t)
        t->setText(prefix + getText(TimeSpan{}));
    // Disabled before the callback runs, so a callback that enables the timer again is not undone
    // here.
    disable();
    if (endCallback)
        endCallback();
}

std::string TimerLeftUI::getTimeStr(const TimeSpan& span) const {
    return GeneralUtility::toTimeRemainingStringDaysOrHours(span);
}

void TimerLeftUI::update() {
    const auto now = static_cast<float>(engine::Time::time());
    if (now - _timeLastUpdate < TIME_UPDATE)
        return;
    _timeLastUpdate = now;
    const TimeSpan span = getTimeSpan();
    if (span <= TimeSpan{}) {
        gameObject().setActive(false);
        // The callback is moved to a local and the member cleared before the call, so reactivating
        // the object later cannot fire it twice.
        if (auto finish = std::move(_onFinishClock)) {
            _onFinishClock = nullptr;
            finish();
        }
    }
    if (engine::Text* t = _timeText.get())
        t->setText(getTimeStr(span));
}

void TimeKeepUI::update() {
    const double clock = engine::Time::time();
    if (clock < _nextUpdate)
        return;
    // The next whole second: a clock of 1.25 gives 2, and frames before that return early.
    _nextUpdate = static_cast<int>(std::floor(clock)) + 1;
    ++_timeSeconds;
    if (engine::Text* t = _text.get())
        t->setText(GeneralUtility::toTimeRemainingStringDaysOrHoursOrSeconds(
            TimeSpan::of(0, 0, 0, _timeSeconds)));
}

void EnableObjectTimer::start() {
    if (engine::GameObject* object = _object.get())
        object->setActive(false);
    startTask([this]() -> engine::Task {
        co_await engine::seconds(_time);
        // The reference is read again after the wait, since the object may have gone in the
        // meantime.
        if (engine::GameObject* object = _object.get())
            object->setActive(true);
    });
}

}  // namespace qm
