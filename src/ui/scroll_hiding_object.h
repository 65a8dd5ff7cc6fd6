#pragma once
// An entry of a scrolling list that fades (0.15 s) and then shrinks (0.25 s) away, both
// easeInCirc, mirrored down a chain of replicas; at the end it is deactivated and calls back.
// Not animated, it does all of that at once.
#include <functional>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class CanvasGroup;
class LayoutElement;
class RectTransform;
}  // namespace qm::engine

namespace qm {

class ScrollHidingObject : public engine::Component, public engine::anim::MessageReceiver {
  public:
    ScrollHidingObject() = default;
    ScrollHidingObject(const ScrollHidingObject&) = default;

    static constexpr float kFadeTime = 0.15f;
    static constexpr float kShrinkTime = 0.25f;

    engine::RectTransform* rectTransform = nullptr;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Ref<ScrollHidingObject> replica;
    float hiddenSize = 0.f;
    bool horizontal = false;
    std::function<void(ScrollHidingObject*)> hideFinishedCallback;

    void awake() override;
    void hide(bool animated, std::function<void(ScrollHidingObject*)> callback = {},
              ScrollHidingObject* replicaObject = nullptr);
    void setCanvasGroupAlpha(float value);
    void setPreferredSize(float value);

    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;

  private:
    void onHideComplete();
    void onShrinkComplete();
    float preferredSize() const;
    // Each object of the chain once, this one first, so a chain that loops still ends.
    template <class F>
    void alongChain(F f);
};

}  // namespace qm
