#pragma once
// An audio source component: a clip played (looping or not) at a volume through a mixer group,
// plus any number of overlapping one-shots. Volume is held within 0..1. With play on awake set
// (the default) a source with a clip starts when it wakes. Disabling or destroying it stops
// everything it plays. Timing is the audio system's (unscaled time).
#include "engine/audio/audio_system.h"
#include "engine/component.h"

namespace qm::engine {

class AudioSource final : public Component {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    // Stops its voices even when it never woke (play() works on an inactive object too).
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A new clip stops the one playing.
    void setClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool value) { playOnAwake_ = value; }
    AudioMixerGroup* outputAudioMixerGroup() const { return group_; }
    void setOutputAudioMixerGroup(AudioMixerGroup* group) { group_ = group; }

    // From the start (or from the time set); a clip already playing restarts.
    void play();
    // Stop and pause reach the one-shots too, as on a real source.
    void stop();
    void pause();
    void unPause();
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.f);

    // The clip or a one-shot is sounding (a paused clip is not).
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;
    void setTime(double seconds);

    // What a voice of this source sounds at: 0 when muted, else volume times the group's gain.
    double gain() const;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void stopAll();
    // The system its voices live on: the one current when it first played, while it lives.
    AudioSystem* system() const;
    AudioSystem& systemForPlay();

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    AudioMixerGroup* group_ = nullptr;
    int voice_ = 0;
    bool paused_ = false;
    double startAt_ = 0.0;
    std::vector<int> oneShots_;
    AudioSystem* system_ = nullptr;
    std::weak_ptr<bool> systemAlive_;
};

}  // namespace qm::engine
