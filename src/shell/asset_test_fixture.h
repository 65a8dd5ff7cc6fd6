#pragma once
// Test support for what loads through the asset manager: the shell's test world over the sample
// asset set the build made (build/<dir>/assets), installed as the main catalogue, with the
// asset manager's static state back to the start of a process before and after each test.
// Tests read what the catalogue was asked (requestLog) and the registry (AssetManager::dump).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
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
        if (!ownFolder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(ownFolder, ignored);
        }
        ShellTest::TearDown();
    }

    // Installs the sample set's catalogue with template entries of the test's own added (the
    // client must not meet them): a copy of the index in a folder of this process, beside links
    // to the set's bundles.
    void useCatalogueWithTemplates(const std::vector<std::string>& addresses) {
        namespace fs = std::filesystem;
        const fs::path from = QM_ASSETS_BUILT;
        ownFolder = fs::temp_directory_path() / ("qm_assets_" + std::to_string(::getpid()));
        fs::create_directories(ownFolder);
        for (const auto& file : fs::directory_iterator(from)) {
            const fs::path link = ownFolder / file.path().filename();
            if (file.path().filename() != "catalog.json" && !fs::exists(fs::symlink_status(link)))
                fs::create_symlink(file.path(), link);
        }
        std::ifstream in(from / "catalog.json");
        std::string index((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string added;
        for (const auto& address : addresses)
            added += R"({"address": ")" + address + R"(", "kind": "template", "labels": []},)";
        const auto list = index.find('[', index.find("\"entries\""));
        index.insert(list + 1, added);
        std::ofstream(ownFolder / "catalog.json") << index;
        engine::AssetCatalog::setMain(nullptr);
        catalog = std::make_unique<engine::AssetCatalog>(
            engine::CatalogOptions{.folder = ownFolder, .resourceFolder = from});
        engine::AssetCatalog::setMain(catalog.get());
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
    std::filesystem::path ownFolder;
};

}  // namespace qm::testing
