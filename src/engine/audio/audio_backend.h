#pragma once
// Where the audio system's voices sound. The system decides when a voice starts, ends (by the
// unscaled clock), pauses and how loud it is; a backend only makes it audible. The null backend
// plays nothing and keeps the list of live voices for tests and tools.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace qm::engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    // Starts `clip` at `offsetSeconds` into it; the id is the system's.
    virtual void startVoice(int id, const AudioClipPtr& clip, double gain, bool loop,
                            double offsetSeconds) = 0;
    virtual void setVoiceGain(int id, double gain) = 0;
    virtual void pauseVoice(int id, bool paused) = 0;
    virtual void stopVoice(int id) = 0;
};

class NullAudioBackend final : public AudioBackend {
  public:
    struct Voice {
        AudioClipPtr clip;
        double gain = 0.0;
        bool loop = false;
        bool paused = false;
    };

    std::string name() const override { return "null"; }
    void startVoice(int id, const AudioClipPtr& clip, double gain, bool loop,
                    double offsetSeconds) override;
    void setVoiceGain(int id, double gain) override;
    void pauseVoice(int id, bool paused) override;
    void stopVoice(int id) override;

    const std::map<int, Voice>& voices() const { return voices_; }

  private:
    std::map<int, Voice> voices_;
};

// SDL2_mixer on the default audio device (SDL's driver choice, or SDL_AUDIODRIVER); null, with
// `error` set, when no device opens.
std::unique_ptr<AudioBackend> openSdlMixerBackend(std::string* error, int sampleRate = 44100);

}  // namespace qm::engine
