/*
 * Builds one-channel, 16-bit sounds at kSampleRate. Each generator gets a zeroed buffer from mono,
 * works out every sample from its time in seconds, and passes it through toSample. The noise comes
 * from a fixed start value, so nothing varies between runs.
 */
#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::assets_tool {
namespace {

platform::DecodedSound mono(std::size_t frames) {
    platform::DecodedSound s;
    s.sampleRate = kSampleRate;
    s.channels = 1;
    s.samples.assign(frames, 0);
    return s;
}

std::int16_t toSample(double v) {
    // The clamp keeps a loud value from wrapping in the cast; -1 maps to -32767, so both
    // directions have the same reach.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

}  // namespace

platform::DecodedSound synthClick() {
    auto s = mono(static_cast<std::size_t>(0.04 * kSampleRate));
    // The xorshift steps below need a start other than zero, since zero would stay zero.
    std::uint32_t x = 0x2545F491u;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const double noise = (static_cast<double>(x) / 4294967295.0) * 2.0 - 1.0;
        const double blip = std::sin(2.0 * std::numbers::pi * 2000.0 * t);
        // The decay is down to exp(-4.8), under 1%, by the end of the 40 ms, so the cut is not
        // heard as a second click.
        s.samples[i] = toSample((0.5 * noise + 0.5 * blip) * std::exp(-t * 120.0) * 0.8);
    }
    return s;
}

platform::DecodedSound synthTone(double frequency, double seconds, double amplitude) {
    auto s = mono(static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate));
    // 110 samples. The first and last samples are silent, and a tone too short for two full fades
    // gets both factors where they overlap.
    const std::size_t fade = static_cast<std::size_t>(0.005 * kSampleRate);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double gain = amplitude;
        if (i < fade)
            gain *= static_cast<double>(i) / fade;
        if (s.samples.size() - i <= fade)
            gain *= static_cast<double>(s.samples.size() - i - 1) / fade;
        s.samples[i] = toSample(gain * std::sin(2.0 * std::numbers::pi * frequency * t));
    }
    return s;
}

// The ends join only if each note's frequency times `seconds` is whole: 262 Hz over 2 seconds is
// 524 cycles. With zero seconds the buffer is empty, so the division by `seconds` is not reached.
platform::DecodedSound synthLoop(double seconds) {
    auto s = mono(static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate));
    // Whole numbers of cycles in `seconds` for seconds = 2: 220, 262 and 330 Hz.
    const double notes[] = {220.0, 262.0, 330.0};
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0.0;
        for (double f : notes)
            v += std::sin(2.0 * std::numbers::pi * f * t);
        // A slow swell that also returns to its start at the loop point.
        const double swell = 0.75 + 0.25 * std::cos(2.0 * std::numbers::pi * t / seconds);
        // Dividing by the three notes keeps the sum within 1, so the peak is at most 0.6.
        s.samples[i] = toSample(v / 3.0 * 0.6 * swell);
    }
    return s;
}

}  // namespace qm::assets_tool
