#pragma once
// A scroll view that the player cannot drag: it moves only by code, the wheel or a scrollbar.
#include "engine/ui/scroll_rect.h"

namespace qm {

class ScrollRectExtended : public engine::ScrollRect {
  public:
    void onBeginDrag(engine::PointerEventData&) override {}
    void onDrag(engine::PointerEventData&) override {}
    void onEndDrag(engine::PointerEventData&) override {}
};

}  // namespace qm
