#pragma once
// The scroll shadow of a parchment list: while the list is longer than its view the shadow
// shows until the list reaches its bottom end (vertical position below 0.01), and hides then;
// a list that fits never shows it. It follows the list's value changes from its first frame.
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine
class ScrollRectSliderUI;

class PapirusUI : public engine::Component {
  public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<ScrollRectSliderUI> scrollRectSlider;

    void start() override;
    void onDestroy() override;
    // The shadow's rule, on the list as it is now.
    void refresh();

  private:
    int listener_ = -1;
};

}  // namespace qm
