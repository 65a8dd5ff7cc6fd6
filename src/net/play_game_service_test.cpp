// The requests that open battles on the client's rules and the solo and tutorial sessions.
#include "net/play_game_service.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_info.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/campaign.h"
#include "core/content/card_reference.h"
#include "core/content/mode_records.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "core/user/user_services.h"
#include "net/battle_bridge.h"
#include "net/end_battle_service.h"
#include "net/net_game_fixture.h"
#include "net/session_hooks.h"
#include "net/start_solo_service.h"
#include "net/tutorial_service.h"

namespace qm {
namespace {

using nlohmann::json;

// Tests here read the written frames through sent and texts, answer the newest one with replyOk or
// a hand-made receive, and find the calls made to managers in ManagerCallLog.
class GameStartRequestsTest : public testing::NetGameTest {
  protected:
    // The hooks and the call log are shared by all tests of the process, so whatever an earlier
    // test left is cleared before this one starts.
    void SetUp() override {
        NetGameTest::SetUp();
        SessionHooks::restoreDefaults();
        EndBattleHooks::restoreDefaults();
        ManagerCallLog::clear();
    }
    // Hooks set by a test may hold references to its local variables, which are gone by now, so
    // they are replaced before the base fixture is taken down.
    void TearDown() override {
        SessionHooks::restoreDefaults();
        EndBattleHooks::restoreDefaults();
        ManagerCallLog::clear();
        NetGameTest::TearDown();
    }
    // The mission gets a single difficulty definition, whose tutorial flag decides whether the
    // battle counts as a tutorial or a campaign mission. The deck is added afterwards, because the
    // factory does not take one.
    static std::shared_ptr<BattleInfo> campaignBattle(const std::string& campaignId,
                                                      std::uint64_t missionId, int difficulty,
                                                      bool tutorial = false) {
        auto campaign = std::make_shared<Campaign>();
        campaign->idString = campaignId;
        auto mission = std::make_shared<Mission>();
        mission->id = missionId;
        auto definition = std::make_shared<DifficultyDefinition>();
        definition->tutorial = tutorial;
        mission->definitions.push_back(definition);
        auto info = BattleInfo::createCampaignBattleInfo(campaign, mission, difficulty, false);
        info->deck = std::make_shared<UserDeck>();
        info->deck->idString = "deck-9";
        return info;
    }
    // The deck id differs from the one in campaignBattle, so a frame built from the wrong kind of
    // battle would show.
    static std::shared_ptr<BattleInfo> soloBattle() {
        auto champion = std::make_shared<UserChampion>();
        champion->championReference = std::make_shared<CardReference>("uc-3");
        auto deck = std::make_shared<UserDeck>();
        deck->idString = "deck-2";
        auto match = std::make_shared<SoloMatch>();
        match->opponentPos = 4;
        return BattleInfo::createSoloBattleInfo(champion, deck, match);
    }
    // The content of the last backend frame sent.
    json lastContent() const { return sent().back()["content"]; }
    // Parsing loses the written order, since a json object keeps its keys sorted by name:
    // "campaignId" would come before "message". The keys are therefore taken from the parsed
    // object and put back in order by their positions in the raw text.
    std::vector<std::string> lastContentKeys() const {
        std::vector<std::string> keys;
        const std::string text = texts().back();
        // Key order as written: the inner object's keys in sequence.
        const json inner = lastContent();
        // The search starts at the content, because the envelope in front of it has a "message"
        // key of its own.
        std::size_t at = text.find("\"content\":");
        for (const auto& [key, value] : inner.items()) {
            (void)value;
            keys.push_back(key);
        }
        // The quotation marks and the colon are part of the search text, so a key is not mistaken
        // for the beginning of a longer one or for a plain value.
        std::sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
            return text.find("\"" + a + "\":", at) < text.find("\"" + b + "\":", at);
        });
        return keys;
    }
    // Answers the newest frame only, so it must be called before another request is sent. The
    // reply's inner name follows from the request: "PlayGameSolo" is answered by
    // "PlayGameSoloResult". Fields passed in content are kept beside that name.
    void replyOk(const json& content = json::object()) {
        const auto request = sent().back();
        json inner = content;
        inner["message"] = request["content"]["message"].get<std::string>() + "Result";
        // The id is copied from the request so that the reply finds its callbacks. Unlike in the
        // request, the content travels as a string of JSON text, not as an object.
        receive({{"message", "backendMessageResult"},
                 {"id", request.value("id", 0)},
                 {"result", "OK"},
                 {"resultCode", 0},
                 {"content", inner.dump()}});
    }
};

TEST_F(GameStartRequestsTest, PlayFramesNameTheBattleKindAndKeepTheirFieldOrder) {
    struct Case {
        const char* name;
        std::shared_ptr<BattleInfo> battle;
        bool reversed;
        std::optional<std::string> configId;
        const char* message;
        std::vector<std::string> keys;
    };
    // The order is that of the calls in playMessage; an optional configId comes last.
    const std::vector<std::string> campaignKeys = {"message",    "campaignId",    "missionId",
                                                   "difficulty", "ignoreRewards", "deckId"};
    auto withConfig = campaignKeys;
    withConfig.push_back("configId");
    const Case cases[] = {
        {.name = "campaign mission 4 at difficulty 2",
         .battle = campaignBattle("c-1", 4, 2),
         .reversed = false,
         .configId = std::nullopt,
         .message = "PlayGameCampaign",
         .keys = campaignKeys},
        {.name = "reversed decks rename a campaign frame",
         .battle = campaignBattle("c-1", 4, 2),
         .reversed = true,
         .configId = "cfg \"7\"",
         .message = "PlayGameCampaignReversed",
         .keys = withConfig},
        {.name = "a tutorial mission is never reversed",
         .battle = campaignBattle("c-1", 3, 1, true),
         .reversed = true,
         .configId = std::nullopt,
         .message = "PlayGameTutorial",
         .keys = campaignKeys},
        {.name = "a solo match is never reversed",
         .battle = soloBattle(),
         .reversed = true,
         .configId = std::nullopt,
         .message = "PlayGameSolo",
         .keys = {"message", "championId", "pos", "deckId"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both hooks refer to the current case and are set anew in each round; the table outlives
        // the loop, so the references stay valid.
        SessionHooks::current().reversedDecks = [&c] { return c.reversed; };
        SessionHooks::current().configId = [&c] { return c.configId; };
        PlayGameService::sendPlayMessage(*c.battle, nullptr);
        const json inner = lastContent();
        EXPECT_EQ(inner["message"], c.message);
        EXPECT_EQ(lastContentKeys(), c.keys);
        // A solo frame has no campaign fields, and the checks below would look for them.
        if (c.battle->isSolo()) {
            EXPECT_EQ(inner["championId"], "uc-3");
            EXPECT_EQ(inner["pos"], 4);
            EXPECT_EQ(inner["deckId"], "deck-2");
            continue;
        }
        EXPECT_EQ(inner["campaignId"], "c-1");
        EXPECT_EQ(inner["missionId"], c.battle->mission->id);
        EXPECT_EQ(inner["difficulty"], c.battle->SelectedDifficulty);
        EXPECT_EQ(inner["ignoreRewards"], false);
        EXPECT_EQ(inner["deckId"], "deck-9");
        // This id contains quotation marks, so getting it back unchanged from the parsed frame
        // also shows that they were escaped.
        if (c.configId) {
            EXPECT_EQ(inner["configId"], *c.configId);
        }
    }
    // The tutorial case is included: its campaign is "c-1", and the step depends on the two ids,
    // not on the kind of battle.
    EXPECT_TRUE(ManagerCallLog::calls().empty()) << "no tutorial step for these missions";
}

TEST_F(GameStartRequestsTest, TheTutorialsFirstCampaignMissionIsAnAnalyticsStep) {
    // The tutorial flag is left false here, so the step is reported for what is sent as a plain
    // campaign mission.
    const auto big = campaignBattle(PlayGameService::TUTORIAL_CAMPAIGN_ID, 1001, 1);
    PlayGameService::sendPlayMessage(*big, nullptr);
    EXPECT_EQ(ManagerCallLog::calls(), std::vector<std::string>{"Analytics.sendTutorialStep02a()"});
    ManagerCallLog::clear();
    // The same campaign with mission 1002: a match of the campaign id alone reports nothing.
    PlayGameService::sendPlayMessage(*campaignBattle(PlayGameService::TUTORIAL_CAMPAIGN_ID, 1002, 1),
                                     nullptr);
    EXPECT_TRUE(ManagerCallLog::calls().empty());
    // A mission id beyond 32 bits travels whole.
    PlayGameService::sendPlayMessage(*campaignBattle("c", 5000000000ULL, 1), nullptr);
    // The number is above 4294967296; cut to 32 bits it would arrive as 705032704.
    EXPECT_EQ(lastContent()["missionId"], 5000000000ULL);
}

TEST_F(GameStartRequestsTest, ASuccessfulPlayReplyHandsOverTheBattleStateAfterTheCleanUp) {
    std::vector<std::pair<std::shared_ptr<GameInstance>, std::string>> calls;
    const auto collect = [&calls](std::shared_ptr<GameInstance> state, const std::string& text) {
        calls.emplace_back(std::move(state), text);
    };
    // No battle state: logged, nothing called.
    PlayGameService::sendPlayMessage(*soloBattle(), collect);
    // The reply itself succeeds, but nothing has put a GameInstance into the session, so
    // onPlayReceived stops before the callback.
    replyOk();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.contains("no battle state"));

    // The state is stored by hand, because the replies made by replyOk carry no "game" body that
    // could supply it.
    auto state = std::make_shared<GameInstance>();
    state->id = "g-3";
    DataStore::session().UpdateOrAddData(state);
    // A record of an earlier battle's end is put in, so that its removal can be seen below.
    auto gameOver = std::make_shared<ServerGameOver>();
    DataStore::session().UpdateOrAddData(gameOver);
    PlayGameService::sendPlayMessage(*soloBattle(), collect);
    replyOk({{"seed", 3}});
    ASSERT_EQ(calls.size(), 1u);
    // Shared pointers compare by address, so this asks for the very object that was stored, not an
    // equal copy.
    EXPECT_EQ(calls[0].first, state);
    EXPECT_NE(calls[0].second.find("PlayGameSoloResult"), std::string::npos) << calls[0].second;
    EXPECT_FALSE(DataStore::session().ExistData<ServerGameOver>());
    EXPECT_EQ(DataStore::session().GetData<GameInstance>(), state);
}

TEST_F(GameStartRequestsTest, AFailedPlayReplyGoesToTheGlobalHandlingOnly) {
    // With a state in the session, a missing one cannot be the reason why the callback stays
    // silent; only the failed result can.
    DataStore::session().UpdateOrAddData(std::make_shared<GameInstance>());
    int calls = 0;
    PlayGameService::sendPlayMessage(*soloBattle(),
                                     [&calls](std::shared_ptr<GameInstance>, const std::string&) {
                                         ++calls;
                                     });
    const auto request = sent().back();
    receive({{"message", "backendMessageResult"},
             {"id", request.value("id", 0)},
             {"result", "FAIL"},
             {"resultCode", 5},
             {"content", json{{"message", "PlayGameSoloResult"}}.dump()}});
    EXPECT_EQ(calls, 0);
    // sendPlayMessage passes no error callback, so the failure is shown once by the global
    // handling.
    EXPECT_EQ(popups.size(), 1u);
}

TEST_F(GameStartRequestsTest, SoloSessionRequestsAndTheirReplies) {
    std::vector<std::string> done;
    // The flag is looked for in the raw text, which also shows that it is written as a JSON
    // boolean and not as a string.
    StartSoloService::sendStartSolo([&done] { done.push_back("started"); }, true);
    EXPECT_NE(texts().back().find("\"showFreeTicket\":true"), std::string::npos) << texts().back();
    replyOk();
    EXPECT_EQ(done, std::vector<std::string>{"started"});
    // The finish date is recalculated on the reply, in addition to running the caller's callback.
    EXPECT_EQ(ManagerCallLog::calls(),
              std::vector<std::string>{"SoloManager.calculateFinishDate()"});

    StartSoloService::sendStartSolo(nullptr, false);
    EXPECT_NE(texts().back().find("\"showFreeTicket\":false"), std::string::npos);
    replyOk();
    // The log was not cleared in between, so two calls mean one for each reply: the recalculation
    // does not depend on a callback being given.
    EXPECT_EQ(ManagerCallLog::calls().size(), 2u);

    SelectSoloChampionService::sendSelectSoloChampion("champ-1",
                                                      [&done] { done.push_back("selected"); });
    EXPECT_EQ(lastContent()["idChampion"], "champ-1");
    replyOk();
    EXPECT_EQ(done, (std::vector<std::string>{"started", "selected"}));
}

TEST_F(GameStartRequestsTest, TutorialRecordsGoThroughTheBackend) {
    TutorialService::addHint("hint \"drag\"");
    // Whole objects are compared, so an extra field would fail as well; the quotation marks in the
    // hint must survive the round trip.
    EXPECT_EQ(lastContent(), (json{{"message", "tutorialAddHint"}, {"hint", "hint \"drag\""}}));
    EXPECT_FALSE(sent().back().contains("id")) << "no reply awaited";
    TutorialService::resetHints();
    EXPECT_EQ(lastContent(), (json{{"message", "tutorialResetHints"}}));
    EXPECT_FALSE(sent().back().contains("id"));
    int skipped = 0;
    // Unlike the two hint requests, this one has a callback, so a reply is awaited and must run it
    // exactly once.
    TutorialService::skip([&skipped] { ++skipped; });
    EXPECT_EQ(lastContent()["message"], "tutorialSkip");
    replyOk();
    EXPECT_EQ(skipped, 1);
    // Covers the frames of all three requests: each travels inside the backend envelope, with its
    // own name only in the content.
    for (const auto& frame : sent())
        EXPECT_EQ(frame["message"], "backendMessage");
}

}  // namespace
}  // namespace qm
