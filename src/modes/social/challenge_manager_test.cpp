/*
 * Plays the server against ChallengeManager: JSON pushes and replies go in through the socket
 * fixture, and the tests check what comes out as frames, recorded engine events, view manager
 * calls and log lines. The manager is static, so a test that walks through several challenges
 * restarts it with unload followed by init. Shared helpers take the sender to the deck choice and
 * then to the wait for the battle. Reading the sent frames also drains them, so a check covers
 * only what was written since the previous read.
 */
#include "modes/social/challenge_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_info.h"
#include "core/content/friend_data.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/user/user_deck.h"
#include "engine/recorder.h"
#include "engine/test_support.h"
#include "modes/modes_test_fixture.h"
#include "net/challenge_service.h"
#include "shell/toast_text.h"

namespace qm {
namespace {

using nlohmann::json;
using Manager = ChallengeManager;
using State = ChallengeManager::State;

// The view and popup hooks read this fixture's fields at the moment of the call, so a test moves
// the user simply by assigning `view` or `popup`, even after SetUp.
class ChallengeManagerTest : public testing::ModesSocketTest {
  protected:
    // The service is initialised on the fixture's connector before the manager. The recorder and
    // the call log are cleared last, so that nothing recorded during set-up shows up in a test's
    // exact comparisons.
    void SetUp() override {
        ModesSocketTest::SetUp();
        world_.engine.createObject("Toast")->addComponent<ToastText>();
        // The set of texts decides which branches the tests reach: PLAYER_BUSY is the one reason
        // with a cancellation text of its own, and 106 the one error code with a text. Adding a
        // text for PLAYER_CANCELED or for code 55 would break the tests of the fallbacks.
        loadTexts({{"friend_is_on_battle_no_invite", "In a battle"},
                   {"friends_challenge_wait_friend_deck", "Waiting for {0}"},
                   {"friends_challenge_popup_title", "Challenge"},
                   {"friends_challenge_cancel_body", "{0} left"},
                   {"friends_challenge_cancel_body_PLAYER_BUSY", "{0} is busy"},
                   {"button_cancel", "Cancel"},
                   {"button_ok", "OK"},
                   {"error_friends_code_106", "Gone"}});
        ChallengeService::reset();
        ChallengeService::init(connector);
        Manager::init();
        auto& hooks = ModesHooks::current();
        hooks.currentViewType = [this] { return view; };
        hooks.topPopupType = [this] { return popup; };
        engine::Recorder::current().clear();
        ManagerCallLog::clear();
    }
    void TearDown() override {
        ChallengeService::reset();
        ModesSocketTest::TearDown();
    }
    // The two users are the same for each id, so two challenges differ in their id alone. The user
    // ids are numbers here, while getOpponentId gives them as text.
    static json challenge(const std::string& id) {
        return {{"id", id},
                {"sender", {{"id", 1001}, {"nickname", "Sender"}}},
                {"receiver", {{"id", 1002}, {"nickname", "Receiver"}}}};
    }
    // The user id and the player id differ on purpose: the expected createChallenge frame names
    // "pl-2" as receiver, so sending "1002" instead would fail.
    static FriendData friendOn(const std::string& status) {
        return fromJsonText<FriendData>(
            json{{"userId", "1002"}, {"username", "Receiver"}, {"status", status}, {"playerId", "pl-2"}}
                .dump());
    }
    // The frames written since the last call, without their ids.
    std::vector<json> sentFrames() {
        // The ids are dropped so that frames can be compared whole with literals; a member too
        // many or too few then fails the test as well.
        std::vector<json> out;
        for (const auto& text : flush()) {
            auto frame = json::parse(text);
            frame.erase("id");
            out.push_back(frame);
        }
        return out;
    }
    // Answers the request whose id the fixture holds in lastId. The callers here take the sent
    // frames just before replying; keep that order. A failure is a result other than "OK" with its
    // code, such as "Gone" with 106.
    void reply(const json& members, const std::string& result = "OK", int code = 0) {
        json frame = members;
        frame["id"] = lastId;
        frame["result"] = result;
        frame["resultCode"] = code;
        receive(frame);
    }
    // Payloads of the events with this name since the recorder was last cleared, in order: the
    // view's name for "open", the shown text for "toast".
    std::vector<std::string> recorded(const char* name) const {
        std::vector<std::string> out;
        for (const auto& e : engine::Recorder::current().eventsNamed(name))
            out.push_back(e.payload);
        return out;
    }
    // The sender's side up to the deck choice.
    void sendAndGetAccepted() {
        // Needs the manager in Idle, as an invitation is refused in other states. The reply to the
        // request brings the challenge c9, whose id the later start and decline frames carry; the
        // push after it moves the sender on to the deck choice.
        Manager::createChallange(friendOn("ONLINE"));
        sentFrames();
        reply({{"message", "createChallengeResult"}, {"challenge", challenge("c9")}});
        receive({{"message", "challengeAccepted"}});
    }
    // The deck chosen and the challenge started on the deck screen's battle info.
    void startWithDeck() {
        // Call it after sendAndGetAccepted: the acceptance makes the active BattleInfo that is
        // dereferenced here.
        auto deck = std::make_shared<UserDeck>();
        deck->idString = "deck-4";
        BattleInfo::getActive()->deck = deck;
        Manager::startChallenge();
    }

    // By default the user is on the main view with no popup, where an invitation is shown; the
    // receiver's test relies on this.
    ViewType view = ViewType::MAIN;
    ViewType popup = ViewType::NULL_VIEW;

  private:
    engine::testing::TestWorld world_;
};

// A null errorLine skips the log check; it does not claim that nothing was logged. The cases can
// share one manager because a refusal leaves it in Idle.
TEST_F(ChallengeManagerTest, AnInvitationGoesOnlyToAnOnlineFriendFromIdle) {
    struct Case {
        const char* name;
        const char* status;
        std::vector<std::string> toasts;
        const char* errorLine;
    } cases[] = {
        {.name = "playing", .status = "PLAYING", .toasts = {"In a battle"}, .errorLine = nullptr},
        {.name = "offline", .status = "OFFLINE", .toasts = {}, .errorLine = "Invited friend is not online"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Recorder::current().clear();
        Manager::createChallange(friendOn(c.status));
        EXPECT_EQ(recorded("toast"), c.toasts);
        if (c.errorLine) {
            EXPECT_TRUE(logged(c.errorLine));
        }
        EXPECT_TRUE(flush().empty());
        EXPECT_EQ(Manager::state(), State::Idle);
    }
    Manager::createChallange(friendOn("ONLINE"));
    EXPECT_EQ(Manager::state(), State::SentChallenge);
    EXPECT_EQ(recorded("open"), std::vector<std::string>{"CHALLENGE"});
    EXPECT_EQ(sentFrames(), (std::vector<json>{{{"message", "createChallenge"}, {"receiverId", "pl-2"}}}));
    // The friend is still online, so it is the state alone that refuses this second invitation.
    Manager::createChallange(friendOn("ONLINE"));
    EXPECT_TRUE(logged("Can't createChallange challenge is on state SentChallenge"));
    EXPECT_TRUE(flush().empty());
}

TEST_F(ChallengeManagerTest, TheSenderChoosesADeckThenWaitsForTheOpponent) {
    sendAndGetAccepted();
    EXPECT_EQ(Manager::state(), State::WaitingStartChallenge);
    EXPECT_EQ(recorded("open"), (std::vector<std::string>{"CHALLENGE", "SELECT_DECK"}));
    ASSERT_TRUE(BattleInfo::getActive());
    EXPECT_TRUE(BattleInfo::getActive()->isChallenge());
    startWithDeck();
    EXPECT_EQ(Manager::state(), State::WaitingStartBattle);
    EXPECT_EQ(sentFrames(), (std::vector<json>{{{"message", "startChallenge"},
                                                {"challengeId", "c9"},
                                                {"deckId", "deck-4"}}}));
    // The loading indicator comes up at once, while the wait popup hangs on a recorded timer that
    // the test fires by hand. The count returned is the number of timers that ran, here just the
    // popup's.
    EXPECT_EQ(recorded("topmost loading"), std::vector<std::string>{""});
    EXPECT_FALSE(lastRecordedMessagePopup());
    EXPECT_EQ(runRecordedTimers(), 1);
    const ModeMessagePopup* wait = lastRecordedMessagePopup();
    ASSERT_TRUE(wait);
    EXPECT_EQ(wait->text, "Waiting for Receiver");
    EXPECT_EQ(wait->title, "Challenge");
    EXPECT_EQ(wait->button, "Cancel");
    EXPECT_FALSE(wait->closeCross);
    // The popup's button takes the same way as declineChallenge without a reason, hence
    // PLAYER_CANCELED in the frame.
    wait->onButton();
    EXPECT_EQ(Manager::state(), State::Idle);
    EXPECT_EQ(sentFrames(), (std::vector<json>{{{"message", "declineChallenge"},
                                                {"challengeId", "c9"},
                                                {"reason", "PLAYER_CANCELED"}}}));
}

TEST_F(ChallengeManagerTest, TheBattleStartStopsTheWait) {
    sendAndGetAccepted();
    startWithDeck();
    Manager::startBattle();
    EXPECT_EQ(Manager::state(), State::Idle);
    // No timer is left to run: a wait task that outlived the start would put its popup over the
    // battle.
    EXPECT_EQ(runRecordedTimers(), 0);
    EXPECT_FALSE(lastRecordedMessagePopup());
}

TEST_F(ChallengeManagerTest, WithoutABattleRecordNothingStarts) {
    sendAndGetAccepted();
    // The acceptance has made the record, so it has to be taken away to reach the branch without
    // one.
    DataStore::session().RemoveData<BattleInfo>();
    Manager::startChallenge();
    EXPECT_TRUE(logged("BattleInfo not found"));
    EXPECT_EQ(Manager::state(), State::WaitingStartBattle);
    EXPECT_TRUE(flush().empty());
}

// The main view takes an invitation even under a popup, the collection only without one, and the
// deck choice refuses it with no popup at all.
TEST_F(ChallengeManagerTest, AnInvitationShowsOnlyWhereTheUserIsFree) {
    struct Case {
        const char* name;
        ViewType view;
        ViewType popup;
        bool shown;
    } cases[] = {
        {.name = "main with a popup", .view = ViewType::MAIN, .popup = ViewType::SELECT_DECK, .shown = true},
        {.name = "collection", .view = ViewType::COLLECTION, .popup = ViewType::NULL_VIEW, .shown = true},
        {.name = "market", .view = ViewType::MARKET, .popup = ViewType::NULL_VIEW, .shown = true},
        {.name = "glory path", .view = ViewType::GLORY_PATH, .popup = ViewType::NULL_VIEW, .shown = true},
        {.name = "collection with a popup", .view = ViewType::COLLECTION, .popup = ViewType::CHALLENGE,
         .shown = false},
        {.name = "deck choice", .view = ViewType::SELECT_DECK, .popup = ViewType::NULL_VIEW, .shown = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A shown invitation leaves the manager in RecieveChallenge, which would make the next
        // case decline, so each case starts from a restart.
        Manager::unload();
        Manager::init();
        engine::Recorder::current().clear();
        ManagerCallLog::clear();
        view = c.view;
        popup = c.popup;
        receive({{"message", "incomingChallenge"}, {"challenge", challenge("c9")}});
        if (c.shown) {
            EXPECT_EQ(Manager::state(), State::RecieveChallenge);
            EXPECT_EQ(recorded("open"), std::vector<std::string>{"CHALLENGED"});
            // The comparison fixes the order too: old popups go first, then the view opens, and
            // only an open view is initialised.
            EXPECT_EQ(ManagerCallLog::calls(),
                      (std::vector<std::string>{"ViewManager.removeAllPopups(false)",
                                                "ViewManager.openView(CHALLENGED)",
                                                "CHALLENGED.InitChallenged()"}));
            EXPECT_TRUE(flush().empty());
        } else {
            EXPECT_EQ(Manager::state(), State::Idle);
            EXPECT_TRUE(recorded("open").empty());
            EXPECT_EQ(sentFrames(), (std::vector<json>{{{"message", "declineChallenge"},
                                                        {"challengeId", "c9"},
                                                        {"reason", "PLAYER_BUSY"}}}));
        }
    }
}

TEST_F(ChallengeManagerTest, TheReceiverAcceptsAndAnInvitationMeanwhileIsDeclinedByItsOwnId) {
    receive({{"message", "incomingChallenge"}, {"challenge", challenge("c9")}});
    Manager::acceptChallenge();
    EXPECT_EQ(Manager::state(), State::WaitingStartChallenge);
    EXPECT_EQ(sentFrames(), (std::vector<json>{{{"message", "acceptChallenge"}, {"challengeId", "c9"}}}));
    // On the receiver's side the opponent is the sender; the sender's tests see "Receiver" in the
    // same place.
    EXPECT_EQ(Manager::getOpponentName(), "Sender");
    EXPECT_EQ(Manager::getOpponentId(), "1001");

    receive({{"message", "incomingChallenge"}, {"challenge", challenge("c10")}});
    EXPECT_EQ(sentFrames(), (std::vector<json>{{{"message", "declineChallenge"},
                                                {"challengeId", "c10"},
                                                {"reason", "PLAYER_BUSY"}}}));
    ASSERT_TRUE(Manager::getCurrentChallenge());
    // The state alone would not show that c10 had taken the place of c9, so the id is checked as
    // well.
    EXPECT_EQ(Manager::getCurrentChallenge()->id, "c9");
    EXPECT_EQ(Manager::state(), State::WaitingStartChallenge);
}

// The reason is looked up as the ending of the text's key: PLAYER_BUSY finds "{0} is busy", while
// PLAYER_CANCELED finds nothing and falls back to "{0} left", as does a push without a reason.
TEST_F(ChallengeManagerTest, ACancellationShowsItsReasonsText) {
    struct Case {
        const char* name;
        json push;
        std::string text;
    } cases[] = {
        {.name = "own text", .push = {{"message", "challengeCancelled"}, {"reason", "PLAYER_BUSY"}},
         .text = "Receiver is busy"},
        {.name = "fallback", .push = {{"message", "challengeCancelled"}, {"reason", "PLAYER_CANCELED"}},
         .text = "Receiver left"},
        {.name = "no reason", .push = {{"message", "challengeCancelled"}}, .text = "Receiver left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Manager::unload();
        Manager::init();
        ModesHooks::current().currentViewType = [this] { return view; };
        sendAndGetAccepted();
        ManagerCallLog::clear();
        receive(c.push);
        EXPECT_EQ(Manager::state(), State::Idle);
        const ModeMessagePopup* message = lastRecordedMessagePopup();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text, c.text);
        EXPECT_EQ(message->button, "OK");
        // The server has already ended the challenge, so OK has no action of its own, unlike the
        // Cancel button of the wait popup.
        EXPECT_FALSE(message->onButton);
        EXPECT_EQ(ManagerCallLog::calls(),
                  std::vector<std::string>{"ViewManager.removeAllPopups(false)"});
    }
    // The last case left the manager in Idle, so one more cancellation is refused with a log line.
    receive({{"message", "challengeCancelled"}});
    EXPECT_TRUE(logged("Can't run onNotificationCanceledChallenge is on state Idle"));
}

TEST_F(ChallengeManagerTest, RequestErrorsEndTheChallengeOnlyWhenTheirCodeHasAText) {
    sendAndGetAccepted();
    startWithDeck();
    sentFrames();
    // Code 55 has no text loaded, so the raw result "Weird" is toasted and the sender goes on
    // waiting.
    reply({{"message", "startChallengeResult"}}, "Weird", 55);
    EXPECT_EQ(recorded("toast"), std::vector<std::string>{"Weird"});
    EXPECT_EQ(Manager::state(), State::WaitingStartBattle);
    EXPECT_TRUE(globalErrors.empty());

    Manager::declineChallenge();
    sentFrames();
    Manager::unload();
    Manager::init();
    sendAndGetAccepted();
    startWithDeck();
    sentFrames();
    // Drops the first round's toast "Weird", which would otherwise fail the check that code 106
    // toasts nothing.
    engine::Recorder::current().clear();
    reply({{"message", "startChallengeResult"}}, "Gone", 106);
    EXPECT_TRUE(recorded("toast").empty());
    EXPECT_EQ(Manager::state(), State::Idle);
    EXPECT_EQ(runRecordedTimers(), 0) << "the wait ended with the challenge";
}

TEST_F(ChallengeManagerTest, DecliningNeedsAChallengeUnderWay) {
    Manager::declineChallenge();
    EXPECT_TRUE(logged("Can't declineChallenge is on state Idle"));
    EXPECT_TRUE(flush().empty());
    Manager::createChallange(friendOn("ONLINE"));
    sentFrames();
    // The state still says SentChallenge, so the decline passes the state check and stops at the
    // missing record, with a different log line and again no frame.
    DataStore::session().RemoveData<Challenge>();
    Manager::declineChallenge();
    EXPECT_TRUE(logged("declineChallenge Challenge not found"));
    EXPECT_TRUE(flush().empty());
    EXPECT_FALSE(Manager::getChallengeSenderName());
    EXPECT_TRUE(logged("sender  challenge is null"));
}

}  // namespace
}  // namespace qm
