#pragma once
// The logic of the CONNECTIVITY view: it mirrors the connector's state while the connection is
// being restored, offers Try again once the attempts have run out, and closes itself 2.0 s after
// the connection is back. The view that carries it shows `title` and `body` (text keys) and the
// Try again button by `tryAgainShown`, and is told of every change through `onShown`.
//
// Life: opened by the error manager; from its start step it listens to the connector's events
// until it is destroyed (its listener component goes with it). Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/task.h"
#include "net/node_connector.h"

namespace qm {

class ConnectivityPopup : public engine::Component {
  public:
    static constexpr std::string_view RECONNECTING_TITLE = "reconnecting_title";
    static constexpr std::string_view RECONNECTING_BODY = "reconnecting_body";
    static constexpr std::string_view DISCONNECTED_TITLE = "disconnected_title";
    static constexpr std::string_view DISCONNECTED_BODY = "disconnected_body";
    static constexpr std::string_view RECONNECTED_TITLE = "reconnected_title";
    static constexpr std::string_view RECONNECTED_BODY = "reconnected_body";
    static constexpr std::string_view NO_GAME_SUFFIX = "_no_game";
    static constexpr double CLOSE_DELAY = 2.0;

    // Whether a battle view exists (default: none); the battle screen installs it.
    static inline std::function<bool()> battleViewExists;

    std::string title;
    std::string body;
    bool tryAgainShown = false;

    // The view's side: told after every updateUI; asked to close the popup (default: destroys
    // this object).
    std::function<void(const ConnectivityPopup&)> onShown;
    std::function<void()> exit;

    void start() override;
    void update() override;
    void onDestroy() override;

    void updateUI();
    // Acts only when the connector has given up (NOT_CONNECTED): a fresh series of attempts.
    void onClickTryAgain();

    // The state the texts follow; NOT_CONNECTED without a connector.
    static ConnectorState connectorState();

  private:
    void onInitConnection();
    void onConnect();
    void onClose();
    void onConnectFailed();

    bool started_ = false;
    engine::TaskHandle closing_;
};

}  // namespace qm
