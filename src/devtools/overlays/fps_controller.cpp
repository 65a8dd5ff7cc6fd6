/*
 * update() folds each frame's duration into _deltaTime, and a task started on enabling turns that
 * average into text at intervals.
 */
#include "devtools/overlays/fps_controller.h"

#include <cmath>
#include <string>

#include "engine/time.h"
#include "engine/ui/text.h"

namespace qm {

void FPSController::onEnable() {
    startTask([this]() { return refresh(); });
}

void FPSController::update() {
    _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1;
}

std::string FPSController::label() const {
    // An average still at 0 gives an empty label instead of a division by zero.
    if (_deltaTime <= 0)
        return {};
    return " " + std::to_string(static_cast<long long>(std::llround(1.0 / _deltaTime)));
}

engine::Task FPSController::refresh() {
    co_await engine::realSeconds(kInterval);
    while (true) {
        if (engine::Text* text = _text.get())
            text->setText(label());
        co_await engine::realSeconds(kInterval);
    }
}

}  // namespace qm
