/*
 * Measures and places the children of row, column and grid groups. The horizontal input pass comes
 * first, because it collects the children that the later passes read through rectChildren(). The
 * input passes store totals per axis with setLayoutInputForAxis, padding included, and rows and
 * columns then divide the group's real size according to them. Widths must be settled before
 * heights, since a grid can count its rows from the width it has. Positions are measured from the
 * left and top edges, and setChildAlongAxis turns them into anchored positions.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/game_object.h"

namespace qm::engine {

void LayoutGroup::calculateLayoutInputHorizontal() {
    children_.clear();
    const GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        GameObject* child = self.child(i);
        // Children left out here take neither space nor spacing later. takesPart also requires a
        // rect transform, so the pointer stored is not null.
        if (child && LayoutUtility::takesPart(*child))
            children_.push_back(child->rectTransform());
    }
}

void LayoutGroup::setLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = std::max(min, preferred);
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::alignmentOnAxis(int axis) const {
    return axis == 0 ? horizontalFraction(childAlignment) : verticalFraction(childAlignment);
}

float LayoutGroup::ownSize(int axis) const {
    const RectTransform* rt = gameObject().rectTransform();
    if (!rt)
        return 0.f;
    const Rect r = rt->rect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::startOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float surplus = ownSize(axis) - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * alignmentOnAxis(axis);
}

// Fixes both anchors of the axis to the left or top edge, so sizeDelta is the real size whatever
// the parent's size. The other axis keeps its values. With pos 10, size 40 and pivot 0.5, x
// becomes 30 and y becomes -30, as y grows upward.
void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax(), delta = child.sizeDelta(),
            at = child.anchoredPosition();
    const Vector2 pivot = child.pivot();
    if (axis == 0) {
        amin.x = amax.x = 0.f;
        delta.x = size;
        at.x = pos + size * pivot.x;
    } else {
        amin.y = amax.y = 1.f;
        delta.y = size;
        at.y = -pos - size * (1.f - pivot.y);
    }
    child.setAnchorMin(amin);
    child.setAnchorMax(amax);
    child.setSizeDelta(delta);
    child.setAnchoredPosition(at);
}

void LayoutGroup::setChildAlongAxis(RectTransform& child, int axis, float pos) {
    setChildAlongAxis(child, axis, pos, axis == 0 ? child.sizeDelta().x : child.sizeDelta().y);
}

// A size the group does not control counts as fixed, so minimum and preferred are both the child's
// sizeDelta. Force-expand gives even such a child a flexible share of at least 1, which widens its
// slot but not the child itself.
LayoutSizes HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, int axis,
                                                        bool control, bool expand) const {
    LayoutSizes s;
    if (!control) {
        s.min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        s.preferred = s.min;
        s.flexible = 0.f;
    } else {
        s = LayoutUtility::sizes(child.gameObject(), axis);
    }
    if (expand)
        s.flexible = std::max(s.flexible, 1.f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.f;
    // True for the widths of a column and the heights of a row. There the largest child counts,
    // while on the main axis the children add up. Minimums of 30 and 50 with spacing 5 and total
    // padding 20 give 70 across and 20 + 35 + 55 - 5 = 105 along.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        const LayoutSizes s = childSizes(*child, axis, control, expand);
        if (alongOtherAxis) {
            totalMin = std::max(s.min + combinedPadding, totalMin);
            totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop added a gap after every child, so the last one comes off again. An empty group
    // added none and keeps just its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    setLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis, bool isVertical) {
    const float size = ownSize(axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = alignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    const int n = static_cast<int>(children.size());
    const auto at = [&](int i) -> RectTransform& {
        return *children[static_cast<std::size_t>(reverseArrangement ? n - 1 - i : i)];
    };
    if (alongOtherAxis) {
        const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform& child = at(i);
            const LayoutSizes s = childSizes(child, axis, control, expand);
            // With size 200, 20 of padding and a child of minimum 50 and preferred 100, inner is
            // 180: without a flexible share the child gets 100, with one it gets 180.
            const float required = std::clamp(inner, s.min, s.flexible > 0.f ? size : s.preferred);
            const float start = startOffset(axis, required);
            if (control) {
                setChildAlongAxis(child, axis, start, required);
            } else {
                const float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
                setChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0.f;
    const float surplus = size - preferredSize(axis);
    if (surplus > 0.f) {
        // Without flexible children the spare room moves the whole block by the alignment; the
        // padding is taken off because startOffset adds it again. Otherwise the room is shared: 60
        // spare over a flexible total of 3 gives 20 per unit, so a child with 2 grows by 40.
        if (flexibleSize(axis) == 0.f)
            pos = startOffset(axis, preferredSize(axis) -
                                        (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexibleMultiplier = surplus / flexibleSize(axis);
    }
    float minMaxLerp = 0.f;
    // Below the preferred size, each child covers the same fraction of its own range: with totals
    // 100 and 200 and a size of 150, each stands halfway. Equal totals are skipped to avoid
    // dividing by zero.
    if (minSize(axis) != preferredSize(axis))
        minMaxLerp =
            std::clamp((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)), 0.f, 1.f);
    for (int i = 0; i < n; ++i) {
        RectTransform& child = at(i);
        const LayoutSizes s = childSizes(child, axis, control, expand);
        const float childSize =
            s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (control) {
            setChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
            // The child keeps its size and is aligned inside its slot; the next position below
            // advances by the slot, not by the child's own size.
            setChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::calculateLayoutInputHorizontal() {
    // The base call fills the child list that calcAlongAxis reads, so it must come first.
    LayoutGroup::calculateLayoutInputHorizontal();
    calcAlongAxis(0, false);
}

void VerticalLayoutGroup::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();
    calcAlongAxis(0, true);
}

namespace {
// Rounds up, 7 by 3 giving 3. The sum is widened because b can be INT_MAX when a grid's cell plus
// spacing is not positive, which would overflow an int.
int ceilDiv(int a, int b) {
    return b <= 0 ? 0 : static_cast<int>((static_cast<long long>(a) + b - 1) / b);
}
}  // namespace

void GridLayoutGroup::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    const int k = std::max(constraintCount, 1);
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = k;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = ceilDiv(count, k);
    } else {
        // Aims at a roughly square grid: 10 children prefer 4 columns, while the minimum stays at
        // one.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    }
    const auto space = [&](int columns) {
        // There is one gap fewer than columns: three of 100 with gaps of 10 and 20 of padding need
        // 20 + 330 - 10 = 340.
        return padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) -
               spacing.x;
    };
    setLayoutInputForAxis(space(minColumns), space(preferredColumns), -1.f, 0);
}

void GridLayoutGroup::calculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    const int k = std::max(constraintCount, 1);
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = ceilDiv(count, k);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = k;
    } else {
        // Uses the width the group has now, so the horizontal layout must already be done when
        // this runs.
        const float width = ownSize(0);
        const float step = cellSize.x + spacing.x;
        // The 0.001 keeps an exact fit from being rounded down: (340 - 20 + 10) / 110 is 3, and a
        // float error just below it would give 2.
        const int across =
            step <= 0.f
                ? count
                : std::max(1, static_cast<int>(std::floor(
                                  (width - padding.horizontal() + spacing.x + 0.001f) / step)));
        minRows = ceilDiv(count, across);
    }
    const float space =
        padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    setLayoutInputForAxis(space, space, -1.f, 1);
}

void GridLayoutGroup::setCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    // The first pass only sets anchors and size. Positions wait for the second, which reads both
    // the width and the height of the group.
    if (axis == 0) {
        for (RectTransform* child : children) {
            child->setAnchorMin({0.f, 1.f});
            child->setAnchorMax({0.f, 1.f});
            child->setSizeDelta(cellSize);
        }
        return;
    }
    // Also keeps the clamps below valid, as some have count as their upper bound and 1 as their
    // lower.
    if (count == 0)
        return;
    const float width = ownSize(0), height = ownSize(1);
    const int k = std::max(constraintCount, 1);
    int cellsX = 1, cellsY = 1;
    const auto fit = [](float space, float pad, float cell, float gap) {
        // Cells that take no room fit without limit; the clamps below bring INT_MAX down to the
        // cells in use.
        return cell + gap <= 0.f ? INT_MAX
                                 : std::max(1, static_cast<int>(std::floor(
                                                   (space - pad + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = k;
        if (count > cellsX)
            cellsY = ceilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = k;
        if (count > cellsY)
            cellsX = ceilDiv(count, cellsY);
    } else {
        cellsX = fit(width, padding.horizontal(), cellSize.x, spacing.x);
        cellsY = fit(height, padding.vertical(), cellSize.y, spacing.y);
    }
    const int cornerX = static_cast<int>(startCorner) % 2,
              cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis = 0, actualX = 0, actualY = 0;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // The block is aligned by the columns in use, not by those that would fit: with room for
        // ten, three children count as three.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, ceilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, ceilDiv(count, perMainAxis));
    }
    const float requiredX =
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x;
    const float requiredY =
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y;
    const float startX = startOffset(0, requiredX), startY = startOffset(1, requiredY);
    for (int i = 0; i < count; ++i) {
        int px = 0, py = 0;
        if (startAxis == Axis::Horizontal) {
            // With three per row, child 3 goes to column 0 of row 1; a corner that mirrors the
            // columns puts it in column 3 - 1 - 0 = 2.
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        if (cornerX == 1)
            px = actualX - 1 - px;
        if (cornerY == 1)
            py = actualY - 1 - py;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        setChildAlongAxis(child, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(px),
                          cellSize.x);
        setChildAlongAxis(child, 1, startY + (cellSize.y + spacing.y) * static_cast<float>(py),
                          cellSize.y);
    }
}

}  // namespace qm::engine
