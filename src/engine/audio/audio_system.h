#pragma once
// The audio system: the live voices of every audio source, their clock and their gains, over
// one backend and one mixer. A voice starts at the unscaled time of the frame it is asked for
// and, unless it loops, has ended at the first frame at or past its clip's length; the game's
// time scale changes nothing. Each frame's task step pushes changed gains (source volume, mute,
// mixer group) to the backend and stops ended voices.
//
// One system is current at a time: the one installed, or else a process-wide one with the null
// backend and the standard mixer.
#include <map>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/object.h"

namespace qm::engine {

class AudioSource;
class GameObject;
class Engine;

class AudioSystem {
  public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr,
                         std::unique_ptr<AudioMixer> mixer = nullptr);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& current();
    // Makes `system` current until it is destroyed or another is installed; null restores the
    // process-wide one.
    static void install(AudioSystem* system);

    AudioBackend& backend() { return *backend_; }
    AudioMixer& mixer() { return *mixer_; }

    // A new voice of `clip`; `source` (may be null) gives its gain, times `scale`.
    int startVoice(AudioClipPtr clip, const AudioSource* source, double scale, bool loop,
                   double offsetSeconds = 0.0);
    bool isPlaying(int voice) const;
    bool exists(int voice) const { return voices_.contains(voice); }
    // Seconds into the clip (within the clip for a loop).
    double time(int voice) const;
    void pause(int voice, bool paused);
    void stop(int voice);
    std::size_t voiceCount() const { return voices_.size(); }

    // One frame of work; the frame driver calls it, benchmarks may too.
    void step();

    // Reads false once this system is gone (sources keep it to reach the system they started
    // their voices on).
    std::weak_ptr<bool> lifeline() const { return alive_; }

  private:
    struct Voice {
        AudioClipPtr clip;
        const AudioSource* source = nullptr;
        double scale = 1.0;
        bool loop = false;
        double start = 0.0;
        double pausedAt = -1.0;  // seconds into the clip while paused
        double gain = -1.0;      // last gain given to the backend
    };
    double now() const;
    double gainOf(const Voice& v) const;
    bool ended(const Voice& v) const;
    void ensureDriver();

    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<AudioMixer> mixer_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
    Ref<GameObject> driver_;
    Engine* driverEngine_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qm::engine
