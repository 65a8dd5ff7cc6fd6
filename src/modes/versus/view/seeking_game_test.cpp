// The seeking screen: leaving without a battle record or deck, the three arts, the bot button
// and its request, cancelling twice, the wait estimate and a failed search.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "battle/flow/battle_info.h"
#include "core/user/user_deck.h"
#include "engine/ui/text.h"
#include "modes/versus/seek_manager.h"
#include "modes/versus/view/seeking_game_controller.h"
#include "modes/versus/view/versus_view_fixture.h"
#include "net/net_battle_bridge.h"
#include "net/ws_controller.h"
#include "ui/animated_ellipsis_text.h"
#include "ui/card_art_previewer_ui.h"

namespace qm {
namespace {

// Opens the real screen on top of the main view and checks what it sends, shows and leaves behind.
// Server answers are imitated by posting seek results or notifications directly, so no test waits
// for a reply.
class SeekingGameTest : public testing::VersusViewTest {
  protected:
    void SetUp() override {
        VersusViewTest::SetUp();
        // Needs the connector, so it comes after the base SetUp; TearDown goes the other way round
        // and unloads the manager before the base cleans up.
        SeekManager::setupForSession(connector);
        // The two titles are compared word for word, and the minute and second units are needed
        // for the expected "1m, 30s".
        setTexts({{"seeking_starting_cancelling", "Cancelling"},
                  {"seeking_starting_game", "Starting the game"},
                  {"error_seeking_title", "Search failed"},
                  {"time_minute_short", "m"},
                  {"time_second_short", "s"}});
        // Emptied so that the clicks in these tests play no sound through the hook.
        UiHooks::current().playSfx = {};
    }
    void TearDown() override {
        SeekManager::unload();
        VersusViewTest::TearDown();
    }
    // A versus seek with a complete deck of 24 cards (none: without a deck).
    static std::shared_ptr<BattleInfo> versusSeek(bool withDeck = true) {
        auto info = BattleInfo::createVersusBattleInfo();
        if (withDeck)
            info->deck = deck("d7", "c1", "Seven", 24);
        // The screen finds its battle through the session store, so the record has to be there
        // before the view opens.
        DataStore::session().UpdateOrAddData(info);
        return info;
    }
    SeekingGameController* openSeeking() {
        // The main view goes underneath first, so that leaving the search has somewhere to return
        // to, and the tests can recognise it by the current view type.
        open(ViewType::MAIN);
        engine::GameObject* view = open(ViewType::SEEK_GAME);
        return view ? view->getComponent<SeekingGameController>() : nullptr;
    }
    // The frames sent outside the backend envelope whose "message" is `name`.
    std::vector<nlohmann::json> sentDirect(const std::string& name) {
        // Called before `written` is read; its own result is not used here.
        sent();
        std::vector<nlohmann::json> out;
        for (const auto& msg : written) {
            const std::string& text = msg->message;
            // Only the part before the separator is parsed, and a text without one is taken whole.
            // With exceptions turned off, text that is not JSON gives a value that fails the
            // is_object test and is skipped.
            auto frame = nlohmann::json::parse(text.substr(0, text.find("#BODY_SEPARATOR#")),
                                               nullptr, false);
            if (frame.is_object() && frame.value("message", "") == name)
                out.push_back(frame);
        }
        return out;
    }
    static std::string title(SeekingGameController* screen) {
        return screen->titleText->finalText;
    }
};

TEST_F(SeekingGameTest, WithoutABattleRecordOrDeckItGoesBackAndSendsNothing) {
    struct Case {
        const char* name;
        bool record;
        const char* line;
    };
    for (const Case c : {Case{"no battle record", false, "Invalid battle info"},
                         Case{"no deck", true, "No deck selected!"}}) {
        SCOPED_TRACE(c.name);
        // Both the stored record and the recorder are emptied in each round, so the second case
        // cannot pass on what the first one left.
        DataStore::session().RemoveData<BattleInfo>();
        engine::Recorder::current().clear();
        if (c.record)
            versusSeek(false);
        openSeeking();
        // Leaving is given a few frames to finish before the current view is checked.
        frames(5);
        EXPECT_EQ(manager().getCurrentViewType(), ViewType::MAIN);
        EXPECT_TRUE(sentDirect("seekGame").empty());
        ASSERT_FALSE(engine::Recorder::current().eventsNamed("seeking").empty());
        EXPECT_EQ(engine::Recorder::current().eventsNamed("seeking").back().payload, c.line);
    }
}

TEST_F(SeekingGameTest, ThreeDistinctArtsTheSecondSelectedAndTheSearchStarted) {
    versusSeek();
    SeekingGameController* screen = openSeeking();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->_artPreview.size(), 3u);
    std::set<std::string> arts;
    // A set drops repeated ids, so a size of 3 proves that the three cards differ.
    for (const auto& card : screen->_cards)
        arts.insert(card->idString);
    EXPECT_EQ(arts.size(), 3u);
    EXPECT_EQ(screen->_selectedArt.get(), screen->_artPreview[1].get());
    screen->selectArt(screen->_artPreview[1].get());  // again: nothing changes
    EXPECT_EQ(screen->_selectedArt.get(), screen->_artPreview[1].get());
    const auto seeks = sentDirect("seekGame");
    // Exactly one request: neither opening the screen nor selecting an art may send another.
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_EQ(seeks[0]["leaderboardId"], "versus");
    // The wait before the bot button is 0, so it is visible without running a frame.
    EXPECT_TRUE(screen->botsUI->matchWithBotButton->activeSelf());
}

TEST_F(SeekingGameTest, TheBotButtonPlaysAServerBotWithoutCancellingTheSearch) {
    // The bridge that reads the client's battle record for the bot request.
    BattleBridge::set(std::make_shared<NetBattleBridge>());
    versusSeek();
    SeekingGameController* screen = openSeeking();
    // Goes through the stored handler into matchWithBots, as a real click does, rather than
    // calling the controller directly.
    screen->botsUI->onClickMatchWithBot();
    const auto bots = sentDirect("startGameWithBots");
    ASSERT_EQ(bots.size(), 1u);
    EXPECT_EQ(bots[0]["leaderboardId"], "versus");
    EXPECT_EQ(bots[0]["playerInfo"]["deckId"], "d7");
    // The request names the player's deck but leaves the opponent empty, and it carries no id.
    EXPECT_EQ(bots[0]["opponentInfo"], nlohmann::json::object());
    EXPECT_FALSE(bots[0].contains("id"));
    // The search is left running on purpose: choosing a bot must not send a cancel.
    EXPECT_TRUE(sentDirect("cancelSeek").empty());
    EXPECT_TRUE(BattleInfo::getActive()->botGame);
    EXPECT_EQ(title(screen), "Starting the game");
    // A game is starting: cancel leaves at once.
    screen->onClickCancel();
    frames(5);
    EXPECT_TRUE(sentDirect("cancelSeek").empty());
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::MAIN);
    // The bridge was set through a static call and would outlast this test, so it is taken out
    // again.
    BattleBridge::set(nullptr);
}

TEST_F(SeekingGameTest, TheFirstCancelAsksTheServerAndTheSecondLeaves) {
    versusSeek();
    int exits = 0;
    // Counts through a reference to a local variable, so the observer has to be removed before the
    // test ends. The same callback object is kept for both calls.
    NotificationCallback counter([&](const std::any&) { ++exits; });
    NotificationManager::Instance()->addObserver(NotificationManager::FINISH_EXIT_BATTLE, counter);
    SeekingGameController* screen = openSeeking();
    screen->onClickCancel();
    EXPECT_EQ(sentDirect("cancelSeek").size(), 1u);
    EXPECT_EQ(title(screen), "Cancelling");
    frames(5);
    // No cancel answer was posted, so after five frames the screen must still be there.
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::SEEK_GAME);
    screen->onClickCancel();
    frames(5);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::MAIN);
    // The count covers the whole test: still 1 means the second click left without a second
    // request.
    EXPECT_EQ(sentDirect("cancelSeek").size(), 1u);
    // Both clicks post the event, because it is sent before the choice between cancelling and
    // leaving.
    EXPECT_EQ(exits, 2);
    NotificationManager::Instance()->removeObserver(NotificationManager::FINISH_EXIT_BATTLE, counter);
}

TEST_F(SeekingGameTest, TheFirstEstimateOfOneSecondOrMoreShowsAndLaterOnesChangeNothing) {
    versusSeek();
    SeekingGameController* screen = openSeeking();
    auto* wait = screen->gameObject().getComponentInChildren<SeekWaitTimeUI>(true);
    ASSERT_NE(wait, nullptr);
    frames(2);
    // 0 is below the limit of 1 second, so the task keeps polling and the container stays hidden.
    SeekManager::postSeekResult({{"secondsWait", 0}});
    frames(2);
    EXPECT_FALSE(wait->_containerTimeEstimation->activeSelf());
    // 90 seconds are 1 minute and 30 seconds, hence "1m, 30s".
    SeekManager::postSeekResult({{"secondsWait", 90}});
    frames(2);
    EXPECT_TRUE(wait->_containerTimeEstimation->activeSelf());
    EXPECT_EQ(wait->_timerEstimation->text(), "1m, 30s");
    // The task ended with the first estimate, so 300 seconds must not turn the label into five
    // minutes.
    SeekManager::postSeekResult({{"secondsWait", 300}});
    frames(2);
    EXPECT_EQ(wait->_timerEstimation->text(), "1m, 30s");
}

TEST_F(SeekingGameTest, AFailedSearchGoesBackAndShowsItsText) {
    versusSeek();
    openSeeking();
    // Sent as a std::string because the handler looks for exactly that type; a plain literal would
    // bring up the general message instead.
    NotificationManager::post(SeekManager::WS_SEEK_GAME_FAILED, std::string("No opponents"));
    frames(10);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::MAIN);
    engine::GameObject* popup = manager().getPopup(ViewType::MESSAGE);
    ASSERT_NE(popup, nullptr);
    std::string texts;
    // All labels are joined with a separator, so the check does not depend on which label holds
    // the title or the body.
    for (auto* t : popup->getComponentsInChildren<engine::Text>(true))
        texts += t->text() + "|";
    EXPECT_NE(texts.find("No opponents"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Search failed"), std::string::npos) << texts;
}

TEST_F(SeekingGameTest, APvPTrainingStartsAtOnceWithoutTheBotOptionAndItsCancelLeaves) {
    BattleBridge::set(std::make_shared<NetBattleBridge>());
    auto info = BattleInfo::createPvPTrainBattleInfo();
    info->deck = deck("d7", "c1", "Seven", 24);
    info->enemyDeck = deck("d8", "c2", "Eight", 24);
    DataStore::session().UpdateOrAddData(info);
    SeekingGameController* screen = openSeeking();
    ASSERT_NE(screen, nullptr);
    // Set inside start itself, so it holds before any further frame and without a server answer.
    EXPECT_TRUE(screen->gameStarting);
    EXPECT_EQ(title(screen), "Starting the game");
    EXPECT_FALSE(screen->botsUI->gameObject().activeSelf());
    EXPECT_TRUE(sentDirect("seekGame").empty());
    // Training uses the same request name as a bot game and is told apart by its "train"
    // leaderboard.
    const auto games = sentDirect("startGameWithBots");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["leaderboardId"], "train");
    // One click is enough here, since the game already counts as starting.
    screen->onClickCancel();
    frames(5);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::MAIN);
    BattleBridge::set(nullptr);
}

}  // namespace
}  // namespace qm
