#pragma once
// The sounds of the pack screens: one-shots in the UI_GAME category through the UI's hook, and
// the loops with fades and the music crossfade through the audio manager. Without an audio
// manager (tests, tools) the loop and music calls are written to the engine's recorder
// ("loop sfx slowly", "stop loop sfx", "music") so that a run can be read back.
#include <string>

namespace qm {

class PackSounds {
  public:
    static void play(const std::string& clip);
    // Starts a loop once; a loop of that name already playing goes on.
    static void loop(const std::string& clip);
    static void loopFadingIn(const std::string& clip, float seconds);
    static void stopLoop(const std::string& clip, float fadeSeconds);
    static void crossfadeMusic(const std::string& clip, bool loop);
};

}  // namespace qm
