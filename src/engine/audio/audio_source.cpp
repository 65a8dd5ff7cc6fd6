/*
 * Plays a component's clip and one-shots by holding voice ids handed out by an AudioSystem; id 0
 * means no clip voice. Starting a sound goes through systemForPlay(), which binds the source to
 * the current system if it has no live one, while the other voice operations use system(), which
 * is null once the bound system is gone. Volume, mute and group are not pushed to voices from
 * here: the system asks for gain() when it starts a voice and again as it steps.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

namespace qm::engine {

// Copies the settings only. Voice ids, the paused state, the start offset and the system binding
// keep their defaults, so the copy can't stop or pause the original's voices.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip_(o.clip_),
      loop_(o.loop_),
      volume_(o.volume_),
      mute_(o.mute_),
      playOnAwake_(o.playOnAwake_),
      group_(o.group_) {}

AudioSource::~AudioSource() {
    stopAll();
}

AudioSystem* AudioSource::system() const {
    // Both tests are needed: if something else still holds the flag after the system cleared it,
    // lock() succeeds but the value is false.
    auto alive = systemAlive_.lock();
    return system_ && alive && *alive ? system_ : nullptr;
}

AudioSystem& AudioSource::systemForPlay() {
    if (AudioSystem* s = system())
        return *s;
    // Voices of a system that is gone went with it.
    voice_ = 0;
    oneShots_.clear();
    system_ = &AudioSystem::current();
    systemAlive_ = system_->lifeline();
    return *system_;
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_)
        return;
    if (voice_)
        if (AudioSystem* audio = system())
            audio->stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    // clamp() would hand NaN back unchanged, so it is turned into silence first.
    volume_ = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
}

void AudioSource::play() {
    AudioSystem& audio = systemForPlay();
    if (voice_)
        audio.stop(voice_);
    // The scale is 1.0 because the system multiplies it by gain(), which already includes the
    // volume; passing volume_ would apply it twice.
    voice_ = audio.startVoice(clip_, this, 1.0, loop_, startAt_);
    // The offset serves one start; the next play() begins at 0 unless setTime() is called again.
    startAt_ = 0.0;
    paused_ = false;
}

void AudioSource::stop() {
    stopAll();
    startAt_ = 0.0;
}

void AudioSource::pause() {
    AudioSystem* audio = system();
    if (!audio || paused_ || (!voice_ && oneShots_.empty()))
        return;
    if (voice_)
        audio->pause(voice_, true);
    for (int v : oneShots_)
        if (audio->exists(v))
            audio->pause(v, true);
    paused_ = true;
}

void AudioSource::unPause() {
    AudioSystem* audio = system();
    if (!audio || !paused_)
        return;
    if (voice_)
        audio->pause(voice_, false);
    for (int v : oneShots_)
        if (audio->exists(v))
            audio->pause(v, false);
    paused_ = false;
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    AudioSystem& audio = systemForPlay();
    std::erase_if(oneShots_, [&](int v) { return !audio.exists(v) || !audio.isPlaying(v); });
    const double scale = std::isnan(volumeScale) ? 0.0 : std::max(0.f, volumeScale);
    if (int v = audio.startVoice(std::move(clip), this, scale, false))
        oneShots_.push_back(v);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = system();
    if (!audio)
        return false;
    if (voice_ && audio->isPlaying(voice_))
        return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](int v) { return audio->isPlaying(v); });
}

double AudioSource::time() const {
    const AudioSystem* audio = system();
    if (audio && voice_ && audio->exists(voice_))
        return audio->time(voice_);
    // Without a live voice, this is the offset the next play() will start from.
    return startAt_;
}

void AudioSource::setTime(double seconds) {
    seconds = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    const AudioSystem* audio = system();
    if (audio && voice_ && audio->exists(voice_)) {
        // A live voice is moved by restarting it at the new offset. play() clears paused_, so the
        // old state is saved first and the new voice is paused again if needed.
        const bool wasPaused = paused_;
        startAt_ = seconds;
        play();
        if (wasPaused)
            pause();
    } else {
        startAt_ = seconds;
    }
}

double AudioSource::gain() const {
    if (mute_)
        return 0.0;
    return volume_ * (group_ ? group_->gain() : 1.0);
}

void AudioSource::awake() {
    if (playOnAwake_ && clip_)
        play();
}

void AudioSource::onDisable() {
    stopAll();
}

void AudioSource::onDestroy() {
    stopAll();
}

void AudioSource::stopAll() {
    if (AudioSystem* audio = system()) {
        if (voice_)
            audio->stop(voice_);
        for (int v : oneShots_)
            audio->stop(v);
    }
    voice_ = 0;
    paused_ = false;
    oneShots_.clear();
}

}  // namespace qm::engine
