/*
 * Checks the mixer's arithmetic: first decibels to linear gain, including the silent floor and
 * NaN, then parameters set by name on the standard mixer, where a group's gain is multiplied by
 * Master's. The second test builds on its own earlier settings, so the order of its steps matters.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm::engine {
namespace {

TEST(AudioMixer, DecibelsBecomeGains) {
    const struct Case {
        const char* name;
        double db;
        double gain;
    } cases[] = {
        {.name = "0 dB is unity", .db = 0.0, .gain = 1.0},
        {.name = "-6.0206 dB halves", .db = -6.0206, .gain = 0.5},
        {.name = "-20 dB is a tenth", .db = -20.0, .gain = 0.1},
        {.name = "+6.0206 dB doubles", .db = 6.0206, .gain = 2.0},
        {.name = "-79.9 dB is still heard", .db = -79.9, .gain = 1.0116e-4},
        {.name = "-80 dB is silent", .db = -80.0, .gain = 0.0},
        {.name = "the settings' -1000 dB is silent", .db = -1000.0, .gain = 0.0},
        {.name = "NaN is silent", .db = std::nan(""), .gain = 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance is fine enough to tell -79.9 dB from silence: its gain of 1.0116e-4 is
        // about ten times 1e-5.
        EXPECT_NEAR(decibelsToGain(c.db), c.gain, 1e-5);
    }
}

TEST(AudioMixer, ExposedParametersSetTheirGroupsGain) {
    auto mixer = AudioMixer::standard();
    AudioMixerGroup* music = mixer->findGroup("Music");
    AudioMixerGroup* sfx = mixer->findGroup("SFX");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(music->parent(), mixer->findGroup("Master"));

    EXPECT_TRUE(mixer->setFloat("musicVolume", -6.0206f));
    EXPECT_NEAR(music->gain(), 0.5, 1e-5);
    EXPECT_DOUBLE_EQ(sfx->gain(), 1.0) << "other groups keep theirs";
    float value = 0.f;
    EXPECT_TRUE(mixer->getFloat("musicVolume", value));
    EXPECT_FLOAT_EQ(value, -6.0206f) << "the value set, not a gain";

    EXPECT_TRUE(mixer->setFloat("masterVolume", -6.0206f));
    EXPECT_NEAR(music->gain(), 0.25, 1e-5) << "a parent's gain multiplies";
    EXPECT_TRUE(mixer->setFloat("sfxVolume", -1000.f));
    // -1000 dB takes the early return of exactly 0, which Master's 0.5 can't change, so no
    // tolerance is needed.
    EXPECT_EQ(sfx->gain(), 0.0);

    // A marker value: a write by the failing lookup below would show.
    value = 42.f;
    EXPECT_FALSE(mixer->setFloat("voiceVolume", 0.f));
    EXPECT_FALSE(mixer->getFloat("voiceVolume", value));
    EXPECT_EQ(value, 42.f) << "an unknown name leaves the value alone";
    // NaN is refused although the parameter exists, and the read that follows still finds the
    // earlier value.
    EXPECT_FALSE(mixer->setFloat("musicVolume", std::nanf("")));
    EXPECT_TRUE(mixer->getFloat("musicVolume", value));
    EXPECT_FLOAT_EQ(value, -6.0206f);
    EXPECT_TRUE(mixer->clearFloat("musicVolume"));
    EXPECT_NEAR(music->gain(), 0.5, 1e-5) << "back to 0 dB under the master's -6 dB";
}

}  // namespace
}  // namespace qm::engine
