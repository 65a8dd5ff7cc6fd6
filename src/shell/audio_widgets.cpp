/*
 * Turns pointer events and value changes on user-interface controls into sound effects. Components
 * whose sounds depend on a control's state look that control up on their own object in awake or
 * start. All of them end in the one play function, which ignores an empty clip name and does
 * nothing while there is no audio manager.
 */
#include "shell/audio_widgets.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "shell/audio_manager.h"

namespace qm {
namespace {

void play(const std::string& clip) {
    if (clip.empty())
        return;
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(clip);
}

}  // namespace

// ---- ButtonAudio

void ButtonAudio::awake() {
    button = getComponent<engine::Button>();
}

bool ButtonAudio::isLocked() const {
    if (disableButton)
        return true;
    const engine::Button* b = button.get();
    // Without a Button to ask, the control counts as unlocked and keeps its ordinary sounds.
    return b && (!b->enabled() || !b->interactable);
}

void ButtonAudio::playAudio(const std::string& audio) const {
    play(audio);
}

void ButtonAudio::onPointerEnter(engine::PointerEventData&) {
    if (!isLocked() && playRollOver)
        playAudio(onRollOverAudio);
}

void ButtonAudio::onPointerDown(engine::PointerEventData&) {
    if (!isLocked())
        playAudio(onPressAudio);
}

void ButtonAudio::onPointerClick(engine::PointerEventData&) {
    playAudio(isLocked() ? onClickLocked : onClickAudio);
}

// ---- CheckBoxAudio

void CheckBoxAudio::start() {
    toggle = getComponent<engine::Toggle>();
    if (const engine::Toggle* t = toggle.get())
        lastState = t->isOn();
}

void CheckBoxAudio::onPointerClick(engine::PointerEventData&) {
    const engine::Toggle* t = toggle.get();
    if (!t)
        return;
    // The toggle has answered the click already.
    const bool on = t->isOn();
    // A click that leaves the toggle on, as in a radio group, passes this check and sounds again.
    if (!on && !lastState)
        return;
    lastState = on;
    play(on ? audioCheck : audioUnCheck);
}

// ---- AudioSlider

void AudioSlider::start() {
    slider = getComponent<engine::Slider>();
    if (engine::Slider* s = slider.get())
        listener = s->onValueChanged.addListener([this](float v) { onValueChanged(v); });
}

void AudioSlider::onDestroy() {
    // The listener captures this component, so it must not outlive it.
    if (engine::Slider* s = slider.get(); s && listener)
        s->onValueChanged.removeListener(listener);
    listener = 0;
}

void AudioSlider::onValueChanged(float) {
    const double now = engine::Time::time();
    // The bound itself is still silent: after a sound at 2.0 s with a gap of 1 s, a change at 3.0
    // s is dropped and one at 3.25 s plays.
    if (!playAudioOnValueChange || now <= nextUpdateSound)
        return;
    nextUpdateSound = now + minTimeToPlayAudio;
    playSound();
}

void AudioSlider::onPointerUp(engine::PointerEventData&) {
    playSound();
}

void AudioSlider::playSound() const {
    play(audioName);
}

// ---- OnClickAudio

void OnClickAudio::onPointerClick(engine::PointerEventData&) {
    play(onClickAudio);
}

}  // namespace qm
