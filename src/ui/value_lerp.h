#pragma once
// A value between 0 (hidden) and 1 (shown) that rises and falls through value tweens on its own
// object, with rise and fall callbacks; its kinds apply the value to an opacity
// (CanvasGroupFader) or a position (PositionLerp).
//
// Contract: at most one of rising and falling runs. A rise while rising and a fall while falling
// are ignored, callbacks included. A fall cuts a rise off without its callback and starts from
// the value reached. A finished fall hides (value 0, and the fader deactivates its object), then
// calls back; a finished rise ends at 1 and calls back, the callback staying stored. A duration
// that is not a positive number (0, negative, NaN) ends at once at the target, in the call.
// Main thread only.
#include <functional>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm::engine {
class CanvasGroup;
}

namespace qm {

class ValueLerp : public engine::Component, public engine::anim::MessageReceiver {
  public:
    ValueLerp() = default;
    ValueLerp(const ValueLerp&) = default;

    engine::anim::EaseType easeType = engine::anim::EaseType::linear;
    bool resetBeforeAnimatingUp = true;
    bool isIncreasing = false;
    bool isDecreasing = false;
    float currentValue = 0.f;
    std::function<void()> onFinishIncreasing;
    std::function<void()> onFinishDecreasing;
    std::function<void(float)> onUpdate;

    void animateUp(float duration, std::function<void()> finishCallback = {},
                   std::function<void(float)> updateCallback = {});
    void animateDown(float duration, std::function<void()> finishCallback = {});
    void show();
    void hide();
    void stop();
    bool isAnimating() const { return isIncreasing || isDecreasing; }
    void setValue(float value);
    void setValueDirect(float value);
    void finishedIncreasing();
    void finishedDecreasing();

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  protected:
    virtual void updateValue() {}
    virtual bool deactivateObjectWhenHidden() const { return false; }
};

class CanvasGroupFader : public ValueLerp {
  public:
    CanvasGroupFader() = default;
    CanvasGroupFader(const CanvasGroupFader&) = default;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool deactivateWhenHidden = true;
    std::vector<engine::Ref<engine::CanvasGroup>> replicas;

    void awake() override;
    void overrideCanvasGroup(engine::CanvasGroup* group);
    void showInvisible();
    void fadeIn(float duration, std::function<void()> finishCallback = {},
                std::function<void(float)> updateCallback = {}) {
        animateUp(duration, std::move(finishCallback), std::move(updateCallback));
    }
    void fadeOut(float duration, std::function<void()> finishCallback = {}) {
        animateDown(duration, std::move(finishCallback));
    }
    void setFadeValue(float value);
    void addReplica(engine::CanvasGroup* group) { replicas.emplace_back(group); }

  protected:
    void updateValue() override;
    bool deactivateObjectWhenHidden() const override { return deactivateWhenHidden; }
};

class PositionLerp : public ValueLerp {
  public:
    PositionLerp() = default;
    PositionLerp(const PositionLerp&) = default;

    engine::Ref<engine::GameObject> origin;
    engine::Ref<engine::GameObject> target;
    engine::Vector3 originPos{};
    engine::Vector3 targetPos{};

    void setup(engine::Vector3 from, engine::Vector3 to) {
        originPos = from;
        targetPos = to;
    }
    // The end objects' world positions, read at every step so that moving ends are followed.
    engine::Vector3 getOrigin() const;
    engine::Vector3 getTarget() const;

  protected:
    void updateValue() override;
};

}  // namespace qm
