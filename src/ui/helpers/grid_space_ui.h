#pragma once
// Grid helpers for screens whose cells are spread or centred by the room there is:
// - GridSpaceUI, every frame, spreads the grid's columns over its own width (only when the
//   whole-number width or the child count changed since the last time), and centres the grid
//   in its parent when there are few children.
// - GridLayoutScaleChildren gives a grid of scaled children its cell size, padding and spacing
//   once, when first active (its alignment is forced to upper left when created).
// - GridCheckCenter centres a grid whose children fill at least one row of its view.
// A zero denominator (cell plus spacing) changes nothing.
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/layout_group.h"

namespace qm {

class GridSpaceUI : public engine::Component {
  public:
    engine::Ref<engine::GridLayoutGroup> _grid;  // its object's when not set
    engine::Ref<engine::GameObject> _view;
    float _minSpaceX = 0.f;  // 0 or less: no limit
    float _maxSpaceX = 0.f;
    int _countItemsForForzeCenter = -1;  // -1: never
    float _currentViewSize = 0.f;
    float _currentCountItems = 0.f;

    void awake() override;
    void update() override { updateSpaces(); }
    void updateSpaces();
    void centerContent();
    // Columns the width holds: w / (cell + min space), halves to the even neighbour; 0 for a
    // zero denominator.
    static int columnsFor(float width, float cell, float minSpace);
};

class GridLayoutScaleChildren : public engine::Component {
  public:
    engine::Ref<engine::GridLayoutGroup> gridLayout;
    engine::Vector2 cellSize{100.f, 100.f};
    engine::Vector2 scaleChildren{1.f, 1.f};
    int left = 0, right = 0, top = 0, bottom = 0;
    engine::Vector2 spacing;

    void awake() override;
    void start() override;
};

class GridCheckCenter : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _view;
    void start() override;
};

class GridLayoutGroupCustom : public engine::GridLayoutGroup {
  public:
    // The engine lays out every canvas update, so a request only has to be counted for the
    // screens that wait for it.
    void SetAsDirty() { ++layoutRequests_; }
    std::uint64_t layoutRequests() const { return layoutRequests_; }

  private:
    std::uint64_t layoutRequests_ = 0;
};

}  // namespace qm
