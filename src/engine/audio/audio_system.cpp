/*
 * Keeps the live voices and their clock, and tells a backend what should sound. startVoice()
 * registers a voice and makes sure a frame driver exists, whose callback runs step() to remove
 * ended voices and forward changed gains. A voice's position is not counted up: it is the unscaled
 * time now minus the voice's start, so offsets and resuming work by choosing that start. The
 * alive_ flag outlasts the system in the driver's callback and tells it when the system has gone.
 */
#include "engine/audio/audio_system.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/frame_driver.h"

namespace qm::engine {
namespace {

// Not owned. While it is null, current() hands out the fallback system.
AudioSystem* installed = nullptr;

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, std::unique_ptr<AudioMixer> mixer)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()),
      mixer_(mixer ? std::move(mixer) : AudioMixer::standard()) {}

AudioSystem::~AudioSystem() {
    *alive_ = false;
    // Another system may have been installed since; that one has to stay in place.
    if (installed == this)
        installed = nullptr;
    for (const auto& [id, v] : voices_)
        backend_->stopVoice(id);
    if (driver_)
        Object::destroy(driver_.get());
}

AudioSystem& AudioSystem::current() {
    if (installed)
        return *installed;
    // Reachable for the whole run; never torn down at exit, like the fallback engine.
    static AudioSystem* fallback = new AudioSystem();
    return *fallback;
}

void AudioSystem::install(AudioSystem* system) {
    installed = system;
}

double AudioSystem::now() const {
    return Time::unscaledTime();
}

double AudioSystem::gainOf(const Voice& v) const {
    return (v.source ? v.source->gain() : 1.0) * v.scale;
}

bool AudioSystem::ended(const Voice& v) const {
    // Looping and paused voices don't end by time. The 1e-9 below absorbs rounding in summed frame
    // times, so a clock that lands a hair short of the length still ends the voice on that frame.
    if (v.loop || v.pausedAt >= 0.0 || !v.clip)
        return false;
    return now() - v.start + 1e-9 >= v.clip->length();
}

void AudioSystem::ensureDriver() {
    Engine& engine = Engine::current();
    // A driver is reused only while it exists and belongs to the current engine; after an engine
    // change a new one is attached, or step() would not run on that engine's frames.
    if (driver_ && driverEngine_ == &engine && !driver_->isDestroyed())
        return;
    // alive is captured by value, so the callback can test it after the system is gone, before it
    // touches this.
    driver_ = FrameDriver::attach("AudioSystem", [this, alive = alive_] {
        if (!*alive)
            return false;
        step();
        return true;
    });
    driverEngine_ = &engine;
}

int AudioSystem::startVoice(AudioClipPtr clip, const AudioSource* source, double scale, bool loop,
                            double offsetSeconds) {
    if (!clip)
        return 0;
    ensureDriver();
    const int id = nextVoice_++;
    Voice v;
    v.clip = std::move(clip);
    v.source = source;
    v.scale = scale;
    v.loop = loop;
    const double length = v.clip->length();
    offsetSeconds = std::isfinite(offsetSeconds) && offsetSeconds > 0.0 ? offsetSeconds : 0.0;
    // Past the end, a loop wraps (2.5 s into a 1 s clip starts at 0.5), while a single play is
    // held at the length and so counts as ended at once.
    if (length > 0.0 && offsetSeconds >= length)
        offsetSeconds = loop ? std::fmod(offsetSeconds, length) : length;
    // Set back by the offset: a voice started at t = 10 with an offset of 2 gets start 8, and
    // time() reads 2.
    v.start = now() - offsetSeconds;
    v.gain = gainOf(v);
    backend_->startVoice(id, v.clip, v.gain, loop, offsetSeconds);
    Recorder::current().record("sound played", v.clip->name());
    // Moves the clip away with v, so the backend and recorder calls that use v.clip have to come
    // before it.
    voices_.emplace(id, std::move(v));
    return id;
}

bool AudioSystem::isPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.pausedAt < 0.0 && !ended(it->second);
}

double AudioSystem::time(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return 0.0;
    const Voice& v = it->second;
    if (v.pausedAt >= 0.0)
        return v.pausedAt;
    const double length = v.clip->length();
    const double t = now() - v.start;
    if (length <= 0.0)
        return 0.0;
    return v.loop ? std::fmod(t, length) : std::min(t, length);
}

void AudioSystem::pause(int voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    Voice& v = it->second;
    if (paused && v.pausedAt < 0.0) {
        // pausedAt is still negative here, so time() gives the running position; from then on the
        // stored value marks the voice as paused.
        v.pausedAt = time(voice);
        backend_->pauseVoice(voice, true);
    } else if (!paused && v.pausedAt >= 0.0) {
        // A voice paused at 0.25 and resumed at t = 1.1 gets start 0.85, so it goes on from 0.25.
        v.start = now() - v.pausedAt;
        v.pausedAt = -1.0;
        backend_->pauseVoice(voice, false);
    }
}

void AudioSystem::stop(int voice) {
    // The erase count shows whether the voice was live, so an id that already ended or was stopped
    // does not reach the backend again.
    if (voices_.erase(voice) > 0)
        backend_->stopVoice(voice);
}

void AudioSystem::step() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (ended(v)) {
            backend_->stopVoice(it->first);
            it = voices_.erase(it);
            continue;
        }
        const double g = gainOf(v);
        // The backend hears of a gain only when it differs from the last one sent.
        if (g != v.gain) {
            v.gain = g;
            backend_->setVoiceGain(it->first, g);
        }
        ++it;
    }
}

}  // namespace qm::engine
