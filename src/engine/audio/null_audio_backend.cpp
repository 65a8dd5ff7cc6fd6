/*
 * Plays no sound: it records the clip, gain, loop and pause state last given for each voice id,
 * and ignores gain, pause and stop calls for ids it does not hold.
 */
#include "engine/audio/audio_backend.h"

namespace qm::engine {

void NullAudioBackend::startVoice(int id, const AudioClipPtr& clip, double gain, bool loop,
                                  double /*offsetSeconds*/) {
    // An id used again starts over, unpaused.
    voices_[id] = {clip, gain, loop, false};
}

void NullAudioBackend::setVoiceGain(int id, double gain) {
    if (auto it = voices_.find(id); it != voices_.end())
        it->second.gain = gain;
}

void NullAudioBackend::pauseVoice(int id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end())
        it->second.paused = paused;
}

void NullAudioBackend::stopVoice(int id) {
    voices_.erase(id);
}

}  // namespace qm::engine
