/*
 * Sets up the device values, audio and asset catalogue for the client and takes them down again.
 * Audio and catalogue are owned here but reached through global pointers, so this object must
 * outlive their use.
 */
#include "engine_services.h"

#include <cstdlib>

#include "core/services/logger.h"
#include "core/text/text_resources.h"
#include "engine/engine.h"
#include "platform/device_info.h"

namespace qm::app {

std::filesystem::path assetsFolder() {
    if (const char* dir = std::getenv("QM_ASSETS_DIR"); dir && *dir)
        return dir;
    return QM_DEFAULT_ASSETS_DIR;
}

EngineServices::EngineServices(bool audioDevice) {
    // The built-in folder is set only when the variable is missing or empty.
    if (const char* dir = std::getenv("QM_RESOURCE_DIR"); !dir || !*dir)
        TextResources::setFolder(QM_DEFAULT_RESOURCE_DIR);
    platform::Device::applyToScreen(platform::Device::info(), engine::Engine::current().screen());
    std::unique_ptr<engine::AudioBackend> backend;
    if (audioDevice) {
        std::string error;
        backend = engine::openSdlMixerBackend(&error);
        if (backend)
            Logger::info("Audio", "playing through {0}", backend->name());
        else
            Logger::warn("Audio", "no audio device ({0}): sounds are silent", error);
    }
    // The backend is still null here when no device was wanted or none opened.
    audio_ = std::make_unique<engine::AudioSystem>(std::move(backend));
    engine::AudioSystem::install(audio_.get());
    catalog_ = std::make_unique<engine::AssetCatalog>(
        engine::CatalogOptions{.folder = assetsFolder(), .resourceFolder = assetsFolder() / "resources"});
    engine::AssetCatalog::setMain(catalog_.get());
}

EngineServices::~EngineServices() {
    // The globals are cleared in the body, before the members they point at are destroyed.
    engine::AssetCatalog::setMain(nullptr);
    engine::AudioSystem::install(nullptr);
}

}  // namespace qm::app
