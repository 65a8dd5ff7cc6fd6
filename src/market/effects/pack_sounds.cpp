/*
 * Gives the pack screens one static entry point for sound, keeping no state of its own. Calls go
 * either to a UI hook or to the audio manager, and only the latter group leaves a record when its
 * target is absent.
 */
#include "market/effects/pack_sounds.h"

#include <sstream>

#include "engine/recorder.h"
#include "shell/audio_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Default stream formatting drops trailing zeros: clip "hum" with 0.5 gives "hum 0.5", and with
// 2.0 gives "hum 2".
std::string named(const std::string& clip, float seconds) {
    std::ostringstream out;
    out << clip << ' ' << seconds;
    return out.str();
}

}  // namespace

void PackSounds::play(const std::string& clip) {
    // An unset hook makes the call a silent no-op, with nothing recorded.
    if (auto& hook = UiHooks::current().playSfx)
        hook(clip, "UI_GAME");
}

void PackSounds::loop(const std::string& clip) {
    if (auto& hook = UiHooks::current().loopSfx)
        hook(clip);
}

void PackSounds::loopFadingIn(const std::string& clip, float seconds) {
    if (AudioManager* audio = AudioManager::instance())
        audio->startPlayLoopSFXSlowly(clip, seconds);
    else
        engine::Recorder::current().record("loop sfx slowly", named(clip, seconds));
}

void PackSounds::stopLoop(const std::string& clip, float fadeSeconds) {
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(clip, fadeSeconds);
    else
        engine::Recorder::current().record("stop loop sfx", named(clip, fadeSeconds));
}

void PackSounds::crossfadeMusic(const std::string& clip, bool loop) {
    if (AudioManager* audio = AudioManager::instance())
        audio->CrossfadeCurrentMusic(clip, loop);
    else
        engine::Recorder::current().record("music", clip + (loop ? " loop" : ""));
}

}  // namespace qm
