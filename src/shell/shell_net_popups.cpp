/*
 * Answers the network layer's popup requests by passing them to the scene's error popup, the view
 * manager and the popup factory. A view is opened through the manager, and its logic component is
 * wired to the labels and buttons in the callback that delivers the screen. Closing a view and
 * asking whether it is open both look the screen up afresh, so no pointer to it is kept here.
 */
#include "shell/shell_net_popups.h"

#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/connectivity_popup.h"
#include "net/error_action.h"
#include "net/maintenance_controller.h"
#include "shell/define_views.h"
#include "shell/error_controller.h"
#include "shell/factory_popups.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

constexpr std::string_view kPrefix = "ShellNetPopups";

// A missing child or a child without a Text component is passed over, so a screen may leave out a
// label.
void setText(engine::GameObject& view, std::string_view path, const std::string& text) {
    if (engine::GameObject* label = view.find(path))
        if (auto* t = label->getComponent<engine::Text>())
            t->setText(text);
}

// The two views are found in different places: connectivity among the manager's popups,
// maintenance through its row in the view table. Without a manager both answer null, although the
// table lookup itself does not use one.
engine::GameObject* openScreen(NetView view) {
    MenuManager* manager = MenuManager::Instance();
    if (!manager)
        return nullptr;
    if (view == NetView::CONNECTIVITY)
        return manager->getPopup(ViewType::CONNECTIVITY);
    ViewData* row = DefineViews::find(ViewType::MAINTENANCE);
    return row ? row->getView() : nullptr;
}

void wireConnectivity(engine::GameObject& view) {
    auto* popup = view.getOrAddComponent<ConnectivityPopup>();
    // The callbacks below hold a Ref and check it at each call, because they can be called after
    // the screen is gone.
    const engine::Ref<engine::GameObject> screen(&view);
    popup->onShown = [screen](const ConnectivityPopup& p) {
        engine::GameObject* object = screen.get();
        if (!object)
            return;
        setText(*object, "Panel/Title", TextManager::getText(p.title));
        setText(*object, "Panel/Message", TextManager::getText(p.body));
        if (engine::GameObject* retry = object->find("Panel/TryAgain"))
            retry->setActive(p.tryAgainShown);
    };
    popup->exit = [screen] {
        engine::GameObject* object = screen.get();
        if (!object)
            return;
        // A screen with a MenuController closes through it; one without is destroyed directly.
        if (auto* controller = object->getComponent<MenuController>())
            controller->onExit({});
        else
            engine::Object::destroy(object);
    };
    if (engine::GameObject* retry = view.find("Panel/TryAgain"))
        if (auto* button = retry->getComponent<engine::Button>())
            button->onClick.addListener([ref = engine::Ref<ConnectivityPopup>(popup)] {
                if (auto* p = ref.get())
                    p->onClickTryAgain();
            });
    // This runs after the callbacks are set, so that any onShown call it makes finds its handler.
    popup->updateUI();
}

void wireMaintenance(engine::GameObject& view) {
    auto* controller = view.getOrAddComponent<MaintenanceController>();
    const engine::Ref<engine::GameObject> screen(&view);
    controller->onShown = [screen](const MaintenanceController& c) {
        if (engine::GameObject* object = screen.get()) {
            setText(*object, "Title", c._titleText);
            setText(*object, "Message", c._bodyText);
        }
    };
    // The handler is called once by hand, so the labels show the controller's present texts
    // without waiting for its next change.
    controller->onShown(*controller);
}

}  // namespace

// Text that is not a key is returned unchanged. A key goes to the text manager, with the arguments
// only when there are some; the span merely views the vector in `text`, so nothing is copied for
// it.
std::string ShellNetPopups::textOf(const PopupText& text) {
    if (!text.isKey)
        return text.text;
    if (text.arguments.empty())
        return TextManager::getText(text.text);
    return TextManager::getText(text.text, std::span<const std::string>(text.arguments));
}

ErrorController* ShellNetPopups::errorPopup() {
    return engine::Engine::current().findObjectOfType<ErrorController>(true);
}

void ShellNetPopups::showError(const std::string& title, const std::string& body,
                               const std::string& details,
                               std::shared_ptr<const ErrorAction> action) {
    ErrorController* popup = errorPopup();
    if (!popup) {
        Logger::error(kPrefix, "No error popup to show {0}: {1}", title, body);
        return;
    }
    // A null action is replaced by ErrorActionContinue, so the popup is given an action in either
    // case.
    const ErrorActionContinue fallback;
    popup->show(title, body, details, action ? *action : fallback);
}

bool ShellNetPopups::isErrorShowing() const {
    const ErrorController* popup = errorPopup();
    return popup && popup->isShowing();
}

void ShellNetPopups::openView(NetView view) {
    MenuManager* manager = MenuManager::Instance();
    if (!manager) {
        Logger::error(kPrefix, "No view manager to open {0}", std::string(viewName(view)));
        return;
    }
    // The cast relies on both enums giving the same view the same number. A NetView value added
    // without a matching ViewType value would open another dialog or none.
    const auto type = static_cast<ViewType>(static_cast<int>(view));
    manager->goToDialog(
        type,
        [view](MenuController* controller) {
            engine::GameObject* screen = MenuManager::screenObject(controller);
            if (!screen)
                return;
            // Every view other than CONNECTIVITY is wired as maintenance, here as in openScreen; a
            // third NetView value needs its own branch in both.
            if (view == NetView::CONNECTIVITY)
                wireConnectivity(*screen);
            else
                wireMaintenance(*screen);
        },
        true);
}

// Does nothing when the screen is not found, so a view that was never opened can be removed
// without a check.
void ShellNetPopups::removeView(NetView view) {
    if (engine::GameObject* screen = openScreen(view))
        if (MenuManager* manager = MenuManager::Instance())
            manager->forceRemoveDialog(screen);
}

bool ShellNetPopups::isViewOpen(NetView view) const {
    const engine::GameObject* screen = openScreen(view);
    return screen && !screen->isDestroyed();
}

void ShellNetPopups::showYesNo(const PopupText& title, const PopupText& body, PopupButton yes,
                               PopupButton no) {
    // Both buttons show: each carries an action, even one that only closes.
    const auto always = [](std::function<void()> action) {
        // An empty std::function inside this lambda gives a function that is not empty and does
        // nothing, so the factory receives a callable for both buttons.
        return [action = std::move(action)] {
            if (action)
                action();
        };
    };
    // Only the action members are moved from. The labels are separate members, so they can still
    // be read in whatever order the arguments are evaluated.
    FactoryPopups::CreateYesOrNoPopup(textOf(title), textOf(body), always(std::move(yes.action)),
                                      always(std::move(no.action)), textOf(yes.label),
                                      textOf(no.label));
}

void ShellNetPopups::showMessageNoClose(const PopupText& title, const PopupText& body,
                                        PopupButton button) {
    // This factory call takes the body before the title, the reverse of CreateYesOrNoPopup; both
    // are strings, so the compiler would not notice a swap.
    FactoryPopups::CreateMessagePopupNoClose(textOf(body), textOf(title), std::move(button.action),
                                             textOf(button.label));
}

void ShellNetPopups::hideTopmostLoading() {
    FactoryPopups::hideTopmostLoading();
}

void ShellNetPopups::clearModalPanel() {
    if (MenuManager* manager = MenuManager::Instance())
        manager->removeAllPopups(true);
    // The loading screen is removed even when there is no manager to clear the popups.
    FactoryPopups::removeLoadingGame();
}

void ShellNetPopups::openUrl(const std::string& url) {
    UiHooks::current().openUrl(url);
}

void ShellNetPopups::quit() {
    engine::Application::quit();
}

}  // namespace qm
