#pragma once
// What the error manager, the connectivity popup and the start-up checks show: the one error
// popup, the CONNECTIVITY and MAINTENANCE views, the yes-or-no and message popups, the topmost
// loading icon, opening an address and quitting. The shell implements it with its views; the
// headless implementation (headless_net_popups.h) serves tools and tests and is the default.
//
// Contract: main thread only. A button's action runs after its popup has closed. showError
// replaces nothing: the error manager asks isErrorShowing() first. openView builds the view's
// logic component (ConnectivityPopup, MaintenanceController) on the view's object; removeView
// destroys the open view of that type, if any.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class ErrorAction;

// View-table rows these popups open.
enum class NetView { CONNECTIVITY = 22, MAINTENANCE = 65 };
std::string_view viewName(NetView view);

// A text of a popup: a localisation key with numbered arguments, or a text shown as it stands.
struct PopupText {
    std::string text;
    std::vector<std::string> arguments;
    bool isKey = false;

    static PopupText key(std::string k, std::vector<std::string> args = {}) {
        return {std::move(k), std::move(args), true};
    }
    static PopupText plain(std::string t) { return {std::move(t), {}, false}; }
};

struct PopupButton {
    PopupText label;
    std::function<void()> action;
};

class NetPopups {
  public:
    virtual ~NetPopups() = default;

    // The error popup: game time stands still while it shows; the action's labelled buttons
    // close it, then run their action.
    virtual void showError(const std::string& title, const std::string& body,
                           const std::string& details,
                           std::shared_ptr<const ErrorAction> action) = 0;
    virtual bool isErrorShowing() const = 0;

    virtual void openView(NetView view) = 0;
    virtual void removeView(NetView view) = 0;
    virtual bool isViewOpen(NetView view) const = 0;

    virtual void showYesNo(const PopupText& title, const PopupText& body, PopupButton yes,
                           PopupButton no) = 0;
    // A message popup without a close button: only its one button closes it.
    virtual void showMessageNoClose(const PopupText& title, const PopupText& body,
                                    PopupButton button) = 0;
    virtual void hideTopmostLoading() = 0;
    // The view manager's modal panel cleared and the loading-game popup removed.
    virtual void clearModalPanel() = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void quit() = 0;

    // The installed implementation (the headless one writing to the log until one is installed).
    static NetPopups& current();
    // Installs `popups` (null: the default again) and returns the previous one.
    static std::unique_ptr<NetPopups> install(std::unique_ptr<NetPopups> popups);
};

}  // namespace qm
