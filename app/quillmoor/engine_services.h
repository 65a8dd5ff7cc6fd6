#pragma once
// The engine services the main program installs before its first scene: the device's values on
// the screen, the asset catalogue of the assets folder, and audio through SDL2_mixer when a
// device opens (else the null backend, saying so).
#include <filesystem>
#include <memory>

#include "engine/assets/asset_catalog.h"
#include "engine/audio/audio_system.h"

namespace qm::app {

// QM_ASSETS_DIR when set, else the assets folder the build made.
std::filesystem::path assetsFolder();

class EngineServices {
  public:
    // `audioDevice` false keeps the null backend (headless runs, tests).
    explicit EngineServices(bool audioDevice);
    ~EngineServices();

    engine::AssetCatalog& catalog() { return *catalog_; }
    engine::AudioSystem& audio() { return *audio_; }

  private:
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::AssetCatalog> catalog_;
};

}  // namespace qm::app
