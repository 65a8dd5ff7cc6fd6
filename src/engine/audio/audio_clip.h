#pragma once
// A decoded sound: its name, 16-bit interleaved samples, rate and length. Clips are shared
// (std::shared_ptr<const AudioClip>) between the catalogue, sources and the backend.
#include <memory>
#include <string>

#include "platform/sound_codec.h"

namespace qm::engine {

class AudioClip {
  public:
    AudioClip(std::string name, platform::DecodedSound sound)
        : name_(std::move(name)), sound_(std::move(sound)) {}

    const std::string& name() const { return name_; }
    double length() const { return sound_.seconds(); }
    int frequency() const { return sound_.sampleRate; }
    int channels() const { return sound_.channels; }
    std::size_t samples() const { return sound_.frames(); }
    const platform::DecodedSound& pcm() const { return sound_; }

  private:
    std::string name_;
    platform::DecodedSound sound_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace qm::engine
