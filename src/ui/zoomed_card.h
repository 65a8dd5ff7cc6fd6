#pragma once
// A zoomed card's mark, and the book's click components that open the zoom: the left one on a
// click with any button but the right one, the right one on any but the left one.
#include "engine/component.h"
#include "engine/ui/event_data.h"

namespace qm {

class ZoomedCard : public engine::Component {
  public:
    void destroy();
};

class CardLeftClickZoom : public engine::Component, public engine::PointerClickHandler {
  public:
    void onPointerClick(engine::PointerEventData& e) override;
};

class CardRightClickZoom : public engine::Component, public engine::PointerClickHandler {
  public:
    void onPointerClick(engine::PointerEventData& e) override;
};

}  // namespace qm
