#pragma once
// The popups of a build without screens (tools, tests): it keeps what shows, prints every
// decision as one line, and presses buttons when asked. Lines:
//   popup error {"title":T,"body":B,"buttons":[...]}
//   popup yes-no {"title":T,"body":B,"buttons":[yes,no]}
//   popup message {"title":T,"body":B,"buttons":[...]}
//   view CONNECTIVITY {"title":K,"body":K,"tryAgain":false}   (again at each change)
//   view CONNECTIVITY closed
//   view MAINTENANCE {"title":T,"body":B}
//   press LABEL
//   url: ADDRESS
//   quit
// A text key prints as the key, or as {"key":K,"arguments":[...]} when it has arguments; a
// button prints as its label. Views are objects of the current engine carrying their logic
// component. Main thread only.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "net/net_popups.h"

namespace qm {

class ConnectivityPopup;
class MaintenanceController;

class HeadlessNetPopups : public NetPopups {
  public:
    using Printer = std::function<void(const std::string& line)>;

    struct Popup {
        std::string kind;  // "error", "yes-no", "message"
        PopupText title;
        PopupText body;
        std::vector<PopupButton> buttons;
    };

    // Without a printer the lines go to the log.
    explicit HeadlessNetPopups(Printer printer = {});
    ~HeadlessNetPopups() override;

    void showError(const std::string& title, const std::string& body, const std::string& details,
                   std::shared_ptr<const ErrorAction> action) override;
    bool isErrorShowing() const override { return error_.has_value(); }
    void openView(NetView view) override;
    void removeView(NetView view) override;
    bool isViewOpen(NetView view) const override;
    void showYesNo(const PopupText& title, const PopupText& body, PopupButton yes,
                   PopupButton no) override;
    void showMessageNoClose(const PopupText& title, const PopupText& body,
                            PopupButton button) override;
    void hideTopmostLoading() override {}
    void clearModalPanel() override {}
    void openUrl(const std::string& url) override;
    void quit() override;

    // Presses the shown button with this label: the error popup's first, then the newest popup's,
    // then the connectivity view's "Try again". False when none shows.
    bool press(std::string_view label);
    // Labels pressed in order, each as soon as a button of that label shows (pressQueued()).
    void queuePress(std::string label) { queued_.push_back(std::move(label)); }
    // Presses the first queued label if it shows now; call once per frame.
    void pressQueued();
    bool hasQueuedPresses() const { return !queued_.empty(); }

    const std::vector<std::string>& lines() const { return lines_; }
    const std::optional<Popup>& error() const { return error_; }
    const std::vector<Popup>& popups() const { return stack_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    bool quitRequested() const { return quit_; }
    ConnectivityPopup* connectivity() const;
    MaintenanceController* maintenance() const;
    std::string details() const { return details_; }

    static std::string textOf(const PopupText& text);
    static constexpr std::string_view TRY_AGAIN = "Try again";

  private:
    void print(const std::string& line);
    void printPopup(const Popup& popup);
    void showConnectivity(const ConnectivityPopup& popup);

    Printer printer_;
    std::vector<std::string> lines_;
    std::optional<Popup> error_;
    std::string details_;
    double timeScaleBefore_ = 1.0;
    std::vector<Popup> stack_;
    std::vector<std::string> urls_;
    bool quit_ = false;
    std::deque<std::string> queued_;
    engine::Ref<ConnectivityPopup> connectivity_;
    engine::Ref<MaintenanceController> maintenance_;
    std::string lastConnectivity_;
};

}  // namespace qm
