/*
 * Drives one audio manager through volumes, one-shots, loops, crossfades and named fades, with a
 * fake clip catalogue and a backend whose voices can be counted. A request is recorded in the
 * catalogue at once, but its clip arrives only when the test finishes the loads, so the state in
 * between can be checked. Time moves only when a test steps the engine, and a step of 0 s flushes
 * destroys without moving a fade. Expected volumes come from the same easing formula as the fades.
 * Cases in a table share one manager, so many begin by undoing what the last one left.
 */
#include "shell/audio_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation_system.h"
#include "shell/audio_fade.h"
#include "battle/flow/view/battle_effects_view.h"
#include "shell/audio_test_support.h"
#include "shell/shell_services.h"
#include "shell/shell_test_fixture.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using engine::AudioSource;

// easeOutExpo from `from` to `to` after `t` of `time` seconds.
float expo(float from, float to, double t, double time) {
    // Halfway through, the remaining part is 2^-5 = 0.03125, so a rise from 0 to 1 stands at
    // 0.96875. At t = time the formula still gives 1 - 2^-10, about 0.999, which is why the tests
    // write the target itself for the last step of a fade.
    return static_cast<float>(from + (to - from) * (1.0 - std::pow(2.0, -10.0 * t / time)));
}

// The members are public because case lambdas reach them through an AudioManagerTest reference,
// which protected access would not allow from a test's derived class.
class AudioManagerTest : public testing::ShellTest {
  public:
    // The widget hooks are shared by the whole process, so they are reset before a test as well as
    // after it.
    void SetUp() override {
        ShellTest::SetUp();
        UiHooks::restoreDefaults();
        // Names that are not added here, such as "nope" and "silence", serve as missing clips in
        // the tests.
        for (const char* name : {"menu", "battle", "boss", "rain", "wind", "attack", "ui_click",
                                 "ding"})
            clips.add(name);
        makeManager();
    }
    void TearDown() override {
        UiHooks::restoreDefaults();
        ShellTest::TearDown();
    }

    // The loader is set before the first frame, so the component already has it when it starts. A
    // second call leaves the earlier manager in the world and points the fixture at the new one.
    void makeManager() {
        engine::GameObject* go = world.engine.createObject("AudioManager");
        manager = go->addComponent<AudioManager>();
        manager->setClipLoader(clips.loader());
        frame();
    }
    // Whole frames of `dt` seconds.
    void advance(double seconds, double dt = 0.1) {
        // Rounding matters: 0.3 / 0.1 is 2.9999999999999996 in doubles, and a plain cast would run
        // two frames instead of three.
        const int n = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < n; ++i)
            world.engine.step(dt);
    }
    // The frame of 0 s lets the engine process what the arriving clips caused while any new fade
    // stays at its starting volume.
    void loadAndFrame() {
        clips.finishLoads();
        frame0();
    }
    // A frame that moves no time (flushes destroys, starts components).
    void frame0() { world.engine.step(0.0); }
    // Counts every source except the main effect source. A loop's source would be counted as music
    // too, so this suits tests that run no loop.
    std::size_t musicSourceCount() const {
        std::size_t n = 0;
        for (AudioSource* s : manager->sources())
            n += s != manager->sfxSource() ? 1 : 0;
        return n;
    }
    // A paused voice stays in the backend's list, so the size of that list alone would not show a
    // pause.
    std::size_t voicesPlaying() const {
        std::size_t n = 0;
        for (const auto& [id, v] : rig.backend.voices())
            n += v.paused ? 0 : 1;
        return n;
    }
    // Leaves "menu" at full volume with no fade running: the crossfade takes 2 s and 2.5 s are
    // stepped.
    void playMenu() {
        manager->CrossfadeCurrentMusic("menu", true);
        loadAndFrame();
        advance(2.5);
    }

    testing::AudioRig rig;
    testing::FakeClipCatalogue clips;
    AudioManager* manager = nullptr;
};

// The decibel value is 20 * log10(volume), so 0.5 gives -6.0206. The conversion still holds at
// 0.021, while the float 0.02 and everything tested below it, and NaN, give -1000.
TEST_F(AudioManagerTest, VolumesAreSetOnTheMixerInDecibels) {
    const struct Case {
        const char* name;
        float volume;
        float decibels;
    } cases[] = {
        {.name = "full volume", .volume = 1.f, .decibels = 0.f},
        {.name = "half", .volume = 0.5f, .decibels = -6.0206f},
        {.name = "0.03", .volume = 0.03f, .decibels = -30.4576f},
        {.name = "0.021", .volume = 0.021f, .decibels = -33.5556f},
        // The float nearest 0.02 lies below the double 0.02.
        {.name = "the float 0.02", .volume = 0.02f, .decibels = -1000.f},
        {.name = "0.01", .volume = 0.01f, .decibels = -1000.f},
        {.name = "zero", .volume = 0.f, .decibels = -1000.f},
        {.name = "negative", .volume = -0.5f, .decibels = -1000.f},
        {.name = "NaN", .volume = std::nanf(""), .decibels = -1000.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->setMusicVolume(c.volume);
        // The effect volume is always set to something other than the music volume under test: 0.5
        // when music is 1, otherwise 1. A manager that wrote both values to one mixer parameter
        // would fail the checks below.
        manager->setSFXVolume(c.volume == 1.f ? 0.5f : 1.f);
        EXPECT_NEAR(manager->getMusicVolume(), c.decibels, 1e-3);
        // No case expects 1, so a read that left the variable untouched would be noticed.
        float mixerValue = 1.f;
        ASSERT_TRUE(rig.audio.mixer().getFloat("musicVolume", mixerValue));
        EXPECT_NEAR(mixerValue, c.decibels, 1e-3);
        // The other parameter is set on its own.
        EXPECT_NEAR(manager->getSFXVolume(), c.volume == 1.f ? -6.0206f : 0.f, 1e-3);
        manager->setSFXVolume(c.volume);
        EXPECT_NEAR(manager->getSFXVolume(), c.decibels, 1e-3);
    }
}

// Covers the step from preferences to the mixer: a missing value or one of the wrong type gives
// the default, a negative one counts as 1, and the rest go through the decibel conversion. The
// mute flag has a tighter limit than the mixer's silence: a stored 0.01 gives -1000 decibels but
// does not count as muted, while 0.0009 does.
TEST_F(AudioManagerTest, UpdateVolumesAppliesTheStoredPreferences) {
    const struct Case {
        const char* name;
        std::function<void(platform::MemoryPreferenceStore&)> store;
        float music, sfx;  // decibels
        bool muteMusic = false;
    } cases[] = {
        {.name = "nothing stored: 0.5 and 1", .store = {}, .music = -6.0206f, .sfx = 0.f},
        {.name = "a stored negative value counts as 1",
         .store = [](auto& p) { p.SetFloat("MusicVolumeV3_", -1.f); p.SetFloat("SFXVolumeV3_", -0.2f); },
         .music = 0.f, .sfx = 0.f},
        {.name = "values of another type read as the defaults",
         .store = [](auto& p) { p.SetString("MusicVolumeV3_", "loud"); p.SetString("SFXVolumeV3_", "x"); },
         .music = -6.0206f, .sfx = 0.f},
        {.name = "small values mute",
         .store = [](auto& p) { p.SetFloat("MusicVolumeV3_", 0.01f); p.SetFloat("SFXVolumeV3_", 0.03f); },
         .music = -1000.f, .sfx = -30.4576f},
        {.name = "music within 0.001 of 0 is muted",
         .store = [](auto& p) { p.SetFloat("MusicVolumeV3_", 0.0009f); },
         .music = -1000.f, .sfx = 0.f, .muteMusic = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives a case, so the values of the previous one are wiped before new ones
        // are written.
        prefs->DeleteAll();
        // An empty function stands for "nothing stored"; calling it would throw.
        if (c.store)
            c.store(*prefs);
        manager->updateVolumes();
        EXPECT_NEAR(manager->getMusicVolume(), c.music, 1e-3);
        EXPECT_NEAR(manager->getSFXVolume(), c.sfx, 1e-3);
        EXPECT_EQ(AudioManager::isMuteMusic(), c.muteMusic);
    }
}

TEST_F(AudioManagerTest, StartAppliesTheVolumesAndKnowsBothMainSources) {
    prefs->SetFloat("MusicVolumeV3_", 0.03f);
    // The mixer is put at 0 decibels first, so the value read later must have been written when
    // the second manager started.
    rig.audio.mixer().setFloat("musicVolume", 0.f);
    makeManager();
    EXPECT_EQ(AudioManager::instance(), manager) << "a later manager replaces the earlier";
    EXPECT_NEAR(manager->getMusicVolume(), -30.4576f, 1e-3);
    // The order is fixed, music source first and effect source second.
    const auto sources = manager->sources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], manager->musicSource());
    EXPECT_EQ(sources[1], manager->sfxSource());
    EXPECT_EQ(manager->musicSource()->outputAudioMixerGroup()->name(), "Music");
    EXPECT_EQ(manager->sfxSource()->outputAudioMixerGroup()->name(), "SFX");
}

// A name is first cut at the first dot, then compared with the scene clips by exact case, and
// otherwise lowered and prefixed for loading: "Attack.Hit.wav" becomes "Attack", then
// "audio_attack". A name such as ".wav" is empty after the cut and is dropped.
TEST_F(AudioManagerTest, OneShotClipNamesAreCutLoweredAndLoadedOnce) {
    manager->setSounds({testing::clipOf("Ding")});
    const struct Case {
        const char* name;
        std::vector<std::string> requests;
        std::vector<std::string> loads;
        std::size_t voices;
    } cases[] = {
        {.name = "cut at the first dot and lowered", .requests = {"Attack.Hit.wav"},
         .loads = {"audio_attack"}, .voices = 1},
        {.name = "requests before the load share it", .requests = {"UI_Click", "ui_click.ogg"},
         .loads = {"audio_ui_click"}, .voices = 2},
        {.name = "a scene clip by its exact name needs no load", .requests = {"Ding"},
         .loads = {}, .voices = 1},
        {.name = "another case is no scene clip", .requests = {"ding"}, .loads = {"audio_ding"},
         .voices = 1},
        {.name = "empty names are ignored", .requests = {"", ".wav"}, .loads = {}, .voices = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clips.loads.clear();
        // Voices from the previous case would otherwise be added to this case's count.
        manager->stopAllSFX();
        for (const auto& r : c.requests)
            manager->PlaySFXClip(r);
        // Checked before the loads finish, which shows that two waiting requests for one clip have
        // asked for it once.
        EXPECT_EQ(clips.loads, c.loads);
        clips.finishLoads();
        EXPECT_EQ(rig.backend.voices().size(), c.voices);
    }
    // The tags are not cleared between cases, so these are the three loads of the whole table.
    EXPECT_EQ(clips.tags, (std::vector<std::string>{"audio", "audio", "audio"}));
}

// With the services installed, a widget's sound goes to the current manager, and without a manager
// it falls back to the recorder.
TEST_F(AudioManagerTest, TheWidgetsSoundHookReachesTheManagerOnceOneExists) {
    ShellServices::install();
    UiHooks::current().playSfx("Attack.Hit", "ATTACK");
    EXPECT_EQ(clips.loads, std::vector<std::string>{"audio_attack"});
    // The destroy takes effect with the next frame, so the instance is checked for null after a
    // frame of 0 s.
    engine::Object::destroy(manager);
    frame0();
    ASSERT_EQ(AudioManager::instance(), nullptr);
    const auto before = world.engine.recorder().count("sfx");
    UiHooks::current().playSfx("ui_click", "UI_GAME");
    EXPECT_EQ(world.engine.recorder().count("sfx"), before + 1) << "the recording default";
    ShellServices::uninstall();
}

// The cases build on each other. The second removes the effect source and adds "nope" to the
// catalogue, so the clip is found and playing it is what fails. The third keeps both changes, and
// the empty log shows that the request ends before it reaches the missing source.
TEST_F(AudioManagerTest, OneShotsThatCannotPlayWarnAndPlayNothing) {
    const struct Case {
        const char* name;
        std::function<void(AudioManagerTest&)> before;
        std::string warning;  // empty: none
    } cases[] = {
        {.name = "a missing clip", .before = {}, .warning = "SFX clip 'nope' not found"},
        {.name = "no effect source", .before = [](AudioManagerTest& t) {
             t.manager->setSources(t.manager->musicSource(), nullptr);
             t.clips.add("nope");
         }, .warning = "Exception when trying to play SFX nope"},
        {.name = "an automated run without effects", .before = [](AudioManagerTest&) {
             UiHooks::current().autotestingWithoutVfx = [] { return true; };
         }, .warning = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A warning from the previous case would satisfy or spoil the checks of this one.
        log.clear();
        if (c.before)
            c.before(*this);
        manager->PlaySFXClip("nope", SFXCategory{});
        clips.finishLoads();
        EXPECT_TRUE(rig.backend.voices().empty());
        if (c.warning.empty())
            EXPECT_EQ(log.size(), 0u);
        else
            EXPECT_TRUE(log.contains(c.warning));
    }
}

// On a desktop a lost focus pauses music and loops and turns effects off; on mobile all keep
// running. Regaining the focus resumes the paused voices.
TEST_F(AudioManagerTest, LosingTheFocusOnADesktopMutesEffectsAndPausesEverySource) {
    const struct Case {
        const char* name;
        platform::RuntimePlatform platform;
        bool pauses;
    } cases[] = {
        {.name = "desktop", .platform = platform::RuntimePlatform::WindowsPlayer, .pauses = true},
        {.name = "mobile", .platform = platform::RuntimePlatform::Android, .pauses = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDevice(c.platform);
        // In the second case "menu" is already the current track, so this leaves it playing
        // without another load.
        playMenu();
        manager->LoopSFXClip("rain");
        loadAndFrame();
        ASSERT_EQ(voicesPlaying(), 2u);
        world.engine.setApplicationFocus(false);
        EXPECT_EQ(manager->sfxDisabled(), c.pauses);
        EXPECT_EQ(voicesPlaying(), c.pauses ? 0u : 2u) << "music and loop";
        clips.loads.clear();
        // With effects disabled the request is dropped before any load and is not kept for later;
        // on mobile it asks for the clip as usual.
        manager->PlaySFXClip("attack");
        clips.finishLoads();
        EXPECT_EQ(clips.loads.size(), c.pauses ? 0u : 1u);
        world.engine.setApplicationFocus(true);
        EXPECT_FALSE(manager->sfxDisabled());
        // Clears the one-shot that the mobile case started, so that music and loop are the two
        // voices left.
        manager->stopAllSFX();
        EXPECT_EQ(voicesPlaying(), 2u);
        // Frees the name "rain", since a loop name that is still registered would be ignored in
        // the next case.
        manager->stopAudio("rain");
    }
}

// Two sources take turns: the new track gets a source of its own and becomes the main one, while
// the old source becomes the spare, fades out and is destroyed. The old clip is given back at that
// point and not when the crossfade begins.
TEST_F(AudioManagerTest, CrossfadeFadesTheOldTrackOutAndTheNewOneInOverTwoSeconds) {
    playMenu();
    AudioSource* menu = manager->musicSource();
    ASSERT_EQ(AudioManager::nameOf(menu->clip()), "menu");
    EXPECT_EQ(menu->volume(), 1.f);
    EXPECT_TRUE(menu->isPlaying());

    manager->CrossfadeCurrentMusic("Battle.ogg", true);
    EXPECT_EQ(manager->musicSource(), menu) << "nothing changes before the clip arrives";
    loadAndFrame();
    AudioSource* battle = manager->musicSource();
    ASSERT_NE(battle, menu);
    EXPECT_EQ(manager->spareMusicSource(), menu);
    EXPECT_EQ(manager->getNameMusicPlaying(), "battle");
    EXPECT_TRUE(battle->loop());
    EXPECT_EQ(battle->outputAudioMixerGroup()->name(), "Music");
    // One fade lowers the old track and the other raises the new one.
    EXPECT_EQ(manager->fadeCount(), 2u);

    // This is halfway through the 2 s, where "menu" stands at 0.03125 and "battle" at 0.96875.
    advance(1.0);
    EXPECT_NEAR(menu->volume(), expo(1.f, 0.f, 1.0, 2.0), 1e-5);  // 2^-5
    EXPECT_NEAR(battle->volume(), expo(0.f, 1.f, 1.0, 2.0), 1e-5);
    EXPECT_TRUE(clips.released.empty());
    advance(1.0);
    // The finished source is destroyed with the frame, so its removal and the release are checked
    // after a flush.
    frame0();
    EXPECT_EQ(battle->volume(), 1.f) << "the last step lands on the target";
    EXPECT_EQ(clips.released, std::vector<std::string>{"audio_menu"});
    EXPECT_EQ(manager->fadeCount(), 0u);
    EXPECT_EQ(musicSourceCount(), 1u) << "the faded-out source is destroyed";
    EXPECT_EQ(clips.loads, (std::vector<std::string>{"audio_menu", "audio_battle"}));
}

// A third track arriving in the middle of a crossfade does not wait: the source already fading out
// is dropped with its clip, and the track that was rising becomes the new spare.
TEST_F(AudioManagerTest, CrossfadesInQuickSuccessionKeepAtMostTwoMusicSources) {
    playMenu();
    manager->CrossfadeCurrentMusic("battle", true);
    loadAndFrame();
    advance(0.5);
    AudioSource* battle = manager->musicSource();
    manager->CrossfadeCurrentMusic("boss", false);
    loadAndFrame();
    EXPECT_EQ(clips.released, std::vector<std::string>{"audio_menu"})
        << "the first spare source went at once";
    EXPECT_EQ(manager->spareMusicSource(), battle);
    // The loop flag comes from the request, which passed false for "boss".
    EXPECT_FALSE(manager->musicSource()->loop());
    EXPECT_EQ(manager->fadeCount(), 2u);
    // Thirty steps of 0.1 s outlast the 2 s fade, and the limit of two sources is checked before
    // each step.
    for (int i = 0; i < 30; ++i) {
        EXPECT_LE(musicSourceCount(), 2u);
        world.engine.step(0.1);
    }
    EXPECT_EQ(musicSourceCount(), 1u);
    EXPECT_EQ(clips.released, (std::vector<std::string>{"audio_menu", "audio_battle"}));
}

// There is nothing to hear in a fade from volume 0, so the old source goes without one and a
// single fade remains.
TEST_F(AudioManagerTest, ACrossfadeFromATrackStillSilentRemovesItAtOnce) {
    manager->CrossfadeCurrentMusic("menu", true);
    loadAndFrame();  // menu is at volume 0: its fade-in has not stepped yet
    // The reference turns null when its object is destroyed, so it can be tested afterwards where
    // a raw pointer could not.
    engine::Ref<AudioSource> menu(manager->musicSource());
    ASSERT_EQ(menu->volume(), 0.f);
    manager->CrossfadeCurrentMusic("battle", true);
    loadAndFrame();
    EXPECT_FALSE(menu) << "gone with the frame";
    EXPECT_EQ(clips.released, std::vector<std::string>{"audio_menu"});
    EXPECT_EQ(musicSourceCount(), 1u);
    EXPECT_EQ(manager->fadeCount(), 1u) << "only the new track fades in";
}

// Asking for the track that is already current starts no load and no new source. It cancels the
// running fade and sets the volume to 1 at once.
TEST_F(AudioManagerTest, CrossfadeToTheCurrentTrackOnlyRestoresFullVolume) {
    const struct Case {
        const char* name;
        std::function<void(AudioManager&)> before;
    } cases[] = {
        {.name = "while it fades in", .before = {}},
        {.name = "while it is being silenced",
         .before = [](AudioManager& m) { m.silenceMusic(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the music of the previous case, so that the crossfade below starts a fresh
        // fade-in.
        manager->restart();
        manager->CrossfadeCurrentMusic("menu", true);
        loadAndFrame();
        advance(0.2);
        if (c.before)
            c.before(*manager);
        // Without a silencing, 0.3 s of the 2 s fade have now passed and the volume is 1 - 2^-1.5,
        // about 0.65, so a jump to 1 can be seen.
        advance(0.1);
        AudioSource* menu = manager->musicSource();
        ASSERT_LT(menu->volume(), 1.f);
        const auto loads = clips.loads.size();
        manager->CrossfadeCurrentMusic("menu.ogg", true);
        EXPECT_EQ(clips.loads.size(), loads);
        EXPECT_TRUE(clips.pending.empty());
        EXPECT_EQ(menu->volume(), 1.f);
        EXPECT_EQ(manager->getFaidingAudio("menu"), nullptr);
        // A fade that had survived would move the volume during this second; the 0.5 s silencing
        // fade would even finish and take the clip away.
        advance(1.0);
        EXPECT_EQ(menu->volume(), 1.f);
        EXPECT_EQ(manager->musicSource(), menu);
        EXPECT_TRUE(menu->isPlaying());
    }
}

// The music is started once for both cases because a failed request must leave clip, volume and
// fades as they were.
TEST_F(AudioManagerTest, AMissingMusicClipWarnsAndKeepsTheMusic) {
    playMenu();
    const struct Case {
        const char* name;
        std::function<void(AudioManager&)> play;
    } cases[] = {
        {.name = "crossfade", .play = [](AudioManager& m) { m.CrossfadeCurrentMusic("silence", true); }},
        {.name = "direct", .play = [](AudioManager& m) { m.PlayMusic("silence", true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.play(*manager);
        clips.finishLoads();
        EXPECT_TRUE(log.contains("Could not find music clip with name: silence"));
        EXPECT_EQ(manager->getNameMusicPlaying(), "menu");
        EXPECT_EQ(manager->musicSource()->volume(), 1.f);
        EXPECT_EQ(manager->fadeCount(), 0u);
    }
}

// PlayMusic reuses the current source instead of swapping to another, and fades only if that
// source is below full volume. From 0.5, after 0.1 s of 0.3 s, the volume is 0.5 + 0.5 * (1 -
// 2^-3.33), about 0.95.
TEST_F(AudioManagerTest, PlayMusicRaisesAQuietSourceToFullVolume) {
    const struct Case {
        const char* name;
        float volume;
        std::size_t fades;
        float after01;  // volume 0.1 s later
    } cases[] = {
        {.name = "half volume rises over 0.3 s", .volume = 0.5f, .fades = 1,
         .after01 = expo(0.5f, 1.f, 0.1, 0.3)},
        {.name = "full volume is not faded", .volume = 1.f, .fades = 0, .after01 = 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the clip of the previous case off the source; a request for the clip already there
        // would be ignored.
        manager->stopMusic();
        AudioSource* music = manager->musicSource();
        music->setVolume(c.volume);
        manager->PlayMusic("Boss.ogg", false);
        loadAndFrame();
        EXPECT_EQ(manager->getNameMusicPlaying(), "boss");
        EXPECT_TRUE(music->isPlaying());
        EXPECT_EQ(manager->fadeCount(), c.fades);
        world.engine.step(0.1);
        EXPECT_NEAR(music->volume(), c.after01, 1e-5);
        // Three steps of 0.1 s sum to just under the float 0.3, which is about 0.30000001, so the
        // fade needs a fourth step to end. One was taken above and three follow here.
        advance(0.3);  // past the float 0.3
        EXPECT_EQ(music->volume(), 1.f);
        EXPECT_EQ(manager->fadeCount(), 0u);
        const auto loads = clips.loads.size();
        manager->PlayMusic("boss", false);
        EXPECT_EQ(clips.loads.size(), loads) << "the clip already on the source";
    }
}

// Silencing ends differently from a crossfade: the clip is given back and the name becomes empty,
// but the source stays as the main music source for the next track.
TEST_F(AudioManagerTest, SilenceMusicFadesOutAndReleasesTheClipButKeepsTheSource) {
    playMenu();
    AudioSource* music = manager->musicSource();
    manager->silenceMusic();
    advance(0.3);
    // After 0.3 s of the 0.5 s fade, 2^-6 = 0.015625 of the volume is left.
    EXPECT_NEAR(music->volume(), expo(1.f, 0.f, 0.3, 0.5), 1e-5);
    advance(0.2);
    frame0();
    EXPECT_EQ(clips.released, std::vector<std::string>{"audio_menu"});
    EXPECT_EQ(manager->musicSource(), music);
    EXPECT_FALSE(music->isDestroyed());
    EXPECT_EQ(manager->getNameMusicPlaying(), "");
    // A later crossfade gives nothing back twice.
    manager->CrossfadeCurrentMusic("battle", true);
    loadAndFrame();
    // Runs the whole crossfade away from the emptied source, so a second release of "menu" would
    // show in the list.
    advance(2.5);
    EXPECT_EQ(clips.released, std::vector<std::string>{"audio_menu"});
}

// Each case lists the volume after every frame in which the source still exists, so the length of
// the list also tells when the source was removed. In the delayed case two frames stay at 0.8, the
// third gives 0.2 + 0.6 * 0.03125 = 0.21875, and the fourth removes the source.
TEST_F(AudioManagerTest, FadesFollowEaseOutExpoAndEndExactlyOnTheTarget) {
    const struct Case {
        const char* name;
        float from, to, time, delay;
        double timeScale;
        std::vector<float> perFrame;  // frames of 0.25 s
    } cases[] = {
        {.name = "up over 1 s", .from = 0.f, .to = 1.f, .time = 1.f, .delay = 0.f,
         .timeScale = 1.0,
         .perFrame = {expo(0, 1, 0.25, 1), expo(0, 1, 0.5, 1), expo(0, 1, 0.75, 1), 1.f, 1.f,
                      1.f}},
        {.name = "down after a delay", .from = 0.8f, .to = 0.2f, .time = 0.5f, .delay = 0.5f,
         .timeScale = 1.0,
         // The fourth frame ends it: the source is gone with that frame.
         .perFrame = {0.8f, 0.8f, expo(0.8f, 0.2f, 0.25, 0.5)}},
        {.name = "time scale 0 holds it", .from = 0.f, .to = 1.f, .time = 1.f, .delay = 0.f,
         .timeScale = 0.0, .perFrame = {0.f, 0.f, 0.f, 0.f, 0.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.engine.setTimeScale(c.timeScale);
        AudioSource* source = manager->addAudioSource();
        source->setClip(clips.clips["audio_wind"]);
        source->setVolume(c.from);
        // The arguments run time, from, to, delay, which is not the order of the case's fields.
        manager->startFadeAudio(source, c.time, c.from, c.to, c.delay);
        // A finished fade-out removes its source at the end of that frame.
        engine::Ref<AudioSource> alive(source);
        std::vector<float> got;
        // The loop ends early when a finished fade-out has destroyed the source, because its
        // volume can no longer be read.
        for (int i = 0; i < 6 && alive; ++i) {
            world.engine.step(0.25);
            if (alive)
                got.push_back(alive->volume());
        }
        // The sizes must match before the values are compared, or the index could run past the
        // expected list.
        ASSERT_EQ(got.size(), c.perFrame.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.perFrame[i], 1e-5) << "frame " << i;
        world.engine.setTimeScale(1.0);
        frame0();
        // A fade counts as a fade-out when its target lies below its start, so the source is
        // removed even though the target here is 0.2 and not 0.
        EXPECT_EQ(alive.get() == nullptr, c.to < c.from);
        if (AudioSource* s = alive.get()) {
            // The case with time scale 0 never finished its fade, so the fade is stopped before
            // its source is removed.
            manager->stopFadeAudio(s);
            manager->removeAudioSource(s);
        }
        frame0();
    }
}

// A new fade on a source replaces the running one, and the replaced fade must not carry out its
// ending. Here the first would have removed the source.
TEST_F(AudioManagerTest, ASourceHasOneNamedFadeAtATime) {
    AudioSource* source = manager->addAudioSource();
    source->setClip(clips.clips["audio_wind"]);
    manager->startFadeAudio(source, 1.f, 1.f, 0.f, 0.f);  // a fade-out, cancelled by the next
    manager->startFadeAudio(source, 1.f, 0.2f, 0.6f, 0.f);
    // The flush clears away the replaced fade's object before the count.
    frame0();
    EXPECT_EQ(manager->fadeCount(), 1u);
    AudioFade* fade = manager->getFaidingAudio("wind");
    ASSERT_NE(fade, nullptr);
    // The fade's object is named after the clip on the source, which is why the clip is set before
    // the fade starts.
    EXPECT_EQ(fade->gameObject().name(), "AudioFade_wind");
    EXPECT_EQ(fade->transform().parent(), &manager->transform());
    EXPECT_FALSE(fade->faidingOut());
    advance(1.0);
    frame0();
    EXPECT_EQ(source->volume(), 0.6f) << "the second fade won";
    EXPECT_FALSE(source->isDestroyed()) << "the cancelled fade-out removed nothing";
    EXPECT_EQ(manager->fadeCount(), 0u);
    EXPECT_EQ(manager->transform().childCount(), 0u) << "fade objects are destroyed";
    // After the quit nothing fades.
    AudioSource* other = manager->addAudioSource();
    // The quit is set after all other checks because from then on a request for a fade is ignored.
    world.engine.quit();
    manager->startFadeAudio(other, 1.f, 0.f, 1.f, 0.f);
    EXPECT_EQ(manager->fadeCount(), 0u);
}

// The name is registered and the source created at the request, before the clip arrives. The
// second request therefore finds the name taken and is dropped along with its callback, which
// leaves one completion.
TEST_F(AudioManagerTest, ALoopRequestedTwiceHasOneSourceAndOneLoad) {
    // An unusual volume shows that the loop takes its level from the effect source.
    manager->sfxSource()->setVolume(0.7f);
    int completions = 0;
    manager->LoopSFXClip("rain", [&](AudioSource*) { ++completions; });
    manager->LoopSFXClip("rain", [&](AudioSource*) { ++completions; });
    EXPECT_EQ(clips.loads, std::vector<std::string>{"audio_rain"});
    // These are the music source, the effect source and the loop's own source, which still waits
    // for its clip.
    EXPECT_EQ(manager->sources().size(), 3u);
    loadAndFrame();
    AudioSource* rain = manager->getAudioSource("rain");
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(rain->loop());
    EXPECT_TRUE(rain->isPlaying());
    EXPECT_EQ(rain->volume(), 0.7f);
    EXPECT_EQ(rain->outputAudioMixerGroup(), manager->sfxSource()->outputAudioMixerGroup());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager->loopCount(), 1u);
}

// A failed load does not free the loop's name, so asking again does not try the load again.
TEST_F(AudioManagerTest, AMissingLoopClipStaysRegisteredAndSilent) {
    manager->LoopSFXClip("nope");
    loadAndFrame();
    EXPECT_TRUE(manager->isLoopRegistered("nope"));
    EXPECT_TRUE(rig.backend.voices().empty());
    manager->LoopSFXClip("nope");
    EXPECT_EQ(clips.loads.size(), 1u) << "a registered name, even a silent one, is ignored";
}

// With the argument 1, the loop is held at its volume for 1 s and then fades for another 1 s.
TEST_F(AudioManagerTest, StopLoopHoldsThenFadesThenDestroysAndReleases) {
    manager->LoopSFXClip("rain");
    loadAndFrame();
    AudioSource* rain = manager->getAudioSource("rain");
    manager->stopLoopSFX("rain", 1.f);
    // The name is freed at the call, while the sound can still be heard for 2 s.
    EXPECT_FALSE(manager->isLoopRegistered("rain"));
    advance(1.0);
    EXPECT_EQ(rain->volume(), 1.f) << "held for the delay";
    // Half of the fade has now passed after the hold, so 0.03125 of the volume is left.
    advance(0.5);
    EXPECT_NEAR(rain->volume(), expo(1.f, 0.f, 0.5, 1.0), 1e-5);
    EXPECT_TRUE(clips.released.empty());
    // The fade ends 2 s after the call, and the flush that follows removes the source and gives
    // the clip back.
    advance(0.5);
    frame0();
    EXPECT_EQ(clips.released, std::vector<std::string>{"audio_rain"});
    EXPECT_EQ(manager->getAudioSource("rain"), nullptr);
    EXPECT_EQ(manager->sources().size(), 2u);
    manager->stopLoopSFX("rain", 1.f);  // no longer registered: nothing
    EXPECT_EQ(manager->fadeCount(), 0u);
}

// This is the immediate way to end a loop: no hold, no fade and no release of the clip. The name
// is freed too, so the same loop can be requested again.
TEST_F(AudioManagerTest, StopAudioStopsAtOnceWithoutReleaseAndTheLoopCanStartAgain) {
    manager->LoopSFXClip("rain");
    loadAndFrame();
    AudioSource* rain = manager->getAudioSource("rain");
    manager->stopAudio("rain");
    EXPECT_FALSE(rain->isPlaying());
    EXPECT_FALSE(manager->isLoopRegistered("rain"));
    // The source leaves the manager's list with the frame; the release list stays empty even then.
    frame0();
    EXPECT_TRUE(clips.released.empty());
    EXPECT_EQ(manager->sources().size(), 2u);
    manager->LoopSFXClip("rain");
    loadAndFrame();
    ASSERT_NE(manager->getAudioSource("rain"), nullptr);
    EXPECT_TRUE(manager->getAudioSource("rain")->isPlaying());
}

// A slow loop starts at 0 and rises to the effect source's volume, not to 1. After 1 s of 2 s it
// stands at 0.8 * 0.96875 = 0.775.
TEST_F(AudioManagerTest, ASlowLoopRisesFromSilenceAndStopAllLoopsFadesEveryOne) {
    manager->sfxSource()->setVolume(0.8f);
    manager->startPlayLoopSFXSlowly("wind", 2.f);
    manager->LoopSFXClip("rain");
    loadAndFrame();
    AudioSource* wind = manager->getAudioSource("wind");
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->volume(), 0.f);
    advance(1.0);
    EXPECT_NEAR(wind->volume(), expo(0.f, 0.8f, 1.0, 2.0), 1e-5);
    advance(1.0);
    EXPECT_EQ(wind->volume(), 0.8f);
    // With 0.5 both loops hold for 0.5 s and fade for 0.5 s, so the 1 s stepped below is enough to
    // end them. Their names are freed at once.
    manager->stopAllSFXLoops(0.5f);
    EXPECT_EQ(manager->loopCount(), 0u);
    EXPECT_EQ(manager->fadeCount(), 2u);
    advance(1.0);
    frame0();
    EXPECT_EQ(manager->sources().size(), 2u);
    EXPECT_EQ(clips.released.size(), 2u);
}

// A twin generator with the same seed predicts the draw, so this holds only while a crossfade
// takes its index as the first draw, over the six list entries.
TEST_F(AudioManagerTest, BattleMusicIsDrawnFromTheSeededSource) {
    // The first name is listed twice, which gives it two chances in six against one in six for the
    // others. Removing the repeat would also change the range of the draw.
    EXPECT_EQ(manager->battleMusic(),
              (std::vector<std::string>{"ferociousmystical", "ferociousmystical", "martialexalted",
                                        "martialominous", "mysticalexalted", "mysticalominous"}));
    for (std::uint32_t seed : {1u, 7u, 99u}) {
        SCOPED_TRACE(seed);
        engine::RandomSource source(seed), twin(seed);
        // The source lives for one pass of the loop and the manager draws from it directly, so it
        // is replaced before the next draw, by the next seed's source or by null after the loop.
        manager->setRandomSource(&source);
        clips.loads.clear();
        // Two seeds may pick the same name, and a request for the current track would start no
        // load, so the music is cleared first.
        manager->restart();
        manager->crossfadeRandomBattleMusic(true);
        const std::string expected = manager->battleMusic()[static_cast<std::size_t>(twin.range(0, 6))];
        EXPECT_EQ(clips.loads, std::vector<std::string>{"audio_" + expected});
        clips.finishLoads();
    }
    // Without a source of its own it draws from the presentation source.
    manager->setRandomSource(nullptr);
    manager->restart();
    auto& presentation = engine::anim::AnimationSystem::current().presentationRandom();
    // The shared presentation generator is given a known seed just before the draw, so that the
    // twin can follow it.
    presentation.seed(5);
    engine::RandomSource twin(5);
    clips.loads.clear();
    manager->crossfadeRandomBattleMusic(true);
    EXPECT_EQ(clips.loads, std::vector<std::string>{
                               "audio_" + manager->battleMusic()[static_cast<std::size_t>(twin.range(0, 6))]});
}

// The restart comes in the middle of a crossfade with a loop running, so it has a current track, a
// spare one, two fades and a loop to clear. The two main sources are what remains.
TEST_F(AudioManagerTest, RestartClearsSourcesFadesAndMusicButKeepsLoopNames) {
    playMenu();
    manager->CrossfadeCurrentMusic("battle", true);
    manager->LoopSFXClip("rain");
    loadAndFrame();
    advance(0.5);
    manager->restart();
    frame0();
    EXPECT_EQ(manager->sources().size(), 2u);
    EXPECT_EQ(manager->fadeCount(), 0u);
    EXPECT_EQ(manager->getNameMusicPlaying(), "");
    EXPECT_EQ(manager->spareMusicSource(), nullptr);
    std::vector<std::string> released = clips.released;
    // The order of the releases is not part of the rule, so the names are sorted before they are
    // compared.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<std::string>{"audio_battle", "audio_menu"}));
    // The loop's source is gone and its clip was not given back, but its name still counts as
    // registered.
    EXPECT_TRUE(manager->isLoopRegistered("rain"));
    EXPECT_TRUE(rig.backend.voices().empty());
}

}  // namespace
}  // namespace qm
