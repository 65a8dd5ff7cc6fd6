#pragma once
// Test support for the views and popups: the shell's test world with the menus' part of the
// main scene, our popup templates, and full-view templates made here (a root with a
// MenuController, animated or not). Templates come either through a loader that serves the
// engine's registry on the next frame (`useRegistryTemplates`, the asked names kept in
// `requested`) or through the asset manager over the sample asset set's catalogue
// (`useSampleCatalogue`).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_catalog.h"
#include "engine/ui/ui_factory.h"
#include "shell/asset_manager.h"
#include "shell/audio_test_support.h"
#include "shell/define_views.h"
#include "shell/factory_popups.h"
#include "shell/memory_manager.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menu_scene.h"
#include "shell/popup_templates.h"
#include "shell/shell_test_fixture.h"
#include "shell/toast_text.h"
#include "shell/view_hooks.h"
#include "shell/view_services.h"
#include "net/session_hooks.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

class ViewTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        resetViews();
        registerPopupTemplates();
        menus = MenuScene::build();
        ViewServices::install();
        frame();  // MenuConfig binds the panels
    }
    void TearDown() override {
        // The screens' exit calls run now, while the test's state they may reach still exists.
        if (MenuManager* manager = MenuManager::Instance())
            manager->removeAllPopupsAndViews();
        if (audioObject)
            engine::Object::destroy(audioObject.get());
        frame();
        if (catalog)
            engine::AssetCatalog::setMain(previousCatalog_);
        ViewServices::uninstall();
        SessionHooks::restoreDefaults();
        UiHooks::restoreDefaults();
        resetViews();
        ShellTest::TearDown();
    }
    static void resetViews() {
        AssetManager::reset();
        MemoryManager::reset();
        DefineViews::reset();
        ShellViewHooks::restoreDefaults();
        FactoryPopups::setShowingLoadingGame(false);
        ToastText::queue().clear();
        MenuController::_applicationDestroying = false;
    }

    // Full views of our own: a root with a controller and a name label; `animated` views play
    // "AnimIn" and "AnimOut" of `seconds` each.
    void registerView(const std::string& name, bool animated = false, double seconds = 0.2,
                      bool withController = true) {
        world.engine.registerTemplate(name, [=](engine::GameObject& root) {
            root.ensureRectTransform();
            engine::UiFactory::stretch(root);
            if (!withController)
                return;
            if (animated)
                root.addComponent<engine::anim::Animator>(animations(seconds));
            root.addComponent<MenuController>()->playAnim = animated;
        });
    }
    static std::shared_ptr<const engine::anim::AnimatorController> animations(double seconds) {
        return restAndStates("Test", {oneShotState("AnimIn", seconds, "finishAnimStart", Fade::None),
                                      oneShotState("AnimOut", seconds, "finishAnimExit", Fade::None)});
    }

    // An audio manager kept across scene loads, loading clips from `clips`; the audio system is
    // the fixture's (null back end). Destroyed with the fixture's screens.
    AudioManager* addAudioManager() {
        engine::GameObject* object = world.engine.createObject("AudioManager");
        world.engine.dontDestroyOnLoad(*object);
        auto* audio = object->addComponent<AudioManager>();
        audio->setClipLoader(clips.loader());
        audioObject = object;
        frame();
        return audio;
    }

    void useRegistryTemplates() {
        ShellViewHooks::current().loadTemplate =
            [this](const std::string& name, const std::string& tag,
                   std::function<void(ShellViewHooks::TemplatePtr)> onLoaded) {
                requested.push_back(name + "@" + tag);
                pendingLoads.push_back([this, name, onLoaded] {
                    onLoaded(world.engine.hasTemplate(name)
                                 ? std::make_shared<engine::TemplateAsset>(name, name)
                                 : nullptr);
                });
            };
        loaderHost = world.engine.createObject("Loader")->addComponent<LoadDriver>();
        loaderHost->owner = this;
    }
    void useSampleCatalogue() {
        catalog = std::make_unique<engine::AssetCatalog>(
            engine::CatalogOptions{.folder = QM_ASSETS_BUILT});
        previousCatalog_ = engine::AssetCatalog::main();
        engine::AssetCatalog::setMain(catalog.get());
    }

    // Frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void advance(double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += dt)
            world.engine.step(dt);
    }
    void pressKey(engine::KeyCode key) {
        world.engine.keyboard().press(key);
        frame();
        world.engine.keyboard().release(key);
        frame();
    }

    MenuManager& manager() { return *MenuManager::Instance(); }
    engine::GameObject* open(ViewType type, bool force = false, int settleFrames = 3) {
        manager().goToDialog(type, {}, force);
        frames(settleFrames);
        return DefineViews::find(type) ? DefineViews::find(type)->getView() : nullptr;
    }
    std::vector<ViewType> history() { return manager().viewHistory; }
    std::size_t popupCount() {
        std::size_t n = 0;
        for (auto* c : manager().ModalViews->children())
            n += c->isDestroyed() ? 0 : 1;
        return n;
    }

    // Serves the registry loader's answers one task step later, as the asset system would.
    class LoadDriver : public engine::Component {
      public:
        ViewTest* owner = nullptr;
        void update() override {
            auto loads = std::move(owner->pendingLoads);
            owner->pendingLoads.clear();
            for (auto& load : loads)
                load();
        }
    };

    engine::GameObject* menus = nullptr;
    AudioRig audioRig;
    FakeClipCatalogue clips;
    engine::Ref<engine::GameObject> audioObject;
    std::vector<std::string> requested;
    std::vector<std::function<void()>> pendingLoads;
    LoadDriver* loaderHost = nullptr;
    std::unique_ptr<engine::AssetCatalog> catalog;

  private:
    engine::AssetCatalog* previousCatalog_ = nullptr;
};

}  // namespace qm::testing
