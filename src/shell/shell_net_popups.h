#pragma once
// The popups the network layer asks for, shown with the real screens: the scene's error popup
// (ErrorController), the CONNECTIVITY and MAINTENANCE rows of the view table with their logic
// components, the yes-or-no and message popups of the popup factory and the topmost loading
// icon. A text key is translated here. Main thread only.
#include "net/net_popups.h"

namespace qm {

class ErrorController;

class ShellNetPopups : public NetPopups {
  public:
    void showError(const std::string& title, const std::string& body, const std::string& details,
                   std::shared_ptr<const ErrorAction> action) override;
    bool isErrorShowing() const override;
    void openView(NetView view) override;
    void removeView(NetView view) override;
    bool isViewOpen(NetView view) const override;
    void showYesNo(const PopupText& title, const PopupText& body, PopupButton yes,
                   PopupButton no) override;
    void showMessageNoClose(const PopupText& title, const PopupText& body,
                            PopupButton button) override;
    void hideTopmostLoading() override;
    void clearModalPanel() override;
    void openUrl(const std::string& url) override;
    void quit() override;

    static std::string textOf(const PopupText& text);
    // The scene's error popup, shown or not; null when the scene has none.
    static ErrorController* errorPopup();
};

}  // namespace qm
