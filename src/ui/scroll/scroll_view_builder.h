#pragma once
// The object trees of the scrolling views, built in one place for the screens' layouts, the
// scroll tool and the tests:
//   carousel: "<name>" scroll view (Viewport/Content: the invisible strip the player drags,
//     anchored at the viewport's left edge with its pivot in the middle) with a "Carousel"
//     child filling it that holds the items and the CarouselScroll;
//   arrow grid: "<name>" with "Back" and "Forward" buttons either side of a horizontal
//     "Grid" scroll view whose content is a grid of `rows` rows filled column by column;
//   map: "<name>" viewport with the PinchableScrollRect and a "Map" content image.
#include <string>
#include <vector>

#include "engine/math.h"

namespace qm::engine {
class GameObject;
class GridLayoutGroup;
class ScrollRect;
}  // namespace qm::engine

namespace qm {

class ArrowsScrollUI;
class CarouselScroll;
class PinchableScrollRect;

struct CarouselParts {
    engine::ScrollRect* scroll = nullptr;
    CarouselScroll* carousel = nullptr;
};
// The items become children of "Carousel" in the order given (items without a rectangle are
// skipped); paddings are automatic, so the first item can sit in the middle.
CarouselParts buildCarousel(const std::string& name, engine::GameObject* parent,
                            engine::Vector2 panelSize,
                            const std::vector<engine::GameObject*>& items, int spacing = 0);

struct ArrowGridParts {
    engine::ScrollRect* scroll = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    ArrowsScrollUI* arrows = nullptr;
};
ArrowGridParts buildArrowGrid(const std::string& name, engine::GameObject* parent, float viewWidth,
                              engine::Vector2 cellSize, float spacing, int columns, int rows = 1);

// A map larger than its viewport, with a coloured tile per grid cell so that zooming shows.
PinchableScrollRect* buildPinchMap(const std::string& name, engine::GameObject* parent,
                                   engine::Vector2 viewSize, engine::Vector2 mapSize);

}  // namespace qm
