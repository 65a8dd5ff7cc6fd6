#pragma once
// Test support for what loads through the asset manager: the shell's test world over the sample
// asset set the build made (build/<dir>/assets), installed as the main catalogue, with the
// asset manager's static state back to the start of a process before and after each test.
// Tests read what the catalogue was asked (requestLog) and the registry (AssetManager::dump).
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/asset_catalog.h"
#include "shell/asset_manager.h"
#include "shell/shell_test_fixture.h"

namespace qm::testing {

class AssetTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        AssetManager::reset();
        // The set's own folder serves as the built-in resources too (catalog.json is a text).
        catalog = std::make_unique<engine::AssetCatalog>(
            engine::CatalogOptions{.folder = QM_ASSETS_BUILT, .resourceFolder = QM_ASSETS_BUILT});
        engine::AssetCatalog::setMain(catalog.get());
    }
    void TearDown() override {
        AssetManager::reset();
        engine::AssetCatalog::setMain(nullptr);
        catalog.reset();
        ShellTest::TearDown();
    }

    // Steps frames until `done` holds, at most `limit`; whether it held.
    template <class F>
    bool stepUntil(F done, int limit = 600) {
        for (int n = 0; n < limit && !done(); ++n)
            frame();
        return done();
    }
    // The same with a short real pause per frame, for work on other threads (downloads, the
    // HTTP server); gives up after about ten seconds.
    template <class F>
    bool stepUntilReal(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // How often the catalogue was asked exactly `request`.
    std::size_t asked(const std::string& request) const {
        const auto& log = catalog->requestLog();
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), request));
    }
    std::size_t linesContaining(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : log.lines())
            n += line.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<engine::AssetCatalog> catalog;
};

}  // namespace qm::testing
