// The asset catalogue and the audio step:
// - a label load of 500 sprites from sheets that are already loaded (one list load, completed
//   in the next frame); the aim is at most 5 ms;
// - a lookup of one address among 10,000 entries (one hash lookup, however many there are);
// - the null backend's audio step with 64 voices; the aim is under 1 % of a 16.6 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_catalog.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "platform/image_codec.h"
#include "platform/zip_archive.h"

namespace {
using namespace qm::engine;
using nlohmann::json;

struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

// `sheets` sheets of two sprites each under the label "battle", and `extra` text entries.
void writeCatalog(const std::filesystem::path& folder, int sheets, int extra) {
    qm::platform::DecodedImage image{8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 200)};
    const std::string png = qm::platform::encodePng(image);
    std::vector<qm::platform::ZipEntry> files{{"s.png", png}, {"t.txt", "x"}};
    const std::string zip = qm::platform::buildZip(files);
    std::ofstream(folder / "b.zip", std::ios::binary) << zip;
    json entries = json::array();
    for (int i = 0; i < sheets; ++i)
        entries.push_back({{"address", "sheet" + std::to_string(i)},
                           {"kind", "spritesheet"},
                           {"labels", {"battle"}},
                           {"bundle", "b"},
                           {"file", "s.png"},
                           {"sprites", {{{"name", "main"}, {"rect", {0, 0, 4, 4}}},
                                        {{"name", "frame"}, {"rect", {4, 0, 4, 4}}}}}});
    for (int i = 0; i < extra; ++i)
        entries.push_back({{"address", "text" + std::to_string(i)},
                           {"kind", "text"},
                           {"bundle", "b"},
                           {"file", "t.txt"}});
    std::ofstream(folder / "catalog.json")
        << json{{"bundles", {{{"name", "b"}, {"file", "b.zip"}, {"size", zip.size()}}}},
                {"entries", entries}}
               .dump();
}

void BM_LabelLoadOf500CachedSprites(benchmark::State& state) {
    Folder folder;
    writeCatalog(folder.path, 250, 0);
    Engine engine;
    engine.useManualClock();
    AssetCatalog catalog(CatalogOptions{.folder = folder.path});
    // The label's sheets, loaded once and held, as the menus hold theirs.
    auto query = catalog.loadLocations("battle", AssetKind::SpriteSheet);
    engine.step(1.0 / 60);
    auto warm = catalog.loadAssets(query.locations());
    engine.step(1.0 / 60);
    if (warm.status() != OperationStatus::Succeeded)
        state.SkipWithError(warm.error().c_str());
    std::size_t sprites = 0;
    for (auto _ : state) {
        // As a label load does it: the label's locations, then one load of them, each a frame.
        auto locations = catalog.loadLocations("battle", AssetKind::SpriteSheet);
        engine.step(1.0 / 60);
        auto handle = catalog.loadAssets(locations.locations());
        engine.step(1.0 / 60);
        sprites = 0;
        for (const auto& sheet : handle.assets())
            sprites += std::static_pointer_cast<SpriteSheetAsset>(sheet)->sprites().size();
        benchmark::DoNotOptimize(sprites);
        handle.release();
    }
    state.counters["sprites"] = static_cast<double>(sprites);
}
BENCHMARK(BM_LabelLoadOf500CachedSprites)->Unit(benchmark::kMillisecond);

void BM_LookupByAddress(benchmark::State& state) {
    Folder folder;
    writeCatalog(folder.path, 0, static_cast<int>(state.range(0)));
    Engine engine;
    engine.useManualClock();
    AssetCatalog catalog(CatalogOptions{.folder = folder.path});
    auto held = catalog.loadAsset("text7", AssetKind::Text);
    engine.step(1.0 / 60);
    // A load of a loaded address: the frame's work is the one lookup of its slot.
    for (auto _ : state) {
        auto again = catalog.loadAsset("text7", AssetKind::Text);
        engine.step(1.0 / 60);
        benchmark::DoNotOptimize(again.asset());
        again.release();
    }
}
BENCHMARK(BM_LookupByAddress)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_NullAudioStep(benchmark::State& state) {
    Engine engine;
    engine.useManualClock();
    AudioSystem audio;
    AudioSystem::install(&audio);
    qm::platform::DecodedSound sound{22050, 1, std::vector<std::int16_t>(22050 * 10)};
    auto clip = std::make_shared<const AudioClip>("hum", std::move(sound));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 64; ++i) {
        auto* s = engine.createObject("Speaker")->addComponent<AudioSource>();
        s->setOutputAudioMixerGroup(audio.mixer().findGroup(i % 2 ? "Music" : "SFX"));
        s->setClip(clip);
        s->setLoop(true);
        s->play();
        sources.push_back(s);
    }
    float db = 0.f;
    for (auto _ : state) {
        // Every voice's gain changes each step: the step's worst case.
        db = db < -40.f ? 0.f : db - 0.5f;
        audio.mixer().setFloat("masterVolume", db);
        audio.step();
    }
    state.counters["voices"] = static_cast<double>(audio.voiceCount());
    AudioSystem::install(nullptr);
}
BENCHMARK(BM_NullAudioStep)->Unit(benchmark::kMicrosecond);

}  // namespace
