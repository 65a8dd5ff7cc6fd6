#pragma once
// Spreads a grid's cells over its width: as many cells as fit with minSpace between them, the
// rest of the width shared between the gaps (within minSpace..maxSpace).
#include <optional>

namespace qm::engine {
class GridLayoutGroup;
}

namespace qm {

class GridScrollExtension {
  public:
    static void updateGridSpaces(engine::GridLayoutGroup& grid, float minSpace, float maxSpace);
    static int getAmountFitOnWidth(const engine::GridLayoutGroup& grid);
    // The horizontal spacing for that width and cell; none when it stays as it is (fewer than two
    // cells fit, or a cell plus gap of no width).
    static std::optional<float> spacingFor(float width, float cell, float minSpace, float maxSpace);
};

}  // namespace qm
