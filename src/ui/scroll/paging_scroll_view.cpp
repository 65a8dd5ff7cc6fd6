/*
 * Keeps a scroll view resting on one of several equally wide pages. layout() sizes and places the
 * pages, hold() pins the content to current_, and setCurrent() changes the index and fires the
 * event. lateUpdate() ties them together: it leaves the content alone during a drag, picks a page
 * when the drag ends and holds that page otherwise. Layout has to come before hold, because the
 * held offset is a multiple of the page width.
 */
#include "ui/scroll/paging_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/scroll_rect.h"

namespace qm {

namespace {

engine::RectTransform* viewOf(engine::ScrollRect& s) {
    engine::GameObject* view = s.viewport ? s.viewport.get() : &s.gameObject();
    return view->rectTransform();
}

}  // namespace

void PagingScrollView::awake() {
    // A scroll view assigned beforehand is kept; otherwise the one on this object is used.
    if (!scroll)
        scroll = getComponent<engine::ScrollRect>();
    if (engine::ScrollRect* s = scroll.get()) {
        // Inertia stays on: the scroll view measures the drag's speed only with it.
        s->horizontal = true;
        s->vertical = false;
    }
}

float PagingScrollView::pageWidth() const {
    engine::ScrollRect* s = scroll.get();
    engine::RectTransform* view = s ? viewOf(*s) : nullptr;
    return view ? view->rect().width : 0.f;
}

engine::GameObject* PagingScrollView::page(int index) const {
    if (index < 0 || index >= pageCount())
        return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

void PagingScrollView::addPage(engine::GameObject& page) {
    engine::ScrollRect* s = scroll.get();
    if (!s || !s->content)
        return;
    page.setParent(s->content.get(), false);
    pages_.emplace_back(&page);
    layout();
    hold();
}

std::vector<engine::GameObject*> PagingScrollView::removeAllPages() {
    std::vector<engine::GameObject*> removed;
    for (auto& ref : pages_)
        if (engine::GameObject* p = ref.get()) {
            // Pages destroyed in the meantime are skipped, so the result can be shorter than
            // pageCount() was.
            p->setParent(nullptr, false);
            removed.push_back(p);
        }
    pages_.clear();
    layout();
    // layout() has already brought the index to 0 unless it returned early for lack of content. In
    // either case the event fires at most once, and listeners find the list empty.
    setCurrent(0);
    hold();
    return removed;
}

void PagingScrollView::layout() {
    engine::ScrollRect* s = scroll.get();
    if (!s || !s->content)
        return;
    // Destroyed pages leave the list; the index stays within what is left.
    std::erase_if(pages_, [](const engine::Ref<engine::GameObject>& r) { return !r.get(); });
    const float width = pageWidth();
    laidWidth_ = width;
    engine::RectTransform& content = s->content->ensureRectTransform();
    // Anchored to the left edge and stretched vertically: the x size is a width in pixels, and a y
    // size of 0 means the full height. With the pivot at the left, page i is shown at x = -i x
    // width.
    content.setAnchorMin({0.f, 0.f});
    content.setAnchorMax({0.f, 1.f});
    content.setPivot({0.f, 0.5f});
    content.setSizeDelta({width * static_cast<float>(std::max<std::size_t>(pages_.size(), 1)), 0.f});
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        engine::RectTransform& r = pages_[i]->ensureRectTransform();
        r.setAnchorMin({0.f, 0.f});
        r.setAnchorMax({0.f, 1.f});
        r.setPivot({0.5f, 0.5f});
        r.setSizeDelta({width, 0.f});
        // The pivot is the page's centre, so pages 400 wide sit at 200, 600, 1000.
        r.setAnchoredPosition({width * (static_cast<float>(i) + 0.5f), 0.f});
    }
    if (current_ >= pageCount())
        setCurrent(std::max(0, pageCount() - 1));
}

void PagingScrollView::hold() {
    engine::ScrollRect* s = scroll.get();
    if (!s || !s->content)
        return;
    s->stopMovement();
    // Placed directly: the normalised position reads 0 for content that fits the view.
    engine::RectTransform& content = s->content->ensureRectTransform();
    content.setAnchoredPosition({-pageWidth() * static_cast<float>(current_),
                                 content.anchoredPosition().y});
}

void PagingScrollView::setCurrent(int index) {
    if (index == current_)
        return;
    // Stored before the event, so a listener that calls currentPage() reads the new index.
    current_ = index;
    onPageChanged.invoke(current_);
}

void PagingScrollView::goToPage(int index) {
    // The inner max keeps the upper bound at 0 without pages; std::clamp requires bounds in order.
    setCurrent(std::clamp(index, 0, std::max(0, pageCount() - 1)));
    hold();
}

void PagingScrollView::lateUpdate() {
    engine::ScrollRect* s = scroll.get();
    if (!s || !s->content)
        return;
    const bool dragging = s->isDragging();
    if (pageWidth() != laidWidth_)
        layout();
    if (dragging) {
        wasDragging_ = true;
        return;
    }
    if (wasDragging_) {
        wasDragging_ = false;
        const float width = pageWidth();
        const float offset = -s->content->ensureRectTransform().anchoredPosition().x;
        // Rounds to the nearest page: 250 px into pages of 400 is 0.625, so page 1.
        int target = width > 0.f ? static_cast<int>(std::lround(offset / width)) : 0;
        // Read before goToPage(), whose hold() stops the movement.
        const float velocity = s->velocity().x;
        // A flick counts only if rounding stayed on the current page, so a fast drag past the
        // halfway point does not skip one. Content moving left has negative velocity and leads to
        // the next page.
        if (std::abs(velocity) > flickVelocity && target == current_)
            target += velocity < 0.f ? 1 : -1;
        goToPage(target);
        return;
    }
    // Repeated every frame at rest, which undoes whatever else moved the content.
    hold();
}

}  // namespace qm
