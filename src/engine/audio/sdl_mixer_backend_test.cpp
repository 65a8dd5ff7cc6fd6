/*
 * Checks that a mixer group's level reaches the rendered samples. A known sine goes through an
 * audio source, the SFX group and SDL2_mixer into a raw file, and the RMS of that file is measured
 * once at 0 dB and once at -6.02 dB. The environment has to be set before the backend is opened,
 * and the audio system has to be gone before the file is read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/test_support.h"

namespace qm::engine {
namespace {

constexpr int kRate = 22050;

AudioClipPtr fullScaleTone() {
    platform::DecodedSound s;
    s.sampleRate = kRate;
    s.channels = 1;
    // Half a second of mono sound: 11025 samples.
    s.samples.resize(kRate / 2);
    for (std::size_t i = 0; i < s.samples.size(); ++i)
        s.samples[i] = static_cast<std::int16_t>(
            std::lround(32767.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate)));
    return std::make_shared<const AudioClip>("tone", std::move(s));
}

// Plays the tone through SDL2_mixer on SDL's disk driver (no sound card) with the effects
// group at `db`, and gives the RMS of what reached the file over the tone's middle.
double rmsThroughDiskDriver(float db, std::string* error) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("qm-disk-audio-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);  // milliseconds per buffer: far faster than real time
    {
        testing::TestWorld world;
        auto backend = openSdlMixerBackend(error, kRate);
        if (!backend)
            return -1.0;
        AudioSystem audio(std::move(backend));
        AudioSystem::install(&audio);
        audio.mixer().setFloat("sfxVolume", db);
        GameObject* go = world.engine.createObject("Speaker");
        auto* source = go->addComponent<AudioSource>();
        source->setOutputAudioMixerGroup(audio.mixer().findGroup("SFX"));
        source->setClip(fullScaleTone());
        source->play();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v))
        samples.push_back(v);
    std::filesystem::remove(file);
    std::size_t first = 0;
    // A silent file leaves first at the end, and the length check below then fails.
    while (first < samples.size() && samples[first] == 0)
        ++first;
    // The middle of the tone: skip 0.1 s, measure 0.3 s of both channels.
    const std::size_t from = first + kRate / 10 * 2, count = kRate * 3 / 10 * 2;
    // The window starts 4410 samples after the first sound and is 13230 long, so it ends at 17640,
    // inside the tone's 22050 (11025 frames, two channels).
    if (samples.size() < from + count) {
        *error = "the disk driver wrote " + std::to_string(samples.size()) + " samples";
        return -1.0;
    }
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(count));
}

TEST(SdlMixerBackend, MinusSixDecibelsHalvesTheRmsOnTheDiskDriver) {
    std::string error;
    const double full = rmsThroughDiskDriver(0.f, &error);
    ASSERT_GT(full, 0.0) << error;
    // A sine's RMS is its peak over the square root of two: about 23170 here, give or take 655.
    EXPECT_NEAR(full, 32767.0 / std::numbers::sqrt2, 32767.0 * 0.02) << "a full-scale sine";
    const double half = rmsThroughDiskDriver(-6.02f, &error);
    ASSERT_GT(half, 0.0) << error;
    // -6.02 dB is a factor of 10^(-6.02/20), about 0.5; a ratio from 0.49 to 0.51 passes.
    EXPECT_NEAR(half / full, 0.5, 0.5 * 0.02);
}

}  // namespace
}  // namespace qm::engine
