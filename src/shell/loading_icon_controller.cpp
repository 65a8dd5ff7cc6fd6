/*
 * Drives the waiting screens from the engine's callbacks. The loading icon polls through
 * checkWait() until the network is reachable, then gives up its pending action and closes. The
 * music screen either starts its track at once or waits for a notification, which it must
 * unsubscribe from when destroyed. The battle screen fills its fields once, at start, from what
 * the view hooks report.
 */
#include "shell/loading_icon_controller.h"

#include "core/services/logger.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset_catalog.h"
#include "engine/device_state.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/guarded.h"
#include "shell/asset_manager.h"
#include "shell/audio_manager.h"
#include "shell/factory_popups.h"
#include "shell/menu_manager.h"
#include "shell/view_hooks.h"
#include "ui/ui_hooks.h"

namespace qm {

void LoadingIconController::awake() {
    checkWait();
    if (engine::Button* retry = retryButton.get()) {
        // The listener holds a Ref, not a bare this, so a click after the controller is gone does
        // nothing.
        retry->onClick.addListener([self = engine::Ref<LoadingIconController>(this)] {
            if (auto* c = self.get())
                c->clickRetry();
        });
        // Hides what checkWait() may just have shown; the checks on enabling and on later frames
        // bring the button back while the network is out of reach.
        retry->gameObject().setActive(false);
    }
}

void LoadingIconController::checkWait() {
    if (!onDoneLoad)
        return;
    if (engine::DeviceState::internetReachability() != engine::NetworkReachability::NotReachable) {
        // The action leaves the field before it runs, so it cannot run twice if it leads back
        // here. The explicit null is needed because a moved-from std::function has an unspecified
        // state.
        auto action = std::move(onDoneLoad);
        onDoneLoad = nullptr;
        guarded("LoadingIconController", action, "The loading icon's action failed");
        FactoryPopups::hideTopmostLoading();
        return;
    }
    if (TitleText)
        TitleText->setText(NO_NETWORK_TITLE);
    if (retryButton)
        retryButton->gameObject().setActive(true);
}

void LoadingIconController::show(const std::string& text, std::function<void()> cancelAction,
                                 const std::string& buttonText) {
    if (loadingText)
        loadingText->setText(text);
    // Read before the move below, which empties cancelAction.
    const bool withAction = static_cast<bool>(cancelAction);
    actionClick = std::move(cancelAction);
    if (retryButton)
        retryButton->gameObject().setActive(withAction);
    if (textButton)
        textButton->setText(withAction ? buttonText : "");
}

void LoadingIconController::clickRetry() {
    // The action is kept after the click, so the button can run it again.
    if (actionClick) {
        guarded("LoadingIconController", actionClick, "The loading icon's button action failed");
        return;
    }
    MenuManager::LoadMainScene();
    if (retryButton)
        retryButton->gameObject().setActive(false);
    ShellViewHooks::current().disablePreload();
}

namespace {
void playLoadingMusic() {
    if (AudioManager* audio = AudioManager::instance())
        audio->CrossfadeCurrentMusic(LoadingPopController::MUSIC, true);
}
}  // namespace

void LoadingPopController::start() {
    if (!ShellViewHooks::current().isShowingVideo()) {
        playLoadingMusic();
        return;
    }
    // Without a notification bus nothing is registered and listening_ stays false, so onDestroy()
    // has nothing to undo.
    if (auto* bus = NotificationManager::Instance()) {
        bus->addObserver(FINISH_PLAYING_VIDEO,
                         NotificationCallback::bind<&LoadingPopController::onVideoFinished>(this));
        listening_ = true;
    }
}

void LoadingPopController::onVideoFinished() {
    playLoadingMusic();
}

void LoadingPopController::onDestroy() {
    if (!listening_)
        return;
    listening_ = false;
    // The bus may already be gone at shutdown. The callback is bound to the same method and object
    // as in start(), to match that registration.
    if (auto* bus = NotificationManager::Instance())
        bus->removeObserver(FINISH_PLAYING_VIDEO,
                            NotificationCallback::bind<&LoadingPopController::onVideoFinished>(this));
}

void LoadingController::awake() {
    // The animation fades the screen in; without one it stays as it is, never invisible.
    auto* animator = getComponent<engine::anim::Animator>();
    if (!animator)
        return;
    if (auto* group = getComponent<engine::CanvasGroup>())
        group->alpha = 0.f;
    animator->play("AnimIn", -1, 0.0);
}

void LoadingController::start() {
    ShellViewHooks::current().neverSleep();
    const auto champion = ShellViewHooks::current().loadingChampion();
    if (!champion)
        return;
    // Cleared first, so the template's own texts do not show when the champion has no name.
    if (title)
        title->setText("");
    if (description)
        description->setText("");
    if (!champion->cardImage.empty() && cardArt)
        UiHooks::current().setCardSpriteNormal(champion->cardImage, cardArt.get(), nullptr);
    else if (cardArt)
        AssetManager::showStandIn("loading champion art", cardArt.get());
    // Without a name key the long description is left out as well.
    if (champion->nameKey.empty())
        return;
    if (title)
        title->setText(TextManager::getText(champion->nameKey));
    if (description)
        description->setText(champion->longDescription);
}

void LoadingScript::start() {
    engine::Recorder::current().record("run in background", "true");
}

void LoadMain::start() {
    if (auto* catalog = engine::AssetCatalog::main()) {
        catalog->loadScene(SCENE, engine::LoadSceneMode::Single, true, PRIORITY);
        return;
    }
    Logger::warn(this, "No asset catalogue: {0} loaded from the engine's scenes", SCENE);
    engine::SceneManager::loadScene(SCENE);
}

}  // namespace qm
