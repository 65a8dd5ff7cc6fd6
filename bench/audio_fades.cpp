// One frame of the audio manager at work: 50 sources fading (the manager's fade objects, one
// per source) and 20 more looping without a fade, every one on the null backend. Reports heap
// allocations per frame next to the time; the frame includes the tweens that drive the fades
// and the audio system's gain updates.
#include <benchmark/benchmark.h>

#include "engine/allocation_counter.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "shell/audio_manager.h"

namespace {
using namespace qm;
using qm::engine::allocation_counter::allocations;

engine::AudioClipPtr loopClip() {
    platform::DecodedSound s;
    s.sampleRate = 8000;
    s.channels = 1;
    s.samples.assign(8000, 0);
    return std::make_shared<const engine::AudioClip>("audio_loop", std::move(s));
}

void BM_AudioManagerFrame(benchmark::State& state) {
    engine::Engine world;
    engine::ManualClock& clock = world.useManualClock();
    engine::AudioSystem audio;
    engine::AudioSystem::install(&audio);
    auto* manager = world.createObject("AudioManager")->addComponent<AudioManager>();
    manager->setClipLoader({});
    world.step(1.0 / 60.0);
    const auto clip = loopClip();
    const int fading = static_cast<int>(state.range(0));
    for (int i = 0; i < fading + 20; ++i) {
        engine::AudioSource* s = manager->addAudioSource();
        s->setClip(clip);
        s->setLoop(true);
        s->play();
        // Long enough to run through the whole measurement, up and down in turn.
        if (i < fading)
            manager->startFadeAudio(s, 1e6f, i % 2 ? 1.f : 0.f, i % 2 ? 0.f : 1.f, 0.f);
    }
    for (int i = 0; i < 10; ++i)
        world.step(1.0 / 60.0);

    const long before = allocations.load();
    for (auto _ : state) {
        clock.tick(1.0 / 60.0);
        world.frame();
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["fades"] = static_cast<double>(manager->fadeCount());
    state.counters["sources"] = static_cast<double>(manager->sources().size());
    engine::AudioSystem::install(nullptr);
}
// With no fade, for the share the fades take.
BENCHMARK(BM_AudioManagerFrame)->Arg(50)->Arg(0);

}  // namespace
