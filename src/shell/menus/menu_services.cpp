/*
 * Joins the shell to the menus by filling the shell's, the UI's and the session's hook tables with
 * handlers that reach the header, the main menu and the pending actions. The handlers look the
 * header up on each call and do nothing without one, so installing may come before the header
 * exists. Work on pending actions and notifications waits until a session object is attached.
 * Uninstalling puts the shell's table back to its defaults, and the header itself is made
 * separately under the menus' root.
 */
#include "shell/menus/menu_services.h"

#include <memory>

#include "core/user/user_services.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "net/game_session.h"
#include "net/session_hooks.h"
#include "shell/menu_controller.h"
#include "shell/menus/button_notification.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/intro_popups.h"
#include "shell/menus/main_menu_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/menu_templates.h"
#include "shell/menus/pending_actions_manager.h"
#include "shell/menus/push_notification_manager.h"
#include "shell/view_hooks.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// The session's hooks with the pending-action loader's answer to the login status.
class MenuAccountHooks : public SessionAccountHooks {
  public:
    // Hands the login's progression to the loader as a raw pointer; the parameter keeps it alive
    // only for this call, and a null one is passed on as null.
    void addNotifications(std::shared_ptr<UserTutorialProgression> progression) override {
        NotificationActionLoader::addNotifications(progression.get());
    }
};

// Returns null while there is no header. Handlers ask here each time instead of keeping a pointer
// that could outlive the header.
HeaderController* header() {
    return HeadersInstanceUI::getHeader();
}

}  // namespace

void MenuServices::install() {
    registerMenuTemplates();
    auto& views = ShellViewHooks::current();
    views.headerExists = [] { return header() != nullptr; };
    views.headerOnNewView = [](ViewType type) {
        if (HeaderController* h = header())
            h->onNewView(type);
    };
    views.headerOnNewController = [](MenuController& controller) {
        if (HeaderController* h = header())
            h->onNewView(controller);
    };
    views.headerSetVisible = [](bool visible) {
        if (HeaderController* h = header())
            h->setVisible(visible);
    };
    views.headerShowLeftButtons = [](bool show) {
        if (HeaderController* h = header())
            h->showLeftButtons(show);
    };
    views.headerShowAll = [](bool show) {
        if (HeaderController* h = header())
            h->showAll(show);
    };
    // Without a header, or with one that has no friends part, the panel counts as closed.
    views.friendsPanelShowing = [] {
        HeaderController* h = header();
        return h && h->headerFriends && h->headerFriends->isShowingFriendsPanel();
    };
    views.showGloryPathButton = [](bool show) {
        if (HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft())
            if (HeaderItemUI* item = left->gloryPathItem()) {
                // The quest button follows the glory path button, and is told nothing when the
                // left buttons or that item are absent.
                item->show(show);
                MenuHooks::current().showQuestButton(show);
            }
    };
    views.showOpenPackButton = [](bool show) {
        if (HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft())
            if (HeaderItemUI* item = left->packItem())
                item->show(show);
    };
    views.setMainMenuModeNormal = [] {
        MainMenuController::setModeToStart(MainMenuController::Mode::Normal);
    };
    views.introPopupsOnFocus = [] { IntroPopups::onFocusDialog(); };

    UiHooks::current().hideAllHeaderPanels = [] {
        if (MenuHeader* panels = MenuHeader::instance.get())
            panels->hideAllPanels();
    };

    auto& session = SessionHooks::current();
    // The capture takes the previous handler before the assignment replaces it; without it,
    // components attached by other areas would be lost.
    session.attachSessionComponents =
        [before = session.attachSessionComponents](engine::GameObject& object) {
            if (before)
                before(object);
            PendingActionsManager::init();
            // getOrAdd keeps a single component of each type when the same object is attached
            // again.
            object.getOrAddComponent<PendingActionsManager>();
            object.getOrAddComponent<GameNotificationsManagerSingleton>();
            // From here on the login's tutorial progression reaches NotificationActionLoader
            // through MenuAccountHooks.
            UserServices::setAccount(std::make_shared<MenuAccountHooks>());
            NotificationActionLoader::init();
            PushNotificationManager::hasPermission();
            PushNotificationManager::calculateNextPushNotifications();
        };
}

// The shell's table is reset as a whole, including handlers set by others, while in the UI's table
// only the one member goes. It gets an empty function rather than no function, so callers can
// still call it.
void MenuServices::uninstall() {
    ShellViewHooks::restoreDefaults();
    UiHooks::current().hideAllHeaderPanels = [] {};
    IntroPopups::reset();
    PendingActionsManager::init();
}

// Can be called repeatedly: a live header is returned as it is, while one already marked destroyed
// is replaced. Returns null when the template cannot be instantiated.
engine::GameObject* MenuServices::addHeader(engine::GameObject& menusRoot) {
    if (engine::GameObject* existing = menusRoot.find("Header");
        existing && !existing->isDestroyed())
        return existing;
    auto& engine = engine::Engine::current();
    if (!engine.hasTemplate("Header"))
        registerMenuTemplates();
    engine::GameObject* header = engine.instantiate("Header", &menusRoot);
    if (!header)
        return nullptr;
    // The search at the top goes by this name, so a later call finds this header instead of making
    // a second.
    header->setName("Header");
    // Over the views, under the popups' dimming layer and the popups.
    for (const char* above : {"Black Layer", "Modal Views"})
        if (engine::GameObject* panel = menusRoot.find(above)) {
            // Taking the panel's index pushes the panel up by one: with "Black Layer" at 1, the
            // header gets 1 and the layer 2. "Modal Views" is tried only if there is no "Black
            // Layer"; with neither, the header stays where it was created.
            header->transform().setSiblingIndex(panel->transform().siblingIndex());
            break;
        }
    return header;
}

}  // namespace qm
