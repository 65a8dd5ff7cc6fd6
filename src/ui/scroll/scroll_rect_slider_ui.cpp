/*
 * Keeps a slider and a scroll view at the same position, each following the other, and hides the
 * slider when there is too little to scroll. To stop a change from echoing back, each handler
 * takes the other side's listener off before writing to it and puts it back after a wait. setup()
 * attaches both listeners.
 */
#include "ui/scroll/scroll_rect_slider_ui.h"

#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"

namespace qm {

namespace {
float clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
engine::Rect rectOf(const engine::GameObject* go) {
    const auto* r = go ? go->rectTransform() : nullptr;
    return r ? r->rect() : engine::Rect{};
}
}  // namespace

void ScrollRectSliderUI::setup() {
    // Removing before adding keeps repeated calls from attaching a second listener.
    removeSliderListener();
    addSliderListener();
    removeScrollListener();
    addScrollListener();
}

void ScrollRectSliderUI::addSliderListener() {
    auto* s = slider.get();
    // A non-negative id means a listener is attached, so a second add does nothing.
    if (!s || sliderListener_ >= 0)
        return;
    engine::Ref<ScrollRectSliderUI> self(this);
    sliderListener_ = s->onValueChanged.addListener([self](float v) {
        if (auto* c = self.get())
            c->onChangedSlider(v);
    });
}

void ScrollRectSliderUI::removeSliderListener() {
    if (auto* s = slider.get(); s && sliderListener_ >= 0)
        s->onValueChanged.removeListener(sliderListener_);
    // Reset even when the slider is gone, so that a later add is not refused.
    sliderListener_ = -1;
}

void ScrollRectSliderUI::addScrollListener() {
    auto* s = scrollRect.get();
    if (!s || scrollListener_ >= 0)
        return;
    engine::Ref<ScrollRectSliderUI> self(this);
    scrollListener_ = s->onValueChanged.addListener([self](engine::Vector2) {
        if (auto* c = self.get())
            c->onChangedScrollRect();
    });
}

void ScrollRectSliderUI::removeScrollListener() {
    if (auto* s = scrollRect.get(); s && scrollListener_ >= 0)
        s->onValueChanged.removeListener(scrollListener_);
    scrollListener_ = -1;
}

void ScrollRectSliderUI::onChangedScrollRect() {
    removeSliderListener();
    auto* scroll = scrollRect.get();
    auto* s = slider.get();
    if (scroll && s)
        s->setValue(clamp01(_mode == Mode::Vertical ? scroll->verticalNormalizedPosition()
                                                    : scroll->horizontalNormalizedPosition()));
    // Drops the pending wait of an earlier change, so during steady scrolling the slider's
    // listener stays off until the end of the last change's frame.
    stopAllTasks();
    // An inactive object starts no task here; the listener goes back at once instead of staying
    // off.
    if (!gameObject().activeInHierarchy()) {
        addSliderListener();
        return;
    }
    startTask([this]() -> engine::Task {
        co_await engine::endOfFrame();
        addSliderListener();
    });
}

void ScrollRectSliderUI::onChangedSlider(float value) {
    removeScrollListener();
    if (auto* scroll = scrollRect.get()) {
        if (_mode == Mode::Vertical)
            scroll->setVerticalNormalizedPosition(value);
        else
            scroll->setHorizontalNormalizedPosition(value);
    }
    stopAllTasks();
    if (!gameObject().activeInHierarchy()) {
        addScrollListener();
        return;
    }
    startTask([this]() -> engine::Task {
        // Each slider change restarts this wait, so the scroll view is listened to again only 0.1
        // s after the last one.
        co_await engine::seconds(0.1);
        addScrollListener();
    });
}

bool ScrollRectSliderUI::toShowSlider() const {
    auto* scroll = scrollRect.get();
    if (!scroll)
        return false;
    // Without a viewport the scroll view's own rectangle is the visible area.
    engine::GameObject* viewport = scroll->viewport ? scroll->viewport.get() : &scroll->gameObject();
    const engine::Rect view = rectOf(viewport);
    const engine::Rect content = rectOf(scroll->content.get());
    const float diff = _mode == Mode::Vertical ? view.height - content.height
                                               : view.width - content.width;
    // The content must exceed the view by more than diffToRemove: with a view of 600 and
    // diffToRemove 50, content of 700 gives -100 < -50 and shows the slider, while 640 gives -40
    // and does not.
    return diff < -static_cast<float>(diffToRemove);
}

void ScrollRectSliderUI::update() {
    const bool show = toShowSlider();
    auto* s = slider.get();
    if (engine::GameObject* handle = _handle.get()) {
        handle->setActive(show);
        // With a handle set, the handle alone follows `show`, and the bar goes with it only when
        // _hideBar is set. Without one, the whole slider is switched.
        if (s)
            s->gameObject().setActive(show || !_hideBar);
    } else if (s) {
        s->gameObject().setActive(show);
    }
}

}  // namespace qm
