#pragma once
// An entry of a carousel: a click on its button centres it when it is not the centred entry,
// and otherwise runs its action (disabling the button first when asked).
#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class Button;
class RectTransform;
}  // namespace qm::engine

namespace qm {

class CarouselScroll;

class ScrollItem : public engine::Component {
  public:
    engine::Ref<CarouselScroll> carouselScroll;
    bool centerOnClick = true;
    std::function<void()> actionCallback;
    bool DisableOnAction = true;
    engine::Ref<engine::GameObject> itemRectTransform;  // the object whose rectangle it is; null: its own

    void start() override;
    void OnElementClick();
    void ExecuteAction();
    engine::Button* actionButton() const { return actionButton_.get(); }

  private:
    engine::Ref<engine::Button> actionButton_;
};

}  // namespace qm
