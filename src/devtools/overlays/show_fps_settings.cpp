/*
 * Counts frames of positive length and, at each kPasses-th, shows the rate of that one frame
 * alone, with no averaging.
 */
#include "devtools/overlays/show_fps_settings.h"

#include <string>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/text.h"

namespace qm {

void ShowFPS_settings::awake() {
    text = getComponent<engine::Text>();
}

void ShowFPS_settings::update() {
    onGUI(engine::Time::unscaledDeltaTime());
}

void ShowFPS_settings::onGUI(double frameDuration) {
    if (!(frameDuration > 0))
        return;
    if (++cont < kPasses)
        return;
    cont = 0;
    const double rate = 1.0 / frameDuration;
    // The cap keeps a tiny frame time from overflowing int in the cast.
    FPS = rate > 1e9 ? 1000000000 : static_cast<int>(rate);
    if (engine::Text* label = text.get())
        label->setText("FPS 60 / " + std::to_string(FPS));
}

}  // namespace qm
