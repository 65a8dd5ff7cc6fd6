/*
 * Checks the solo manager against session records built by hand, with a fixed clock, UTC as local
 * time and a small content of one configuration row and one arena row. Most tests walk a table of
 * cases, putting a new run into the session for each, and compare the manager's answers. The
 * routing and request tests go further: they read the views opened from the recorder, the frames
 * sent from the socket fixture, and feed replies back to run the callbacks. The manager's state is
 * static, so cases that depend on it reset it first.
 */
#include "modes/solo/solo_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "battle/flow/battle_info.h"
#include "core/content/app_config.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/date_utils.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "engine/recorder.h"
#include "core/content/json_cards_manager.h"
#include "market/champions_manager.h"
#include "shell/view_hooks.h"
#include "modes/modes_test_fixture.h"

namespace qm {
namespace {

// Run starts are in Unix milliseconds, while the user's offset is in seconds.
constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kNowMs = 1'800'000'000'000;  // a fixed "now", 2027

// A run whose opponents have these states, the last being the boss.
std::shared_ptr<UserSoloProgression> run(std::vector<std::string> states, std::string champion = "") {
    auto record = std::make_shared<UserSoloProgression>();
    record->idChampion = std::move(champion);
    std::vector<std::shared_ptr<SoloOpponent>> opponents;
    for (auto& state : states) {
        auto opponent = std::make_shared<SoloOpponent>();
        // The state is given as the server's text, so getState's reading of it is tested too.
        opponent->status = std::move(state);
        opponents.push_back(opponent);
    }
    record->opponents = std::move(opponents);
    // The session and the caller share this record: tests change timeStarted, loses or finished
    // through the returned pointer and the manager sees it.
    DataStore::session().UpdateOrAddData(record);
    return record;
}

// Holds the clock, time zone and content that the ticket dates depend on, along with helpers that
// fill the session. The base fixture is set up first and torn down last, around everything changed
// here.
class SoloManagerTest : public testing::ModesSocketTest {
  protected:
    void SetUp() override {
        ModesSocketTest::SetUp();
        // Local time is the clock's UTC time, so the dates below read alike on every machine.
        const char* tz = std::getenv("TZ");
        // The value is copied before setenv, which may invalidate the pointer from getenv. An
        // empty optional means TZ was not set, so TearDown knows to remove it and not to set it to
        // something.
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // The C library takes over a changed TZ for its local time only once tzset has run;
        // TearDown needs it again for the same reason.
        tzset();
        // The clock captures this fixture, so TearDown has to take it out before the object is
        // gone.
        DateUtils::setClock([this] { return nowMs; });
        UserLoginStatus::clientServerTimeDifference = {};
        // Drops the configuration read earlier so that the rows set next are the ones found.
        AppConfig::resetForTests();
        setList("AppConfig", R"([{"idString":"cfg1","key":"SOLO_FREE_ENTRY_HOURS","value":"24"}])");
        setList("SoloArena",
                R"([{"idString":"solo","monetization":{"price":150,"type":"Gold"}}])");
    }
    void TearDown() override {
        DateUtils::setClock({});
        AppConfig::resetForTests();
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        ModesSocketTest::TearDown();
    }
    // The offset lives on the session's User, which userTimeOffset reads on each call; a date
    // already worked out does not move with it.
    static void userOffset(std::int64_t seconds) {
        auto user = std::make_shared<User>();
        user->globalTimeOffsetInSeconds = seconds;
        DataStore::session().UpdateOrAddData(user);
    }
    // Built from JSON, as inventory data names a champion by reference. Ownership matters because
    // a run's champion that the user lacks counts as none chosen.
    static void ownChampion(const std::string& id) {
        DataStore::session().UpdateOrAddData(std::make_shared<UserInventory>(fromJsonText<UserInventory>(
            R"({"userChampions":[{"championReference":{"id":")" + id + R"("}}]})")));
    }
    // Sets up only the battle's side; the just-played flag is separate, so a test must also call
    // setJustPlayedMatch to get a position.
    static void playedAgainst(int pos) {
        auto info = std::make_shared<BattleInfo>();
        info->soloMatch = std::make_shared<SoloMatch>();
        info->soloMatch->opponentPos = pos;
        DataStore::session().UpdateOrAddData(info);
    }
    // Serves only this list from now on (a fresh content read).
    static void onlyList(const std::string& name, const std::string& text) {
        JsonTools::resetForTests();
        AppConfig::resetForTests();
        // This removes the run, the user and the inventory as well, so a test that needs them must
        // add them after calling onlyList.
        DataStore::session().clear();  // the parsed lists are kept there
        auto source = std::make_shared<JsonTableSource>();
        source->texts[name] = text;
        JsonTools::setEntrySource(source);
    }
    // The inner request of a backend frame.
    static nlohmann::json inner(const std::string& frame) {
        const auto content = nlohmann::json::parse(frame).at("content");
        // The content may be an object or a string holding JSON text; both end up as the same
        // parsed object.
        return content.is_string() ? nlohmann::json::parse(content.get<std::string>()) : content;
    }
    // The payloads of the "open" events since the recorder was last cleared, in order.
    static std::vector<std::string> opened() {
        std::vector<std::string> out;
        for (const auto& e : engine::Recorder::current().eventsNamed("open"))
            out.push_back(e.payload);
        return out;
    }

    // Read by the clock at every call, so assigning it moves the time without installing the clock
    // again.
    std::int64_t nowMs = kNowMs;

  private:
    std::optional<std::string> savedTz_;
};

// Each case expects 24 h minus the hours since the start minus the offset. For the offset case
// that is 24 - 23.5 - 1 = -0.5 h, so the ticket is free; at exactly 24 h the span is 0, which also
// counts as free.
TEST_F(SoloManagerTest, TheFreeTicketComesEveryPeriodFromTheRunsStart) {
    struct Case {
        const char* name;
        double startedHoursAgo;
        std::int64_t offsetSeconds;
        bool free;
        double spanHours;  // the time to the next ticket
    };
    for (const Case c : {
             Case{.name = "25 h ago", .startedHoursAgo = 25, .offsetSeconds = 0, .free = true, .spanHours = -1},
             Case{.name = "23 h ago", .startedHoursAgo = 23, .offsetSeconds = 0, .free = false, .spanHours = 1},
             // The offset moves the date an hour earlier: 23.5 h ago is then past it.
             Case{.name = "an hour's offset", .startedHoursAgo = 23.5, .offsetSeconds = 3600,
                  .free = true, .spanHours = -0.5},
             Case{.name = "exactly due", .startedHoursAgo = 24, .offsetSeconds = 0, .free = true, .spanHours = 0},
         }) {
        SCOPED_TRACE(c.name);
        // The date is kept in a static, so without this the second case would still see the first
        // case's date.
        SoloManager::unload();
        userOffset(c.offsetSeconds);
        // The start may be set after the record is stored, as the date is worked out only at the
        // first query below.
        run({"NOT_PLAYED"})->timeStarted =
            kNowMs - static_cast<std::int64_t>(c.startedHoursAgo * kHourMs);
        EXPECT_NEAR(SoloManager::getTimeSpanForNewTicket().totalSeconds() / 3600.0, c.spanHours,
                    1e-6);
        EXPECT_EQ(SoloManager::hasFreeTicket(), c.free);
    }
}

// Calls calculateFinishDate directly, which works the date out each time, unlike init. A start 10
// h ago plus 24 h lies 14 h ahead; the 3600 s offset then brings it to 13 h.
TEST_F(SoloManagerTest, TheOffsetMovesTheTicketDateAnHourEarlier) {
    run({"NOT_PLAYED"})->timeStarted = kNowMs - 10 * kHourMs;
    userOffset(0);
    SoloManager::calculateFinishDate();
    const DateTime without = SoloManager::dateNewTicket();
    userOffset(3600);
    SoloManager::calculateFinishDate();
    EXPECT_EQ(DateUtils::subtract(without, SoloManager::dateNewTicket()).totalSeconds(), 3600);
    EXPECT_EQ(DateUtils::toUnixMilliseconds(without), kNowMs + 14 * kHourMs);
}

TEST_F(SoloManagerTest, TheDateIsWorkedOutOnceAndAgainOnEveryStartReply) {
    const auto record = run({"NOT_PLAYED"});
    record->timeStarted = kNowMs - 20 * kHourMs;
    EXPECT_NEAR(SoloManager::getTimeSpanForNewTicket().totalSeconds(), 4 * 3600, 1e-6);
    // Moving the start to now would give 24 h if the date were worked out again; the unchanged 4 h
    // show that the stored one is used.
    record->timeStarted = kNowMs;
    EXPECT_NEAR(SoloManager::getTimeSpanForNewTicket().totalSeconds(), 4 * 3600, 1e-6)
        << "kept until the next start";
    SessionHooks::current().calculateSoloFinishDate();  // the "StartSolo" reply
    EXPECT_NEAR(SoloManager::getTimeSpanForNewTicket().totalSeconds(), 24 * 3600, 1e-6);
}

TEST_F(SoloManagerTest, WithoutARunTheTicketIsFree) {
    // With no run, init does nothing and the span is zero ticks, below the one-tick limit of
    // hasFreeTicket.
    EXPECT_EQ(SoloManager::getTimeSpanForNewTicket().ticks(), 0);
    EXPECT_TRUE(SoloManager::hasFreeTicket());
    EXPECT_EQ(SoloManager::getCountWins(), 0);
    EXPECT_EQ(SoloManager::getCountLoses(), 0);
    EXPECT_FALSE(SoloManager::hasStartedSession());
}

// The cases take different ways to the same 0: no row with the key, text that from_chars cannot
// read, and text with nothing in it. The last check shows that a fraction is kept.
TEST_F(SoloManagerTest, UnreadableFreeEntryHoursCountAsNoneWithAnError) {
    struct Case {
        const char* name;
        const char* list;
    };
    for (const Case c :
         {Case{.name = "missing", .list = R"([{"idString":"x","key":"OTHER","value":"3"}])"},
          Case{.name = "not a number", .list = R"([{"idString":"x","key":"SOLO_FREE_ENTRY_HOURS","value":"a day"}])"},
          Case{.name = "empty", .list = R"([{"idString":"x","key":"SOLO_FREE_ENTRY_HOURS","value":""}])"}}) {
        SCOPED_TRACE(c.name);
        onlyList("AppConfig", c.list);
        // Without this, the error line of the previous case would satisfy the check below.
        log.clear();
        EXPECT_EQ(SoloManager::soloFreeEntryHours(), 0);
        EXPECT_TRUE(logged("soloFreeEntryHours"));
    }
    onlyList("AppConfig", R"([{"idString":"x","key":"SOLO_FREE_ENTRY_HOURS","value":"4.5"}])");
    EXPECT_EQ(SoloManager::soloFreeEntryHours(), 4.5);
}

// The content is replaced only after the price is checked; the empty list then gives no fee and an
// error line.
TEST_F(SoloManagerTest, TheEntryFeeIsTheFirstArenaRowsPrice) {
    const auto price = SoloManager::getMonetizationBuySolo();
    ASSERT_TRUE(price);
    EXPECT_EQ(price->price, 150);
    EXPECT_EQ(price->type, MonetizationType::Gold);
    onlyList("SoloArena", "[]");
    EXPECT_FALSE(SoloManager::getMonetizationBuySolo());
    EXPECT_TRUE(logged("getMonetizationBuySolo: no SoloArena row"));
}

// Wins are counted over the whole list, while the lock looks only at the positions before the last
// two. In "a loss early on" position 1 is LOST and keeps the boss locked, though the win at
// position 3 still counts, giving 3 wins.
TEST_F(SoloManagerTest, TheBossUnlocksWhenAllButTheLastTwoAreWon) {
    struct Case {
        const char* name;
        std::vector<std::string> states;
        bool unlocked;
        int wins;
    };
    const std::vector<Case> cases = {
        {.name = "the one before the boss not played", .states = {"WON", "WON", "WON", "NOT_PLAYED", "NOT_PLAYED"}, .unlocked = true, .wins = 3},
        {.name = "a loss early on", .states = {"WON", "LOST", "WON", "WON", "NOT_PLAYED"}, .unlocked = false, .wins = 3},
        {.name = "case ignored", .states = {"won", "Won", "LOCKED", "NOT_PLAYED"}, .unlocked = true, .wins = 2},
        {.name = "an unknown state reads locked", .states = {"WON", "BEATEN", "WON", "NOT_PLAYED"}, .unlocked = false, .wins = 2},
        {.name = "two opponents", .states = {"LOST", "NOT_PLAYED"}, .unlocked = true, .wins = 0},
        {.name = "none", .states = {}, .unlocked = true, .wins = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same 2 is expected in every case, even with no opponents, which shows that losses
        // come from the record's counter and not from the states.
        run(c.states)->loses = 2;
        EXPECT_EQ(SoloManager::isUnlockedBoss(), c.unlocked);
        EXPECT_EQ(SoloManager::getCountWins(), c.wins);
        EXPECT_EQ(SoloManager::getCountLoses(), 2);
    }
}

TEST_F(SoloManagerTest, OpponentsOutsideTheRunAreNoneWithAnError) {
    run({"WON", "NOT_PLAYED"});
    // Position 1 is the last valid one of two, and 2 in the loop is the first beyond it, so both
    // sides of the limit are covered.
    ASSERT_NE(SoloManager::getOpponent(1), nullptr);
    for (int pos : {-1, 2, 99}) {
        SCOPED_TRACE(pos);
        log.clear();
        EXPECT_EQ(SoloManager::getOpponent(pos), nullptr);
        EXPECT_TRUE(logged("outside the 2 opponents"));
    }
    // Removes the list itself, which takes the other error path: position 0 is refused because
    // there is no list, not because of its range.
    DataStore::session().GetData<UserSoloProgression>()->opponents.reset();
    EXPECT_EQ(SoloManager::getOpponent(0), nullptr);
    EXPECT_TRUE(logged("no run with opponents"));
}

// The win and loss queries share one position, so at most one of them gives it: WON gives (1, -1),
// LOST gives (-1, 1) and PLAYING gives -1 for both.
TEST_F(SoloManagerTest, TheJustPlayedMatchTellsWinsFromLosses) {
    struct Case {
        const char* name;
        const char* state;  // of the opponent at position 1
        bool justPlayed;
        int pos, win, lost;
    };
    for (const Case c : {Case{.name = "lost", .state = "LOST", .justPlayed = true, .pos = 1, .win = -1, .lost = 1},
                         Case{.name = "won", .state = "WON", .justPlayed = true, .pos = 1, .win = 1, .lost = -1},
                         Case{.name = "still playing", .state = "PLAYING", .justPlayed = true, .pos = 1, .win = -1, .lost = -1},
                         Case{.name = "not just played", .state = "LOST", .justPlayed = false, .pos = -1, .win = -1, .lost = -1}}) {
        SCOPED_TRACE(c.name);
        run({"WON", c.state, "NOT_PLAYED"});
        playedAgainst(1);
        // The flag is static and would carry over from the case before, hiding the "not just
        // played" case.
        SoloManager::resetJustPlayedMatch();
        if (c.justPlayed)
            SoloManager::setJustPlayedMatch();
        EXPECT_EQ(SoloManager::getJustPlayedOpponentPos(), c.pos);
        EXPECT_EQ(SoloManager::getJustWinToOpponentPos(), c.win);
        EXPECT_EQ(SoloManager::getJustLostToOpponentPos(), c.lost);
    }
    // A match whose position the run does not hold (a server fault).
    run({"WON", "LOST", "NOT_PLAYED"});
    // Position 5 of 3 opponents passes the just-played check, so getOpponent is asked, logs the
    // range error and gives null, which both queries turn into -1.
    playedAgainst(5);
    SoloManager::setJustPlayedMatch();
    log.clear();
    EXPECT_EQ(SoloManager::getJustWinToOpponentPos(), -1);
    EXPECT_EQ(SoloManager::getJustLostToOpponentPos(), -1);
    EXPECT_TRUE(logged("getOpponent(5): outside the 3 opponents"));
    // The flag is still set here, so the missing battle alone brings the -1.
    DataStore::session().RemoveData<BattleInfo>();
    EXPECT_EQ(SoloManager::getJustWinToOpponentPos(), -1) << "no solo match";
    EXPECT_EQ(SoloManager::getJustLostToOpponentPos(), -1);
}

// The opponent and the match get different champions, so the name key tells which one the loading
// screen took.
TEST_F(SoloManagerTest, TheLoadingScreenShowsTheOpponentAtTheMatchsPosition) {
    ownChampion("c2");
    const auto record = run({"WON", "NOT_PLAYED", "NOT_PLAYED"});
    (*record->opponents)[1]->idChampion = "c1";
    playedAgainst(1);
    // The match's champion is the user's own, never the one shown.
    DataStore::session().GetData<BattleInfo>()->soloMatch->champion = ChampionsManager::getUserChampion("c2");
    const auto shown = ShellViewHooks::current().loadingChampion();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->nameKey, "champion_warden");
    DataStore::session().RemoveData<BattleInfo>();
    EXPECT_FALSE(ShellViewHooks::current().loadingChampion()) << "no battle: the shell's answer";
}

// Covers each branch of goToSoloView. A finished run leads to activation even with an owned
// champion, and champion "c2", which the inventory lacks, is treated like no choice.
TEST_F(SoloManagerTest, RoutingFollowsTheRunAndItsChampion) {
    ownChampion("c1");
    struct Case {
        const char* name;
        bool hasRun, finished;
        const char* champion;
        bool force;
        const char* view;
    };
    for (const Case c : {
             Case{.name = "no run", .hasRun = false, .finished = false, .champion = "", .force = false, .view = "ARENA_SOLO_ACTIVATE"},
             Case{.name = "a finished run", .hasRun = true, .finished = true, .champion = "c1", .force = false, .view = "ARENA_SOLO_ACTIVATE"},
             Case{.name = "forced without a run", .hasRun = false, .finished = false, .champion = "", .force = true, .view = "CHAMPION_SELECTOR"},
             Case{.name = "under way, no champion", .hasRun = true, .finished = false, .champion = "", .force = false, .view = "CHAMPION_SELECTOR"},
             Case{.name = "under way, champion not owned", .hasRun = true, .finished = false, .champion = "c2", .force = false, .view = "CHAMPION_SELECTOR"},
             Case{.name = "under way with its champion", .hasRun = true, .finished = false, .champion = "c1", .force = false, .view = "ARENA_SOLO"},
         }) {
        SCOPED_TRACE(c.name);
        // Cases without a run must not find the one left by the case before.
        DataStore::session().RemoveData<UserSoloProgression>();
        if (c.hasRun)
            run({"NOT_PLAYED"}, c.champion)->finished = c.finished;
        engine::Recorder::current().clear();
        ManagerCallLog::clear();
        SoloManager::goToSoloView(c.force);
        EXPECT_EQ(opened(), std::vector<std::string>{c.view});
        const bool selector = std::string(c.view) == "CHAMPION_SELECTOR";
        // The selector makes two calls, the opening and then setOnClick from the open callback;
        // the other views make just the opening.
        EXPECT_EQ(ManagerCallLog::calls().size(), selector ? 2u : 1u);
        if (selector) {
            EXPECT_EQ(ManagerCallLog::calls().back(), "CHAMPION_SELECTOR.setOnClick(action)");
        }
    }
}

// Follows one choice from the selector's click to the arena: the record changes at once, the
// request goes out under the loading screen, and only the reply hides the popup and opens the next
// view.
TEST_F(SoloManagerTest, ChoosingTheChampionWritesItSendsItAndOpensTheArena) {
    ownChampion("c1");
    const auto record = run({"NOT_PLAYED"});
    std::vector<std::string> hidden;
    SessionHooks::current().hideLoadingPopup = [&] { hidden.push_back("hidden"); };
    // The selector's action, as the routing hands it over.
    std::function<void(std::shared_ptr<UserChampion>)> onClick;
    // Stands in for the dialog and keeps the action it is given, so the test can make the click
    // itself.
    struct Selector : ChampionSelectorDialog {
        std::function<void(std::shared_ptr<UserChampion>)>* target;
        void setOnClick(std::function<void(std::shared_ptr<UserChampion>)> f) override { *target = f; }
    } selector;
    selector.target = &onClick;
    ModesHooks::current().openView = [&, previous = ModesHooks::current().openView](
                                         ViewType view, std::function<void(const OpenedModeView&)> onOpen) {
        if (view == ViewType::CHAMPION_SELECTOR && onOpen)
            onOpen(OpenedModeView{.championSelector = &selector});
        previous(view, {});
    };
    SoloManager::goToSoloView(false);
    ASSERT_TRUE(onClick);
    // Forgets the selector's opening, so that the later list holds only what the click and the
    // reply opened.
    engine::Recorder::current().clear();
    onClick(ChampionsManager::getUserChampion("c1"));
    EXPECT_EQ(record->idChampion, "c1") << "written at once";
    ASSERT_NE(engine::Recorder::current().last("topmost loading"), nullptr);
    const auto frames = flush();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(inner(frames[0]), (nlohmann::json{{"message", "SelectSoloChampion"}, {"idChampion", "c1"}}));
    // Before the reply nothing may open and the popup must stay.
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(hidden.empty());
    answerBackend(lastId, "SelectSoloChampionResult");
    EXPECT_EQ(hidden.size(), 1u);
    EXPECT_EQ(opened(), std::vector<std::string>{"ARENA_SOLO"});
}

// No run is in the session at the start, so hasFreeTicket is true and goes into the request.
TEST_F(SoloManagerTest, StartingARunSendsTheFreeTicketAnswer) {
    bool finished = false;
    SoloManager::startSession([&] { finished = true; });
    const auto frames = flush();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(inner(frames[0]), (nlohmann::json{{"message", "StartSolo"}, {"showFreeTicket", true}}));
    // The record has to be in place before the reply, as the reply works out the date from it: a
    // start at now gives a ticket 24 h away.
    run({"NOT_PLAYED"})->timeStarted = kNowMs;  // the status the server pushes first
    answerBackend(lastId, "StartSoloResult");
    EXPECT_TRUE(finished);
    EXPECT_NEAR(SoloManager::getTimeSpanForNewTicket().totalSeconds(), 24 * 3600, 1e-6);
}

}  // namespace
}  // namespace qm
