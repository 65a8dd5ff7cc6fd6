#pragma once
// The frame-rate counter: an exponential average of the unscaled frame time over about ten
// frames, written as " {0:0.}" (a blank, the rate rounded) every 0.5 s of real time, so a slowed
// game still shows real frames per second.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm::engine {
class Text;
}

namespace qm {

class FPSController : public engine::Component {
  public:
    static constexpr double kInterval = 0.5;

    engine::Ref<engine::Text> _text;
    engine::Ref<engine::GameObject> _panel;
    double _deltaTime = 0;

    void onEnable() override;
    void update() override;
    // The label's text for the current average ("" before the first frame).
    std::string label() const;

  private:
    engine::Task refresh();
};

}  // namespace qm
