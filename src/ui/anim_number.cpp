/*
 * Runs one count at a time, guarded by _onAnimNumbers. startAnim settles the duration and starts
 * the tween, whose messages come back through receiveMessage to updateValue and onComplete. A
 * natural end, a stop and a zero duration share onComplete, so each of them shows the end value.
 */
#include "ui/anim_number.h"

#include <cmath>
#include <cstdlib>

#include "core/services/general_utility.h"
#include "core/services/numeric.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace qm {

using engine::anim::TweenRequest;
using engine::anim::Tweens;

void AnimNumber::startAnim(int from, int to, std::function<void()> onFinish) {
    if (_onAnimNumbers)
        stop();
    _from = from;
    _to = to;
    _onFinish = std::move(onFinish);
    // A _speed within 0.001 of -1 keeps _time as it was set. Otherwise _time is overwritten: speed
    // 5 from 0 to 2000 gives 5 x 2000 x 0.0001 = 1 s.
    if (std::abs(_speed + 1.f) > 0.001f) {
        const std::int64_t distance = std::llabs(static_cast<std::int64_t>(to) - from);
        _time = _speed * static_cast<float>(distance) * 0.0001f;
    }
    // The cap is written back to the field, so a _time of 7 stays 2 for later counts too.
    if (_time > _maxTime)
        _time = _maxTime;
    _onAnimNumbers = true;
    // A duration that is no positive number ends at once on the end value.
    if (!(_time > 0.f)) {
        onComplete();
        return;
    }
    Tweens::start(gameObject(),
                  TweenRequest{.name = "animNumber", .time = _time, .easeType = _easyType,
                               .from = static_cast<float>(from), .to = static_cast<float>(to),
                               .onUpdate = "updateValue", .onComplete = "onComplete",
                               .onUpdateTarget = &gameObject()});
}

void AnimNumber::updateValue(float value) {
    const std::int64_t whole = clampToInt<std::int64_t>(static_cast<double>(value));
    if (engine::Text* text = _text.get())
        text->setText(GeneralUtility::formatCost(whole) + _appendText);
}

void AnimNumber::onComplete() {
    if (!_onAnimNumbers)
        return;
    // Taken out of the field before the call, so a nested onComplete finds no callback left and it
    // runs once.
    auto finish = std::move(_onFinish);
    _onFinish = nullptr;
    if (finish)
        finish();
    updateValue(static_cast<float>(_to));
    _onAnimNumbers = false;
}

// Ends only the tween of this name, leaving the object's others running. Without a count under way
// onComplete returns at once.
void AnimNumber::stop() {
    Tweens::stopByName(gameObject(), "animNumber");
    onComplete();
}

bool AnimNumber::receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) {
    if (name == "updateValue") {
        updateValue(engine::anim::messageFloat(arg));
        return true;
    }
    if (name == "onComplete") {
        onComplete();
        return true;
    }
    return false;
}

}  // namespace qm
