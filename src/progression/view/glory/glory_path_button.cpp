/*
 * Keeps the header's glory button and its claim marker current. init publishes the component as
 * the shared instance and subscribes to resource changes; a change then runs through
 * userResourcesChanged to updateState, which asks GloryPathManager whether the marker is due.
 * onDestroy undoes both.
 */
#include "progression/view/glory/glory_path_button.h"

#include "engine/game_object.h"
#include "progression/glory_path_manager.h"
#include "progression/progression_hooks.h"
#include "shell/menus/header_item_ui.h"
#include "ui/ui_hooks.h"

namespace qm {

void GloryPathButton::awake() {
    if (!_highlight)
        _highlight = getComponent<HeaderButtonHighlightOnView>();
    if (HeaderButtonHighlightOnView* highlight = _highlight.get())
        highlight->view = ViewType::GLORY_PATH;
    show(false);
}

void GloryPathButton::show(bool shown) {
    // The button's own object stays on and only its content is switched, so resource changes can
    // still refresh the marker while the content is hidden.
    gameObject().setActive(true);
    const auto& checkpoint = UiHooks::current().tutorialCheckpoint;
    // With no checkpoint hook the tutorial counts as past. Otherwise checkpoint 6 still hides the
    // content and 7 is the first to show it.
    const bool pastTutorial = !checkpoint || checkpoint() > kLastTutorialCheckpointHidden;
    if (engine::GameObject* content = _content.get())
        content->setActive(shown && pastTutorial);
}

void GloryPathButton::onClick() {
    if (const auto& open = ProgressionHooks::current().openView)
        open(ProgressionViews::GLORY_PATH, {});
}

void GloryPathButton::init() {
    instance = this;
    auto* bus = NotificationManager::Instance();
    // Guards against a second subscription. If there is no bus yet, listening_ stays false and a
    // later init can still subscribe.
    if (!bus || listening_)
        return;
    engine::Ref<GloryPathButton> self(this);
    listener_ = UserResourcesChanged([self](const UserResources& resources) {
        if (GloryPathButton* button = self.get())
            button->userResourcesChanged(resources);
    });
    bus->listenToUserResourcesChanges(listener_);
    listening_ = true;
}

void GloryPathButton::userResourcesChanged(const UserResources&) {
    if (gameObject().activeInHierarchy())
        updateState();
}

void GloryPathButton::updateState() {
    if (engine::GameObject* marker = _vfxHasForClaim.get())
        marker->setActive(GloryPathManager::hasRewardForClaim() ||
                          GloryPathManager::hasToCompletePrologue());
}

void GloryPathButton::onDestroy() {
    // Cleared only when it still points here, so destroying an older button doesn't wipe out a
    // newer one's entry.
    if (instance.get() == this)
        instance = nullptr;
    if (!listening_)
        return;
    listening_ = false;
    if (auto* bus = NotificationManager::Instance())
        bus->stopListeningToUserResourcesChanges(listener_);
}

}  // namespace qm
