/*
 * Turns the offset of a dragged strip into item positions and pulls the scroll view onto a snap
 * point after release. Until setup has succeeded, update does nothing; it then repeats
 * CalculateInitialState until there are items and a panel width, and from there on calls
 * UpdateCarousel each frame. Drag events and focus calls meet in LerpToNormalizedPosition, which
 * records a target and raises a flag, while UpdateCarousel does the moving. The item list, the
 * width cache and the snap points are matched by index, so a change to the items has to go through
 * the methods that rebuild them together.
 */
#include "ui/scroll/carousel_scroll.h"

#include <cmath>
#include <stdexcept>

#include "engine/game_object.h"
#include "engine/log_console.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"

namespace qm {

using engine::GameObject;
using engine::RectTransform;

namespace {

float widthOf(const GameObject* go) {
    const RectTransform* r = go ? go->rectTransform() : nullptr;
    return r ? r->rect().width : 0.f;
}

// Clamp as the layout code has always done it: the lower bound wins when the bounds cross
// (content narrower than the panel), instead of std::clamp's undefined behaviour.
float clampLowFirst(float v, float lo, float hi) {
    // With lo 100 and hi 0, a value of 50 returns 100, whereas 120 passes this test and returns 0.
    if (v < lo)
        return lo;
    return v > hi ? hi : v;
}

float lerp01(float a, float b, float t) {
    // A long frame can give a factor above 1; limiting it makes the glide land on b instead of
    // overshooting.
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    return a + (b - a) * t;
}

}  // namespace

void CarouselScroll::start() {
    setup();
}

// Can be called again after an early return, because wired_ is set at the very end. Once it is
// set, the guard keeps the drag handlers from being registered twice.
void CarouselScroll::setup() {
    if (wired_)
        return;
    GameObject* panel = ScrollPanel.get();
    auto* scroll = panel ? panel->getComponent<engine::ScrollRect>() : nullptr;
    if (!scroll || !scroll->content)
        return;
    scrollRect_ = scroll;
    scrollHandler_ = scroll->content;
    if (!ContentRect) {
        if (!gameObject().rectTransform())
            return;
        ContentRect = &gameObject();
    }
    // Runs after scrollRect_ and scrollHandler_ are stored, since AddSceneObjects ends in
    // CalculateInitialState, which gives up without the strip. Items already in the list are not
    // adopted a second time.
    if (items_.empty() && ContentRect->childCount() > 0)
        AddSceneObjects(ContentRect->children());
    auto* trigger = panel->getOrAddComponent<engine::EventTrigger>();
    // The handlers hold a Ref and look it up on each event, so an event arriving after the
    // carousel is gone does nothing.
    engine::Ref<CarouselScroll> self(this);
    trigger->add(engine::EventTriggerType::Drag, [self](engine::BaseEventData&) {
        if (auto* c = self.get())
            c->onDrag();
    });
    trigger->add(engine::EventTriggerType::EndDrag, [self](engine::BaseEventData&) {
        if (auto* c = self.get())
            c->onEndDrag();
    });
    scroll->inertia = true;
    wired_ = true;
}

GameObject* CarouselScroll::contentObject() const {
    return ContentRect.get();
}

// Null covers both an index outside the list and an entry whose object no longer exists, so
// callers test the result instead of the index.
RectTransform* CarouselScroll::item(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return nullptr;
    GameObject* go = items_[static_cast<std::size_t>(index)].get();
    return go ? go->rectTransform() : nullptr;
}

float CarouselScroll::horizontalPosition() const {
    auto* scroll = scrollRect_.get();
    return scroll ? scroll->horizontalNormalizedPosition() : 0.f;
}

void CarouselScroll::update() {
    if (!wired_)
        return;
    if (initialized_)
        UpdateCarousel(true);
    else
        CalculateInitialState(true);
}

void CarouselScroll::AddSceneObjects(const std::vector<GameObject*>& objects) {
    GameObject* parent = contentObject();
    if (!parent)
        return;
    // The clamped layout reorders siblings to control what is drawn on top. Putting the known
    // items back into list order first makes the new ones follow them.
    for (int k = 0; k < elementCount_ && k < static_cast<int>(items_.size()); ++k)
        if (RectTransform* r = item(k))
            r->gameObject().setSiblingIndex(k);
    for (GameObject* go : objects) {
        RectTransform* rect = go ? go->rectTransform() : nullptr;
        if (!rect)
            continue;
        go->setParent(parent, false);
        items_.emplace_back(go);
        rect->setLocalScale(itemScale);
        // Pushed in the same pass as items_, after the null check, so both lists keep the same
        // length and index.
        childrenWidthCache_.push_back(rect->rect().width);
    }
    elementCount_ = static_cast<int>(items_.size());
    CalculateInitialState(true);
}

void CarouselScroll::UpdateFromChildren() {
    elementCount_ = 0;
    items_.clear();
    childrenWidthCache_.clear();
    if (GameObject* parent = contentObject()) {
        // A local list, so reparenting the children inside AddSceneObjects does not disturb the
        // loop over them.
        const auto children = parent->children();
        if (!children.empty())
            AddSceneObjects(children);
        else
            CalculateInitialState(true);
    }
    OnItemUpdateEvents.invoke();
}

void CarouselScroll::ClearAllContent() {
    if (GameObject* parent = contentObject()) {
        // Destroying is deferred to the end of the frame and a destroyed child still counts,
        // so each child leaves the parent before it is destroyed.
        while (parent->childCount() > 0) {
            GameObject* child = parent->child(0);
            child->setParent(nullptr, false);
            engine::Object::destroy(child);
        }
    }
    elementCount_ = 0;
    items_.clear();
    childrenWidthCache_.clear();
    // Sends update back to CalculateInitialState, which returns at once while the element count is
    // 0 and picks up again when items arrive.
    initialized_ = false;
}

void CarouselScroll::init() {
    if (initialized_)
        return;
    // Brings the layout up to date first, because the calculation reads rect widths and a panel
    // width of 0 would leave the carousel uninitialised.
    engine::Canvas::forceUpdateCanvases();
    CalculateInitialState(true);
}

// The item layout uses the new value on its next pass; the strip keeps its width until
// CalculateInitialState runs again.
void CarouselScroll::setSpacing(int value) {
    spacing = value;
}

void CarouselScroll::ApplyCustomScale() {
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (RectTransform* rect = item(i))
            rect->setLocalScale(itemScale);
}

// Derives snap points, paddings, strip width and panel edges from the current sizes, then lays the
// items out once. It has to run again whenever the item count changes.
void CarouselScroll::CalculateInitialState(bool updatePosition) {
    if (elementCount_ <= 0)
        return;
    GameObject* parent = contentObject();
    GameObject* strip = scrollHandler_.get();
    if (!parent || !strip || !strip->rectTransform() || !parent->rectTransform())
        return;
    const int n = elementCount_;
    // One item: a single point at 0 instead of 1 / 0.
    stepSize_ = n > 1 ? 1.f / static_cast<float>(n - 1) : 0.f;
    points_.assign(static_cast<std::size_t>(n), 0.f);
    for (int i = 0; i < n; ++i)
        points_[static_cast<std::size_t>(i)] = stepSize_ * static_cast<float>(i);
    // The tolerance shrinks with the item count: 5 items give 0.2 / 25 = 0.008, well below their
    // step of 0.25.
    snapDelta_ = (1.f / static_cast<float>(n)) / 25.f;

    RectTransform& panelRect = *parent->rectTransform();
    const float panelWidth = panelRect.rect().width;
    if (autoPading) {
        const float first = items_.empty() ? 0.f : widthOf(item(0) ? &item(0)->gameObject() : nullptr);
        // Leaves room for the first and last item to rest in the middle: a 300 panel with a 100
        // item gets (300 - 100) / 2 = 100 on each side. The cast drops fractions.
        paddingLeft = paddingRight = static_cast<int>((panelWidth - first) * 0.5f);
    }
    float width = 0.f;
    for (GameObject* child : gameObject().children())
        if (child->rectTransform())
            width += child->rectTransform()->rect().width;
    width += static_cast<float>(paddingLeft + paddingRight) +
             static_cast<float>(spacing) * static_cast<float>(n - 1);
    RectTransform& stripRect = *strip->rectTransform();
    stripRect.setSizeWithCurrentAnchors(0, width);
    // The same half width goes into initialPosition_, so the strip's offset, measured as the
    // difference, starts at 0.
    stripRect.setAnchoredPosition({width * 0.5f, stripRect.anchoredPosition().y});
    initialPosition_ = width * 0.5f;

    panelLeft_ = panelRect.rect().x;
    panelRight_ = panelLeft_ + panelWidth;
    panelHalfWidth_ = panelWidth * 0.5f;
    // In list order the last item is the last sibling and is drawn on top, so the 1-based front
    // index starts at n.
    if (updatePosition)
        lastSortingIndex_ = n;
    // Without a width initialized_ is left alone, so an uninitialised carousel tries again next
    // frame. On a first pass the snap listener runs before the flag is set, and a glide it asks
    // for is refused.
    if (panelWidth > 0.f) {
        if (OnSnapEvent.listenerCount() > 0 && item(0))
            OnSnapEvent.invoke(item(0));
        UpdateCarousel(false);
        initialized_ = true;
    }
}

// Limits the strip, places the items, then advances a running glide. With useLerp false, a glide
// in progress jumps straight to its target.
void CarouselScroll::UpdateCarousel(bool useLerp) {
    GameObject* parent = contentObject();
    GameObject* strip = scrollHandler_.get();
    auto* scroll = scrollRect_.get();
    if (!parent || !strip || !scroll || !strip->rectTransform() || !parent->rectTransform())
        return;
    RectTransform& stripRect = *strip->rectTransform();
    const float contentWidth = stripRect.rect().width;
    const float panelWidth = widthOf(ScrollPanel.get());
    float offset = stripRect.anchoredPosition().x - initialPosition_;
    // For a 700 strip in a 300 panel the offset stays within -400 to 0, widened on both sides by
    // the elastic limit.
    offset = clampLowFirst(offset, -(contentWidth - panelWidth) - ScrollElasticLimit,
                           ScrollElasticLimit);
    stripRect.setAnchoredPosition({offset + initialPosition_, stripRect.anchoredPosition().y});

    const GameObject* firstChild = gameObject().child(0);
    // Centre of the first item in the parent's space: with offset 0, left edge -150, padding 100,
    // offsetMin 0 and half a width of 50 it is 0, the middle of the panel.
    float o = offset + panelLeft_ + static_cast<float>(paddingLeft) -
              parent->rectTransform()->offsetMin().x + widthOf(firstChild) * 0.5f;

    std::optional<int> targetIndex;
    if (scrollType == ScrollType::Normal) {
        for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
            RectTransform* rect = item(i);
            if (!rect)
                continue;
            rect->setLocalPosition({o, rect->localPosition().y, 0.f});
            o += rect->rect().width + static_cast<float>(spacing);
        }
    } else if (scrollType == ScrollType::ClampScaled) {
        try {
            targetIndex = layoutClampScaled(o);
        } catch (const std::exception&) {
            // A broken item list costs this frame's layout only; the glide below still runs.
        }
    }

    if (lerpH_) {
        const int target = targetIndex ? *targetIndex : FindNearest(horizontalPosition(), points_);
        // While the view still coasts faster than the threshold, the target is taken afresh from
        // where it is now; the pull starts once it has slowed down.
        if (std::abs(scroll->velocity().x) > velocityThreshold) {
            LerpToNormalizedPosition(target);
        } else {
            float position = useLerp ? lerp01(horizontalPosition(), targetH_,
                                              snapSpeed * static_cast<float>(engine::Time::deltaTime()))
                                     : targetH_;
            scroll->setHorizontalNormalizedPosition(position);
            // Each step covers a fraction of the remaining distance and might never reach the
            // target, so within snapDelta_ the glide ends and the exact value is written. Clearing
            // lerpH_ keeps the announcement from repeating.
            if (std::abs(position - targetH_) < snapDelta_) {
                lerpH_ = false;
                centeringOnTarget_ = false;
                scroll->setHorizontalNormalizedPosition(targetH_);
                if (OnSnapEvent.listenerCount() > 0 && !dragging_)
                    if (RectTransform* snapped = item(target))
                        OnSnapEvent.invoke(snapped);
            }
        }
    }
    if (lerpV_) {
        scroll->setVerticalNormalizedPosition(
            lerp01(scroll->verticalNormalizedPosition(), targetV_,
                   snapSpeed * static_cast<float>(engine::Time::deltaTime())));
    }
}

// L is the 1-based index of the item in front, c the candidate for this pass, and u tells that c
// is settled. Example with five items, width 100, no spacing and L = 1: at offset -60 the centres
// are -60, 40, 100, 100, 100. Item 1 lies within 50 of the middle, so the last sibling moves to
// the bottom, leaving item 1 on top, c becomes 2 and index 1 is returned.
std::optional<int> CarouselScroll::layoutClampScaled(float o) {
    GameObject& parent = *contentObject();
    // A reference to the member: steps made in the loop persist even if an exception ends the pass
    // early.
    int& L = lastSortingIndex_;
    int c = 0;
    bool u = false;
    const float s = std::abs(static_cast<float>(spacing) * 0.5f);
    const auto childAt = [&parent](int index) -> GameObject& {
        GameObject* child = index >= 0 ? parent.child(static_cast<std::size_t>(index)) : nullptr;
        if (!child)
            throw std::out_of_range("carousel item parent has no child " + std::to_string(index));
        return *child;
    };
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        // A destroyed item throws here; the caller drops the rest of this frame's layout.
        RectTransform& rect = *items_[static_cast<std::size_t>(i)]->rectTransform();
        const float w = rect.rect().width;
        const float h = w / 2.f;
        // nearbyint: halves go to the even integer.
        const float x = std::nearbyint(clampLowFirst(o, panelLeft_ + h, panelRight_ - h));
        rect.setLocalPosition({x, rect.localPosition().y, 0.f});
        rect.setLocalScale(itemScale);
        const int children = static_cast<int>(parent.childCount());
        // An item before the front one has come back to the middle. Each such step moves one
        // sibling down to place i, and advancing L makes the next step pick the following sibling;
        // the first hit fixes c.
        if (x - s > -h && L > i + 1) {
            childAt(L - 1).setSiblingIndex(i);
            if (L != children)
                ++L;
            c = u ? c : i + 1;
            u = true;
        } else if (x + s < h && L < i + 1) {
            childAt(children - 1).setSiblingIndex(i - 1 < 0 ? 0 : i - 1);
            c = i + 1;
            u = u || L == i + 1;
        } else if (!u) {
            u = L == i + 1;
            if (u)
                c = i + 1;
        }
        o += w + static_cast<float>(spacing);
    }
    // An unchanged front item yields no index, and the caller falls back to the nearest snap
    // point.
    if (L == c)
        return std::nullopt;
    L = c;
    if (c < 1 || c > static_cast<int>(points_.size()))
        return std::nullopt;
    // A glide requested through SetCenteredLerp keeps its target while other items pass the middle
    // on the way.
    if (!centeringOnTarget_)
        targetH_ = points_[static_cast<std::size_t>(c - 1)];
    return c - 1;
}

void CarouselScroll::onDrag() {
    if (!initialized_)
        return;
    dragging_ = true;
    OnStartMovingEvent.invoke();
    // Drag events repeat during one gesture, so the starting item is recorded on the first alone.
    // LerpToNormalizedPosition arms the flag again.
    if (dragInit_) {
        dragStartNearest_ = FindNearest(horizontalPosition(), points_);
        dragInit_ = false;
    }
    lerpH_ = lerpV_ = false;
}

void CarouselScroll::onEndDrag() {
    if (!initialized_)
        return;
    dragging_ = false;
    engine::writeLog(engine::LogSeverity::Log, "termino dragar ");
    LerpToNormalizedPosition(FindNearest(horizontalPosition(), points_));
}

void CarouselScroll::LerpToNormalizedPosition(int target) {
    if (!initialized_) {
        engine::writeLog(engine::LogSeverity::Error,
                         "LerpToNormalizedPosition failed because not initialized");
        return;
    }
    auto* scroll = scrollRect_.get();
    if (!scroll || points_.empty())
        return;
    const int last = static_cast<int>(points_.size()) - 1;
    const engine::Vector2 v = scroll->velocity();
    // A flick counts if the view is still nearest the item where the drag began; a drag that
    // already reached another item gets no extra step. Comparing squares avoids a root.
    if (target == dragStartNearest_ &&
        v.x * v.x + v.y * v.y > inertiaCutoffMagnitude * inertiaCutoffMagnitude) {
        // Kept as it always was: a rightward flick only counts above 1, not above 0.
        if (v.x < 0.f)
            target = dragStartNearest_ + 1;
        else if (v.x > 1.f)
            target = dragStartNearest_ - 1;
    }
    // A flick beyond either end, say index 5 of 5 items, stays on the last point.
    target = target < 0 ? 0 : (target > last ? last : target);
    if (scroll->horizontal && snapInH) {
        lerpH_ = true;
        targetH_ = points_[static_cast<std::size_t>(target)];
        OnStartMovingEvent.invoke();
    }
    if (scroll->vertical && snapInV) {
        lerpV_ = true;
        targetV_ = points_[static_cast<std::size_t>(target)];
        OnStartMovingEvent.invoke();
    }
    dragInit_ = true;
}

void CarouselScroll::SetCenteredLerp(RectTransform* rect) {
    const int index = GetItemIndex(rect);
    if (index < 0)
        return;
    centeringOnTarget_ = true;
    LerpToNormalizedPosition(index);
}

void CarouselScroll::FocusOnItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        engine::writeLog(engine::LogSeverity::Error, "FocusOnItem failed because index invalid");
        return;
    }
    LerpToNormalizedPosition(index);
}

void CarouselScroll::goToPage(int index) {
    if (OnSnapEvent.listenerCount() == 0 || items_.empty() || points_.empty() || index < 0 ||
        index >= static_cast<int>(points_.size()))
        return;
    if (auto* scroll = scrollRect_.get())
        scroll->setHorizontalNormalizedPosition(points_[static_cast<std::size_t>(index)]);
    UpdateCarousel(false);
    if (RectTransform* rect = item(index))
        OnSnapEvent.invoke(rect);
}

// Null while dragging or gliding, so a caller gets an item that is at rest; IsCentered has no such
// condition and answers for the nearest item during movement too.
RectTransform* CarouselScroll::GetCentered() const {
    if (dragging_ || lerpH_ || lerpV_ || points_.empty())
        return nullptr;
    return item(FindNearest(horizontalPosition(), points_));
}

bool CarouselScroll::IsCentered(const RectTransform* rect) const {
    if (points_.empty() || !rect)
        return false;
    return item(FindNearest(horizontalPosition(), points_)) == rect;
}

int CarouselScroll::GetItemIndex(const RectTransform* rect) const {
    // item() returns null for a vanished entry, so a null argument would otherwise match it.
    if (!rect)
        return -1;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (item(i) == rect)
            return i;
    return -1;
}

float CarouselScroll::GetItemDisplacement(int index) const {
    if (index < 0 || index >= static_cast<int>(childrenWidthCache_.size()))
        return 0.f;
    const GameObject* strip = scrollHandler_.get();
    float d = widthOf(strip) * 0.5f;
    // Steps back from half the strip width by each preceding width plus spacing, using the widths
    // cached when the items were added.
    for (int k = 0; k < index; ++k)
        d -= childrenWidthCache_[static_cast<std::size_t>(k)] + static_cast<float>(spacing);
    return d;
}

int CarouselScroll::FindNearest(float position, const std::vector<float>& points) {
    int best = 0;
    float bestDistance = 0.f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float d = std::abs(points[i] - position);
        // The strict comparison keeps the lower index on a tie. An empty list returns 0, so
        // callers check for points before using the result as an index.
        if (i == 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace qm
