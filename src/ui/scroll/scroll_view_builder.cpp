/*
 * Builds three scrolling views as trees of game objects: each function creates the objects through
 * UiFactory, sizes their rectangles from its arguments, then adds the component that drives the
 * view and hands it its references. The functions share no state. The pointers they return refer
 * to components living in the tree just built, so they are of use only while that tree exists.
 */
#include "ui/scroll/scroll_view_builder.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "ui/scroll/arrows_scroll_ui.h"
#include "ui/scroll/carousel_scroll.h"
#include "ui/scroll/pinchable_scroll_rect.h"

namespace qm {

using engine::GameObject;
using engine::RectTransform;
using engine::UiFactory;
using engine::Vector2;

CarouselParts buildCarousel(const std::string& name, GameObject* parent, Vector2 panelSize,
                            const std::vector<GameObject*>& items, int spacing) {
    engine::ScrollRect* scroll = UiFactory::scrollView(name, parent, panelSize);
    scroll->horizontal = true;
    scroll->vertical = false;
    RectTransform& strip = *scroll->content->rectTransform();
    // The strip starts exactly over the viewport: with a panel 400 wide its centre lies 200 from
    // the left edge, so it spans 0 to 400.
    strip.setAnchorMin({0.f, 0.5f});
    strip.setAnchorMax({0.f, 0.5f});
    strip.setPivot({0.5f, 0.5f});
    strip.setSizeDelta({panelSize.x, panelSize.y});
    strip.setAnchoredPosition({panelSize.x * 0.5f, 0.f});

    // The holder hangs under the scroll view itself, not under its content, so moving the strip
    // does not carry the items along by parenting.
    GameObject* holder = UiFactory::object("Carousel", &scroll->gameObject(), panelSize);
    UiFactory::stretch(*holder);
    for (GameObject* item : items)
        if (item && item->rectTransform()) {
            item->setParent(holder, false);
            RectTransform& r = *item->rectTransform();
            // Centred anchors make an item's anchored position an offset from the holder's middle,
            // whatever anchors the item came with.
            r.setAnchorMin({0.5f, 0.5f});
            r.setAnchorMax({0.5f, 0.5f});
        }
    auto* carousel = holder->addComponent<CarouselScroll>();
    carousel->ScrollPanel = &scroll->gameObject();
    carousel->autoPading = true;
    carousel->spacing = spacing;
    carousel->snapSpeed = 10.f;
    carousel->inertiaCutoffMagnitude = 200.f;
    return {scroll, carousel};
}

ArrowGridParts buildArrowGrid(const std::string& name, GameObject* parent, float viewWidth,
                              Vector2 cellSize, float spacing, int columns, int rows) {
    // At least one row, or the height below would lose a spacing; a negative column count becomes
    // an empty grid. Two rows of 100 with spacing 10 give a height of 210.
    rows = rows > 0 ? rows : 1;
    columns = columns > 0 ? columns : 0;
    const float viewHeight = cellSize.y * static_cast<float>(rows) +
                             spacing * static_cast<float>(rows - 1);
    // The extra 120 leaves 60 on each side for a button 50 wide: with a view 300 wide, a button's
    // centre is 180 from the middle and it spans 155 to 205, between the view's edge at 150 and
    // the root's at 210.
    GameObject* root = UiFactory::object(name, parent, {viewWidth + 120.f, viewHeight});

    engine::ScrollRect* scroll = UiFactory::scrollView("Grid", root, {viewWidth, viewHeight});
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    UiFactory::place(scroll->gameObject(), {0.f, 0.f}, {viewWidth, viewHeight});
    GameObject* content = scroll->content.get();
    RectTransform& cr = *content->rectTransform();
    cr.setAnchorMin({0.f, 0.5f});
    cr.setAnchorMax({0.f, 0.5f});
    cr.setPivot({0.f, 0.5f});
    // The last column has no spacing after it: three columns of 100 with spacing 10 take 320.
    // Without columns this is minus the spacing, hence the floor at 0 below.
    const float width = (cellSize.x + spacing) * static_cast<float>(columns) - spacing;
    cr.setSizeDelta({width > 0.f ? width : 0.f, viewHeight});
    cr.setAnchoredPosition({0.f, 0.f});
    auto* grid = content->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = cellSize;
    grid->spacing = {spacing, spacing};
    grid->startAxis = engine::GridLayoutGroup::Axis::Vertical;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = rows;
    // Columns form the outer loop because the grid fills vertically first, so the cell named "2.1"
    // lands in column 2, row 1.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            // The shade runs from 0.35 in the first column to 0.95 in the last, 0.65 being the
            // middle of three; a single column divides by 1 instead of 0.
            const float shade = 0.35f + 0.6f * static_cast<float>(c) /
                                            static_cast<float>(columns > 1 ? columns - 1 : 1);
            UiFactory::image("Cell " + std::to_string(c) + "." + std::to_string(r), content,
                             {shade, 0.45f, 1.f - shade * 0.6f, 1.f}, cellSize);
        }

    engine::Button* back = UiFactory::button("Back", root, "<");
    UiFactory::place(back->gameObject(), {-(viewWidth * 0.5f + 30.f), 0.f}, {50.f, 50.f});
    engine::Button* forward = UiFactory::button("Forward", root, ">");
    UiFactory::place(forward->gameObject(), {viewWidth * 0.5f + 30.f, 0.f}, {50.f, 50.f});

    // Hidden until the arrows are first checked.
    back->gameObject().setActive(false);
    forward->gameObject().setActive(false);
    auto* arrows = root->addComponent<ArrowsScrollUI>();
    arrows->_button1 = back;
    arrows->_button2 = forward;
    arrows->_scrollRect = scroll;
    arrows->_content = grid;
    arrows->_view = &scroll->gameObject();
    return {scroll, grid, arrows};
}

PinchableScrollRect* buildPinchMap(const std::string& name, GameObject* parent, Vector2 viewSize,
                                   Vector2 mapSize) {
    engine::Image* view = UiFactory::image(name, parent, {0.1f, 0.1f, 0.15f, 1.f}, viewSize);
    GameObject* root = &view->gameObject();
    root->addComponent<engine::RectMask2D>();
    engine::Image* map = UiFactory::image("Map", root, {0.25f, 0.4f, 0.3f, 1.f}, mapSize);
    constexpr int kTiles = 6;
    const Vector2 tile{mapSize.x / kTiles, mapSize.y / kTiles};
    for (int y = 0; y < kTiles; ++y)
        for (int x = 0; x < kTiles; ++x) {
            // Leaves every other cell bare, like a chessboard, so 18 of the 36 cells get a tile
            // and the map's own colour shows between them.
            if ((x + y) % 2)
                continue;
            engine::Image* t = UiFactory::image("Tile " + std::to_string(x) + "." + std::to_string(y),
                                                &map->gameObject(), {0.6f, 0.55f, 0.3f, 1.f},
                                                tile * 0.9f);
            // Positions count from the map's centre: on a map 600 wide the tiles are 100 apart,
            // with centres from -250 to 250. The 0.9 leaves a gap around each.
            UiFactory::place(t->gameObject(),
                             {(static_cast<float>(x) + 0.5f) * tile.x - mapSize.x * 0.5f,
                              (static_cast<float>(y) + 0.5f) * tile.y - mapSize.y * 0.5f},
                             tile * 0.9f);
        }
    auto* pinch = root->addComponent<PinchableScrollRect>();
    pinch->content = &map->gameObject();
    pinch->viewport = root;
    pinch->movementType = engine::ScrollRect::MovementType::Unrestricted;
    // The image takes the zoom the component already holds, so that the two agree from the start.
    map->rectTransform().setLocalScale({pinch->currentZoom(), pinch->currentZoom(), 1.f});
    return pinch;
}

}  // namespace qm
