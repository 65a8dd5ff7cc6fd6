/*
 * Spreads, pads or centres the cells of a grid layout from measured widths and child counts.
 * GridSpaceUI remembers the width and count it last worked with; updateSpaces() compares against
 * them, stretches the grid through centerContent() when children are few, and then writes the
 * horizontal spacing. GridLayoutScaleChildren and GridCheckCenter do their work once, in start().
 */
#include "ui/helpers/grid_space_ui.h"

#include <cmath>
#include <cstdlib>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/content_size_fitter.h"

namespace qm {

namespace {

// Looks the grid up on the object while the slot is empty and keeps what it finds, so a grid added
// after awake() is still picked up by a later call.
engine::GridLayoutGroup* gridOf(engine::Ref<engine::GridLayoutGroup>& slot,
                                engine::GameObject& own) {
    if (!slot)
        slot = own.getComponent<engine::GridLayoutGroup>();
    return slot.get();
}

float widthOf(const engine::GameObject* object) {
    const engine::RectTransform* rect = object ? object->rectTransform() : nullptr;
    return rect ? rect->rect().width : 0.f;
}

}  // namespace

void GridSpaceUI::awake() {
    gridOf(_grid, gameObject());
}

int GridSpaceUI::columnsFor(float width, float cell, float minSpace) {
    const float denominator = cell + minSpace;
    // The quotient must be finite before the cast below, since converting an infinity or NaN to
    // int is undefined.
    if (denominator == 0.f || !std::isfinite(width / denominator))
        return 0;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint(width / denominator));
}

void GridSpaceUI::updateSpaces() {
    engine::GridLayoutGroup* grid = gridOf(_grid, gameObject());
    if (!grid)
        return;
    const float w = widthOf(&gameObject());
    const float n = static_cast<float>(grid->gameObject().childCount());
    if (std::trunc(w) == std::trunc(_currentViewSize) && std::fabs(n - _currentCountItems) < 0.01f)
        return;
    // Stored before the early returns below, so a pass that ends without new spacing is not
    // repeated until the width or the count changes.
    _currentViewSize = w;
    _currentCountItems = n;
    // w was read before the centring, so this pass still spreads over the old width; a new
    // whole-number width is noticed by the next call.
    if (_countItemsForForzeCenter != -1 && n <= static_cast<float>(_countItemsForForzeCenter))
        centerContent();
    const float c = grid->cellSize.x;
    int k = columnsFor(w, c, _minSpaceX);
    const int m = std::max(1, grid->constraintCount);
    // Integer division drops an incomplete share: 7 children over 2 constraints give 3.
    const int perConstraint = static_cast<int>(n) / m;
    if (perConstraint < k)
        k = perConstraint;
    // Fewer than two columns have no gap between them, and k = 1 would divide by zero below.
    if (k - 1 < 1)
        return;
    float space = (w - c * static_cast<float>(k)) / static_cast<float>(k - 1);
    if (_minSpaceX > 0.f && space < _minSpaceX)
        space = _minSpaceX;
    // Applied after the minimum, so the maximum wins if the two contradict each other.
    if (_maxSpaceX > 0.f && space > _maxSpaceX)
        space = _maxSpaceX;
    grid->spacing.x = space;
}

void GridSpaceUI::centerContent() {
    engine::GridLayoutGroup* grid = gridOf(_grid, gameObject());
    if (!grid)
        return;
    // Switched off first, so that the fitter does not size the rectangle that is stretched below.
    if (auto* fitter = grid->gameObject().getComponent<engine::ContentSizeFitter>())
        fitter->setEnabled(false);
    engine::RectTransform& rect = grid->gameObject().ensureRectTransform();
    // Anchors on the parent's opposite corners with a zero size delta make the rectangle as large
    // as the parent.
    rect.setAnchorMin({0.f, 0.f});
    rect.setAnchorMax({1.f, 1.f});
    rect.setLocalPosition({});
    rect.setAnchoredPosition({});
    rect.setSizeDelta({});
}

void GridLayoutScaleChildren::awake() {
    if (!gridLayout)
        gridLayout = gameObject().getComponent<engine::GridLayoutGroup>();
    if (auto* grid = gridLayout.get(); grid && grid->childAlignment != engine::TextAnchor::UpperLeft)
        grid->childAlignment = engine::TextAnchor::UpperLeft;
}

void GridLayoutScaleChildren::start() {
    engine::GridLayoutGroup* grid = gridLayout.get();
    if (!grid)
        return;
    grid->cellSize = cellSize;
    // With a cell of 100 and a scale of 1, half is 50: left starts at -50, right at 50, and the
    // spacing is reduced by 100.
    const float halfY = 0.5f * cellSize.y * scaleChildren.y;
    const float halfX = 0.5f * cellSize.x * scaleChildren.x;
    // The children are scaled about their centres, so the padding pulls the cells back by half
    // a scaled cell; the right side has the opposite sign.
    float padTop = std::floor(-halfY), padBottom = std::floor(-halfY);
    float padLeft = std::floor(-halfX), padRight = std::floor(halfX);
    padTop += std::floor(0.5f * scaleChildren.y * static_cast<float>(top));
    padBottom += std::floor(0.5f * scaleChildren.y * static_cast<float>(bottom));
    padLeft += std::floor(0.5f * scaleChildren.x * static_cast<float>(left));
    padRight += std::floor(0.5f * scaleChildren.x * static_cast<float>(right));
    grid->padding = {.left = padLeft, .right = padRight, .top = padTop, .bottom = padBottom};
    grid->spacing = {spacing.x + std::floor(-cellSize.x * scaleChildren.x),
                     spacing.y + std::floor(-cellSize.y * scaleChildren.y)};
}

void GridCheckCenter::start() {
    auto* grid = gameObject().getComponent<engine::GridLayoutGroup>();
    if (!grid)
        return;
    const float denominator = grid->cellSize.x + grid->spacing.x;
    if (denominator == 0.f)
        return;
    // A column is counted as a cell plus its gap, the last one included: 1000 wide with cells of
    // 200 and gaps of 50 gives 4.
    const float columns = std::floor((widthOf(_view.get()) - grid->padding.horizontal()) / denominator);
    if (!std::isfinite(columns))
        return;
    if (static_cast<float>(grid->gameObject().childCount()) >= columns)
        grid->childAlignment = engine::TextAnchor::MiddleCenter;
}

}  // namespace qm
