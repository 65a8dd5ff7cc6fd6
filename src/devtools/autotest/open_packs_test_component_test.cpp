// The pack-opening run: owned packs opened one at a time, each next one at the last reply, the
// cards counted by rarity. The replies are played here as the server's would land: the session's
// opening data and inventory change, then the completion runs.
#include "devtools/autotest/open_packs_test_component.h"

#include "core/content/open_pack_data.h"
#include "core/user/user_resources.h"
#include "core/content/json_cards_manager.h"
#include "devtools/console/console_test_fixture.h"
#include "devtools/harness/session_tasks.h"
#include "engine/game_object.h"

namespace qm {
namespace {

using consoletest::ConsoleTest;

// Fixture with one pack type, three cards and two owned packs. No server answers, so a run waits
// after its request until a test calls reply() or onBuySuccess itself.
class OpenPacksRunTest : public ConsoleTest {
  protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // The pack is named "P" while the commands say "p", so the lookup by name has to ignore
        // case. Its price of 100 Gold is what the buying test falls short of.
        content->texts["CardPackDefinition"] = R"([
            {"idString": "pack_p", "name": "P", "itemType": "CardPack", "amountOfCards": 10,
             "fromLevel": 1, "toLevel": 100, "buyable": true, "visible": true,
             "monetization": {"price": 100, "type": "Gold"}}])";
        // UNCOMMON has no display name, so u1 lands below the separator of the report and turns
        // its line red.
        content->texts["Ally"] = R"([
            {"idString": "c1", "name": "Common One", "cardType": "ALLY", "itemType": "Card", "rarity": "COMMON"},
            {"idString": "r1", "name": "Rare One", "cardType": "ALLY", "itemType": "Card", "rarity": "RARE"},
            {"idString": "u1", "name": "Odd One", "cardType": "ALLY", "itemType": "Card", "rarity": "UNCOMMON"}])";
        content->texts["Spell"] = "[]";
        // Parsed content is cached, so the cache is cleared for the texts above to be read, and
        // again in TearDown so that these cards do not reach later tests.
        JsonCardsManager::clearCachedJsons();
        owned(2);
    }
    void TearDown() override {
        JsonCardsManager::clearCachedJsons();
        ConsoleTest::TearDown();
    }
    // Replaces the whole inventory, which is how a changed pack count reaches the next step of a
    // run.
    void owned(int packs) {
        auto inventory = std::make_shared<UserInventory>();
        inventory->packs["pack_p"] = packs;
        DataStore::session().UpdateOrAddData<UserInventory>(inventory);
    }
    // Null before a run has started and after its component has been removed.
    OpenPacksTest* running() {
        return devtoolsTaskHost().gameObject().getComponent<OpenPacksTest>();
    }
    // One reply: the opened cards (id, copies) and the packs left, then the completion.
    void reply(std::vector<std::pair<std::string, int>> cards, int left) {
        // The data and the inventory must be stored before onBuySuccess: it reads the cards at
        // once and then goes on to run(), which checks the packs left.
        auto data = std::make_shared<OpenPackData>();
        for (const auto& [id, copies] : cards)
            data->cards.push_back(std::make_shared<UserCardInfo>(id, copies));
        DataStore::session().UpdateOrAddData<OpenPackData>(data);
        owned(left);
        ASSERT_NE(running(), nullptr);
        running()->onBuySuccess("");
    }
    bool logged(const std::string& text) const { return log.contains(text); }
    // Steps in frames of 1/60 s, so timed tasks advance as in a running game. The tests use 3.1 s
    // to get just past the 3 s delay of finish().
    void advanceSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            world.engine.step(1.0 / 60);
    }
};

TEST_F(OpenPacksRunTest, TwoOwnedPacksOfFiveCommonsAndFiveRaresReportHalfAndHalf) {
    run("open p 2");
    EXPECT_TRUE(logged("Command received to open 2 'p' packs"));
    // Commons are 3 + 2 and rares 2 + 3, so each makes 5 of 10 cards. The second reply comes with
    // a count of 0, which ends the run.
    reply({{"c1", 3}, {"r1", 2}}, 1);
    reply({{"c1", 2}, {"r1", 3}}, 0);
    EXPECT_TRUE(logged("OpenPacksTest finished. Reason: Done purchasing packs!"));
    // The component is still there during the delay, so the report can be built again from its
    // counters.
    const std::string report = running()->printResults();
    // rfind with position 0 tests that the report starts with this text.
    EXPECT_EQ(report.rfind("Total opened Ps: 2 (0 left) (10 total cards)\n", 0), 0u) << report;
    for (const char* line : {"Basic = 0 (0.00%)\n", "Common = 5 (50.00%)\n", "Rare = 5 (50.00%)\n",
                             "Epic = 0 (0.00%)\n", "Legendary = 0 (0.00%)\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line;
    // The other rarities follow the separator, in declaration order.
    const auto separator = report.find("-------------------------------------\n");
    ASSERT_NE(separator, std::string::npos);
    EXPECT_LT(report.find("Legendary ="), separator);
    // The position of the separator splits the report: named rarities must come before it, the
    // others after it.
    EXPECT_LT(separator, report.find("UNCOMMON = 0 (0.00%)"));
    EXPECT_LT(report.find("UNCOMMON ="), report.find("SPELL_RARITY ="));
    EXPECT_TRUE(logged("COMMON cards purchased:\nCommon One = 5, \n"));

    // The loading popup goes and the component with it 3 s later.
    advanceSeconds(3.1);
    EXPECT_EQ(running(), nullptr);
}

TEST_F(OpenPacksRunTest, WithoutAnAmountEveryOwnedPackIsOpenedAndAnOddRarityShowsRed) {
    // Two packs are owned, so the count becomes 2 and the second reply ends the run as done. One
    // UNCOMMON card of two gives the 50.00%.
    run("open p");
    EXPECT_TRUE(logged("Command received to open infinite 'p' packs"));
    reply({{"u1", 1}}, 1);
    reply({{"c1", 1}}, 0);
    EXPECT_TRUE(logged("OpenPacksTest finished. Reason: Done purchasing packs!"));
    const std::string report = running()->printResults();
    EXPECT_NE(report.find("<color=red>UNCOMMON = 1 (50.00%)</color>"), std::string::npos) << report;
}

TEST_F(OpenPacksRunTest, TheRunEndsWhenThePacksRunOutOrTheReplyBringsNothing) {
    // Five are asked for, but the first reply leaves no owned packs while four are still to open,
    // so the inventory ends the run and not the count.
    run("open p 5");
    reply({{"c1", 1}}, 0);
    EXPECT_TRUE(logged("OpenPacksTest finished. Reason: No more packs left"));

    // Lets the first run's component go, so that running() finds the new one.
    advanceSeconds(3.1);
    owned(1);
    run("open p 1");
    // The opening data of the earlier reply is still in the session and would be counted again;
    // without it the reply takes the empty-reason path.
    DataStore::session().RemoveData<OpenPackData>();
    running()->onBuySuccess("");
    const auto lines = log.lines();
    // Whole lines are compared, so the earlier line with the reason "No more packs left" does not
    // count.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "OpenPacksTest finished. Reason: "), 1)
        << "a reply without opening data ends the run with an empty reason";
}

TEST_F(OpenPacksRunTest, UnknownPacksAndANumberAsTheNameStartNoRun) {
    struct Case {
        const char* line;
        const char* answer;
    };
    // In "open 5" the number is taken as the count, which leaves the name empty. Unknown names
    // fail alike for open and buy, before a component is added.
    const Case cases[] = {
        {"open 5", "Could not find pack named ''"},
        {"open nothing here", "Could not find pack named 'nothing here'"},
        {"buy nothing", "Could not find pack named 'nothing'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        run(c.line);
        EXPECT_TRUE(logged(c.answer));
        EXPECT_EQ(running(), nullptr);
    }
    run("open");
    EXPECT_EQ(answer(), std::vector<std::string>{}) << "one word: nothing";
}

TEST_F(OpenPacksRunTest, BuyingNeedsTheGoldOfThePrice) {
    auto resources = std::make_shared<UserResources>();
    // One below the price of 100, so the run ends before a purchase is sent.
    resources->resources["Gold"] = 99;
    DataStore::session().UpdateOrAddData<UserResources>(resources);
    run("buy p 1");
    EXPECT_TRUE(logged("OpenPacksTest finished. Reason: The user doesn't have enough gold"));
}

}  // namespace
}  // namespace qm
