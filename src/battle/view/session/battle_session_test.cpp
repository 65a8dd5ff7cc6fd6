/*
 * Runs the installed session hooks against a real battle screen built from its template on a
 * headless engine. The fixture installs the session, makes a board and creates the screen; the
 * tests then call the screen's methods or the server hooks and look at the popups, components and
 * callbacks that result. Effects that need engine time are reached by stepping frames or advancing
 * the clock. The last test skips the view manager's route and checks the draw order of a popup
 * opened straight over the board.
 */
#include "battle/view/session/battle_session.h"

#include <gtest/gtest.h>

#include "battle/flow/asset_async_load_operation.h"
#include "battle/flow/battle_info.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/server_battle_hooks.h"
#include "battle/rules/state/game_over_notification.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_screen_template.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/session/battle_result_popup.h"
#include "battle/view/session/battle_settings_controller.h"
#include "battle/view/session/battle_timer_text.h"
#include "battle/view/session/battle_turn_animation_controller.h"
#include "battle/view/session/defeat_popup.h"
#include "battle/view/session/battle_view_background.h"
#include "battle/view/session/exit_battle.h"
#include "battle/view/session/victory_popup.h"
#include "core/services/data_store.h"
#include "core/user/user.h"
#include "engine/ui/button.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"
#include "shell/menu_scene.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

using V = ViewType;

// Side a of the board is the local player and side b the opponent; the begin-turn test depends on
// that split.
class BattleSessionTest : public testing::ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        useRegistryTemplates();
        ExitBattle::reset();
        // Has to precede the instantiate below, since the background, timer and banner are added
        // through a hook that install() sets.
        BattleSession::install();
        board = fixture::makeBoard(Json::object());
        // Makes side a the local user before the screen is created, so the screen sees the board
        // from that side.
        User::currentUserId = board.a->userId();
        // Gives addSessionParts an active BattleInfo to load the background from.
        DataStore::session().UpdateOrAddData(std::make_shared<BattleInfo>());
        registerBattleScreenTemplate();
        engine::GameObject* root = world.engine.instantiate(BattleScreen::TEMPLATE, world.canvas);
        screen = root->getComponent<BattleScreen>();
        // The fixture's board holds the battle, so the screen is told that it is not the owner.
        screen->ownsBattle = false;
        screen->create(board.battle);
        frame();
    }
    void TearDown() override {
        // The hooks are static and would carry over into the next test, so they are undone before
        // the base fixture takes the world down.
        BattleSession::uninstall();
        ServerBattleHooks::restoreDefaults();
        ExitBattle::reset();
        User::currentUserId = -1;
        ViewTest::TearDown();
    }
    fixture::Board board;
    // Points into the engine's scene and is not owned here; a test that destroys the screen must
    // not use it afterwards.
    BattleScreen* screen = nullptr;
};

// The board's layers sort above the menus' canvas: while the screen is up the view manager's
// popups are raised over them (and still take the pointer), and put back when it goes.
TEST_F(BattleSessionTest, ThePopupsDrawOverTheBoardWhileTheScreenIsUp) {
    engine::GameObject* modal = manager().ModalViews.get();
    ASSERT_NE(modal, nullptr);
    auto* canvas = modal->getComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_GT(canvas->sortingOrder, BattleViewLayer::ABOVE_DRAG_PANEL) << "over the hand and drags";
    EXPECT_NE(modal->getComponent<engine::GraphicRaycaster>(), nullptr);
    // Destroying the screen disables its ModalViewsOverBoard, which lowers the popups again. The
    // canvas pointer stays usable because it belongs to the menu manager's object, not to the
    // screen.
    engine::Object::destroy(&screen->gameObject());
    frames(2);
    EXPECT_TRUE(canvas->overrideSorting) << "still over the menus' tabs";
    EXPECT_EQ(canvas->sortingOrder, MenuScene::kPopupsOrder) << "the menus' own order again";
}

// A battle played through the server waits under the loading popup, asks its cancellation
// question in a yes/no popup, and leaves through the screen's leave popup, shown once.
TEST_F(BattleSessionTest, ABattleThroughTheServerWaitsAndLeavesThroughTheScreensPopups) {
    auto& server = ServerBattleHooks::current();
    // The default hooks record their calls in this static list. Clearing it first lets the empty
    // check at the end show that the installed hooks answered instead.
    ServerBattleHooks::calls.clear();
    const auto open = [this](V type) {
        engine::GameObject* popup = manager().getPopup(type);
        // A popup that exists but is inactive counts as closed, so a hidden popup that is kept
        // around still gives 0.
        return popup && popup->activeInHierarchy() ? 1 : 0;
    };
    const auto messages = [this] {
        int n = 0;
        for (auto* c : manager().ModalViews->children())
            n += !c->isDestroyed() && c->name() == "Message Popup";
        return n;
    };
    server.showLoadingPopup(server.getText("battle_waiting_for_opponent"));
    frames(2);
    EXPECT_EQ(open(V::LOADING_ICON), 1) << "the wait shows over the board";
    server.hideLoadingPopup();
    frames(2);
    EXPECT_EQ(open(V::LOADING_ICON), 0);
    server.showYesNoPopup("t", "m", "give up", [] {}, "seek", [] {});
    frames(2);
    EXPECT_EQ(open(V::YES_OR_NO), 1);
    // Two requests to leave in a row: the first sets exitedBattle, and the second stops at that
    // flag, which is why one message is expected and not two.
    server.exitBattleAbruptly("");
    server.leaveBattle();
    frames(2);
    EXPECT_TRUE(screen->exitedBattle);
    EXPECT_EQ(messages(), 1) << "one leave popup";
    EXPECT_TRUE(ServerBattleHooks::calls.empty()) << "no recording default was called";
}

TEST_F(BattleSessionTest, TheScreenGetsItsBackgroundTimerAndBanner) {
    BattleViewReferences& refs = *screen->refs;
    ASSERT_NE(refs.background.get(), nullptr);
    EXPECT_NE(refs.background->getComponent<BattleViewBackground>(), nullptr);
    ASSERT_NE(refs.turnTimer.get(), nullptr);
    auto* timer = refs.turnTimer->getComponent<BattleTimerText>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isVisible) << "it starts hidden";
    // Uses the same name that addSessionParts gives the banner and that the showBeginTurn hook
    // looks up.
    engine::GameObject* banner = screen->gameObject().find("TurnAnimation");
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner->getComponent<BattleTurnAnimationController>(), nullptr);
}

TEST_F(BattleSessionTest, TheBattlesEndOpensTheResultPopupWithTheRecordItWaitsFor) {
    int continued = 0;
    screen->openResultView("VICTORY", [&] { ++continued; });
    frames(3);
    engine::GameObject* popup = manager().getPopup(V::VICTORY);
    ASSERT_NE(popup, nullptr);
    auto* victory = popup->getComponent<VictoryPopup>();
    ASSERT_NE(victory, nullptr);
    EXPECT_FALSE(victory->hasServerNotification());
    // Sent after the popup is open, to show that a late record still reaches it; the check before
    // it proves the popup did not have one already.
    screen->setGameOverNotification(std::make_shared<GameOverNotification>());
    frame();
    EXPECT_TRUE(victory->hasServerNotification());
    victory->onClickContinue();
    frames(5);  // the popup plays its exit first
    EXPECT_EQ(continued, 1) << "the battle's own end callback runs as the exit starts";
    EXPECT_TRUE(FactoryPopups::showingLoadingGame());
}

TEST_F(BattleSessionTest, TheSettingsButtonOpensTheBattleSettings) {
    ASSERT_NE(screen->refs->settingsButton.get(), nullptr);
    // Fires the listener directly, with no pointer event, so the test covers the wiring from the
    // button to the screen and on to the panel.
    screen->refs->settingsButton->onClick.invoke();
    frames(5);
    engine::GameObject* panel = manager().getPopup(V::SETTINGS_BATTLE);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getComponent<BattleSettingsController>(), nullptr);
}

TEST_F(BattleSessionTest, ACardEnteringTheBattleLoadsItsEffectsThroughTheLoader) {
    AssetAsyncLoadOperation batch;
    const auto card = board.a->champion();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->card, nullptr);
    // Names one effect on the card, which accounts for the single asset expected in the batch
    // below.
    card->card->dissolve = "Dissolve/Test";
    screen->loadEffectsAsync(*card, true, batch);
    // The loader asks for the effect it names (the headless screen would only note the call).
    EXPECT_EQ(batch.assets.size(), 1u);
    EXPECT_TRUE(screen->effectCalls.empty());
}

TEST_F(BattleSessionTest, TheEnemysDefeatPlaysBeforeTheResult) {
    struct Case {
        const char* kind;
        const char* object;
    };
    for (const Case& c : {Case{"God", "Defeat God Animation(Clone)"},
                          Case{"Minion", "Defeat Minion Animation(Clone)"}}) {
        SCOPED_TRACE(c.kind);
        // Fresh for each kind, so the second pass does not see the entries of the first. The
        // callbacks hold it by reference and must fire before the pass ends, which the two
        // advances see to.
        std::vector<std::string> order;
        screen->showDefeatAnimation(
            c.kind, [&] { order.push_back("finished"); }, [&] { order.push_back("champion"); });
        EXPECT_TRUE(order.empty());
        EXPECT_NE(screen->gameObject().find(c.object), nullptr);
        // The clock is stepped twice to separate the callbacks: after 1 second the champion's has
        // run alone, and after 2 seconds the finishing one has followed.
        advance(1.0);
        EXPECT_EQ(order, std::vector<std::string>{"champion"});
        advance(1.0);
        EXPECT_EQ(order, (std::vector<std::string>{"champion", "finished"}));
        // Gives the engine one more frame to remove the finished animation from the tree before it
        // is looked for.
        frame();
        EXPECT_EQ(screen->gameObject().find(c.object), nullptr) << "it goes when it ends";
    }
}

TEST_F(BattleSessionTest, TheBeginTurnBannerCallsTheActionBack) {
    int called = 0;
    // Side b is not the local user, so the callback runs inside the call itself and the count is 1
    // with no frame stepped.
    screen->showBeginTurn(*board.b, [&] { ++called; });
    EXPECT_EQ(called, 1) << "the opponent's turn goes on at once";
    // For the local user the banner plays first, so the count is still 1 right after the call.
    screen->showBeginTurn(*board.a, [&] { ++called; });
    EXPECT_EQ(called, 1);
    // Stops as soon as the count reaches 2. The limit of 400 frames turns a callback that does not
    // come into a failed check and not an endless loop.
    for (int i = 0; i < 400 && called == 1; ++i)
        frame();
    EXPECT_EQ(called, 2);
}

TEST_F(BattleSessionTest, WithoutTheViewManagerTheResultPopupOpensOverTheBoard) {
    for (const bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "victory" : "defeat");
        ExitBattle::reset();
        int continued = 0;
        BattleSession::openResultOverBoard(victory ? "VICTORY" : "DEFEAT", [&] { ++continued; });
        frame();
        engine::GameObject* popup = nullptr;
        for (engine::GameObject* child : world.canvas->children())
            if (child->getComponent<BattleResultPopup>())
                popup = child;
        ASSERT_NE(popup, nullptr) << "beside the screen, under its canvas";
        // Without the view manager's black layer the popup dims the screen itself: its first
        // graphic covers the screen and draws after every graphic of the board, hands and
        // champions' art included.
        const auto& drawn = world.engine.canvases().drawList();
        // Climbs from the object through its parents; the object itself counts, so the root's own
        // graphic is included.
        const auto under = [](const engine::GameObject* object, const engine::GameObject& root) {
            for (; object; object = object->parent())
                if (object == &root)
                    return true;
            return false;
        };
        // After the loop these hold the board's highest index and the popup's lowest. With the
        // board at 0 to 5 and the popup at 6 to 9 they are 5 and 6, which passes; a board graphic
        // at 7 would make boardLast 7 and fail. -1 means nothing was found.
        int boardLast = -1, popupFirst = -1;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (under(drawn[i].object, screen->gameObject()))
                boardLast = static_cast<int>(i);
            else if (popupFirst < 0 && under(drawn[i].object, *popup))
                popupFirst = static_cast<int>(i);
        }
        // Without this check a board that drew nothing would leave -1 and let the next comparison
        // pass. Together the two also make popupFirst a valid index.
        ASSERT_GE(boardLast, 0);
        ASSERT_GT(popupFirst, boardLast);
        const engine::DrawItem& dim = drawn[static_cast<std::size_t>(popupFirst)];
        EXPECT_FLOAT_EQ(dim.screenRect.width, static_cast<float>(engine::Screen::width()));
        EXPECT_FLOAT_EQ(dim.screenRect.height, static_cast<float>(engine::Screen::height()));
        // Colour and tint alpha are multiplied, so a zero in either one would leave the dimming
        // invisible and fail here.
        EXPECT_GT(dim.graphic->color().a * dim.tint.a, 0.f) << dim.object->name();
        EXPECT_EQ(popup->getComponent<VictoryPopup>() != nullptr, victory);
        EXPECT_EQ(popup->getComponent<DefeatPopup>() != nullptr, !victory);
        // Asserted before the call, because invoking an empty std::function throws.
        ASSERT_TRUE(ExitBattle::onBattleCallBack);
        ExitBattle::onBattleCallBack();
        EXPECT_EQ(continued, 1);
        // Clears the canvas for the second pass, whose search would otherwise meet this popup too.
        world.engine.destroy(popup);
        frame();
    }
}

}  // namespace
}  // namespace qm
