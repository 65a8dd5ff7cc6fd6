/*
 * Works out where a vertical list must stand to show an entry and scrolls it there. awake() finds
 * the scroll view on the same object; selectItem waits for the end of the frame, measures the
 * content and lets positionFor turn index and count into a position, where 1 is the top.
 */
#include "ui/scroll/scroll_rect_select.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"

namespace qm {

void ScrollRectSelect::awake() {
    if (auto* scroll = gameObject().getComponent<engine::ScrollRect>()) {
        _scrollRect = scroll;
        // Taken once: a content object assigned to the scroll view later is not noticed.
        _content = scroll->content;
    }
}

std::optional<float> ScrollRectSelect::positionFor(int index, int count,
                                                   std::optional<float> perRow, float step) {
    if (count <= 0)
        return std::nullopt;
    if (perRow) {
        // A grid whose cell plus spacing has no width is left alone.
        if (!(*perRow > 0.f) || !std::isfinite(*perRow))
            return std::nullopt;
        // Ten entries at three to a row fill ceil(3.33) = 4 rows; entry 7 is in row 2, so the
        // position is 1 - 2 / 4 = 0.5.
        const float rows = std::ceil(static_cast<float>(count) / *perRow);
        const float row = std::floor(static_cast<float>(index) / *perRow);
        return rows > 0.f ? std::optional(1.f - row / rows) : std::nullopt;
    }
    const float p = 1.f - static_cast<float>(index) / static_cast<float>(count);
    if (!(step > 0.f))
        return p;
    // Rounds down to whole steps: entry 1 of 4 gives 0.75, which steps of 0.1 turn into 0.7. A
    // step that is not positive skips this.
    return step * std::trunc(p / step);
}

void ScrollRectSelect::selectItem(engine::GameObject* item) {
    if (!item || !gameObject().activeInHierarchy())
        return;
    engine::Ref<engine::GameObject> chosen(item);
    startTask([this, chosen]() -> engine::Task {
        co_await engine::endOfFrame();
        // The references are read after the wait, because the objects may have gone in the
        // meantime.
        engine::GameObject* entry = chosen.get();
        engine::GameObject* content = _content.get();
        auto* scroll = _scrollRect.get();
        if (!entry || !content || !scroll)
            co_return;
        const int n = static_cast<int>(content->childCount());
        std::optional<float> perRow;
        if (auto* grid = content->getComponent<engine::GridLayoutGroup>()) {
            const float stride = grid->cellSize.x + grid->spacing.x;
            const auto* rect = content->rectTransform();
            // Zero makes positionFor return nothing, so the list stays put; an empty perRow would
            // select the plain list's rule instead.
            perRow = stride != 0.f && rect ? rect->rect().width / stride : 0.f;
        }
        if (const auto position = positionFor(entry->siblingIndex(), n, perRow, minScrollStep))
            scroll->setVerticalNormalizedPosition(*position);
    });
}

}  // namespace qm
