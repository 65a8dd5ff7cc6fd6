/*
 * Hides a list entry in two tweens that run one after the other and report back by message name.
 * The path is hide, the fade, onHideComplete, the shrink, onShrinkComplete, then the stored
 * callback; receiveMessage turns each name into the matching call. Alpha and size updates from the
 * tweens pass along the chain of replicas, but only the object on which hide was called is
 * deactivated.
 */
#include "ui/scroll_hiding_object.h"

#include <algorithm>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"

namespace qm {

using engine::anim::EaseType;
using engine::anim::TweenRequest;
using engine::anim::Tweens;

void ScrollHidingObject::awake() {
    if (!rectTransform)
        rectTransform = gameObject().rectTransform();
}

// Remembers the objects visited, so a chain A, B, A ends after B. A missing replica ends it too.
template <class F>
void ScrollHidingObject::alongChain(F f) {
    std::vector<ScrollHidingObject*> seen;
    for (ScrollHidingObject* s = this; s && std::find(seen.begin(), seen.end(), s) == seen.end();
         s = s->replica.get()) {
        seen.push_back(s);
        f(*s);
    }
}

void ScrollHidingObject::setCanvasGroupAlpha(float value) {
    alongChain([value](ScrollHidingObject& s) {
        if (engine::CanvasGroup* group = s.canvasGroup.get())
            group->alpha = value;
    });
}

// Each object picks width or height by its own flag, so a replica can shrink along the other axis.
void ScrollHidingObject::setPreferredSize(float value) {
    alongChain([value](ScrollHidingObject& s) {
        if (engine::LayoutElement* layout = s.layoutElement.get())
            (s.horizontal ? layout->preferredWidthValue : layout->preferredHeightValue) = value;
    });
}

// Without a layout element the shrink runs from hiddenSize to hiddenSize: nothing changes size,
// but the tween still leads to the completion.
float ScrollHidingObject::preferredSize() const {
    const engine::LayoutElement* layout = layoutElement.get();
    if (!layout)
        return hiddenSize;
    return horizontal ? layout->preferredWidthValue : layout->preferredHeightValue;
}

void ScrollHidingObject::hide(bool animated, std::function<void(ScrollHidingObject*)> callback,
                              ScrollHidingObject* replicaObject) {
    // Stops a hide already running before its replica and callback are replaced below; otherwise
    // the old tweens would go on with the new values.
    Tweens::stop(gameObject());
    replica = replicaObject;
    hideFinishedCallback = std::move(callback);
    if (!animated) {
        if (engine::CanvasGroup* group = canvasGroup.get())
            group->alpha = 0.f;
        setPreferredSize(hiddenSize);
        gameObject().setActive(false);
        if (hideFinishedCallback)
            hideFinishedCallback(this);
        return;
    }
    // The names must match those in receiveMessage exactly, since the compiler does not check
    // them.
    Tweens::start(gameObject(), TweenRequest{.time = kFadeTime, .easeType = EaseType::easeInCirc,
                                             .from = 1.f, .to = 0.f,
                                             .onUpdate = "setCanvasGroupAlpha",
                                             .onComplete = "onHideComplete"});
}

void ScrollHidingObject::onHideComplete() {
    if (engine::CanvasGroup* group = canvasGroup.get())
        group->alpha = 0.f;
    Tweens::start(gameObject(),
                  TweenRequest{.time = kShrinkTime, .easeType = EaseType::easeInCirc,
                               .from = preferredSize(), .to = hiddenSize,
                               .onUpdate = "setPreferredSize", .onComplete = "onShrinkComplete"});
}

// Sets the exact final size, then deactivates, then calls back, so the callback finds the object
// already inactive.
void ScrollHidingObject::onShrinkComplete() {
    setPreferredSize(hiddenSize);
    gameObject().setActive(false);
    if (hideFinishedCallback)
        hideFinishedCallback(this);
}

bool ScrollHidingObject::receiveMessage(std::string_view name,
                                        const engine::anim::MessageArg& arg) {
    if (name == "setCanvasGroupAlpha")
        setCanvasGroupAlpha(engine::anim::messageFloat(arg));
    else if (name == "setPreferredSize")
        setPreferredSize(engine::anim::messageFloat(arg));
    else if (name == "onHideComplete")
        onHideComplete();
    else if (name == "onShrinkComplete")
        onShrinkComplete();
    else
        return false;
    return true;
}

}  // namespace qm
