/*
 * Listens to the list's value changes and lets refresh switch the shadow from the list's current
 * state.
 */
#include "shell/papirus_ui.h"

#include "engine/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "ui/scroll/scroll_rect_slider_ui.h"

namespace qm {

void PapirusUI::start() {
    if (engine::ScrollRect* list = scrollRect.get())
        listener_ = list->onValueChanged.addListener([this](engine::Vector2) { refresh(); });
}

void PapirusUI::onDestroy() {
    // listener_ stays -1 if start found no list, and then nothing is removed.
    if (engine::ScrollRect* list = scrollRect.get(); list && listener_ >= 0)
        list->onValueChanged.removeListener(listener_);
}

void PapirusUI::refresh() {
    engine::GameObject* shade = shadow.get();
    if (!shade)
        return;
    ScrollRectSliderUI* slider = scrollRectSlider.get();
    engine::ScrollRect* list = scrollRect.get();
    // A missing slider counts as a list that fits, so the shadow is hidden.
    const bool longer = slider && slider->toShowSlider();
    shade->setActive(longer && list && list->verticalNormalizedPosition() >= 0.01f);
}

}  // namespace qm
