#pragma once
// A text followed by 0, 1, 2, 3 dots, one step each `period` seconds of frame time, cycling
// ("Loading", "Loading.", ...). The text is the translation of `textKey`, or what overrideText
// gives, shown from the next step on.
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace qm::engine {
class Text;
}

namespace qm {

class AnimatedEllipsisText : public engine::Component {
  public:
    AnimatedEllipsisText() = default;
    AnimatedEllipsisText(const AnimatedEllipsisText&) = default;

    engine::Ref<engine::Text> text;
    std::string textKey;
    float period = 0.3f;
    std::string finalText;
    int counter = 0;
    float timer = 0.f;

    void awake() override;
    void start() override { write(); }
    void update() override;
    void overrideText(std::string newText) { finalText = std::move(newText); }

  private:
    void write();
};

}  // namespace qm
