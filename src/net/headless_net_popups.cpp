/*
 * Plays the part of the popups without a screen: what shows is kept, printed as a line, and
 * answered through press(). There is room for one error in error_, while yes-no and message popups
 * pile up on stack_ and the two views live as engine objects reached through references. press()
 * searches in that order and takes a popup away before running its action, so an action is free to
 * show the next one.
 */
#include "net/headless_net_popups.h"

#include <nlohmann/json.hpp>

#include "core/services/logger.h"
#include "engine/engine.h"
#include "net/connectivity_popup.h"
#include "net/error_action.h"
#include "net/guarded.h"
#include "net/maintenance_controller.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "NetPopups";

// The ordered JSON type keeps the fields in the order written here; the plain one would sort them
// by name and change the printed lines.
nlohmann::ordered_json jsonOf(const PopupText& text) {
    if (!text.isKey || text.arguments.empty())
        return text.text;
    return nlohmann::ordered_json{{"key", text.text}, {"arguments", text.arguments}};
}

std::string dump(const nlohmann::ordered_json& j) {
    // Indent -1 keeps everything on one line, and line breaks inside a text come out escaped. The
    // replace handler turns invalid UTF-8 into a replacement character, where the default would
    // throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Runs a button's action after its popup has gone; a fault stays here.
void run(const std::function<void()>& action, std::string_view label) {
    // A button may have no action. Calling an empty function would throw and be logged as a failed
    // action.
    if (action)
        guarded(kPrefix, action, "The action of '{0}' failed", std::string(label));
}
}  // namespace

HeadlessNetPopups::HeadlessNetPopups(Printer printer) : printer_(std::move(printer)) {}

HeadlessNetPopups::~HeadlessNetPopups() {
    // The engine may be gone already; its objects go with it.
    connectivity_.reset();
    maintenance_.reset();
}

std::string HeadlessNetPopups::textOf(const PopupText& text) {
    return text.text;
}

void HeadlessNetPopups::print(const std::string& line) {
    lines_.push_back(line);
    if (printer_)
        printer_(line);
    else
        Logger::info(kPrefix, line);
}

void HeadlessNetPopups::printPopup(const Popup& popup) {
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    // Only the label's text is printed, even for a key with arguments. press() compares the same
    // field, so a printed label is exactly what to pass to it.
    for (const auto& b : popup.buttons)
        buttons.push_back(b.label.text);
    print("popup " + popup.kind + " " +
          dump(nlohmann::ordered_json{
              {"title", jsonOf(popup.title)}, {"body", jsonOf(popup.body)}, {"buttons", buttons}}));
}

void HeadlessNetPopups::showError(const std::string& title, const std::string& body,
                                  const std::string& details,
                                  std::shared_ptr<const ErrorAction> action) {
    Popup popup{.kind = "error",
                .title = PopupText::plain(title),
                .body = PopupText::plain(body),
                .buttons = {}};
    if (action) {
        if (action->textButton1)
            popup.buttons.push_back(
                {PopupText::plain(*action->textButton1), action->actionButton1});
        if (action->textButton2)
            popup.buttons.push_back(
                {PopupText::plain(*action->textButton2), action->actionButton2});
    }
    error_ = popup;
    details_ = details;
    // Game time stands still while the error shows.
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0.0);
    printPopup(popup);
}

void HeadlessNetPopups::showYesNo(const PopupText& title, const PopupText& body, PopupButton yes,
                                  PopupButton no) {
    Popup popup{
        .kind = "yes-no", .title = title, .body = body, .buttons = {std::move(yes), std::move(no)}};
    // Printed first, because the move below leaves `popup` without its contents.
    printPopup(popup);
    stack_.push_back(std::move(popup));
}

void HeadlessNetPopups::showMessageNoClose(const PopupText& title, const PopupText& body,
                                           PopupButton button) {
    Popup popup{.kind = "message", .title = title, .body = body, .buttons = {std::move(button)}};
    printPopup(popup);
    stack_.push_back(std::move(popup));
}

void HeadlessNetPopups::showConnectivity(const ConnectivityPopup& popup) {
    const std::string line =
        "view CONNECTIVITY " +
        dump(nlohmann::ordered_json{
            {"title", popup.title}, {"body", popup.body}, {"tryAgain", popup.tryAgainShown}});
    // Only a changed line is printed: if tryAgain goes from false to true a second line appears,
    // while a repeat of the same state prints nothing.
    if (line == lastConnectivity_)
        return;
    lastConnectivity_ = line;
    print(line);
}

void HeadlessNetPopups::openView(NetView view) {
    auto& engine = engine::Engine::current();
    engine::GameObject* object = engine.createObject(std::string(viewName(view)));
    if (view == NetView::CONNECTIVITY) {
        // Forgets the last view's line, so a reopened view prints even when its texts are the
        // same.
        lastConnectivity_.clear();
        auto* popup = object->addComponent<ConnectivityPopup>();
        // Both callbacks hold `this`, so they must not run once this object is gone.
        popup->onShown = [this](const ConnectivityPopup& p) { showConnectivity(p); };
        popup->exit = [this] { removeView(NetView::CONNECTIVITY); };
        connectivity_ = popup;
        return;
    }
    auto* controller = object->addComponent<MaintenanceController>();
    maintenance_ = controller;
    const auto show = [this](const MaintenanceController& c) {
        print("view MAINTENANCE " +
              dump(nlohmann::ordered_json{{"title", c._titleText}, {"body", c._bodyText}}));
    };
    controller->onShown = show;
    // The hook was set only after addComponent() returned, so the first texts are printed by hand;
    // later ones come through onShown.
    show(*controller);
}

void HeadlessNetPopups::removeView(NetView view) {
    // Empties the reference before anything is printed or destroyed, so a repeated close finds
    // nothing and prints no second line. A component the engine has already destroyed gives null
    // as well.
    auto take = [](auto& ref) -> engine::GameObject* {
        auto* component = ref.get();
        ref.reset();
        return component && !component->isDestroyed() ? &component->gameObject() : nullptr;
    };
    engine::GameObject* object =
        view == NetView::CONNECTIVITY ? take(connectivity_) : take(maintenance_);
    if (!object)
        return;
    print("view " + std::string(viewName(view)) + " closed");
    engine::Object::destroy(object);
}

bool HeadlessNetPopups::isViewOpen(NetView view) const {
    const engine::Component* c = view == NetView::CONNECTIVITY
                                     ? static_cast<const engine::Component*>(connectivity_.get())
                                     : maintenance_.get();
    return c && !c->isDestroyed();
}

ConnectivityPopup* HeadlessNetPopups::connectivity() const {
    return isViewOpen(NetView::CONNECTIVITY) ? connectivity_.get() : nullptr;
}

MaintenanceController* HeadlessNetPopups::maintenance() const {
    return isViewOpen(NetView::MAINTENANCE) ? maintenance_.get() : nullptr;
}

void HeadlessNetPopups::openUrl(const std::string& url) {
    urls_.push_back(url);
    print("url: " + url);
}

void HeadlessNetPopups::quit() {
    // Only noted for quitRequested(); the process runs on, and its owner decides when to stop.
    quit_ = true;
    print("quit");
}

bool HeadlessNetPopups::press(std::string_view label) {
    if (error_) {
        for (const auto& button : error_->buttons) {
            if (button.label.text != label)
                continue;
            // Copied because the reset below destroys the button it belongs to.
            const auto action = button.action;
            error_.reset();
            details_.clear();
            // A scale of 0.5 before the error comes back as 0.5. If it was 0 when the error
            // showed, as when one error replaces another, time goes on at 1.0.
            engine::Time::setTimeScale(timeScaleBefore_ > 0 ? timeScaleBefore_ : 1.0);
            print("press " + std::string(label));
            run(action, label);
            return true;
        }
    }
    for (auto popup = stack_.rbegin(); popup != stack_.rend(); ++popup) {
        for (const auto& button : popup->buttons) {
            if (button.label.text != label)
                continue;
            const auto action = button.action;
            // A reverse iterator's base() points one element further on, hence the std::next. With
            // A and B on the stack and B found, this erases B. It also invalidates `popup` and
            // `button`, so nothing below may use them.
            stack_.erase(std::next(popup).base());
            print("press " + std::string(label));
            run(action, label);
            return true;
        }
    }
    if (label == TRY_AGAIN) {
        if (ConnectivityPopup* popup = connectivity(); popup && popup->tryAgainShown) {
            print("press " + std::string(label));
            popup->onClickTryAgain();
            return true;
        }
    }
    return false;
}

void HeadlessNetPopups::pressQueued() {
    // The label leaves the queue only after a successful press, so later labels wait behind it
    // even if their buttons already show. It must stay queued during the call, since press() reads
    // it through a view.
    if (!queued_.empty() && press(queued_.front()))
        queued_.pop_front();
}

}  // namespace qm
