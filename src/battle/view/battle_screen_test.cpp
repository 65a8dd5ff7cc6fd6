/*
 * Drives a battle screen through its life on a prepared board: creation, the start, the attack
 * button, surrender, game over and the removal of a champion. The fixture builds the board and the
 * screen, and frames steps the engine by hand, so a test decides what happens before and after the
 * frame that starts the battle. Results are read from what the screen records, such as executed
 * messages, sounds, sent frames and queued commands. The table tests build a new screen for a case
 * and destroy it at the end. Hooks, preferences and session data outlive a screen, so the tests
 * that change them put them back.
 */
#include "battle/view/battle_screen.h"

#include <gtest/gtest.h>

#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_info.h"
#include "battle/flow/battle_server_link.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/messages/game_message.h"
#include "battle/flow/recording_server_link.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "core/services/data_store.h"
#include "core/services/user_preferences.h"
#include "net/game_server_messages_service.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "net/ws_game.h"
#include "core/content/battle_config.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

// Notes the screen's calls of a battle-view component, in order.
class NotingComponent : public BattleViewComponent {
  public:
    NotingComponent(std::string name, std::vector<std::string>& notes)
        : name_(std::move(name)), notes_(&notes) {}

  protected:
    void onInit() override { notes_->push_back("init " + name_); }
    void onBattleStarted() override { notes_->push_back("started " + name_); }

  private:
    std::string name_;
    // Not owned. Both components of a test append to the same vector, which shows the order across
    // components as well as within one; it has to outlive them.
    std::vector<std::string>* notes_;
};

class LifeTest : public BattleScreenTest {
  protected:
    // The battle-started frames the controller sent.
    int battleStartedFrames() const {
        // The cast fails if the controller talks through another kind of link. The -1 then fails
        // an expected count of 1 with a number that cannot be mistaken for "nothing sent".
        auto* link = dynamic_cast<RecordingServerLink*>(&screen->battleController->getServerLink());
        if (!link)
            return -1;
        int n = 0;
        // A frame without a "message" key reads as an empty string and adds 0; a match adds the
        // comparison's true as 1.
        for (const auto& frame : link->sent)
            n += frame.value("message", std::string()) == "battleStarted";
        return n;
    }
};

TEST_F(LifeTest, ALocalBattleStartsOnceBeforeItsFirstFrameInComponentOrder) {
    idleOpponents();
    // With false the test calls create itself, which leaves room to add the components first;
    // create is what runs their init.
    build(Json::object(), false);
    std::vector<std::string> notes;
    NotingComponent first("first", notes), second("second", notes);
    // The order of these two pushes is the order expected in the notes, for init as well as for
    // started.
    refs().components.push_back(&first);
    refs().components.push_back(&second);
    screen->create(board.battle);
    EXPECT_EQ(notes, (std::vector<std::string>{"init first", "init second"}));
    EXPECT_FALSE(screen->isBattleStarted());

    // One frame is enough for a local battle to start; create alone has only run the inits.
    frames(1);
    ASSERT_TRUE(screen->isBattleStarted());
    EXPECT_TRUE(screen->isInLocalGame());
    BattleController* controller = screen->battleController;
    // A second start must change nothing: the same controller, still one battleStarted frame and
    // no further "started" notes.
    screen->startBattle();
    EXPECT_EQ(screen->battleController, controller) << "one controller";
    EXPECT_EQ(battleStartedFrames(), 1);
    EXPECT_EQ(notes, (std::vector<std::string>{"init first", "init second", "started first",
                                               "started second"}));
    EXPECT_FALSE(refs().Autoplay->gameObject().activeSelf());
    EXPECT_FALSE(refs().turnTimer->activeSelf()) << "local battles hide the turn timer";
}

TEST_F(LifeTest, TheCheatPanelIsSetUpHiddenOnceTheNamesAreSet) {
    idleOpponents();
    build(Json::object(), false);
    std::vector<bool> calls;
    BattleScreen::initCheatsPanel = [&calls](BattleScreen&, bool visible) {
        calls.push_back(visible);
    };
    screen->create(board.battle);
    // The hook is static and its lambda refers to the local vector, so it is cleared before the
    // vector goes out of scope and before another test creates a screen.
    BattleScreen::initCheatsPanel = nullptr;
    EXPECT_EQ(calls, (std::vector<bool>{false}));
}

TEST_F(LifeTest, TheAttackButtonAttacksOnlyWhenTheConfigurationSeparatesIt) {
    struct Case {
        const char* name;
        bool separateAttack;
        bool dragging;
        // Empty means that the click sends no message and plays no sound either.
        std::optional<GameMessageType> sent;
    };
    const Case cases[] = {
        {.name = "separate attack", .separateAttack = true, .dragging = false,
         .sent = GameMessageType::ATTACK},
        {.name = "attack ends the turn", .separateAttack = false, .dragging = false,
         .sent = GameMessageType::END_TURN},
        {.name = "nothing while dragging", .separateAttack = true, .dragging = true,
         .sent = std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        idleOpponents();
        build();
        board.battle->config->separateAttack = c.separateAttack;
        // The battle has not started yet, so this click must leave no message, not even one
        // carried out later: the count after the second click is still exactly one.
        screen->OnClickAttackButton();
        EXPECT_TRUE(screen->executedMessages.empty()) << "nothing before the start";
        frames(1);
        screen->movingObject = c.dragging;
        // Drops the calls noted up to here, so that the exact comparison below sees the sound of
        // this click alone.
        screen->attackCalls.clear();
        screen->OnClickAttackButton();
        if (c.sent) {
            ASSERT_EQ(screen->executedMessages.size(), 1u);
            EXPECT_EQ(screen->executedMessages[0]->messageType, *c.sent);
            EXPECT_EQ(screen->executedMessages[0]->userId, board.a->userId());
            EXPECT_EQ(screen->attackCalls,
                      (std::vector<std::string>{"PlaySFXClip(attack_button,BATTLEFIELD)"}));
        } else {
            EXPECT_TRUE(screen->executedMessages.empty());
            EXPECT_TRUE(screen->attackCalls.empty());
        }
        // The step of zero seconds lets the engine work off the destruction without moving time
        // on. The pointer is cleared because its object is gone, and the next case builds a new
        // screen.
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

TEST_F(LifeTest, TheTutorialMayRefuseTheAttackButtonAndHideBloodAbilities) {
    struct Case {
        const char* name;
        bool active;
        bool attackAllowed;
        bool showBlood;
        bool sent;
    };
    // The third and fifth cases leave a refusing value in a hook while the tutorial is inactive:
    // the attack is still sent and the blood abilities stay visible, so active has to be asked
    // before the other hooks count.
    const Case cases[] = {
        {"the tutorial refuses the attack", true, false, true, false},
        {"the tutorial allows it", true, true, true, true},
        {"no tutorial: no check", false, false, true, true},
        {"its configuration hides blood abilities", true, true, false, true},
        {"no tutorial: a configuration left over hides nothing", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleTutorialHooks& hooks = BattleTutorialHooks::current();
        // The hooks are set before build because the blood abilities' hidden state is checked
        // right after it, before any frame.
        hooks.active = [&c] { return c.active; };
        hooks.validateAttack = [&c](const GameInstance&) { return c.attackAllowed; };
        hooks.showBloodAbilities = [&c] { return c.showBlood; };
        idleOpponents();
        build();
        // Both sides follow the same rule. Only the fourth case, with the tutorial active and
        // showBlood false, expects them hidden.
        for (const bool isPlayer : {true, false})
            EXPECT_EQ(refs().getUserRefs(isPlayer)->bloodAbilitiesHidden,
                      c.active && !c.showBlood);
        frames(1);
        screen->OnClickAttackButton();
        EXPECT_EQ(screen->executedMessages.size(), c.sent ? 1u : 0u);
        // The hooks are shared by all tests and refer to this test's table, so they must not stay
        // set after it.
        BattleTutorialHooks::restoreDefaults();
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

TEST_F(LifeTest, TheTutorialsOwnMissionPlaysSlowlyWithoutAutoplayOrSurrender) {
    struct Case {
        const char* name;
        bool active;
        BattleType type;
        bool locked;
    };
    const Case cases[] = {
        {"the tutorial mission", true, BattleType::TUTORIAL_MISSION, true},
        {"another battle during the tutorial", true, BattleType::MISSION, false},
        {"a tutorial mission's record without the tutorial", false, BattleType::TUTORIAL_MISSION,
         false},
    };
    // The preference outlives the screen, so the player's value is kept here and written back
    // after the last case.
    const int before = UserPreferences::GetAnimationSpeedPreference();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from 2, so that a drop to 1 in the locked case can be told from a value
        // left by the case before.
        UserPreferences::SetAnimationSpeedPreference(2);
        BattleTutorialHooks::current().active = [&c] { return c.active; };
        idleOpponents();
        build();
        // The type is changed before the first frame, since the start is what locks the buttons
        // and lowers the speed.
        board.battle->battleType = c.type;
        frames(1);
        EXPECT_EQ(refs().Autoplay->interactable, !c.locked);
        EXPECT_EQ(refs().surrenderButton->interactable, !c.locked);
        EXPECT_EQ(UserPreferences::GetAnimationSpeedPreference(), c.locked ? 1 : 2);
        BattleTutorialHooks::restoreDefaults();
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
    UserPreferences::SetAnimationSpeedPreference(before);
}

TEST_F(LifeTest, ASurrenderResultMovesTheSequenceJustBeforeItself) {
    struct Case {
        const char* name;
        int resultNumber;
        int expected;
    };
    // From 3, the sequence becomes the larger of 3 and the result's number less one: 7 gives 6, so
    // that 7 counts as the next; 4 gives 3, as it is the next already; 2 would give 1, which would
    // go backwards, so 3 stays.
    const Case cases[] = {
        {.name = "a later result is accepted as the next", .resultNumber = 7, .expected = 6},
        {.name = "the next result changes nothing", .resultNumber = 4, .expected = 3},
        {.name = "an older result never rewinds", .resultNumber = 2, .expected = 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        idleOpponents();
        build();
        GameMessageResult result;
        result.sequenceNumber = c.resultNumber;
        // Before the first frame: the surrender starts the battle first.
        screen->startBattle();
        // Set by hand after the start, so that each case begins from the same last number, with 4
        // as the next one.
        screen->battleController->currentSequenceNumber = 3;
        screen->interruptGameOnSurrender(result);
        EXPECT_EQ(screen->battleController->getCurrentMessageSequenceNumber(), c.expected);
        world.engine.destroy(&screen->gameObject());
        screen = nullptr;
        world.engine.step(0.0);
    }
}

// A battle played through the server opens on the start check: it tells the server it joined
// and starts only when the server says the battle started, never on its own before.
TEST_F(LifeTest, ARemoteBattleSaysItJoinedAndStartsOnlyOnTheServersStart) {
    idleOpponents();
    build(Json::object(), false);
    NodeConnector connector;
    connector.setMessageLevel(WSMessageLevel::USER);
    WSController ws;
    ws.setup(connector);
    // The source hands out a local controller by reference, so it has to be taken back before this
    // test returns.
    WSController::setInstanceSource([&ws] { return &ws; });
    auto game = std::make_shared<WSGame>();
    game->uuid = "g-4";
    // The game, and below it the BattleInfo that points to it, go into the session before create,
    // which is where the screen's way of starting is settled.
    DataStore::session().UpdateOrAddData(game);
    auto info = std::make_shared<BattleInfo>();
    info->game = game;
    DataStore::session().UpdateOrAddData(info);
    // Counts the queued messages by their raw text, so it depends on the compact form of the JSON:
    // a space or another key inside content would make it find none.
    const auto joinedSent = [&connector] {
        int n = 0;
        for (const auto& message : connector.queued())
            n += message->message.find(R"("content":{"message":"gameJoined"})") != std::string::npos;
        return n;
    };

    screen->create(board.battle);
    // Ten frames, where a local battle needs one. The single join message also shows that it is
    // not repeated from frame to frame.
    frames(10);
    EXPECT_FALSE(screen->isBattleStarted()) << "it waits for the server";
    EXPECT_EQ(joinedSent(), 1);
    // Stands in for the server's word that the battle started; the frame after it lets the screen
    // act on it.
    GameServerMessagesService::onBattleStarted();
    frames(1);
    EXPECT_TRUE(screen->isBattleStarted());
    EXPECT_FALSE(screen->isInLocalGame());

    WSController::setInstanceSource({});
    DataStore::session().RemoveData<BattleInfo>();
    DataStore::session().RemoveData<WSGame>();
}

// No frame is stepped between build and the surrender, so the start seen at the end can only come
// from interruptGameOnSurrender.
TEST_F(LifeTest, ASurrenderBeforeTheStartStartsTheBattleFirst) {
    idleOpponents();
    build();
    GameMessageResult result;
    result.sequenceNumber = 1;
    screen->interruptGameOnSurrender(result);
    EXPECT_TRUE(screen->isBattleStarted());
}

TEST_F(LifeTest, GameOverHandsTheDragPanelToTheOverlayAndSwitchesAutoplayOff) {
    idleOpponents();
    build(Json::parse(R"({"a": {"hand": {"7": {"card": "spell_bolt", "id": "bolt"}}}})"));
    const auto bolt = board.slot("aH7")->card;
    frames(1);
    // A local battle hides the toggle at its start, so it is shown again here. It is switched on
    // without notifying, so that no listener reacts before gameOver switches it off.
    refs().Autoplay->gameObject().setActive(true);
    refs().Autoplay->setIsOnWithoutNotify(true);
    // The hand's own view has to leave the map first: GetNewCard keeps an existing entry for the
    // same id, and the new view would not be tracked.
    cards().ClearCardViewByInstanceId(bolt->id, true);
    // With doDrop false the view stays under the drag panel, where it is created, like a card in
    // mid-drag when the battle ends.
    CardBattleRefs* view = cards().GetNewCard(bolt, SlotType::CHALLENGER_HAND, 0, true, false);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->gameObject().parent(), refs().DragPanel.get());
    screen->gameOver();
    EXPECT_EQ(view->gameObject().parent(), refs().overlayCanvas.get());
    EXPECT_FALSE(refs().Autoplay->isOn());
    EXPECT_TRUE(refs().DragPanel->children().empty());
}

TEST_F(LifeTest, TheStartTriggerQueuesBothSidesStartAbilitiesTheSideOfTurnFirst) {
    idleOpponents();
    build();
    frames(1);
    BattleServiceHandler& queue = screen->battleController->serviceHandler;
    // Which side has the turn is read from the battle, so the expected order does not depend on
    // who begins.
    const GameUser* ofTurn = board.battle->GetUserOfTurn();
    ASSERT_NE(ofTurn, nullptr);
    const GameUser* other = board.battle->GetEnemy(ofTurn);
    struct Case {
        const char* name;
        std::vector<std::string> parameters;
        std::vector<std::string> queued;
    };
    const Case cases[] = {
        {.name = "one parameter", .parameters = {"trigger"}, .queued = {}},
        {.name = "another trigger", .parameters = {"trigger", "end"}, .queued = {}},
        {.name = "start",
         .parameters = {"trigger", "start"},
         .queued = {"RunStartForUserCommand - " + ofTurn->ToString(),
                    "RunStartForUserCommand - " + other->ToString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the battle's start or an earlier case queued, so that only this trigger's
        // commands are compared.
        queue.clearQueue();
        screen->runTrigger(c.parameters);
        std::vector<std::string> queued;
        for (const auto& command : queue.queue())
            if (command && command->ToString().starts_with("RunStartForUserCommand"))
                queued.push_back(command->ToString());
        // A command that is already running may have left the queue. It goes to the front, so that
        // the list reads in order of execution.
        if (const Command* now = queue.currentCommand();
            now && now->ToString().starts_with("RunStartForUserCommand"))
            queued.insert(queued.begin(), now->ToString());
        EXPECT_EQ(queued, c.queued);
    }
}

TEST_F(LifeTest, TheEnemyChampionVanishesForItsDefeat) {
    // No frame is stepped: the champion has to vanish at the call itself, and the player's own
    // champion must stay.
    build();
    screen->destroyEnemyChampionForAnimation();
    EXPECT_FALSE(side(false).champion->gameObject().activeSelf());
    EXPECT_TRUE(side(true).champion->gameObject().activeSelf());
}

}  // namespace
}  // namespace qm
