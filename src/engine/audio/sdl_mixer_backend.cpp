/*
 * Plays voices on the channels of a mixer device. A start makes the clip's chunk if it has none
 * yet, asks the device for a channel and files that channel under the voice's id; gain, pause and
 * stop look it up there and do nothing for an unknown id.
 */
#include <map>

#include "engine/audio/audio_backend.h"
#include "platform/mixer_device.h"

namespace qm::engine {
namespace {

class SdlMixerBackend final : public AudioBackend {
  public:
    explicit SdlMixerBackend(std::unique_ptr<platform::MixerDevice> device)
        : device_(std::move(device)) {}
    ~SdlMixerBackend() override {
        for (const auto& [id, voice] : voices_)
            device_->stop(voice.channel);
    }

    std::string name() const override { return "SDL2_mixer (" + device_->driverName() + ")"; }

    void startVoice(int id, const AudioClipPtr& clip, double gain, bool loop,
                    double offsetSeconds) override {
        if (!clip)
            return;
        // The map's key holds the clip itself, so a clip once played stays alive, with its chunk,
        // as long as the backend.
        auto& chunk = chunks_[clip];
        if (!chunk)
            chunk = device_->makeChunk(clip->pcm());
        const int channel = device_->play(chunk, gain, loop, offsetSeconds);
        // Without a channel the voice is not filed, so later calls for its id find nothing.
        if (channel < 0)
            return;
        // A channel freed by a voice that ended on its own may be taken again.
        for (auto it = voices_.begin(); it != voices_.end();)
            it = it->second.channel == channel ? voices_.erase(it) : std::next(it);
        voices_[id] = {channel, clip};
    }
    void setVoiceGain(int id, double gain) override {
        if (auto it = voices_.find(id); it != voices_.end())
            device_->setGain(it->second.channel, gain);
    }
    void pauseVoice(int id, bool paused) override {
        if (auto it = voices_.find(id); it != voices_.end())
            device_->pause(it->second.channel, paused);
    }
    void stopVoice(int id) override {
        auto it = voices_.find(id);
        if (it == voices_.end())
            return;
        device_->stop(it->second.channel);
        voices_.erase(it);
    }

  private:
    struct Voice {
        int channel;
        AudioClipPtr clip;
    };
    // Declared first, so destroyed last, after the chunks.
    std::unique_ptr<platform::MixerDevice> device_;
    std::map<AudioClipPtr, std::shared_ptr<platform::MixerChunk>> chunks_;
    // At most one voice per channel: if voice 3 ended on channel 0 and voice 7 took it, a late
    // stop of 3 must not silence 7.
    std::map<int, Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> openSdlMixerBackend(std::string* error, int sampleRate) {
    auto device = platform::MixerDevice::open(sampleRate, 2, error);
    if (!device)
        return nullptr;
    return std::make_unique<SdlMixerBackend>(std::move(device));
}

}  // namespace qm::engine
