/*
 * Checks the connectivity popup at two levels. The table test calls updateUI directly against a
 * connector whose state it sets by hand; the fixture tests run a session against a test server and
 * step engine time, so the events, the Return key and the delayed close are exercised together.
 * The battle hook and the controller source are static and outlive a test, which is why the table
 * test resets them at its end.
 */
#include "net/connectivity_popup.h"

#include <gtest/gtest.h>

#include "net/error_test_support.h"

namespace qm {
namespace {

using testing::ErrorTest;

// A connector whose state the test sets, behind a request controller of its own.
class StateOnlyConnector : public NodeConnector {
  public:
    using NodeConnector::setState;
};

// Each row is checked twice: first in its own state, then after a switch to ERROR, which must
// leave the row's texts standing and hide the button. The NOT_CONNECTED rows expect the same body
// in and out of battle, since that key takes no suffix.
TEST(ConnectivityPopupTexts, FollowTheConnectorStateAndTheBattle) {
    struct Case {
        const char* name;
        ConnectorState state;
        bool inBattle;
        const char* title;
        const char* body;
        bool tryAgain;
    };
    using S = ConnectorState;
    const Case cases[] = {
        {.name = "given up, outside a battle: never suffixed",
         .state = S::NOT_CONNECTED,
         .inBattle = false,
         .title = "disconnected_title",
         .body = "disconnected_body",
         .tryAgain = true},
        {.name = "given up, in a battle",
         .state = S::NOT_CONNECTED,
         .inBattle = true,
         .title = "disconnected_title",
         .body = "disconnected_body",
         .tryAgain = true},
        {.name = "verifying the host",
         .state = S::VERIFYING_HOST,
         .inBattle = false,
         .title = "reconnecting_title",
         .body = "reconnecting_body_no_game",
         .tryAgain = false},
        {.name = "connecting in a battle",
         .state = S::CONNECTING,
         .inBattle = true,
         .title = "reconnecting_title",
         .body = "reconnecting_body",
         .tryAgain = false},
        {.name = "waiting for the next attempt",
         .state = S::WAITING_FOR_RETRY,
         .inBattle = false,
         .title = "reconnecting_title",
         .body = "reconnecting_body_no_game",
         .tryAgain = false},
        {.name = "back outside a battle",
         .state = S::CONNECTED,
         .inBattle = false,
         .title = "reconnected_title",
         .body = "reconnected_body_no_game",
         .tryAgain = false},
        {.name = "back in a battle",
         .state = S::CONNECTED,
         .inBattle = true,
         .title = "reconnected_title",
         .body = "reconnected_body",
         .tryAgain = false},
    };
    engine::testing::TestWorld world;
    StateOnlyConnector connector;
    WSController controller;
    controller.setup(connector);
    // connectorState finds its connector through WSController::Instance, so the source has to
    // point at this local controller before the first updateUI.
    WSController::setInstanceSource([&] { return &controller; });
    auto* popup = world.engine.createObject("CONNECTIVITY")->addComponent<ConnectivityPopup>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Refers to the current row of the local table; the next row replaces the function, and
        // the reset after the loop drops the last one before it can dangle.
        ConnectivityPopup::battleViewExists = [&] { return c.inBattle; };
        connector.setState(c.state);
        popup->updateUI();
        EXPECT_EQ(popup->title, c.title);
        EXPECT_EQ(popup->body, c.body);
        EXPECT_EQ(popup->tryAgainShown, c.tryAgain);
        // An error keeps the texts and hides Try again.
        connector.setState(ConnectorState::ERROR);
        popup->updateUI();
        EXPECT_EQ(popup->title, c.title);
        EXPECT_EQ(popup->body, c.body);
        EXPECT_FALSE(popup->tryAgainShown);
    }
    ConnectivityPopup::battleViewExists = {};
    // The source lambda refers to the local controller, so it must not stay installed after the
    // test returns.
    WSController::setInstanceSource({});
}

class ConnectivityPopupTest : public ErrorTest {};

TEST_F(ConnectivityPopupTest, GivesUpOffersTryAgainAndClosesTwoSecondsAfterTheConnectionIsBack) {
    http.setResponse(kStatusPath, 404, "");
    startSession();
    ASSERT_TRUE(connect());
    server.stop();
    ASSERT_TRUE(pump([&] { return popups->isViewOpen(NetView::CONNECTIVITY); }));
    EXPECT_TRUE(ErrorManager::isShowingError());
    // Six attempts one second apart, then the connector gives up.
    ASSERT_TRUE(pump(
        [&] {
            // The popup learns of the state through an event, so the condition waits for its
            // button as well as for the connector.
            return session->ws()->state() == ConnectorState::NOT_CONNECTED &&
                   !session->ws()->isConnecting() && popups->connectivity() &&
                   popups->connectivity()->tryAgainShown;
        },
        0.5));
    EXPECT_EQ(
        linesStarting("view CONNECTIVITY {").back(),
        R"(view CONNECTIVITY {"title":"disconnected_title","body":"disconnected_body","tryAgain":true})");
    // A failure meanwhile shows no error popup.
    ErrorManager::onErrorServiceBase(ErrorCodes::ERR_RETURNED_SERVICE, "", "FAIL", nullptr);
    EXPECT_FALSE(popups->error());

    ASSERT_TRUE(server.start(server.port()));
    // The key must be down during this step, because update reads getKeyDown; the 0.0 keeps the
    // clock where it is.
    world.engine.keyboard().press(engine::KeyCode::Return);
    world.engine.step(0.0);
    world.engine.keyboard().release(engine::KeyCode::Return);
    ASSERT_TRUE(pump([&] { return session->ws()->state() == ConnectorState::CONNECTED; }));
    // The flag falls before the popup closes: errors may show again while the reconnected text is
    // still up.
    ASSERT_TRUE(pump([&] { return !ErrorManager::isShowingError(); }));
    EXPECT_TRUE(popups->isViewOpen(NetView::CONNECTIVITY));
    EXPECT_EQ(
        linesStarting("view CONNECTIVITY {").back(),
        R"(view CONNECTIVITY {"title":"reconnected_title","body":"reconnected_body_no_game","tryAgain":false})");
    // 1.9 s is short of CLOSE_DELAY; the further 0.2 makes 2.1 s and passes it.
    world.engine.step(1.9);
    EXPECT_TRUE(popups->isViewOpen(NetView::CONNECTIVITY));
    world.engine.step(0.2);
    EXPECT_FALSE(popups->isViewOpen(NetView::CONNECTIVITY));
    EXPECT_EQ(linesStarting("view CONNECTIVITY closed").size(), 1u);
}

TEST_F(ConnectivityPopupTest, TryAgainDoesNothingWhileAnAttemptRuns) {
    startSession();
    ASSERT_TRUE(connect());
    ErrorManager::showConnectivityPopup();
    world.engine.step(0.0);
    ConnectivityPopup* popup = popups->connectivity();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->tryAgainShown);
    // Taken as a baseline: an attempt started by the click would reach the server as one more
    // handshake.
    const auto handshakes = server.handshakes();
    popup->onClickTryAgain();
    EXPECT_FALSE(popups->press(HeadlessNetPopups::TRY_AGAIN));
    world.engine.step(0.1);
    EXPECT_EQ(server.handshakes(), handshakes);
    EXPECT_TRUE(session->isConnected());
}

TEST_F(ConnectivityPopupTest, APopupTakenAwayBeforeTheConnectionReturnsNoLongerKeepsErrorsOut) {
    ErrorManager::showConnectivityPopup();
    world.engine.step(0.0);
    EXPECT_TRUE(ErrorManager::isShowingError());
    // Opened again: the first one goes, the flag stays for the second.
    ErrorManager::finishShowConnectivityPopup();
    ErrorManager::showConnectivityPopup();
    world.engine.step(0.0);
    // onDestroy of the first popup finds the second one's view open and so leaves the flag set.
    EXPECT_TRUE(ErrorManager::isShowingError());
    // No connect event comes in this test, so the release has to come from taking the popup away.
    ErrorManager::removeConnectivityPopup();
    world.engine.step(0.0);
    EXPECT_FALSE(ErrorManager::isShowingError());
    ErrorManager::onError(ErrorCodes::ERR_USER_DATA, "", "", true);
    EXPECT_TRUE(popups->error());
}

}  // namespace
}  // namespace qm
