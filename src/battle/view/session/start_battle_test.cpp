/*
 * Drives the battle start through a real menu manager and preloader, with the play request and the
 * challenge calls replaced by recording hooks. The fixture notes each call together with whether
 * the start event had already arrived, and holds back the play reply so that a test chooses when
 * the server answers. Tests then step frames or time and check popups, view history, log lines,
 * listed templates and music.
 */
#include "battle/view/session/start_battle.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/flow/battle_info.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/campaign.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/services/user_preferences.h"
#include "shell/preload_templates.h"
#include "shell/view_test_fixture.h"

namespace qm {
namespace {

using V = ViewType;

class StartBattleTest : public testing::ViewTest {
  protected:
    // The order matters: reset() restores the default hooks, so it has to run before the
    // replacements below are installed.
    void SetUp() override {
        ViewTest::SetUp();
        StartBattle::reset();
        useRegistryTemplates();
        for (const char* name :
             {"Main Menu View", "Select Deck View", "Seeking Game View", "Battlefield View"})
            registerView(name);
        preloader = world.engine.createObject("Preloader")->addComponent<PreloadTemplates>();
        // Effects are off by default, which keeps the preload list down to the battle templates;
        // the effects test turns them on for itself.
        UserPreferences::SetVFXEnabledPreference(0);
        NotificationManager::Instance()->addObserver(StartBattle::STARTED_BATTLE, onStarted);
        auto& h = StartBattle::hooks();
        // The suffix records order: with the event already posted the entry reads "play request
        // after the event", otherwise just "play request". The reply callback is stored and not
        // called, so nothing moves on until a test invokes it.
        h.sendPlayMessage = [this](const BattleInfo&, auto onSuccess) {
            calls.push_back(std::string("play request") + (started ? " after the event" : ""));
            playReply = std::move(onSuccess);
        };
        h.startChallenge = [this](const std::shared_ptr<BattleInfo>&) {
            calls.push_back(std::string("challenge") + (started ? " after the event" : ""));
        };
        h.challengeBattleStarts = [this] { calls.push_back("challenge battle starts"); };
        battle = std::make_shared<GameInstance>();
        battle->gameId = 17;
    }
    // The observer and the hooks capture this fixture, so both go before it is destroyed. The
    // session is cleared separately because reset() does not touch it.
    void TearDown() override {
        NotificationManager::Instance()->removeObserver(StartBattle::STARTED_BATTLE, onStarted);
        StartBattle::reset();
        DataStore::session().clear();
        ViewTest::TearDown();
    }
    bool loadingBattleShown() { return manager().getPopup(V::LOADING_BATTLE) != nullptr; }
    // Destroyed children are left out, so a popup that is merely waiting to be removed from the
    // list does not count as a second one.
    std::size_t loadingBattleCount() {
        std::size_t n = 0;
        for (auto* c : manager().ModalViews->children())
            n += !c->isDestroyed() && c->name() == "Loading Battle Popup";
        return n;
    }
    // Keeps only lines of plain Log severity, so warnings and errors never appear here, and cuts
    // whatever precedes the tag so that tests can compare whole strings.
    std::vector<std::string> infoLines() const {
        std::vector<std::string> out;
        for (const auto& e : log.entries())
            if (e.line.find("StartBattle") != std::string::npos &&
                e.severity == engine::LogSeverity::Log)
                out.push_back(e.line.substr(e.line.find("StartBattle")));
        return out;
    }

    PreloadTemplates* preloader = nullptr;
    std::shared_ptr<GameInstance> battle;
    std::vector<std::string> calls;
    std::function<void(std::shared_ptr<GameInstance>, const std::string&)> playReply;
    bool started = false;
    // A member and not a temporary, because the same callback object is passed to both addObserver
    // and removeObserver.
    NotificationCallback onStarted{[this](const std::any&) { started = true; }};
};

// Each case sets only the fields that select its road, then compares the recorded calls, the
// loading popup, the current view and the history.
TEST_F(StartBattleTest, EachKindOfBattleTakesItsRoad) {
    struct Case {
        const char* name;
        std::function<void(BattleInfo&)> make;
        std::vector<std::string> calls;
        bool loadingBattle;
        V view;
    };
    // V::MAIN in the view field means that no new view is expected, and the view check is skipped
    // for it. The bot case expects no calls because that request goes through the server
    // connection and not through a hook.
    const Case cases[] = {
        {.name = "a campaign battle shows the loading view and sends the play request",
         .make = [](BattleInfo& i) { i.mission = std::make_shared<Mission>(); },
         .calls = {"play request after the event"},
         .loadingBattle = true,
         .view = V::MAIN},
        {.name = "matchmaking waits in the seek view",
         .make = [](BattleInfo& i) { i.seekGame = true; },
         .calls = {},
         .loadingBattle = false,
         .view = V::SEEK_GAME},
        {.name = "practice waits in the seek view too",
         .make = [](BattleInfo& i) { i.pvpTrain = true; },
         .calls = {},
         .loadingBattle = false,
         .view = V::SEEK_GAME},
        {.name = "a challenge starts the challenge",
         .make = [](BattleInfo& i) { i.challange = true; },
         .calls = {"challenge after the event"},
         .loadingBattle = false,
         .view = V::MAIN},
        {.name = "a versus battle against bots asks the server",
         .make =
             [](BattleInfo& i) {
                 i.leaderboardId = BattleInfo::VERSUS_LEADERBOARD_ID;
                 i.botGame = true;
             },
         .calls = {},
         .loadingBattle = false,
         .view = V::MAIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        started = false;
        open(V::MAIN);
        open(V::SELECT_DECK);
        auto info = std::make_shared<BattleInfo>();
        c.make(*info);
        StartBattle::startBattle(info);
        frames(5);
        // The event is expected on every road, since startBattle posts it before choosing one.
        EXPECT_TRUE(started);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(BattleInfo::getActive(), info);
        EXPECT_EQ(loadingBattleShown(), c.loadingBattle);
        EXPECT_TRUE(preloader->templatesToLoad().empty()) << "nothing preloads before goToBattle";
        if (c.view != V::MAIN) {
            EXPECT_EQ(manager().getCurrentViewType(), c.view);
        }
        const auto h = history();
        // Only the roads that come back through goToBattle leave the deck choice at once.
        const bool deckChoiceLeft = c.view == V::SEEK_GAME || info->isVersusBot();
        // A campaign battle still has its single SELECT_DECK entry here, because that entry is
        // removed in goToBattle and no reply has been given.
        EXPECT_EQ(std::count(h.begin(), h.end(), V::SELECT_DECK), deckChoiceLeft ? 0 : 1);
        // Each case opens MAIN and SELECT_DECK again, so entries left over from the previous case
        // would spoil the count above.
        manager().removeAllPopupsAndViews();
        manager().clearViewsHistory();
        frames(3);
    }
}

// A record with no flags set falls through every special road to the play request.
TEST_F(StartBattleTest, ThePlayReplyLeadsThroughThePreloadIntoTheBattle) {
    open(V::MAIN);
    auto info = std::make_shared<BattleInfo>();
    StartBattle::startBattle(info);
    frames(3);
    ASSERT_TRUE(playReply);
    playReply(battle, "{}");
    // Both lines are there without a frame in between: the preload task runs at once up to its
    // first wait.
    EXPECT_EQ(infoLines(), (std::vector<std::string>{"StartBattle - Going to battle, gameId = 17",
                                                     "StartBattle - Preloading assets"}));
    EXPECT_EQ(loadingBattleCount(), 1u) << "no second loading view";
    EXPECT_TRUE(preloader->templatesToLoad().empty()) << "the preload waits 0.1 s";
    // Just past the 0.1 s wait, so the templates have been listed.
    advance(0.12);
    // Effects off: only the three battle templates are listed.
    std::vector<std::string> listed;
    for (const auto& item : preloader->templatesToLoad())
        listed.push_back(item.path);
    EXPECT_EQ(listed, (std::vector<std::string>{"AbilityIconSubtext", "Defeat God Animation",
                                                "Defeat Minion Animation"}));
    // The frame limit turns a preload that never finishes into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 200 && manager().getCurrentViewType() != V::BATTLE; ++i)
        frame();
    ASSERT_EQ(manager().getCurrentViewType(), V::BATTLE);
    EXPECT_EQ(infoLines().back(), "StartBattle - Done preloading assets, going to battle");
    frames(3);
    EXPECT_FALSE(loadingBattleShown()) << "the loading view leaves once the battle is open";
}

// enterBattle does its work in the call itself, so the event, the kept record and the stored state
// are checked before any frame runs.
TEST_F(StartBattleTest, ABattleMadeHereEntersThroughThePreloadWithoutAPlayRequest) {
    open(V::MAIN);
    auto info = std::make_shared<BattleInfo>();
    info->createdByCommandLine = true;
    StartBattle::enterBattle(info, battle);
    EXPECT_TRUE(started);
    EXPECT_EQ(BattleInfo::getActive(), info);
    EXPECT_EQ(StartBattle::battleInfo(), info);
    EXPECT_EQ(DataStore::session().GetData<GameInstance>(), battle) << "where the screen reads it";
    frames(2);
    EXPECT_TRUE(loadingBattleShown());
    for (int i = 0; i < 200 && manager().getCurrentViewType() != V::BATTLE; ++i)
        frame();
    ASSERT_EQ(manager().getCurrentViewType(), V::BATTLE);
    EXPECT_TRUE(calls.empty()) << "no play request";
    EXPECT_EQ(infoLines(),
              (std::vector<std::string>{"StartBattle - Going to battle, gameId = 17",
                                        "StartBattle - Preloading assets",
                                        "StartBattle - Done preloading assets, going to battle"}));
    // Without a record or a state nothing starts.
    started = false;
    // The flag was lowered first because the successful entry above had raised it; each refused
    // call must leave it down.
    StartBattle::enterBattle(nullptr, battle);
    StartBattle::enterBattle(info, nullptr);
    EXPECT_FALSE(started);
}

// goToBattle is called with no record kept, so this also covers a preload with a null record and
// no mission.
TEST_F(StartBattleTest, WithEffectsOnTheBattlesEffectsArePreloadedToo) {
    UserPreferences::SetVFXEnabledPreference(1);
    open(V::MAIN);
    StartBattle::goToBattle(battle);
    advance(0.12);
    // Three battle templates plus 23 effects for this state make 26; a change to either list
    // changes this sum.
    EXPECT_EQ(preloader->templatesToLoad().size(), 3u + 23u);
}

// A challenge shows no loading popup at its start, so the one popup counted first is the message.
// After goToBattle the count is again 1, but now it is the loading popup; had the message
// survived, it would be 2.
TEST_F(StartBattleTest, AChallengeDestroysThePopupsBeforeTheLoadingViewShows) {
    open(V::MAIN);
    auto info = std::make_shared<BattleInfo>();
    info->challange = true;
    StartBattle::startBattle(info);
    FactoryPopups::CreateMessagePopup("hello", "title", {});
    frames(3);
    ASSERT_EQ(popupCount(), 1u);
    StartBattle::goToBattle(battle);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"challenge after the event", "challenge battle starts"}));
    frames(3);
    EXPECT_EQ(popupCount(), 1u);
    EXPECT_TRUE(loadingBattleShown());
}

// The second case also shows that a record without a mission clears the one kept by the first,
// since otherwise the mission's track would be chosen again.
TEST_F(StartBattleTest, TheMissionsMusicElseABattleTrackBothLooping) {
    AudioManager* audio = addAudioManager();
    for (const char* name : {"mission_theme", "ferociousmystical", "martialexalted",
                             "martialominous", "mysticalexalted", "mysticalominous"})
        clips.add(name);
    struct Case {
        const char* name;
        const char* sound;
        // A set, because without a mission the track is picked at random and any of the five is
        // right.
        std::set<std::string> want;
    };
    const Case cases[] = {
        {.name = "a mission's own track", .sound = "mission_theme", .want = {"mission_theme"}},
        {.name = "no mission: one of the battle tracks",
         .sound = nullptr,
         .want = {"ferociousmystical", "martialexalted", "martialominous", "mysticalexalted",
                  "mysticalominous"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = std::make_shared<BattleInfo>();
        if (c.sound) {
            info->mission = std::make_shared<Mission>();
            info->mission->sound = c.sound;
        }
        StartBattle::startBattle(info);
        // Called directly, so the music is tested without waiting for a preload.
        StartBattle::checkPlayMusic();
        clips.finishLoads();
        // Time for the crossfade to settle before the playing track is read.
        advance(2.5);
        EXPECT_TRUE(c.want.contains(audio->getNameMusicPlaying())) << audio->getNameMusicPlaying();
        ASSERT_NE(audio->musicSource(), nullptr);
        EXPECT_TRUE(audio->musicSource()->loop());
    }
}

TEST_F(StartBattleTest, WithoutABattleStateNothingStarts) {
    StartBattle::goToBattle(nullptr);
    // Well beyond the 0.1 s wait, so a preload started by mistake would have listed its templates
    // by now.
    advance(0.5);
    EXPECT_FALSE(loadingBattleShown());
    EXPECT_TRUE(preloader->templatesToLoad().empty());
}

}  // namespace
}  // namespace qm
