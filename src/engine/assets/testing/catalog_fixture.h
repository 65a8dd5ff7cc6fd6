#pragma once
// Test helper: a fresh engine on a manual clock, a temporary data folder, and an assets folder
// the test fills with bundles (zip archives built from named files) and an index.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_catalog.h"
#include "engine/test_support.h"
#include "platform/image_codec.h"
#include "platform/sound_codec.h"
#include "platform/test_data_folder.h"
#include "platform/zip_archive.h"

namespace qm::engine::testing {

// A w x h image, every pixel (r, g, b, 255).
inline std::string pngBytes(int w, int h, std::uint8_t r = 200, std::uint8_t g = 40,
                            std::uint8_t b = 40) {
    platform::DecodedImage image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i)
        image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    return platform::encodePng(image);
}

// `seconds` of a 16-bit mono 8 kHz ramp.
inline std::string wavBytes(double seconds) {
    platform::DecodedSound s;
    s.sampleRate = 8000;
    s.channels = 1;
    s.samples.resize(static_cast<std::size_t>(seconds * 8000));
    for (std::size_t i = 0; i < s.samples.size(); ++i)
        s.samples[i] = static_cast<std::int16_t>((i * 37) % 2000);
    return platform::encodeWav(s);
}

// A zip archive of exactly `size` bytes holding one entry "pad.bin" of incompressible bytes,
// so a bundle of any size can stand in a test.
inline std::string zipOfSize(std::size_t size) {
    std::uint32_t x = 12345;
    for (std::size_t len = size > 200 ? size - 200 : 1; len < size + 200; ++len) {
        std::string data(len, '\0');
        for (auto& c : data) {
            x = x * 1664525u + 1013904223u;
            c = static_cast<char>(x >> 24);
        }
        std::string zip = platform::buildZip({{"pad.bin", data}});
        if (zip.size() == size)
            return zip;
    }
    return {};
}

struct CatalogFixture {
    platform::TestDataFolder data;
    TestWorld world;
    std::filesystem::path folder;

    CatalogFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qm-assets-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    ~CatalogFixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void writeFile(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // Writes the bundle and returns its index record.
    nlohmann::json bundle(const std::string& name, const std::vector<platform::ZipEntry>& files) const {
        const std::string zip = platform::buildZip(files);
        writeFile(name + ".zip", zip);
        return {{"name", name}, {"file", name + ".zip"}, {"size", zip.size()}};
    }
    void writeIndex(const nlohmann::json& bundles, const nlohmann::json& entries) const {
        writeFile("catalog.json", nlohmann::json{{"bundles", bundles}, {"entries", entries}}.dump());
    }
    CatalogOptions options() const {
        CatalogOptions o;
        o.folder = folder;
        o.resourceFolder = folder / "resources";
        return o;
    }
    // Steps frames of 1/60 s until `done` holds or `limit` frames have run; the number run.
    template <class F>
    int stepUntil(F done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            world.engine.step(1.0 / 60.0);
            ++n;
        }
        return n;
    }
    // The same with a short real pause per frame, for work on other threads (downloads); gives
    // up after about ten seconds.
    template <class F>
    int stepUntilReal(F done) {
        int n = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world.engine.step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++n;
        }
        return n;
    }
};

}  // namespace qm::engine::testing
