#pragma once
// Sound files decoded to 16-bit interleaved PCM: WAV through SDL2, Ogg Vorbis through
// libvorbisfile. Clips come from bundles, so a decode is bounded by SoundLimits and a bad file is
// an error text, never a crash. Also the one WAV writer of the project (16-bit PCM).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::platform {

struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // frames * channels, interleaved
    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
};

struct SoundLimits {
    double maxSeconds = 600.0;
};

// WAV or Ogg Vorbis, told apart by their headers; none with `error` set otherwise.
std::optional<DecodedSound> decodeSound(std::string_view bytes, std::string* error = nullptr,
                                        const SoundLimits& limits = {});

// A canonical 44-byte-header PCM WAV file of the sound.
std::string encodeWav(const DecodedSound& sound);

}  // namespace qm::platform
