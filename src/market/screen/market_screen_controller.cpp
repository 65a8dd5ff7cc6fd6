/*
 * Puts one of two layouts on screen by the screen's width to height ratio and keeps the selected
 * tab when they swap. awake lays the screen out, then listens for ratio changes and for the menu's
 * show and exit events. A ratio change goes through onChangedRatio, which either waits for
 * onEnable or starts a short delay, and both routes end in updateContentRatio. That method sets
 * currentContent, which the tab selection, the slide switches, the arrival report and the exit
 * callback then read, each of them doing nothing while it is null.
 */
#include "market/screen/market_screen_controller.h"

#include <vector>

#include "core/services/notification_listener_behaviour.h"
#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "market/market_hooks.h"
#include "market/screen/market_content_ui.h"
#include "market/screen/market_tabs_ui.h"
#include "shell/menu_controller.h"
#include "shell/resolution_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

bool MarketScreenController::isWide(int width, int height) {
    // Keeps the division below away from zero and negative heights.
    if (height <= 0)
        return true;
    // The casts matter: as integers 1920 / 1080 would be 1 and count as normal, while as floats it
    // is about 1.78 and counts as wide.
    return static_cast<float>(width) / static_cast<float>(height) >= kWideRatio;
}

// Unset hooks fall back differently: the checkpoint becomes 7, which does not block slides, while
// a missing hint hook counts as not viewed and keeps them off.
bool MarketScreenController::animsAllowed() {
    auto& hooks = UiHooks::current();
    const int checkpoint = hooks.tutorialCheckpoint ? hooks.tutorialCheckpoint() : 7;
    const bool hint = hooks.isHintAlreadyViewed && hooks.isHintAlreadyViewed(kTutorialHintMarket);
    return checkpoint != kTutorialMarketCheckpoint && hint;
}

void MarketScreenController::awake() {
    updateContentRatio();
    // Registered after the first layout, so currentContent has already been chosen when a callback
    // runs. The callbacks hold a Ref and do nothing once it yields null.
    ratioListener_ = ResolutionManager::onChangedRatio().addListener(
        [self = engine::Ref<MarketScreenController>(this)](ResolutionManager*) {
            if (MarketScreenController* screen = self.get())
                screen->onChangedRatio();
        });
    if (auto* controller = getComponent<MenuController>()) {
        controller->addFinishAnimInListener([self = engine::Ref<MarketScreenController>(this)] {
            if (MarketScreenController* screen = self.get())
                screen->startTask(screen->reportArrival());
        });
        controller->addStartTransitionExit([self = engine::Ref<MarketScreenController>(this)] {
            if (MarketScreenController* screen = self.get())
                if (MarketContentUI* content = screen->currentContent.get())
                    content->onStartAnimExit();
        });
    }
}

engine::Task MarketScreenController::reportArrival() {
    // A tab chosen at creation lands at the end of the frame, and the tutorial looks for the
    // widgets of its page (the first pack offer's buy button): the arrival waits for it.
    std::vector<engine::TaskHandle> landing;
    // The handles are collected before the first wait, so the coroutine is never suspended in the
    // middle of walking tabButtons. With no selection running it goes straight on to the report.
    if (MarketContentUI* content = currentContent.get())
        if (MarketTabsUI* tabs = content->tabs.get())
            for (const auto& button : tabs->tabButtons)
                if (TabPanelUI* page = button ? button->_panel.get() : nullptr;
                    page && page->pendingSelection.running())
                    landing.push_back(page->pendingSelection);
    for (const engine::TaskHandle& pending : landing)
        co_await pending;
    if (auto& tutorial = MarketHooks::current().tutorialPackEvent)
        tutorial("onLandOnMarket");
}

void MarketScreenController::onEnable() {
    if (waitingForChagingRatio)
        updateContentRatio();
}

void MarketScreenController::onDestroy() {
    if (ratioListener_ >= 0)
        ResolutionManager::onChangedRatio().removeListener(ratioListener_);
    // -1 means not registered, which the check above relies on.
    ratioListener_ = -1;
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->postNotification(NotificationManager::CLOSED_STORE);
}

void MarketScreenController::onChangedRatio() {
    if (!gameObject().activeInHierarchy()) {
        waitingForChagingRatio = true;
        return;
    }
    // The screen size is read after the delay, inside updateContentRatio, so the layout fits the
    // size at that moment rather than at the event.
    startTask([this]() -> engine::Task {
        waitingForChagingRatio = false;
        co_await engine::seconds(kSettleSeconds);
        updateContentRatio();
    });
}

void MarketScreenController::updateContentRatio() {
    waitingForChagingRatio = false;
    MarketContentUI* before = currentContent.get();
    // A re-layout carries over the tab being viewed; only when there is no current content does
    // startTab decide.
    const MarketTab tab = before ? before->getSelectedTab() : startTab;
    for (MarketContentUI* layout : {contentRatioWide.get(), contentRatioNormal.get()})
        if (layout)
            layout->deactivate();
    MarketContentUI* chosen = isWide(engine::Screen::width(), engine::Screen::height())
                                  ? contentRatioWide.get()
                                  : contentRatioNormal.get();
    currentContent = chosen;
    startTab = MarketTab::MarketOffer;
    if (!chosen)
        return;
    chosen->activate();
    chosen->init();
    MarketTabsUI* bar = chosen->tabs.get();
    if (bar) {
        // Slides go off before the selection so that the tab appears in place. checkEnableTabs
        // follows selectTab because it may have to move the selection away from a tab it hides.
        bar->setEnableAnims(false);
        bar->selectTab(tab);
        bar->checkEnableTabs();
        bar->changedContainer();
    }
    // A delay left from an earlier layout would otherwise switch slides on too early in this one.
    enableAnimsTask_.stop();
    if (!gameObject().activeInHierarchy())
        return;
    enableAnimsTask_ = startTask([this]() -> engine::Task {
        co_await engine::seconds(kSettleSeconds);
        if (MarketContentUI* content = currentContent.get())
            if (MarketTabsUI* tabs = content->tabs.get())
                tabs->setEnableAnims(animsAllowed());
    });
}

// The missing amount is stored even if the tab is already selected or no content exists.
void MarketScreenController::selectTab(MarketTab tab, int missing) {
    resourcesNeeded = missing;
    if (MarketContentUI* content = currentContent.get())
        content->selectTab(tab);
}

void MarketScreenController::enableTabsAnim(bool on) {
    startTask([this, on]() -> engine::Task {
        co_await engine::seconds(kSettleSeconds);
        if (MarketContentUI* content = currentContent.get())
            if (MarketTabsUI* tabs = content->tabs.get())
                tabs->setEnableAnims(on);
    });
}

}  // namespace qm
