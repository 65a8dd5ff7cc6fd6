/*
 * Drives one tween whose steps set a source's volume and whose end calls back into the manager.
 * Each step looks the source up again through audio(), so a source destroyed in mid-fade is
 * skipped.
 */
#include "shell/audio_fade.h"

#include "shell/audio_manager.h"

namespace qm {

engine::AudioSource* AudioFade::audio() const {
    engine::AudioSource* s = Audio.get();
    return s && !s->isDestroyed() ? s : nullptr;
}

void AudioFade::fadeVolume(engine::AudioSource* audio, float stopDuration, float from, float to,
                           float delay) {
    Audio = audio;
    faidingOut_ = to < from;
    // A second call drops the earlier tween, so two never write the volume at once.
    tween_.stop();
    engine::anim::TweenRequest request;
    request.time = stopDuration;
    request.delay = delay;
    request.updateCallback = [this](const engine::anim::Tweenable& v) {
        setPlayingAudioSourceVolume(std::get<float>(v));
    };
    request.completeCallback = [this] { onFinishFadeIn(); };
    tween_ = engine::anim::Tweens::valueTo(gameObject(), from, to, std::move(request));
}

void AudioFade::stopFade() {
    tween_.stop();
}

void AudioFade::setPlayingAudioSourceVolume(float val) {
    if (engine::AudioSource* s = audio())
        s->setVolume(val);
}

void AudioFade::onFinishFadeIn() {
    AudioManager* manager = _audioManager;
    if (!manager)
        return;
    if (faidingOut_)
        if (engine::AudioSource* s = audio())
            manager->finishFadeOut(s);
    // Comes last, because the manager destroys this component's object here.
    manager->onFinishFadeAudio(this);
}

}  // namespace qm
