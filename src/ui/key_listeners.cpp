#include "ui/key_listeners.h"

namespace qm {

void KeyListeners::update() {
    // A listener may destroy the screen or add listeners: walk a copy.
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        if (l.onKey && engine::Input::getKeyUp(l.key))
            l.onKey(l.key);
}

}  // namespace qm
