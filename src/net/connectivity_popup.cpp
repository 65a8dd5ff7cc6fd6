/*
 * Keeps a popup's texts and Try again flag in step with the connector while a lost connection is
 * restored. start subscribes to four connector events, and their handlers go through updateUI,
 * which reads the connector's current state afresh and then calls onShown. A connect event also
 * starts a delayed close. The popup shares a flag with ErrorManager that keeps other popups out:
 * it is released when the connection is back, or in onDestroy if the popup goes earlier.
 */
#include "net/connectivity_popup.h"

#include "core/services/logger.h"
#include "core/services/notification_listener_behaviour.h"
#include "engine/input.h"
#include "engine/object.h"
#include "net/error_manager.h"
#include "net/game_session.h"
#include "net/net_popups.h"
#include "net/ws_connector.h"

namespace qm {

namespace {
constexpr std::string_view kPrefix = "ConnectivityPopup";
}

ConnectorState ConnectivityPopup::connectorState() {
    WSController* controller = WSController::Instance();
    NodeConnector* connector = controller ? controller->connector() : nullptr;
    return connector ? connector->state() : ConnectorState::NOT_CONNECTED;
}

void ConnectivityPopup::start() {
    Logger::debug(kPrefix, "Start");
    // onDestroy reads this, so a popup destroyed before it started leaves the ErrorManager flag
    // alone.
    started_ = true;
    NotificationListenerBehaviour::addTo(*this)
        .addObserver(WSConnector::WS_ON_INIT_CONNECTION,
                     NotificationCallback::bind<&ConnectivityPopup::onInitConnection>(this))
        .addObserver(WSConnector::WS_ON_CONNECT,
                     NotificationCallback::bind<&ConnectivityPopup::onConnect>(this))
        .addObserver(WSConnector::WS_ON_CLOSE,
                     NotificationCallback::bind<&ConnectivityPopup::onClose>(this))
        .addObserver(WSConnector::WS_CONNECT_FAILED,
                     NotificationCallback::bind<&ConnectivityPopup::onConnectFailed>(this));
    // The connector may have changed state before the observers were added, so the first texts
    // come from its state now, not from an event.
    updateUI();
    NetPopups::current().hideTopmostLoading();
}

void ConnectivityPopup::update() {
    // The Return key stands for the Try again button while that button shows.
    if (tryAgainShown && engine::Input::getKeyDown(engine::KeyCode::Return))
        onClickTryAgain();
}

void ConnectivityPopup::onDestroy() {
    // A popup taken away before the connection came back (an update popup, a scene load) no
    // longer shows, so it must not keep other popups out.
    if (started_ && !NetPopups::current().isViewOpen(NetView::CONNECTIVITY))
        ErrorManager::finishShowConnectivityPopup();
}

void ConnectivityPopup::updateUI() {
    // An unset battleViewExists counts as no battle: "reconnecting_body" becomes
    // "reconnecting_body_no_game".
    const auto suffixed = [](std::string_view key) {
        std::string out(key);
        const bool inBattle = battleViewExists && battleViewExists();
        if (!inBattle)
            out += NO_GAME_SUFFIX;
        return out;
    };
    switch (connectorState()) {
        case ConnectorState::NOT_CONNECTED:
            title = DISCONNECTED_TITLE;
            body = DISCONNECTED_BODY;
            tryAgainShown = true;
            break;
        case ConnectorState::VERIFYING_HOST:
        case ConnectorState::CONNECTING:
        case ConnectorState::WAITING_FOR_RETRY:
            title = RECONNECTING_TITLE;
            body = suffixed(RECONNECTING_BODY);
            tryAgainShown = false;
            break;
        case ConnectorState::CONNECTED:
            title = RECONNECTED_TITLE;
            body = suffixed(RECONNECTED_BODY);
            tryAgainShown = false;
            break;
        // Title and body keep their last values here; only the button goes.
        case ConnectorState::ERROR:
            tryAgainShown = false;
            break;
    }
    if (onShown)
        onShown(*this);
}

void ConnectivityPopup::onClickTryAgain() {
    // The button flag dates from the last updateUI, so the state is checked again before a new
    // series starts.
    if (connectorState() != ConnectorState::NOT_CONNECTED)
        return;
    if (GameSession::Exists())
        if (GameSession* session = GameSession::Instance())
            session->initConnection();
    updateUI();
}

void ConnectivityPopup::onInitConnection() {
    Logger::debug(kPrefix, "onInitConnection");
    updateUI();
}

void ConnectivityPopup::onClose() {
    Logger::debug(kPrefix, "onClose");
    updateUI();
}

void ConnectivityPopup::onConnectFailed() {
    Logger::debug(kPrefix, "onConnectFailed");
    updateUI();
}

void ConnectivityPopup::onConnect() {
    Logger::debug(kPrefix, "onConnect");
    updateUI();
    // Stopping the earlier task leaves one pending close, counted from the latest connect.
    closing_.stop();
    closing_ = startTask([this]() -> engine::Task {
        // Released before the wait, so errors can already be displayed during the 2.0 seconds the
        // popup still shows.
        ErrorManager::finishShowConnectivityPopup();
        co_await engine::seconds(CLOSE_DELAY);
        if (exit)
            exit();
        else
            engine::Object::destroy(&gameObject());
    });
}

}  // namespace qm
