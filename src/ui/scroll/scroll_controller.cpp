/*
 * Moves a highlight to the chosen entry and scrolls the list towards it in small timed steps.
 * start() numbers the entries' proxies, makes the highlight and focuses the first choice; later
 * choices come through FocusOnItem, from a proxy or from other code. Both paths set CurrentItem,
 * place the highlight and restart a single task that calls AutoFocus until it returns true.
 */
#include "ui/scroll/scroll_controller.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/scroll_rect.h"

namespace qm {

namespace {
// The position reads back through the content's pixels, so "there" allows for that rounding.
constexpr float kArrived = 0.0001f;
}  // namespace

void ScrollProxy::OnSelected() {
    if (auto* controller = scroll.get())
        controller->FocusOnItem(itemIndex);
}

engine::GameObject* ScrollController::contentObject() const {
    auto* s = ScrollObject.get();
    return s ? s->content.get() : nullptr;
}

void ScrollController::start() {
    // An empty list or a first index out of range ends the setup here: no proxy is wired and no
    // highlight is made.
    engine::GameObject* content = contentObject();
    if (!content || content->childCount() == 0 || firstSelectedItem < 0 ||
        firstSelectedItem >= static_cast<int>(content->childCount()))
        return;
    for (std::size_t i = 0; i < content->childCount(); ++i)
        if (auto* proxy = content->child(i)->getComponent<ScrollProxy>()) {
            // The index is fixed now, so entries reordered later keep their old number.
            // FocusOnItem with an object asks for its sibling index at the time of the call
            // instead.
            proxy->itemIndex = static_cast<int>(i);
            proxy->scroll = this;
        }
    if (const engine::GameObject* tmpl = HighlightTemplate.get())
        effectInstance_ = gameObject().engine().instantiate(*tmpl, nullptr);
    placeHighlight(firstSelectedItem);
    CurrentItem = firstSelectedItem;
    startFocusing();
}

// `index` must already be in range; both callers check it. An entry without a child leaves the
// highlight where it was, while the scrolling still goes ahead.
void ScrollController::placeHighlight(int index) {
    engine::GameObject* effect = effectInstance_.get();
    engine::GameObject* content = contentObject();
    const engine::GameObject* tmpl = HighlightTemplate.get();
    if (!effect || !content)
        return;
    engine::GameObject* entry = content->child(static_cast<std::size_t>(index));
    engine::GameObject* anchor = entry ? entry->child(0) : nullptr;
    if (!anchor)
        return;
    effect->setParent(anchor, false);
    if (tmpl) {
        // Copying the template's local placement gives the highlight the same offset and size
        // under every entry.
        effect->transform().setLocalPosition(tmpl->transform().localPosition());
        effect->transform().setLocalScale(tmpl->transform().localScale());
    }
}

void ScrollController::FocusOnItem(int index) {
    engine::GameObject* content = contentObject();
    if (!content || index < 0 || index >= static_cast<int>(content->childCount()))
        return;
    CurrentItem = index;
    placeHighlight(index);
    startFocusing();
}

void ScrollController::FocusOnItem(engine::GameObject* item) {
    if (item)
        FocusOnItem(item->siblingIndex());
}

void ScrollController::startFocusing() {
    // Stopping the last task first keeps two of them from stepping the list at double speed.
    focusTask_.stop();
    if (!gameObject().activeInHierarchy())
        return;
    focusTask_ = startTask([this]() -> engine::Task {
        while (!AutoFocus())
            co_await engine::seconds(AutoFocusSensitivity);
    });
}

bool ScrollController::AutoFocus() {
    auto* scroll = ScrollObject.get();
    engine::GameObject* content = contentObject();
    // True ends the task when there is nothing to scroll.
    if (!scroll || !content)
        return true;
    const int last = static_cast<int>(content->childCount()) - 1;
    // With three entries, entry 1 aims at 1 / 2 = 0.5. From 0 with steps of 0.15 the list goes to
    // 0.15, 0.30, 0.45 and 0.5, and the next call finds it there. The check on `last` avoids
    // dividing by zero.
    const float target = last > 0 ? static_cast<float>(CurrentItem) / static_cast<float>(last) : 0.f;
    const float position = scroll->horizontalNormalizedPosition();
    if (std::abs(position - target) < kArrived) {
        scroll->setHorizontalNormalizedPosition(target);
        return true;
    }
    const float step = std::abs(AutoFocusSensitivity);
    // The last step lands on the target itself, so the list does not swing around it.
    const float next = std::abs(target - position) <= step
                           ? target
                           : position + (target > position ? step : -step);
    scroll->setHorizontalNormalizedPosition(next);
    return false;
}

}  // namespace qm
