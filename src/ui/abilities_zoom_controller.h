#pragma once
// The details panel beside a zoomed card: the card's ability and keyword texts laid out to the
// card's width, shown invisible at first and faded in. The battle view's panel completes this
// one; headless it lists the card's name and the names of the abilities shown in detail boxes.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm::engine {
class CanvasGroup;
class Text;
}  // namespace qm::engine

namespace qm {

class Card;
class CardInstance;

enum class AbilitiesZoomContentArrangement { MIXED = 0, ALL_LEFT = 1, ALL_RIGHT = 2, ABOVE = 3, BELOW = 4 };

class AbilitiesZoomController : public engine::Component {
  public:
    AbilitiesZoomController() = default;
    AbilitiesZoomController(const AbilitiesZoomController&) = default;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> details;

    void show(float fixedWidth, engine::Vector3 position, const std::shared_ptr<Card>& card,
              AbilitiesZoomContentArrangement arrangement, bool startInvisible);
    void show(float fixedWidth, engine::Vector3 position,
              const std::shared_ptr<CardInstance>& cardInstance, bool startInvisible);
    // Linear 0 -> 1 over the duration; nothing when already showing.
    void fadeIn(float duration);
    bool isShowing() const { return showing_; }
    float width() const { return width_; }

  private:
    bool showing_ = false;
    float width_ = 0.f;
};

}  // namespace qm
