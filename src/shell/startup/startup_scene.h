#pragma once
// The start-up's scenes and templates, built in one place.
//   "Splash": SplashScreen (loads "Main" on top of itself) and the quitting flag.
//   "Main": the menus (MenuScene), the error manager, the content archive's loader, the films
//     ("Videos": VideosManager with the logo film, the overlay canvas with the skip button and
//     the subtitle line), the start-up object "Startup" (InitLoginAndDownload, InitLegal and the
//     maintenance check) and "InitGame"; `addToMain` adds what layers above put there (audio,
//     resolution). The content loader's object is kept across loads: a later "Main" finds it
//     live and drops its own.
//   "LoadMain": the restart's loader scene (LoadMain), which loads "Main" again.
// Templates: "Downloading Assets Popup" (DownloadAssetsController with its bar and percentage),
// "Intro Video" and the placeholder "Welcome View" (a guest-login button).
#include <functional>
#include <memory>

#include "engine/component.h"

namespace qm::engine {
class Scene;
}

namespace qm {

class JsonsServerLoader;

class SplashScreen : public engine::Component {
  public:
    void awake() override;
};

// Hosts the content archive's loader: the one live loader, advanced every frame.
class JsonsServerLoaderObject : public engine::Component {
  public:
    JsonsServerLoaderObject();
    ~JsonsServerLoaderObject() override;
    void awake() override;
    void update() override;

  private:
    std::unique_ptr<JsonsServerLoader> loader_;
};

void registerStartupTemplates();
void registerStartupScenes(std::function<void(engine::Scene&)> addToMain = {});

}  // namespace qm
