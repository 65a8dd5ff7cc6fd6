#pragma once
// A whole number counting in a text element (currency amounts, rank points): a value tween
// named "animNumber" from one number to another, shown truncated with thousands separators and
// `_appendText`. With a `_speed` (other than -1) the time is `_speed` x |to - from| x 0.0001 s,
// the distance taken in 64 bits; the time never exceeds `_maxTime`. Starting again or stopping
// jumps the running count to its end value and calls its callback once.
#include <cstdint>
#include <functional>

#include "engine/anim/easing.h"
#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class Text;
}

namespace qm {

class AnimNumber : public engine::Component, public engine::anim::MessageReceiver {
  public:
    AnimNumber() = default;
    AnimNumber(const AnimNumber&) = default;

    engine::Ref<engine::Text> _text;
    float _time = 1.0f;
    float _speed = -1.0f;
    float _maxTime = 2.0f;
    std::string _appendText;
    engine::anim::EaseType _easyType = engine::anim::EaseType::easeOutQuad;
    std::function<void()> _onFinish;
    int _from = 0;
    int _to = 0;
    bool _onAnimNumbers = false;

    void startAnim(int from, int to, std::function<void()> onFinish = {});
    void startAnim(int to, std::function<void()> onFinish = {}) {
        startAnim(_from, to, std::move(onFinish));
    }
    void stop();
    void updateValue(float value);
    void onComplete();

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;
};

}  // namespace qm
