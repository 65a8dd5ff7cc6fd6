#pragma once
// One running volume fade of one audio source, on its own object ("AudioFade_" + clip name)
// under the audio manager. The value moves from `from` to `to` along the tween package's
// default easing (easeOutExpo) in scaled time, so time scale 0 holds it; the last value is
// exactly `to`. At the end it reports to the manager, which removes a faded-out source and
// ends the fade; stopFade ends it without that report.
#include "engine/anim/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"

namespace qm {

class AudioManager;

class AudioFade final : public engine::Component {
  public:
    void init(AudioManager* audioManager) { _audioManager = audioManager; }
    void fadeVolume(engine::AudioSource* audio, float stopDuration, float from, float to,
                    float delay);
    // Stops the tween; the fade object stays until the manager destroys it.
    void stopFade();

    // The tween's callbacks.
    void setPlayingAudioSourceVolume(float val);
    void onFinishFadeIn();

    engine::AudioSource* audio() const;
    bool faidingOut() const { return faidingOut_; }
    bool running() const { return tween_.running(); }

  private:
    AudioManager* _audioManager = nullptr;
    engine::Ref<engine::AudioSource> Audio;
    bool faidingOut_ = false;
    engine::anim::TweenHandle tween_;
};

}  // namespace qm
