#pragma once
// Couples a scroll view to a separate slider without echo: moving the scroll view sets the
// slider with the slider's listener off until the end of the frame; moving the slider sets the
// scroll view with the scroll listener off for 0.1 s. The slider (or its handle) shows only
// while the content exceeds the viewport by more than diffToRemove pixels. Main thread only.
#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class ScrollRect;
class Slider;
}  // namespace qm::engine

namespace qm {

class ScrollRectSliderUI : public engine::Component {
  public:
    enum class Mode { Horizontal = 0, Vertical = 1 };

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Slider> slider;
    int diffToRemove = 0;
    engine::Ref<engine::GameObject> _handle;
    bool _hideBar = false;
    Mode _mode = Mode::Vertical;

    // Wires the listeners; also run at start.
    void setup();
    void start() override { setup(); }
    void update() override;

    bool toShowSlider() const;
    void onChangedScrollRect();
    void onChangedSlider(float value);

  private:
    void addSliderListener();
    void removeSliderListener();
    void addScrollListener();
    void removeScrollListener();

    int sliderListener_ = -1;
    int scrollListener_ = -1;
};

}  // namespace qm
