/*
 * Drives audio sources through a test world and a null backend, whose map of live voices shows
 * what would be sounding. The tests start sounds, step the engine by chosen times and compare
 * isPlaying(), time() and the backend's voices. Clips are filled with zero samples, since only
 * their length matters here. AudioWorld installs its own system at once, because a source binds to
 * whichever system is current when it first plays.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/test_support.h"

namespace qm::engine {
namespace {

// At 1000 mono samples per second, a clip of 0.5 s gets 500 samples, so its length matches the
// seconds asked for.
AudioClipPtr clipOf(std::string name, double seconds) {
    platform::DecodedSound s;
    s.sampleRate = 1000;
    s.channels = 1;
    s.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return std::make_shared<const AudioClip>(std::move(name), std::move(s));
}

// Member order matters: audio is destroyed before world, so the system can still destroy its
// driver object while the engine exists. backend refers into audio and has to come after it.
struct AudioWorld {
    testing::TestWorld world;
    AudioSystem audio;
    NullAudioBackend& backend = static_cast<NullAudioBackend&>(audio.backend());
    AudioWorld() { AudioSystem::install(&audio); }

    // Play on awake is off unless asked for, and it is set before the clip, so the tests decide
    // when a voice starts.
    AudioSource& source(AudioClipPtr clip = nullptr, bool playOnAwake = false) {
        GameObject* go = world.engine.createObject("Speaker");
        auto* s = go->addComponent<AudioSource>();
        s->setPlayOnAwake(playOnAwake);
        s->setClip(std::move(clip));
        return *s;
    }
};

TEST(AudioSource, NullBackendPlaysUntilTheFirstFrameAtOrPastTheClipsLength) {
    const struct Case {
        const char* name;
        bool loop;
        double timeScale;
        std::vector<bool> playingPerFrame;  // frames of 0.125 s from t = 0
    } cases[] = {
        // Frames at 0.125, 0.25, 0.375, 0.5 (ended), 0.625.
        {.name = "a 0.5 s clip", .loop = false, .timeScale = 1.0,
         .playingPerFrame = {true, true, true, false, false}},
        {.name = "a loop goes on", .loop = true, .timeScale = 1.0,
         .playingPerFrame = {true, true, true, true, true}},
        {.name = "time scale 0 does not stop it", .loop = false, .timeScale = 0.0,
         .playingPerFrame = {true, true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioWorld w;
        // Voices run on unscaled time, so a scale of 0 must give the same frames as a scale of 1.
        w.world.engine.setTimeScale(c.timeScale);
        AudioSource& s = w.source(clipOf("boom", 0.5));
        s.setLoop(c.loop);
        s.play();
        EXPECT_TRUE(s.isPlaying());
        std::vector<bool> got;
        for (std::size_t i = 0; i < c.playingPerFrame.size(); ++i) {
            w.world.engine.step(0.125);
            got.push_back(s.isPlaying());
        }
        EXPECT_EQ(got, c.playingPerFrame);
        EXPECT_EQ(w.backend.voices().size(), c.loop ? 1u : 0u) << "ended voices leave the backend";
    }
}

TEST(AudioSource, OneShotsOverlapAndTimeFollowsTheClip) {
    AudioWorld w;
    AudioSource& s = w.source();
    auto click = clipOf("click", 0.2);
    s.playOneShot(click);
    w.world.engine.step(0.1);
    s.playOneShot(click, 0.5f);
    EXPECT_EQ(w.backend.voices().size(), 2u) << "the second does not cut the first";
    EXPECT_TRUE(s.isPlaying());
    w.world.engine.step(0.15);  // t = 0.25: the first has ended, the second plays
    EXPECT_EQ(w.backend.voices().size(), 1u);
    // The voice left is the second click, started at t = 0.1 with scale 0.5: its gain is 1 * 0.5,
    // and it ends at t = 0.3, before the next step reaches 0.35.
    EXPECT_DOUBLE_EQ(w.backend.voices().begin()->second.gain, 0.5);
    w.world.engine.step(0.1);
    EXPECT_FALSE(s.isPlaying());
    // The event is recorded when a voice starts, so both clicks count although both have ended.
    EXPECT_EQ(Recorder::current().count("sound played"), 2u);

    AudioSource& music = w.source(clipOf("music", 1.0));
    music.setLoop(true);
    music.play();
    w.world.engine.step(0.25);
    EXPECT_DOUBLE_EQ(music.time(), 0.25);
    music.pause();
    w.world.engine.step(0.5);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_DOUBLE_EQ(music.time(), 0.25) << "paused time stands";
    // Resuming moves the voice's start forward, so the 0.5 s spent paused does not count towards
    // its position.
    music.unPause();
    w.world.engine.step(1.0);
    EXPECT_DOUBLE_EQ(music.time(), 0.25) << "1.25 s into a 1 s loop";
    // The voice is live, so this restarts it at 0.5 s instead of keeping the offset for a later
    // play().
    music.setTime(0.5);
    EXPECT_DOUBLE_EQ(music.time(), 0.5);
}

TEST(AudioSource, VolumeMuteAndGroupMakeTheVoiceGain) {
    AudioWorld w;
    AudioSource& s = w.source(clipOf("hum", 5.0));
    s.setVolume(2.0f);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f) << "volume is held within 0..1";
    s.setVolume(-1.f);
    EXPECT_FLOAT_EQ(s.volume(), 0.0f);
    s.setVolume(0.8f);
    s.setOutputAudioMixerGroup(w.audio.mixer().findGroup("Music"));
    s.play();
    // Reads the first voice in the backend, which is the only one in this test.
    auto gain = [&] { return w.backend.voices().begin()->second.gain; };
    EXPECT_NEAR(gain(), 0.8, 1e-6);
    w.audio.mixer().setFloat("musicVolume", -6.0206f);
    // setFloat() sends nothing to the backend; the system's step sees that the gain went from 0.8
    // to 0.8 * 0.5 = 0.4 and passes it on.
    w.world.engine.step(0.1);
    EXPECT_NEAR(gain(), 0.4, 1e-5) << "mixer changes reach the voice by the next frame";
    s.setMute(true);
    w.world.engine.step(0.1);
    EXPECT_EQ(gain(), 0.0);
    EXPECT_TRUE(s.isPlaying()) << "a muted source still plays";
}

TEST(AudioSource, PlayOnAwakeAndItsObjectsLifeStartAndStopIt) {
    AudioWorld w;
    AudioSource& s = w.source();
    (void)s;
    GameObject* go = w.world.engine.createObject("Jukebox");
    // The object is inactive while the component is added, so the clip is in place by the time
    // awake() checks for one.
    go->setActive(false);
    auto* auto_ = go->addComponent<AudioSource>();
    auto_->setClip(clipOf("theme", 3.0));
    go->setActive(true);  // wakes: plays on awake
    EXPECT_TRUE(auto_->isPlaying());
    go->setActive(false);
    EXPECT_FALSE(auto_->isPlaying()) << "disabled: stopped";
    go->setActive(true);
    // Played explicitly so that a voice is certainly live when the object is destroyed.
    auto_->play();
    Object::destroy(go);
    w.world.engine.step(0.1);
    EXPECT_TRUE(w.backend.voices().empty()) << "destroyed: nothing left sounding";
}

// The object is inactive from before the source is added until it is destroyed, so this can't lean
// on the wake and disable callbacks; stopAll() in the destructor covers such a source.
TEST(AudioSource, NeverLeavesAVoiceBehind) {
    AudioWorld w;
    GameObject* off = w.world.engine.createObject("Off");
    off->setActive(false);
    auto* asleep = off->addComponent<AudioSource>();
    asleep->setClip(clipOf("hum", 5.0));
    asleep->play();  // works on an object that never woke
    EXPECT_EQ(w.backend.voices().size(), 1u);
    Object::destroy(off);
    w.world.engine.step(0.1);
    EXPECT_TRUE(w.backend.voices().empty()) << "gone with its source, though it never woke";
}

TEST(AudioSource, AStaleVoiceNeverReachesAnotherSystem) {
    AudioWorld w;  // its system has started no voice yet: its first id is the same as below
    AudioSource& s = w.source(clipOf("hum", 5.0));
    {
        AudioSystem first;
        AudioSystem::install(&first);
        // Binds the source to first and leaves it holding a voice id from that system.
        s.play();
        EXPECT_TRUE(s.isPlaying());
        // Reinstalled while first still exists; its destructor clears the installed pointer only
        // if that pointer is its own, so w.audio stays current.
        AudioSystem::install(&w.audio);
    }  // the system it played on is gone
    EXPECT_FALSE(s.isPlaying());
    AudioSource& other = w.source(clipOf("other", 5.0));
    other.play();
    // s still holds its old id, which equals the id of other's voice. system() is null for the
    // dead system, so the stop clears the id without calling any system.
    s.stop();
    EXPECT_TRUE(other.isPlaying()) << "a stale voice id never stops another system's voice";
    // With no live system bound, play() binds to w.audio, and the new voice joins the one of
    // other.
    s.play();
    EXPECT_EQ(w.backend.voices().size(), 2u) << "it plays on the current system again";
}

}  // namespace
}  // namespace qm::engine

namespace qm::engine {
namespace {

// Runs the same pause, resume and stop sequence with and without a clip voice, since pause() must
// also work when one-shots are all the source has.
TEST(AudioSource, StopAndPauseReachTheOneShotsToo) {
    const struct Case {
        const char* name;
        bool withClip;  // the source also plays a clip of its own
    } cases[] = {
        {.name = "one-shots only", .withClip = false},
        {.name = "one-shots over a clip", .withClip = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioWorld w;
        AudioSource& s = w.source(c.withClip ? clipOf("hum", 5.0) : nullptr);
        if (c.withClip)
            s.play();
        s.playOneShot(clipOf("click", 2.0));
        s.playOneShot(clipOf("click", 2.0));
        const std::size_t voices = c.withClip ? 3u : 2u;
        ASSERT_EQ(w.backend.voices().size(), voices);
        s.pause();
        for (const auto& [id, v] : w.backend.voices())
            EXPECT_TRUE(v.paused) << "voice " << id;
        EXPECT_FALSE(s.isPlaying());
        // 3 s is longer than the 2 s clicks, so a voice whose time still ran would be gone from
        // the backend by now.
        w.world.engine.step(3.0);  // paused voices do not run out
        EXPECT_EQ(w.backend.voices().size(), voices);
        s.unPause();
        for (const auto& [id, v] : w.backend.voices())
            EXPECT_FALSE(v.paused) << "voice " << id;
        EXPECT_TRUE(s.isPlaying());
        s.stop();
        EXPECT_TRUE(w.backend.voices().empty());
        EXPECT_FALSE(s.isPlaying());
    }
}

}  // namespace
}  // namespace qm::engine
