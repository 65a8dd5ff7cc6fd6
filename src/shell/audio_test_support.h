#pragma once
// Test support for the audio manager: an audio system over the null backend with the standard
// mixer, made current for the test, and a clip catalogue that loads by address, shares one load
// between the requests made before it completes, and counts loads and releases. Loads complete
// when the test calls finishLoads() (the real catalogue completes them in a later frame).
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "shell/audio_manager.h"

namespace qm::testing {

inline engine::AudioClipPtr clipOf(std::string name, double seconds = 10.0) {
    platform::DecodedSound s;
    s.sampleRate = 1000;
    s.channels = 1;
    s.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return std::make_shared<const engine::AudioClip>(std::move(name), std::move(s));
}

struct FakeClipCatalogue {
    std::map<std::string, engine::AudioClipPtr> clips;  // by address
    std::vector<std::string> loads;     // addresses, in load order
    std::vector<std::string> requests;  // every request's address, joined ones included
    std::vector<std::string> tags;
    std::vector<std::string> released;                   // clip names
    std::map<std::string, std::vector<std::function<void(engine::AudioClipPtr)>>> pending;

    // A clip under "audio_" + name, named by its address as the catalogue names it.
    void add(const std::string& name, double seconds = 10.0) {
        clips["audio_" + name] = clipOf("audio_" + name, seconds);
    }

    AudioClipLoader loader() {
        AudioClipLoader l;
        l.load = [this](const std::string& address, const std::string& tag,
                        std::function<void(engine::AudioClipPtr)> done) {
            requests.push_back(address);
            auto& waiting = pending[address];
            if (waiting.empty()) {
                loads.push_back(address);
                tags.push_back(tag);
            }
            waiting.push_back(std::move(done));
        };
        l.release = [this](const engine::AudioClipPtr& clip) { released.push_back(clip->name()); };
        return l;
    }

    void finishLoads() {
        auto now = std::move(pending);
        pending.clear();
        for (auto& [address, callbacks] : now) {
            auto it = clips.find(address);
            for (auto& cb : callbacks)
                cb(it == clips.end() ? nullptr : it->second);
        }
    }
};

struct AudioRig {
    engine::AudioSystem audio;
    engine::NullAudioBackend& backend = static_cast<engine::NullAudioBackend&>(audio.backend());
    AudioRig() { engine::AudioSystem::install(&audio); }
    ~AudioRig() { engine::AudioSystem::install(nullptr); }
};

}  // namespace qm::testing
