/*
 * Works out the horizontal gap of a grid from its width and cell size, and counts the cells that
 * fit. spacingFor() is plain arithmetic; updateGridSpaces() feeds it the grid's width and writes
 * back only the x spacing.
 */
#include "ui/scroll/grid_scroll_extension.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/layout_group.h"

namespace qm {

namespace {
// A grid without a rect counts as 0 wide, which leads to no new spacing and a count of 0.
float widthOf(const engine::GridLayoutGroup& grid) {
    const auto* rect = grid.gameObject().rectTransform();
    return rect ? rect->rect().width : 0.f;
}
}  // namespace

std::optional<float> GridScrollExtension::spacingFor(float w, float c, float minSpace,
                                                     float maxSpace) {
    // Negated so that NaN is refused along with zero and negative sums.
    if (!(c + minSpace > 0.f))
        return std::nullopt;
    const float n = std::floor(w / (c + minSpace));
    if (!std::isfinite(n) || n - 1.f <= 0.f)
        return std::nullopt;
    // Width 500, cell 100 and minSpace 10 give n = floor(500 / 110) = 4, so 100 px are left for 3
    // gaps of 33.3; a maxSpace of 20 would cut that to 20. The test above keeps the divisor from
    // being 0.
    float space = (w - c * n) / (n - 1.f);
    if (space < minSpace && minSpace >= 0.f)
        space = minSpace;
    // A maxSpace of 0 or less means no upper limit.
    if (space > maxSpace && maxSpace > 0.f)
        space = maxSpace;
    return space;
}

void GridScrollExtension::updateGridSpaces(engine::GridLayoutGroup& grid, float minSpace,
                                           float maxSpace) {
    if (const auto space = spacingFor(widthOf(grid), grid.cellSize.x, minSpace, maxSpace))
        grid.spacing = {*space, grid.spacing.y};
}

int GridScrollExtension::getAmountFitOnWidth(const engine::GridLayoutGroup& grid) {
    const float stride = grid.cellSize.x + grid.spacing.x;
    if (!(stride > 0.f))
        return 0;
    const float n = std::floor(widthOf(grid) / stride);
    // Converting an infinite or NaN float to int is undefined, hence the check.
    return std::isfinite(n) ? static_cast<int>(n) : 0;
}

}  // namespace qm
