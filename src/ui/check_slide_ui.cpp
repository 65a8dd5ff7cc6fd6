/*
 * The flag isOn decides what both the slider and the two backgrounds show. start() applies it
 * without animation; a click flips it and starts a tween, whose values come back by name through
 * receiveMessage and move the slider.
 */
#include "ui/check_slide_ui.h"

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"

namespace qm {

using engine::anim::TweenRequest;
using engine::anim::Tweens;

void CheckSlideUI::start() {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick.addListener([this] { onClick(); });
    showBackgrounds();
    if (engine::Slider* slider = _slider.get())
        slider->setValue(isOn ? 1.f : 0.f);
}

void CheckSlideUI::showBackgrounds() {
    if (engine::GameObject* on = _backgroundOn.get())
        on->setActive(isOn);
    if (engine::GameObject* off = _backgroundOff.get())
        off->setActive(!isOn);
}

void CheckSlideUI::onClick() {
    isOn = !isOn;
    // Ends a slide still under way, so that two tweens do not drive one slider. The new one starts
    // from the value reached: a second click at 0.4 slides from 0.4 back to 0.
    Tweens::stop(gameObject());
    const float from = _slider ? _slider->value() : 0.f;
    Tweens::start(gameObject(), TweenRequest{.time = timeAnim, .from = from,
                                             .to = isOn ? 1.f : 0.f, .onUpdate = "updateValue"});
    showBackgrounds();
    if (onActionClick)
        onActionClick(isOn);
}

bool CheckSlideUI::receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) {
    if (name != "updateValue")
        return false;
    if (engine::Slider* slider = _slider.get())
        slider->setValue(engine::anim::messageFloat(arg));
    return true;
}

}  // namespace qm
