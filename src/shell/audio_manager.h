#pragma once
// The client's sound: one music track at a time changed by two-second crossfades, one-shot
// effects on one source, named looping effects on sources of their own, volume fades through
// AudioFade objects, and the two user volumes set on the mixer in decibels.
//
// Clips are addressed by name. A name is cut at its first "." ("boom.wav" -> "boom"); a clip
// placed in the scene (`sounds`) is found by that exact name, any other is the catalogue asset
// "audio_" + the lower-case name, loaded through the clip loader under the memory tag "audio".
// A catalogue clip is named by its address, so the manager knows it by the address without the
// "audio_" prefix. Loads complete in a later frame; a failed load completes with no clip, which
// each kind of playback reports as missing (never an exception).
//
// Sources: the music source, the spare music source while it fades out after a crossfade (at
// most two music sources exist), the one-shot source, and one source per registered loop. A
// source has at most one running fade. A faded-out source is destroyed (the music and one-shot
// sources never are: the music source only loses its clip) and its clip released.
//
// On desktop platforms losing the window focus mutes effects and pauses every source until the
// focus returns. One instance: a later manager replaces the earlier. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/random.h"

namespace qm {

class AudioFade;
enum class SFXCategory : int;

// Where catalogue clips come from and go back to. `load` calls `done` once, in a later frame,
// with the clip or with null after a failed load; `release` gives one load's hold back.
struct AudioClipLoader {
    std::function<void(const std::string& address, const std::string& tag,
                       std::function<void(engine::AudioClipPtr)> done)>
        load;
    std::function<void(const engine::AudioClipPtr& clip)> release;

    // Through the asset manager (the manager's default).
    static AudioClipLoader assetManager();
};

class AudioManager final : public engine::Component {
  public:
    static constexpr float kCrossfadeSeconds = 2.f;
    static constexpr float kMusicRiseSeconds = 0.3f;
    static constexpr float kSilenceSeconds = 0.5f;
    // Below this linear volume the mixer gets kMutedDecibels.
    static constexpr double kMinVolume = 0.02;
    static constexpr float kMutedDecibels = -1000.f;
    static constexpr const char* kMusicParameter = "musicVolume";
    static constexpr const char* kSfxParameter = "sfxVolume";
    static constexpr const char* kMemoryTag = "audio";

    AudioManager();
    ~AudioManager() override;

    static AudioManager* instance() { return _instance; }
    // The clip name an operation uses: the text before the first ".".
    static std::string cutName(std::string_view clipName);
    // The catalogue address of a clip name: "audio_" + lower case.
    static std::string clipAddress(std::string_view cutClipName);
    // The name the manager knows a clip by (a catalogue clip's address without "audio_").
    static std::string nameOf(const engine::AudioClipPtr& clip);
    // Whether the clip answers to the cut name: a scene clip to its exact name, a catalogue clip
    // to every spelling whose lower case is its address.
    static bool isClipNamed(const engine::AudioClipPtr& clip, std::string_view cutClipName);
    // The decibels a linear volume gives: 20 log10(v), or -1000 below 0.02 (the float is
    // widened first, so the float nearest 0.02 is already below it). NaN is muted too.
    static float volumeToDecibels(float v);
    static bool isMuteMusic();

    // Scene set-up: the sources, mixer and clips the scene gives the manager (the defaults,
    // made at awake, are two sources on the manager's object and the current audio system's
    // mixer with its "Music" group).
    void setSources(engine::AudioSource* music, engine::AudioSource* sfx);
    void setMixer(engine::AudioMixer* mixer, engine::AudioMixerGroup* musicGroup);
    void setSounds(std::vector<engine::AudioClipPtr> sounds) { sounds_ = std::move(sounds); }
    void setClipLoader(AudioClipLoader loader) { loader_ = std::move(loader); }
    // The source battle music is drawn from (default: the engine's presentation source).
    void setRandomSource(engine::RandomSource* random) { random_ = random; }
    const std::vector<std::string>& battleMusic() const { return battleMusic_; }

    // One-shot effects (the category is accepted and ignored).
    void PlaySFXClip(const std::string& clipName);
    void PlaySFXClip(const std::string& clipName, SFXCategory category);
    void PlaySFXClip(const std::string& clipName, const std::string& category);
    void stopAllSFX();

    // Looping effects, registered by name from the request until stopped.
    void LoopSFXClip(const std::string& clipName,
                     std::function<void(engine::AudioSource*)> onComplete = {});
    void startPlayLoopSFXSlowly(const std::string& clipName, float time);
    // Holds the volume `speed` seconds, fades to 0 over `speed` seconds, then destroys the
    // source and releases the clip.
    void stopLoopSFX(const std::string& nameSource, float speed);
    void stopAllSFXLoops(float time);
    // At once, without releasing the clip.
    void stopAudio(const std::string& nameSource);
    bool isLoopRegistered(const std::string& name) const { return loopingSFX_.contains(name); }
    std::size_t loopCount() const { return loopingSFX_.size(); }

    // Music.
    void PlayMusic(const std::string& musicName, bool loop);
    void CrossfadeCurrentMusic(const std::string& crossfadeToMusicName, bool loop);
    void crossfadeRandomBattleMusic(bool loop);
    void silenceMusic();
    void stopMusic();
    // Empty without a music source or clip.
    std::string getNameMusicPlaying() const;

    // Volumes.
    void setMusicVolume(float val);
    void setSFXVolume(float val);
    void updateVolumes();
    float getMusicVolume() const;
    float getSFXVolume() const;
    void setMusicAudioSourceVolume(float val);

    // Fades.
    void startFadeAudio(engine::AudioSource* audioSource, float time, float from, float to,
                        float delay);
    void stopFadeAudio(engine::AudioSource* audioSource);
    AudioFade* getFaidingAudio(const std::string& clipName) const;
    std::size_t fadeCount() const { return audioFaders_.size(); }

    // Sources.
    engine::AudioSource* addAudioSource();
    void removeAudioSource(engine::AudioSource* audioSource);
    void removeAudioSource(const std::string& name);
    engine::AudioSource* getAudioSource(const std::string& clipName) const;
    engine::AudioSource* musicSource() const { return musicAudioSource_.get(); }
    engine::AudioSource* spareMusicSource() const { return musicAudioSourceAux_.get(); }
    engine::AudioSource* sfxSource() const { return sfxAudioSoure_.get(); }
    // Every live source the manager knows, the main ones included.
    std::vector<engine::AudioSource*> sources() const;

    void loadAudioClip(const std::string& clipName,
                       std::function<void(engine::AudioClipPtr)> onComplete);
    void unloadAudio(const engine::AudioClipPtr& clip);
    // Before the main scene is reloaded: added sources, fades and both music clips go; loop
    // names stay.
    void restart();

    // Developer commands and small operations no screen uses.
    void checkNotUsedBattleSounds() {}
    void checkMissingBattleSounds() {}
    static int compareAudioFiles(const engine::AudioClipPtr& a, const engine::AudioClipPtr& b);
    void logError(const std::string& /*error*/) {}

    bool sfxDisabled() const { return disableSFX_; }

    // The fade's reports.
    void finishFadeOut(engine::AudioSource* source);
    void onFinishFadeAudio(AudioFade* fade);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationQuit() override;

  private:
    static bool exists(const engine::AudioSource* source);
    bool isMain(const engine::AudioSource* source) const;
    void endFadeOfClip(const std::string& clipName);
    // Drops a loop's name; its source when that still plays a clip (its fade ended).
    engine::AudioSource* unregisterLoop(const std::string& nameSource);
    void playLoop(const std::string& name, const engine::Ref<engine::AudioSource>& source,
                  const engine::AudioClipPtr& clip,
                  const std::function<void(engine::AudioSource*)>& onComplete);
    void crossfadeTo(const engine::AudioClipPtr& clip, bool loop);
    // The music source when it holds the clip of that name.
    engine::AudioSource* musicHolding(const std::string& name) const;
    // Loads a track; a missing one warns and `then` is not called.
    void loadMusic(const std::string& name,
                   std::function<void(AudioManager&, const engine::AudioClipPtr&)> then);
    void setVolume(const char* parameter, float val);
    float readVolume(const char* parameter) const;

    static inline AudioManager* _instance = nullptr;

    engine::Ref<engine::AudioSource> musicAudioSource_;
    engine::Ref<engine::AudioSource> sfxAudioSoure_;
    engine::Ref<engine::AudioSource> musicAudioSourceAux_;
    engine::AudioMixer* masterAudioMixer_ = nullptr;
    engine::AudioMixerGroup* musicAudioMixerGroup_ = nullptr;
    bool started_ = false;
    std::vector<std::string> battleMusic_;
    std::vector<engine::Ref<engine::AudioSource>> audioSources_;
    std::vector<engine::Ref<AudioFade>> audioFaders_;
    bool applicationQuiting_ = false;
    std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> loopingSFX_;
    std::vector<engine::AudioClipPtr> sounds_;
    bool disableSFX_ = false;
    AudioClipLoader loader_;
    engine::RandomSource* random_ = nullptr;
};

}  // namespace qm
