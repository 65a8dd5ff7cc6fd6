#pragma once
// The audio device through SDL2_mixer: sounds are turned once into chunks of the device's
// format, played on mixer channels with a gain of their own (applied on SDL's audio thread, so
// any value, not SDL_mixer's 128 volume steps), paused, stopped. One device per process; main
// thread only (the gains are atomics the audio thread reads).
#include <memory>
#include <string>

#include "platform/sound_codec.h"

namespace qm::platform {

class MixerChunk;

class MixerDevice {
  public:
    // Opens SDL's audio subsystem (its driver: SDL_AUDIODRIVER or the default) and the mixer at
    // `sampleRate`, 16-bit, `channels` wide. None, with `error` set, when no device opens.
    static std::unique_ptr<MixerDevice> open(int sampleRate, int channels, std::string* error);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    int sampleRate() const { return rate_; }
    std::string driverName() const;

    // The sound converted to the device's format; null when it cannot be converted.
    std::shared_ptr<MixerChunk> makeChunk(const DecodedSound& sound) const;
    // Plays from `offsetSeconds` on a free channel; the channel, or -1 when none is free.
    int play(const std::shared_ptr<MixerChunk>& chunk, double gain, bool loop, double offsetSeconds);
    void setGain(int channel, double gain);
    void pause(int channel, bool paused);
    void stop(int channel);
    bool playing(int channel) const;

  private:
    MixerDevice() = default;
    struct State;
    std::unique_ptr<State> state_;
    int rate_ = 0;
    int channels_ = 0;
};

}  // namespace qm::platform
