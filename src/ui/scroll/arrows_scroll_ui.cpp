/*
 * Moves a horizontal scroll view by arrow clicks and keeps the arrows in step with its position.
 * Positions are normalized: 0 is the first column at the left edge, 1 the last page. A click turns
 * the grid's measures into an offset, scrollToOffset starts a tween to the clamped target, and
 * each tween step writes the position back to the scroll view. When the tween completes, the
 * arrows are checked again and the delayed listener is started. Measures are worked out afresh at
 * each call, so changes to the grid or view count at once.
 */
#include "ui/scroll/arrows_scroll_ui.h"

#include <cmath>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {
// Float steps may stop just short of 0 or 1; positions this close count as the end.
constexpr float kEndTolerance = 0.00001f;
}

void ArrowsScrollUI::start() {
    // The listeners hold a reference and test it at each call, rather than relying on a raw this.
    engine::Ref<ArrowsScrollUI> self(this);
    if (auto* b = _button1.get())
        b->onClick.addListener([self] {
            if (auto* a = self.get())
                a->onClickButton1();
        });
    if (auto* b = _button2.get())
        b->onClick.addListener([self] {
            if (auto* a = self.get())
                a->onClickButton2();
        });
    hideArrows();
    if (auto* scroll = _scrollRect.get())
        scroll->onValueChanged.addListener([self](engine::Vector2) {
            if (auto* a = self.get())
                a->updateShowArrows();
        });
    startTask([this]() -> engine::Task {
        co_await engine::seconds(0.1);
        updateShowArrows();
    });
    startScrollFinished();
}

void ArrowsScrollUI::startScrollFinished() {
    startTask([this]() -> engine::Task {
        // The hint is tested before the delay and the listener after it. A listener set during the
        // wait is therefore called, but a hint viewed during the wait comes too late for this run.
        // The hook may be empty, and calling an empty std::function throws.
        const auto& viewed = UiHooks::current().isHintAlreadyViewed;
        if (!viewed || !viewed(kTutorialHintMarket))
            co_return;
        co_await engine::seconds(SCROLL_CALLBACK_DELAY);
        if (_scrollFinishedCallback)
            _scrollFinishedCallback();
    });
}

void ArrowsScrollUI::setScrollFinishedListener(std::function<void()> callback) {
    _scrollFinishedCallback = std::move(callback);
}

float ArrowsScrollUI::position() const {
    auto* scroll = _scrollRect.get();
    return scroll ? scroll->horizontalNormalizedPosition() : 0.f;
}

void ArrowsScrollUI::setFirstPage() {
    updateScroll(0.f);
}

void ArrowsScrollUI::hideArrows() {
    if (auto* b = _button1.get())
        b->gameObject().setActive(false);
    if (auto* b = _button2.get())
        b->gameObject().setActive(false);
}

void ArrowsScrollUI::updateShowArrows() {
    const float p = position();
    const int perPage = getItemsPerPage();
    // 10 columns at 4 per page give 2.5 pages, so there is more; 4 columns give exactly 1, so
    // there is not. The perPage test comes first to keep the division from 0.
    const bool more = perPage > 0 &&
                      static_cast<float>(getCountColumns()) / static_cast<float>(perPage) > 1.f;
    if (auto* b = _button2.get())
        b->gameObject().setActive(more && !(p > 1.f || std::abs(p - 1.f) < kEndTolerance));
    if (auto* b = _button1.get())
        b->gameObject().setActive(more && !(p < 0.f || std::abs(p) < kEndTolerance));
}

int ArrowsScrollUI::getCountColumns() const {
    auto* grid = _content.get();
    if (!grid)
        return 0;
    // A constraint of 0 or below counts as 1, which keeps the division below valid.
    const int per = grid->constraintCount > 0 ? grid->constraintCount : 1;
    const auto children = static_cast<int>(grid->gameObject().childCount());
    // Rounds up, so a part-filled column counts: 7 children at 2 per column make 4.
    return (children + per - 1) / per;
}

float ArrowsScrollUI::cellStride() const {
    auto* grid = _content.get();
    return grid ? grid->cellSize.x + grid->spacing.x : 0.f;
}

float ArrowsScrollUI::viewWidth() const {
    const auto* view = _view.get();
    const auto* rect = view ? view->rectTransform() : nullptr;
    return rect ? rect->rect().width : 0.f;
}

int ArrowsScrollUI::getItemsPerPage() const {
    const float stride = cellStride();
    if (stride <= 0.f)
        return 0;
    // nearbyint: halves go to the even integer.
    return static_cast<int>(std::nearbyint(viewWidth() / stride));
}

float ArrowsScrollUI::getContentWidthTotal() const {
    auto* grid = _content.get();
    if (!grid)
        return 0.f;
    // n columns have n - 1 gaps, so one spacing comes off.
    return cellStride() * static_cast<float>(getCountColumns()) - grid->spacing.x;
}

float ArrowsScrollUI::getCountPages() const {
    const float w = viewWidth();
    return w > 0.f ? getContentWidthTotal() / w : 0.f;
}

float ArrowsScrollUI::getOffsetScrollByPage() const {
    const int perPage = getItemsPerPage();
    // The columns beyond the first page are what positions 0 to 1 span. With 10 columns and 4 per
    // page that is 6, so a page is 4/6 and a column 1/6. With 5 columns a page is 4/1 = 4, and
    // scrollToOffset clamps the target.
    const int range = getCountColumns() - perPage;
    if (perPage <= 0 || range <= 0)
        return 0.f;
    return (1.f / static_cast<float>(range)) * static_cast<float>(perPage);
}

float ArrowsScrollUI::getOffseScrollByItem() const {
    const int perPage = getItemsPerPage();
    if (perPage <= 0)
        return 0.f;
    return getOffsetScrollByPage() / static_cast<float>(perPage);
}

float ArrowsScrollUI::getOffsetOnClick() const {
    return _scrollBy == ScrollBy::ITEM ? getOffseScrollByItem() : getOffsetScrollByPage();
}

float ArrowsScrollUI::getCurrentPosition() const {
    // During a glide the next click builds on where the glide was going, so quick clicks add up in
    // full.
    return _scrolling ? _targetPosition : position();
}

void ArrowsScrollUI::onClickButton1() {
    // Stopped first, so the old glide and the new one don't both write the position.
    engine::anim::Tweens::stop(gameObject());
    const float x = getOffsetOnClick();
    scrollToOffset(getCurrentPosition() - x, x);
}

void ArrowsScrollUI::onClickButton2() {
    engine::anim::Tweens::stop(gameObject());
    const float x = getOffsetOnClick();
    scrollToOffset(getCurrentPosition() + x, x);
}

void ArrowsScrollUI::scrollToOffset(float targetPosition, float offset) {
    // No scrollable column: nothing to glide to, and the duration would divide by 0.
    if (!(offset > 0.f) || !std::isfinite(offset))
        return;
    _targetPosition = targetPosition < 0.f ? 0.f : (targetPosition > 1.f ? 1.f : targetPosition);
    _scrolling = true;
    engine::Ref<ArrowsScrollUI> self(this);
    engine::anim::TweenRequest options;
    // The time follows from the whole offset, not the distance left after clamping: 0.1 / (4/6) =
    // 0.15 s for a page, 0.1 / (1/6) = 0.6 s for a column. A glide cut short at an end takes just
    // as long.
    options.time = static_cast<double>(_timeScroll / offset);
    options.easeType = engine::anim::EaseType::easeInOutQuad;
    options.updateCallback = [self](const engine::anim::Tweenable& v) {
        if (auto* a = self.get())
            if (const float* f = std::get_if<float>(&v))
                a->updateScroll(*f);
    };
    options.completeCallback = [self] {
        if (auto* a = self.get())
            a->onCompleteScroll();
    };
    // Starts at the actual position, not the old target, so a click during a glide causes no jump.
    engine::anim::Tweens::valueTo(gameObject(), position(), _targetPosition, std::move(options));
}

void ArrowsScrollUI::updateScroll(float value) {
    if (auto* scroll = _scrollRect.get())
        scroll->setHorizontalNormalizedPosition(value);
}

void ArrowsScrollUI::onCompleteScroll() {
    _scrolling = false;
    updateShowArrows();
    startScrollFinished();
}

}  // namespace qm
