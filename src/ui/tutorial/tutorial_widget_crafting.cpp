/*
 * Activates one of two card layouts according to the screen's shape.
 */
#include "ui/tutorial/tutorial_widget_crafting.h"

#include "engine/game_object.h"
#include "engine/screen.h"

namespace qm {

void TutorialWidgetCrafting::awake() {
    const int height = engine::Screen::height();
    // The cast avoids integer division, which would turn 1920 / 1080 into 1. A height of 0 selects
    // the wide layout.
    const bool narrow =
        height > 0 && static_cast<float>(engine::Screen::width()) / height < kWideRatio;
    if (engine::GameObject* cards43 = _cards43.get())
        cards43->setActive(narrow);
    if (engine::GameObject* cards = _cards.get())
        cards->setActive(!narrow);
}

}  // namespace qm
