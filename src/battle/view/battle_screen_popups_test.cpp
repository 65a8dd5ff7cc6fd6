// The battle screen's popups through the view manager: the abrupt leave and the surrender
// question.
#include <gtest/gtest.h>

#include "battle/flow/battle_start_checker.h"
#include "battle/flow/controller_fixture.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/server_battle_hooks.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_screen_template.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/select/battle_card_selector_controller.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/card_instance.h"
#include "core/content/json_cards_manager.h"
#include "ui/card_battle_refs.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "core/text/text_test_fixture.h"
#include "core/user/user.h"
#include "core/services/notification_manager.h"
#include "engine/ui/button.h"
#include "net/ws_controller.h"
#include "engine/ui/text.h"
#include "shell/message_controller.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

// Builds the whole screen from its template over a fixture board with no battle running. Each test
// calls a screen handler or posts a notification, lets time pass, and then asks the view manager
// which popup is up. The texts come from a small table set up here, so the checks compare the
// strings a player would read.
class BattlePopupsTest : public testing::ViewTest {
  protected:
    fixture::Board board;
    // Borrowed from the instantiated root, which the engine's world holds; SetUp fills it and
    // stops early if the template yields no root.
    BattleScreen* screen = nullptr;

    void SetUp() override {
        ViewTest::SetUp();
        useRegistryTemplates();
        // The hooks and their call record are static, so both are reset before a test reads them.
        ServerBattleHooks::restoreDefaults();
        ServerBattleHooks::calls.clear();
        board = fixture::makeBoard(Json::object());
        // Answers for the English table only and must stand before the translation is loaded
        // below, since the expected popup texts come from it.
        TextEnvironment::archiveEntry = [](const std::string& name) -> std::optional<std::string> {
            if (name != "English")
                return std::nullopt;
            return testing::tableJson({{"error_on_battle_leave_title", "Battle left"},
                                       {"error_game_lost", "The game is lost."},
                                       {"error_reconnect_failed", "Could not reconnect."},
                                       {"error_on_battle_leave_button", "Restart"}});
        };
        TextManager::loadTranslation(LoadFrom::Remote);
        // Side a of the fixture board becomes the local user, set before the screen is created for
        // that board.
        User::currentUserId = board.a->userId();
        // The template is instantiated by name on the next line, so it has to be registered first.
        registerBattleScreenTemplate();
        engine::GameObject* root = world.engine.instantiate(BattleScreen::TEMPLATE, world.canvas);
        ASSERT_NE(root, nullptr);
        screen = root->getComponent<BattleScreen>();
        screen->ownsBattle = false;  // the popups need no running battle
        screen->create(board.battle);
    }
    // The text source, translations, hooks and user id are static and outlive the fixture; each is
    // put back before the base class tears down its own part.
    void TearDown() override {
        TextEnvironment::archiveEntry = nullptr;
        TextManager::reset();
        ServerBattleHooks::restoreDefaults();
        User::currentUserId = -1;
        ViewTest::TearDown();
    }
    // Null means either that no popup of this type is up or that it carries no MessageController;
    // callers check before using it.
    MessageController* popup(ViewType type) {
        engine::GameObject* p = manager().getPopup(type);
        return p ? p->getComponent<MessageController>() : nullptr;
    }
};

// Both cases run on one screen: pressing the button in the first round must leave room for the
// second round's popup.
TEST_F(BattlePopupsTest, TheAbruptLeaveShowsItsTextsAndResetsTheGameHard) {
    struct Case {
        const char* name;
        // An empty optional selects the default text about the lost game; a given message is shown
        // as it is.
        std::optional<std::string> message;
        std::string shown;
    };
    const Case cases[] = {
        {.name = "without a message the game is lost",
         .message = std::nullopt,
         .shown = "The game is lost."},
        {.name = "a reconnection that failed",
         .message = "Could not reconnect.",
         .shown = "Could not reconnect."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServerBattleHooks::calls.clear();
        screen->exitBattleAbruptly(c.message);
        EXPECT_TRUE(screen->exitedBattle);
        // The popup is looked up only after half a second of simulated time, which lets the view
        // manager bring it up.
        advance(0.5);
        MessageController* shown = popup(ViewType::MESSAGE);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Title->text(), "Battle left");
        EXPECT_EQ(shown->Message->text(), c.shown);
        ASSERT_FALSE(shown->OptionsButton.empty());
        EXPECT_EQ(MessageController::labelOf(shown->OptionsButton[0].get())->text(), "Restart");
        shown->OptionsButton[0]->press();
        advance(0.5);
        // Comparing the whole list also proves that the press made one hook call and no other
        // since the clear above.
        EXPECT_EQ(ServerBattleHooks::calls, (std::vector<std::string>{"resetGame(true)"}));
    }
}

// The order of the two posts matters: the first must leave exitedBattle false, which could no
// longer be seen once the second has set it.
TEST_F(BattlePopupsTest, AFailedReconnectionLeavesTheBattleAndADisconnectedServerOnlyARemoteOne) {
    NotificationManager::post(BattleStartChecker::BATTLE_FINISHED_ABRUPTLY);
    EXPECT_FALSE(screen->exitedBattle) << "a local battle ignores the game server";
    NotificationManager::post(WSController::WS_RECONNECT_TO_GAME_FAILED);
    EXPECT_TRUE(screen->exitedBattle);
    advance(0.5);
    MessageController* shown = popup(ViewType::MESSAGE);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Message->text(), "Could not reconnect.");
}

// The click is tried before and after the start of the battle, since the question may appear only
// in a started one.
TEST_F(BattlePopupsTest, SurrenderingAsksFirstAndResignsOnYes) {
    std::vector<std::string> turns;
    // Starting the battle needs an opponent; this factory supplies one that writes into the local
    // list instead of a computer player.
    Opponent::computerPlayerFactory = [&turns](BattleController& c) -> OpponentPtr {
        return std::make_unique<flowtest::RecordingOpponent>(c, turns);
    };
    screen->onClickSurrender();
    advance(0.5);
    EXPECT_EQ(popup(ViewType::YES_OR_NO), nullptr) << "nothing before the battle started";
    screen->startBattle();
    struct Case {
        const char* name;
        // Index 0 is yes and index 1 is no, the order in which the popup holds its buttons.
        std::size_t button;
        std::size_t resigns;
    };
    const Case cases[] = {{.name = "no keeps the battle", .button = 1, .resigns = 0},
                          {.name = "yes resigns", .button = 0, .resigns = 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the count below belongs to this press alone.
        screen->executedMessages.clear();
        screen->onClickSurrender();
        advance(0.5);
        MessageController* question = popup(ViewType::YES_OR_NO);
        ASSERT_NE(question, nullptr);
        ASSERT_EQ(question->OptionsButton.size(), 2u);
        question->OptionsButton[c.button]->press();
        advance(0.5);
        // The expected number of resignations doubles as the expected number of messages; it is
        // asserted because the next check reads element 0.
        ASSERT_EQ(screen->executedMessages.size(), c.resigns);
        if (c.resigns) {
            EXPECT_EQ(screen->executedMessages[0]->messageType, GameMessageType::RESIGN);
        }
    }
    // The static factory holds a reference to this test's local list, so it is cleared before the
    // list goes.
    Opponent::computerPlayerFactory = nullptr;
}

// Covers the way back from the question: a selector the player had hidden is presented again after
// no, and nothing is resigned.
TEST_F(BattlePopupsTest, ACancelledSurrenderShowsAHiddenCardSelectorAgain) {
    std::vector<std::string> turns;
    Opponent::computerPlayerFactory = [&turns](BattleController& c) -> OpponentPtr {
        return std::make_unique<flowtest::RecordingOpponent>(c, turns);
    };
    screen->startBattle();
    engine::GameObject* object =
        world.engine.instantiate(BattleScreen::CARDS_SELECTOR_TEMPLATE, screen->getDragPanel());
    ASSERT_NE(object, nullptr);
    auto* selector = object->getComponent<BattleCardSelectorController>();
    ASSERT_NE(selector, nullptr);
    // The selector was instantiated directly, so the test also enters it in the screen's shared
    // references.
    screen->refs->cardSelector = selector;
    std::vector<BattleCardSelectorItem::ItemData> items;
    for (const char* id : {"shown0", "shown1"}) {
        const auto card =
            CardInstance::BuildCardInstance(id, *JsonCardsManager::getCard("ally_imp"), false);
        CardBattleRefs* view = screen->newSelectorCardView(*card, *board.a, BattleViewLayer::DRAG_PANEL);
        ASSERT_NE(view, nullptr);
        items.emplace_back(&view->gameObject(), card, true);
    }
    selector->selectOne(screen, board.a, std::move(items), true, nullptr);
    advance(1.0);
    ASSERT_TRUE(selector->isPresented());
    selector->onClickShowHide();
    advance(1.0);
    // A precondition of the final check: only a selector that is hidden now can show that
    // cancelling brought it back.
    ASSERT_EQ(selector->state, BattleSelectorState::HIDDEN);
    screen->onClickSurrender();
    advance(0.5);
    MessageController* question = popup(ViewType::YES_OR_NO);
    ASSERT_NE(question, nullptr);
    question->OptionsButton[1]->press();
    advance(1.0);
    EXPECT_TRUE(selector->isPresented()) << toString(selector->state);
    EXPECT_TRUE(screen->executedMessages.empty());
    Opponent::computerPlayerFactory = nullptr;
}

}  // namespace
}  // namespace qm
