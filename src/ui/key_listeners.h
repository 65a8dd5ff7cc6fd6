#pragma once
// Key listeners of a screen object, as the screen controller keeps them: each runs when its key
// is released in a frame, in registration order. The headless stand-in of the shell's
// controller; the shell installs its own through the hook table.
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/input.h"

namespace qm {

class KeyListeners : public engine::Component {
  public:
    void add(engine::KeyCode key, std::function<void(engine::KeyCode)> onKey) {
        listeners_.push_back({key, std::move(onKey)});
    }
    void update() override;

  private:
    struct Listener {
        engine::KeyCode key;
        std::function<void(engine::KeyCode)> onKey;
    };
    std::vector<Listener> listeners_;
};

}  // namespace qm
