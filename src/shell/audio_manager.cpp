/*
 * Turns clip names into playback: a name is cut, looked up among the scene clips or loaded through
 * the clip loader, and a callback then gives the clip to a source. A catalogue clip arrives after
 * the request has returned, so the callbacks check their sources again when they run. Fades join
 * the parts: startFadeAudio makes an AudioFade object, whose end comes back through finishFadeOut
 * and onFinishFadeAudio to remove the source and the fade. The scene's sources and mixer have to
 * be set before awake, which fills in what is missing.
 */
#include "shell/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/flow/view/battle_effects_view.h"
#include "core/services/format.h"
#include "core/services/user_preferences.h"
#include "engine/anim/animation_system.h"
#include "engine/engine.h"
#include "engine/log_console.h"
#include "platform/device_info.h"
#include "shell/asset_manager.h"
#include "shell/audio_fade.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

// clipAddress adds this prefix, while nameOf and isClipNamed use it to tell a catalogue clip from
// a scene clip, so a scene clip's name must not begin with it.
constexpr std::string_view kCataloguePrefix = "audio_";

void warn(const std::string& line) {
    engine::writeLog(engine::LogSeverity::Warning, line);
}

std::string sfxNotFound(const std::string& name) {
    return formatText("SFX clip '{0}' not found", name);
}

}  // namespace

AudioClipLoader AudioClipLoader::assetManager() {
    AudioClipLoader l;
    l.load = [](const std::string& address, const std::string& tag,
                std::function<void(engine::AudioClipPtr)> done) {
        AssetManager::loadAssetAsync<engine::AudioClipAsset>(
            address,
            [done = std::move(done)](const AssetManager::Entry& entry) {
                // A failed load, or an asset of another kind, is a missing clip.
                auto asset = entry ? entry->as<engine::AudioClipAsset>() : nullptr;
                if (done)
                    done(asset ? asset->clip() : nullptr);
            },
            tag);
    };
    // The clip must not be null here; unloadAudio filters that out. The registry entry has to hold
    // this very clip, so another clip that merely shares the name does not give back a hold it
    // never took.
    l.release = [](const engine::AudioClipPtr& clip) {
        // A catalogue clip is named by its address, the registry's key.
        if (auto entry = AssetManager::find(clip->name()); entry && entry->asset)
            if (auto asset = entry->as<engine::AudioClipAsset>(); asset && asset->clip() == clip)
                AssetManager::releaseAsset(entry->asset.get());
    };
    return l;
}

// One track fills two of the six entries, so an even draw picks it 2 times in 6 and each other
// track 1 time in 6.
AudioManager::AudioManager()
    : battleMusic_{"ferociousmystical", "ferociousmystical", "martialexalted",
                   "martialominous",    "mysticalexalted",   "mysticalominous"},
      loader_(AudioClipLoader::assetManager()) {}

// Clears the instance only if it is still this one: a later manager may have taken the place in
// awake, and must keep it.
AudioManager::~AudioManager() {
    if (_instance == this)
        _instance = nullptr;
}

// Without a "." find gives npos and substr keeps the whole name. "a.b.wav" gives "a", and ".wav"
// gives an empty name, which is why the playback methods test for empty after the cut.
std::string AudioManager::cutName(std::string_view clipName) {
    return std::string(clipName.substr(0, clipName.find('.')));
}

std::string AudioManager::clipAddress(std::string_view cutClipName) {
    std::string address(kCataloguePrefix);
    // The cast to unsigned char is needed because tolower is undefined for the negative values a
    // plain char can hold.
    for (char c : cutClipName)
        address += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return address;
}

// The inverse of clipAddress except for case: "Boom" is loaded as "audio_boom" and comes back as
// "boom". A null clip gives an empty name.
std::string AudioManager::nameOf(const engine::AudioClipPtr& clip) {
    if (!clip)
        return {};
    const std::string& name = clip->name();
    if (name.starts_with(kCataloguePrefix))
        return name.substr(kCataloguePrefix.size());
    return name;
}

// With the clip "audio_boom" both "boom" and "Boom" match, as each is turned into the address
// first. A scene clip "Boom" matches "Boom" alone.
bool AudioManager::isClipNamed(const engine::AudioClipPtr& clip, std::string_view cutClipName) {
    if (!clip)
        return false;
    const std::string& name = clip->name();
    if (name.starts_with(kCataloguePrefix))
        return name == clipAddress(cutClipName);
    return name == cutClipName;
}

// 1.0 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. The comparison is written negated so that
// NaN, for which every comparison is false, takes the muted branch too.
float AudioManager::volumeToDecibels(float v) {
    const double wide = v;
    if (!(wide >= kMinVolume))
        return kMutedDecibels;
    return static_cast<float>(20.0 * std::log10(wide));
}

// Compares with a tolerance instead of exact zero, so a stored 0.0005 counts as muted.
bool AudioManager::isMuteMusic() {
    return std::fabs(UserPreferences::GetMusicVolumePreference()) < 0.001f;
}

// Orders by nameOf, so the catalogue prefix plays no part; a null clip has the empty name and
// sorts before named ones.
int AudioManager::compareAudioFiles(const engine::AudioClipPtr& a, const engine::AudioClipPtr& b) {
    const int order = nameOf(a).compare(nameOf(b));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Tests the destroyed mark as well as the pointer, so a source marked destroyed counts as gone.
bool AudioManager::exists(const engine::AudioSource* source) {
    return source && !source->isDestroyed();
}

// Compares with the sources that hold the roles now. After a crossfade the new source is protected
// from removal and the old one no longer is.
bool AudioManager::isMain(const engine::AudioSource* source) const {
    return source == musicAudioSource_.get() || source == sfxAudioSoure_.get();
}

// ---- set-up and life cycle

void AudioManager::setSources(engine::AudioSource* music, engine::AudioSource* sfx) {
    // Call before awake: a source still null there is replaced by a default one on the manager's
    // object.
    musicAudioSource_ = music;
    sfxAudioSoure_ = sfx;
}

// Call before awake too. Without a mixer awake takes the audio system's and overwrites the music
// group with that mixer's "Music" group.
void AudioManager::setMixer(engine::AudioMixer* mixer, engine::AudioMixerGroup* musicGroup) {
    masterAudioMixer_ = mixer;
    musicAudioMixerGroup_ = musicGroup;
}

void AudioManager::awake() {
    // Set first, so the latest manager to awake is the one instance() returns.
    _instance = this;
    if (!masterAudioMixer_) {
        masterAudioMixer_ = &engine::AudioSystem::current().mixer();
        musicAudioMixerGroup_ = masterAudioMixer_->findGroup("Music");
    }
    auto makeSource = [&](engine::AudioMixerGroup* group) {
        auto* s = gameObject().addComponent<engine::AudioSource>();
        s->setPlayOnAwake(false);
        s->setOutputAudioMixerGroup(group);
        return s;
    };
    if (!musicAudioSource_) {
        musicAudioSource_ = makeSource(musicAudioMixerGroup_);
        // Only the default music source is set to loop here; a source given by the scene keeps its
        // own setting until a track is played on it.
        musicAudioSource_->setLoop(true);
    }
    if (!sfxAudioSoure_)
        sfxAudioSoure_ = makeSource(masterAudioMixer_->findGroup("SFX"));
}

void AudioManager::start() {
    updateVolumes();
    // Puts the main sources in the list that sources() and the name lookup read. The search avoids
    // a duplicate when a crossfade before start has already listed its new music source.
    for (const auto& main : {musicAudioSource_, sfxAudioSoure_})
        if (main && std::find(audioSources_.begin(), audioSources_.end(), main) ==
                        audioSources_.end())
            audioSources_.push_back(main);
    started_ = true;
}

// Gives up the instance as soon as the component is destroyed, without waiting for the destructor;
// a newer manager's entry is left alone.
void AudioManager::onDestroy() {
    if (_instance == this)
        _instance = nullptr;
}

void AudioManager::onApplicationFocus(bool hasFocus) {
    if (platform::Device::info().isMobile())
        return;
    disableSFX_ = !hasFocus;
    // The pause reaches music and loops as well as effects, while disableSFX_ makes PlaySFXClip
    // ignore new one-shot requests.
    for (engine::AudioSource* s : sources()) {
        if (hasFocus)
            s->unPause();
        else
            s->pause();
    }
}

void AudioManager::onApplicationQuit() {
    // From here on startFadeAudio does nothing, so no fade objects are created while the
    // application shuts down.
    applicationQuiting_ = true;
}

// ---- clips

void AudioManager::loadAudioClip(const std::string& clipName,
                                 std::function<void(engine::AudioClipPtr)> onComplete) {
    // A scene clip completes at once, before this method returns, whereas a catalogue clip
    // completes later. Callers must have their state ready before calling, as LoopSFXClip does by
    // registering its loop first.
    for (const auto& clip : sounds_)
        if (clip && clip->name() == clipName) {
            if (onComplete)
                onComplete(clip);
            return;
        }
    if (!loader_.load) {
        // No catalogue: every clip outside the scene is missing.
        if (onComplete)
            onComplete(nullptr);
        return;
    }
    // The weak hold on the manager drops the completion if the manager is gone by then. The
    // callbacks passed in from this class therefore use their own `self` without testing it.
    engine::Ref<AudioManager> self(this);
    loader_.load(clipAddress(clipName), kMemoryTag,
                 [self, onComplete = std::move(onComplete)](engine::AudioClipPtr clip) {
                     if (self && onComplete)
                         onComplete(std::move(clip));
                 });
}

void AudioManager::unloadAudio(const engine::AudioClipPtr& clip) {
    if (!clip || !loader_.release)
        return;
    // Scene clips were never loaded.
    if (std::find(sounds_.begin(), sounds_.end(), clip) != sounds_.end())
        return;
    loader_.release(clip);
}

// ---- one-shots

void AudioManager::PlaySFXClip(const std::string& clipName, SFXCategory) {
    PlaySFXClip(clipName);
}

void AudioManager::PlaySFXClip(const std::string& clipName, const std::string&) {
    PlaySFXClip(clipName);
}

void AudioManager::PlaySFXClip(const std::string& clipName) {
    if (disableSFX_ || clipName.empty())
        return;
    // The hook may be unset, so it is tested before it is called; when it returns true the effect
    // is dropped before any load.
    if (auto& withoutVfx = UiHooks::current().autotestingWithoutVfx; withoutVfx && withoutVfx())
        return;
    // Cutting can empty a name that was not empty before, such as ".wav", hence the second test.
    const std::string name = cutName(clipName);
    if (name.empty())
        return;
    engine::Ref<AudioManager> self(this);
    loadAudioClip(name, [self, name](engine::AudioClipPtr clip) {
        if (!clip) {
            warn(sfxNotFound(name));
            return;
        }
        const std::string failed = formatText("Exception when trying to play SFX {0}", name);
        // Fetched when the clip arrives and not when it was requested, since the source can be
        // destroyed while the load runs.
        engine::AudioSource* sfx = self->sfxAudioSoure_.get();
        if (!exists(sfx)) {
            warn(failed);
            return;
        }
        try {
            sfx->playOneShot(clip);
        } catch (const std::exception&) {
            warn(failed);
        }
    });
}

void AudioManager::stopAllSFX() {
    if (engine::AudioSource* s = sfxAudioSoure_.get())
        s->stop();
}

// ---- loops

void AudioManager::endFadeOfClip(const std::string& clipName) {
    // Ends the fade where it stands: the source stays at its current volume and keeps its clip,
    // because finishFadeOut is not called.
    if (AudioFade* fade = getFaidingAudio(clipName))
        onFinishFadeAudio(fade);
}

void AudioManager::LoopSFXClip(const std::string& clipName,
                               std::function<void(engine::AudioSource*)> onComplete) {
    if (loopingSFX_.contains(clipName))
        return;
    const std::string name = cutName(clipName);
    if (name.empty())
        return;
    // An earlier source with this clip, such as one still fading out after a stop, makes way for
    // the new loop. Its fade ends first, so that it cannot report on a source that has been
    // removed.
    endFadeOfClip(name);
    removeAudioSource(name);
    // The new source has no clip until the load completes, so getAudioSource cannot find it by
    // name. The loop map is what ties it to its name in the meantime.
    engine::Ref<engine::AudioSource> source(addAudioSource());
    loopingSFX_[name] = source;
    engine::Ref<AudioManager> self(this);
    loadAudioClip(name, [self, name, source, onComplete = std::move(onComplete)](
                            engine::AudioClipPtr clip) {
        // A missing clip leaves the loop registered and silent.
        if (clip)
            self->playLoop(name, source, clip, onComplete);
    });
}

// Takes the mixer group and volume from the one-shot source, so a loop sounds at the same level as
// other effects; without that source the loop does not start.
void AudioManager::playLoop(const std::string& name, const engine::Ref<engine::AudioSource>& source,
                            const engine::AudioClipPtr& clip,
                            const std::function<void(engine::AudioSource*)>& onComplete) {
    const std::string failed = "Exception when trying to play SFX " + name;
    engine::AudioSource* s = source.get();
    engine::AudioSource* sfx = sfxAudioSoure_.get();
    if (!exists(s) || !exists(sfx)) {
        engine::writeLog(engine::LogSeverity::Log, failed);
        return;
    }
    try {
        s->setOutputAudioMixerGroup(sfx->outputAudioMixerGroup());
        s->setLoop(true);
        s->setClip(clip);
        s->setPlayOnAwake(true);
        s->setVolume(sfx->volume());
        s->play();
        // Called after play and inside the try, so the callback sees a playing source at its final
        // volume, and a standard exception it throws is logged like a playback failure.
        if (onComplete)
            onComplete(s);
    } catch (const std::exception&) {
        engine::writeLog(engine::LogSeverity::Log, failed);
    }
}

// Lets LoopSFXClip set the normal volume, remembers it and fades up to it. With the one-shot
// source at 0.8 the loop is set to 0.8, dropped to 0 and raised to 0.8 over `time` seconds.
void AudioManager::startPlayLoopSFXSlowly(const std::string& clipName, float time) {
    if (loopingSFX_.contains(clipName))
        return;
    engine::Ref<AudioManager> self(this);
    LoopSFXClip(clipName, [self, time](engine::AudioSource* source) {
        if (!exists(source))
            return;
        const float volume = source->volume();
        // Silent from the first frame, not only from the tween's first step.
        source->setVolume(0.f);
        self->startFadeAudio(source, time, 0.f, volume, 0.f);
    });
}

// The name is dropped in every case. The result is null for an unknown name, a destroyed source or
// one that has no clip yet, so callers have to handle null.
engine::AudioSource* AudioManager::unregisterLoop(const std::string& nameSource) {
    auto it = loopingSFX_.find(nameSource);
    if (it == loopingSFX_.end())
        return nullptr;
    engine::AudioSource* source = it->second.get();
    loopingSFX_.erase(it);
    if (!exists(source) || !source->clip())
        return nullptr;
    endFadeOfClip(nameOf(source->clip()));
    return source;
}

void AudioManager::stopLoopSFX(const std::string& nameSource, float speed) {
    // The volume is read after unregisterLoop has ended any running fade, so a loop stopped while
    // rising to 0.3 falls from 0.3 without a jump. `speed` is passed as both duration and delay:
    // with 1.5 the source is gone after 3 seconds.
    if (engine::AudioSource* source = unregisterLoop(nameSource))
        startFadeAudio(source, speed, source->volume(), 0.f, speed);
}

void AudioManager::stopAllSFXLoops(float time) {
    // The names are copied first because stopLoopSFX erases from the map, which would invalidate
    // the iterator of a loop running over it.
    std::vector<std::string> names;
    for (const auto& [name, source] : loopingSFX_)
        names.push_back(name);
    for (const auto& name : names)
        stopLoopSFX(name, time);
}

void AudioManager::stopAudio(const std::string& nameSource) {
    // The loop's own source, even when an older source plays the same clip.
    removeAudioSource(unregisterLoop(nameSource));
}

// ---- music

engine::AudioSource* AudioManager::musicHolding(const std::string& name) const {
    // Looks at the clip the source holds, not at whether it is playing.
    engine::AudioSource* music = musicAudioSource_.get();
    return exists(music) && isClipNamed(music->clip(), name) ? music : nullptr;
}

// The step after the load receives the manager as an argument, so callers need not capture it and
// keep it alive themselves.
void AudioManager::loadMusic(const std::string& name,
                             std::function<void(AudioManager&, const engine::AudioClipPtr&)> then) {
    engine::Ref<AudioManager> self(this);
    loadAudioClip(name, [self, name, then = std::move(then)](engine::AudioClipPtr clip) {
        if (!clip)
            warn("Could not find music clip with name: " + name);
        else
            then(*self, clip);
    });
}

void AudioManager::PlayMusic(const std::string& musicName, bool loop) {
    const std::string name = cutName(musicName);
    if (name.empty() || musicHolding(name))
        return;
    loadMusic(name, [loop](AudioManager& self, const engine::AudioClipPtr& clip) {
        // Looked up when the track arrives, as a crossfade may have put another source in the
        // music role since the request.
        engine::AudioSource* music = self.musicAudioSource_.get();
        if (!exists(music))
            return;
        if (music->isPlaying())
            music->stop();
        // Remembered before setClip overwrites it, and released only once the source has let go of
        // it and plays the new track.
        engine::AudioClipPtr previous = music->clip();
        music->setClip(clip);
        music->setLoop(loop);
        music->play();
        // The replaced track's load is given back, as a crossfade gives back the old one.
        if (previous && previous != clip)
            self.unloadAudio(previous);
        // After silenceMusic has run out the source is left at volume 0; this brings the new track
        // from 0 to 1 in 0.3 seconds. At full volume no fade is made.
        if (music->volume() < 1.f)
            self.startFadeAudio(music, kMusicRiseSeconds, music->volume(), 1.f, 0.f);
    });
}

void AudioManager::CrossfadeCurrentMusic(const std::string& crossfadeToMusicName, bool loop) {
    const std::string name = cutName(crossfadeToMusicName);
    if (name.empty())
        return;
    // The track is already on the music source, so nothing is loaded; a fade still running on it
    // is ended, or it would go on changing the volume set next.
    if (engine::AudioSource* music = musicHolding(name)) {
        stopFadeAudio(music);
        // Above the source's range: it plays at full volume.
        music->setVolume(2.f);
        return;
    }
    loadMusic(name, [loop](AudioManager& self, const engine::AudioClipPtr& clip) {
        self.crossfadeTo(clip, loop);
    });
}

void AudioManager::crossfadeTo(const engine::AudioClipPtr& clip, bool loop) {
    // A spare still fading from the last crossfade is cut short, which keeps the music sources at
    // two. Going from A to B and then to C within two seconds removes A at once, lets B fade out
    // and C fade in.
    if (engine::AudioSource* spare = musicAudioSourceAux_.get(); exists(spare)) {
        if (spare->clip() != clip)
            unloadAudio(spare->clip());
        stopFadeAudio(spare);
        spare->stop();
        removeAudioSource(spare);
    }
    musicAudioSourceAux_ = nullptr;
    if (engine::AudioSource* music = musicAudioSource_.get(); exists(music)) {
        // The roles change before any fade starts: the old source must no longer be the main one,
        // or finishFadeOut would keep it instead of removing it.
        musicAudioSourceAux_ = music;
        engine::AudioSource* next = addAudioSource();
        musicAudioSource_ = next;
        next->setOutputAudioMixerGroup(musicAudioMixerGroup_);
        next->setLoop(loop);
        next->setClip(clip);
        next->setPlayOnAwake(true);
        // Starts silent to match the fade below, which rises from 0; otherwise the track could be
        // heard at full volume before the first step.
        next->setVolume(0.f);
        next->play();
    }
    if (engine::AudioSource* spare = musicAudioSourceAux_.get(); exists(spare) && spare->clip()) {
        // A fade from silence to silence would be no fade-out, and its source would stay
        // for good: one that is silent already goes now.
        if (spare->volume() > 0.f)
            startFadeAudio(spare, kCrossfadeSeconds, spare->volume(), 0.f, 0.f);
        else {
            stopFadeAudio(spare);
            finishFadeOut(spare);
        }
    }
    if (engine::AudioSource* music = musicAudioSource_.get(); exists(music))
        startFadeAudio(music, kCrossfadeSeconds, 0.f, 1.f, 0.f);
}

void AudioManager::crossfadeRandomBattleMusic(bool loop) {
    if (battleMusic_.empty())
        return;
    // An injected source takes precedence, which lets a caller make the choice repeatable.
    engine::RandomSource& random =
        random_ ? *random_ : engine::anim::AnimationSystem::current().presentationRandom();
    const int index = random.range(0, static_cast<int>(battleMusic_.size()));
    CrossfadeCurrentMusic(battleMusic_[static_cast<std::size_t>(index)], loop);
}

// When the half-second fade ends, finishFadeOut clears the clip but keeps the source for the next
// track. Without a clip there is nothing to fade.
void AudioManager::silenceMusic() {
    engine::AudioSource* music = musicAudioSource_.get();
    if (exists(music) && music->clip())
        startFadeAudio(music, kSilenceSeconds, music->volume(), 0.f, 0.f);
}

void AudioManager::stopMusic() {
    if (engine::AudioSource* music = musicAudioSource_.get(); exists(music)) {
        music->stop();
        // With the clip gone musicHolding no longer matches, so PlayMusic with the same name
        // starts the track again, and getNameMusicPlaying is empty.
        music->setClip(nullptr);
    }
}

std::string AudioManager::getNameMusicPlaying() const {
    engine::AudioSource* music = musicAudioSource_.get();
    return exists(music) ? nameOf(music->clip()) : std::string();
}

// ---- volumes

void AudioManager::setVolume(const char* parameter, float val) {
    // Takes a linear volume and writes decibels; without a mixer the call has no effect.
    if (masterAudioMixer_)
        masterAudioMixer_->setFloat(parameter, volumeToDecibels(val));
}

// Gives the mixer's value, in decibels, so it must not be fed back to setMusicVolume or
// setSFXVolume, which take linear volumes. Without a mixer the result is 0, which on this scale is
// full volume.
float AudioManager::readVolume(const char* parameter) const {
    float value = 0.f;
    if (masterAudioMixer_)
        masterAudioMixer_->getFloat(parameter, value);
    return value;
}

void AudioManager::setMusicVolume(float val) {
    setVolume(kMusicParameter, val);
}

void AudioManager::setSFXVolume(float val) {
    setVolume(kSfxParameter, val);
}

// The preferences are linear volumes; call this again after they change, as the mixer keeps the
// last values written.
void AudioManager::updateVolumes() {
    setMusicVolume(UserPreferences::GetMusicVolumePreference());
    setSFXVolume(UserPreferences::GetSFXVolumePreference());
}

float AudioManager::getMusicVolume() const {
    return readVolume(kMusicParameter);
}

float AudioManager::getSFXVolume() const {
    return readVolume(kSfxParameter);
}

// Changes the linear volume of the source itself, which fades also write, and leaves the user's
// volume on the mixer alone.
void AudioManager::setMusicAudioSourceVolume(float val) {
    if (engine::AudioSource* music = musicAudioSource_.get(); exists(music))
        music->setVolume(val);
}

// ---- fades

void AudioManager::startFadeAudio(engine::AudioSource* audioSource, float time, float from,
                                  float to, float delay) {
    if (applicationQuiting_ || !exists(audioSource))
        return;
    // Ending the earlier fade first keeps one fade per source, so two tweens never pull the same
    // volume in different directions.
    stopFadeAudio(audioSource);
    engine::GameObject* object = engine::Engine::current().createObject(
        "AudioFade_" + nameOf(audioSource->clip()), &gameObject());
    auto* fade = object->addComponent<AudioFade>();
    object->setActive(true);
    // The manager must be set before the fade runs, because without it the end of the fade is not
    // reported and nothing is cleaned up.
    fade->init(this);
    audioFaders_.emplace_back(fade);
    fade->fadeVolume(audioSource, time, from, to, delay);
}

void AudioManager::stopFadeAudio(engine::AudioSource* audioSource) {
    // A fade whose source is gone returns null from audio(), so the test of `audioSource` keeps a
    // null argument from matching it. The return matters as well: onFinishFadeAudio erases from
    // the list this loop is running over.
    for (const auto& ref : audioFaders_)
        if (AudioFade* fade = ref.get(); fade && fade->audio() == audioSource && audioSource) {
            onFinishFadeAudio(fade);
            return;
        }
}

// Finds fades by the clip on their source, so a source without a clip is not found; with several
// matches the oldest fade wins.
AudioFade* AudioManager::getFaidingAudio(const std::string& clipName) const {
    for (const auto& ref : audioFaders_) {
        AudioFade* fade = ref.get();
        engine::AudioSource* s = fade ? fade->audio() : nullptr;
        if (s && isClipNamed(s->clip(), clipName))
            return fade;
    }
    return nullptr;
}

void AudioManager::finishFadeOut(engine::AudioSource* source) {
    // The clip is held in a local first, since both branches take it away from the source before
    // it is released. The source must not be null.
    engine::AudioClipPtr clip = source->clip();
    if (source == musicAudioSource_.get()) {
        // The main music source stays; it drops the clip it gives back, so that the clip is
        // never released twice (by a later crossfade or restart).
        source->stop();
        source->setClip(nullptr);
    } else {
        removeAudioSource(source);
    }
    unloadAudio(clip);
}

void AudioManager::onFinishFadeAudio(AudioFade* fade) {
    if (!fade)
        return;
    // The tween stops before its object is destroyed, so it cannot call back into a fade that is
    // going away. This also runs from the fade's own completion, so a caller must not use the fade
    // afterwards.
    fade->stopFade();
    std::erase_if(audioFaders_,
                  [fade](const engine::Ref<AudioFade>& f) { return !f || f.get() == fade; });
    // Destroys the object startFadeAudio made for this one fade, not just the component on it.
    engine::Object::destroy(&fade->gameObject());
}

// ---- sources

engine::AudioSource* AudioManager::addAudioSource() {
    // The source sits on the manager's own object and goes into the list, so focus changes and
    // restart reach it.
    auto* s = gameObject().addComponent<engine::AudioSource>();
    s->setPlayOnAwake(false);
    audioSources_.emplace_back(s);
    return s;
}

void AudioManager::removeAudioSource(engine::AudioSource* audioSource) {
    // The current music and one-shot sources are refused here, so callers can pass any source, or
    // null, without checking first.
    if (!audioSource || isMain(audioSource))
        return;
    // The same pass clears out references whose source no longer exists.
    std::erase_if(audioSources_, [audioSource](const engine::Ref<engine::AudioSource>& s) {
        return !s || s.get() == audioSource;
    });
    audioSource->stop();
    engine::Object::destroy(audioSource);
}

void AudioManager::removeAudioSource(const std::string& name) {
    removeAudioSource(getAudioSource(name));
}

// Returns the first match in the order the sources were added; sources without a clip never match.
engine::AudioSource* AudioManager::getAudioSource(const std::string& clipName) const {
    for (const auto& ref : audioSources_) {
        engine::AudioSource* s = ref.get();
        if (exists(s) && isClipNamed(s->clip(), clipName))
            return s;
    }
    return nullptr;
}

// Returns a copy, so a caller can remove sources while going through it, as restart does.
std::vector<engine::AudioSource*> AudioManager::sources() const {
    std::vector<engine::AudioSource*> out;
    for (const auto& ref : audioSources_)
        if (exists(ref.get()))
            out.push_back(ref.get());
    return out;
}

void AudioManager::restart() {
    // The spare source first: removing the added sources destroys it too.
    if (engine::AudioSource* spare = musicAudioSourceAux_.get(); exists(spare)) {
        unloadAudio(spare->clip());
        spare->setClip(nullptr);
        removeAudioSource(spare);
    }
    musicAudioSourceAux_ = nullptr;
    // Goes over every live source and relies on removeAudioSource to pass over the main ones.
    for (engine::AudioSource* s : sources())
        removeAudioSource(s);
    // Each round shortens the list, either by ending a live fade or by popping a dead reference,
    // so the loop comes to an end.
    while (!audioFaders_.empty()) {
        AudioFade* fade = audioFaders_.back().get();
        if (fade)
            onFinishFadeAudio(fade);
        else
            audioFaders_.pop_back();
    }
    if (engine::AudioSource* music = musicAudioSource_.get(); exists(music)) {
        // Released while the source still holds the clip, as clearing it first would lose the only
        // handle to it here.
        unloadAudio(music->clip());
        music->stop();
        music->setClip(nullptr);
    }
}

}  // namespace qm
