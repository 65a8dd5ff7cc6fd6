/*
 * Exercises pack openings through handle, feeding it request envelopes and decoding the frames it
 * returns. The fixture's content holds one collectible card per rarity, which makes each draw
 * predictable without knowing the random sequence; the last two tests build their own objects, for
 * logging and for the sample content. State carries over between the openings of one test: the
 * pack count falls and new cards count as held, so the order of the calls is part of what is
 * checked.
 */
#include "server/pack_openings.h"

#include <gtest/gtest.h>

#include <map>

#include "core/content/json_tools.h"
#include "server/backend_envelope.h"
#include "sim_setup.h"

namespace qm::testing {
namespace {

using nlohmann::json;

// The guest: two core packs, two whispering imps and two glimmering void mages.
constexpr std::int64_t kAccount = 1001;
// Also the idString of the fixture's pack definition below, so the guest's inventory and the
// content agree on it.
constexpr const char* kCore = "4fe333af17ff31fea7cf6b88";

json openPack(const std::string& id) {
    return {{"message", "OpenPack"}, {"packId", id}};
}

// The reply's result and the status pushed before it (null when none).
struct Answer {
    std::string result;
    // Stays null when no status frame was read, which is how the refused opening shows that none
    // was sent.
    json status;
};

// A reply parses as one JSON document and a status frame does not, because a head stands before
// its body; that difference tells the two apart without relying on their order.
Answer read(const std::vector<std::string>& frames) {
    Answer out;
    for (const auto& frame : frames) {
        const json whole = json::parse(frame, nullptr, false);
        if (!whole.is_discarded()) {
            out.result = whole.value("result", "");
            continue;
        }
        // The body starts at the first brace after the head's end, and everything from there to
        // the end of the frame has to be one JSON document.
        const std::string headEnd = "\"resultCode\":0}";
        out.status =
            json::parse(frame.substr(frame.find('{', frame.find(headEnd) + headEnd.size())));
    }
    return out;
}

class PackOpeningsTest : public ::testing::Test {
  protected:
    // Declaration order matters: `market` is built from `resources`, and `openings` keeps a
    // reference to `market`.
    ProgressionRecords resources;
    MarketRecords market{resources, json::array(), json::array()};
    // One card per rarity, so that every draw is known.
    PackOpenings openings{market,
                          json::parse(R"([
        {"idString": "4fe333af17ff31fea7cf6b88", "amountOfCards": 5, "distributionRules": [
            {"quantity": 1, "expression": "rarity@LEGEND_RARE", "probability": 0, "description": "never"},
            {"quantity": 1, "expression": "rarity@RARE", "probability": 100, "description": "Rare"},
            {"quantity": 1, "expression": "rarity@COMMON", "probability": 100, "description": "Common"},
            {"quantity": 1, "expression": "rarity@UNCOMMON", "probability": 100, "description": "Uncommon"},
            {"quantity": 1, "expression": "rarity@RARE", "probability": 100, "description": "*filler"}]}])"),
                          {json::parse(R"([
            {"idString": "ally_void_mage", "rarity": "RARE"},
            {"idString": "ally_whispering_imp", "rarity": "COMMON"},
            {"idString": "ally_tartarus", "rarity": "LEGEND_RARE"},
            {"idString": "ally_new", "rarity": "UNCOMMON", "deckLimit": 1},
            {"idString": "ally_token", "rarity": "COMMON", "excludeFromCollection": true}])"),
                           json::array()}};
};

// The row of 0 % is passed over, three rows give void mage, imp and new card, and the filler adds
// two void mages to reach 5. Mage and imp are already held twice, which is the default limit, so
// they break; the new card has a limit of 1 and none held, so it is kept.
TEST_F(PackOpeningsTest, OpeningDrawsThePacksRowsBreaksCardsAtTheirLimitAndCountsThePackDown) {
    const auto answer = read(*openings.handle(envelope(openPack(kCore)), kAccount));
    EXPECT_EQ(answer.result, "OK");
    ASSERT_TRUE(answer.status.is_object()) << "the status goes out before the reply";
    EXPECT_EQ(answer.status["inventory"]["packs"][kCore], 1);
    EXPECT_EQ(
        answer.status["openPackData"]["cards"],
        json::parse(R"([{"id":"ally_void_mage","amount":1},{"id":"ally_whispering_imp","amount":1},
                              {"id":"ally_new","amount":1},{"id":"ally_void_mage","amount":1},{"id":"ally_void_mage","amount":1}])"))
        << "rows in order, a row of 0 % never, the filler to the count";
    EXPECT_EQ(answer.status["openPackData"]["cardsAutoBreak"],
              json::parse(R"(["ally_void_mage","ally_whispering_imp"])"))
        << "held at the limit, glimmering copies included; each id once";
    EXPECT_FALSE(answer.status.contains("userResources")) << "the client adds the essence";

    // ally_new now has 1 copy against its limit of 1, so it joins the broken ids in the order
    // drawn, third.
    const auto second = read(*openings.handle(envelope(openPack(kCore)), kAccount));
    EXPECT_EQ(second.status["inventory"]["packs"][kCore], 0);
    EXPECT_EQ(second.status["openPackData"]["cardsAutoBreak"],
              json::parse(R"(["ally_void_mage","ally_whispering_imp","ally_new"])"))
        << "the first pack's new card counts as held: its limit is 1";
}

TEST_F(PackOpeningsTest, TheDrawAndTheBrokenEssenceReachTheAccountsLaterStatuses) {
    CollectionAccounts records;
    // Different gains, 30 for the void mage and 5 for the rest, let the sum show which copies were
    // broken.
    records.setPrices([](const std::string& id) {
        return std::optional(
            CollectionAccounts::Prices{.craft = 0, .gain = id == "ally_void_mage" ? 30 : 5});
    });
    TestGameServer::Account guest;
    guest.id = kAccount;
    // Starts from the fixture's status on each call and lets `records` fill it, so what an opening
    // credited shows up only through `records`.
    const auto statusNow = [&] {
        json status = TestGameServer::fullStatusFor(guest);
        records.fillStatus(kAccount, status);
        return status;
    };
    // Null when the id is not listed, so two statuses that both lack a card still compare equal.
    const auto cardOf = [](const json& status, const std::string& id) {
        for (const auto& card : status["collection"]["cards"])
            if (card["id"] == id)
                return card;
        return json();
    };
    const json first = statusNow();
    const int essence = first["userResources"]["resources"]["CraftingEssence"];
    const PackOpenings::Credit credit = [&](std::int64_t account, const auto& kept,
                                            const auto& broken) {
        return records.addOpenedPack(account, kept, broken);
    };
    struct Case {
        const char* name;
        // A running total, not the gain of one opening: 95 after the first pack, 195 after the
        // second.
        int essence;  // gained since the first status
        int newCopies;
    };
    const Case cases[] = {
        // three void mages and an imp broken, the new card kept
        {.name = "first pack", .essence = 3 * 30 + 5, .newCopies = 1},
        // the new card is at its limit of 1 now
        {.name = "second pack", .essence = 2 * (3 * 30 + 5) + 5, .newCopies = 1},
    };
    // The cases depend on each other: the second opening relies on the copies the first left
    // behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = read(*openings.handle(envelope(openPack(kCore)), kAccount, credit));
        EXPECT_FALSE(answer.status.contains("userResources")) << "the client adds it on close";
        const json later = statusNow();
        EXPECT_EQ(answer.status["collection"], later["collection"])
            << "the collection screen shows the new cards at once";
        EXPECT_EQ(later["userResources"]["resources"]["CraftingEssence"], essence + c.essence);
        EXPECT_EQ(cardOf(later, "ally_new")["amount"], c.newCopies);
        EXPECT_EQ(cardOf(later, "ally_void_mage"), cardOf(first, "ally_void_mage"));
        EXPECT_EQ(cardOf(later, "ally_whispering_imp"), cardOf(first, "ally_whispering_imp"));
    }
}

TEST_F(PackOpeningsTest, APackNotHeldFailsAndOneWithoutDefinitionIsLeftToTheCannedReply) {
    // The guest starts with two of these packs, so the third opening is the one refused.
    for (int i = 0; i < 2; ++i)
        openings.handle(envelope(openPack(kCore)), kAccount);
    const auto answer = read(*openings.handle(envelope(openPack(kCore)), kAccount));
    EXPECT_EQ(answer.result, "NoPacks");
    EXPECT_TRUE(answer.status.is_null());
    EXPECT_EQ(market.recordsOf(kAccount)["inventory"]["packs"][kCore], 0);
    // The market holds two of this pack but the content passed in does not define it; handle
    // returns before takePack, so the count stays 2.
    EXPECT_FALSE(openings.handle(envelope(openPack("pk_core")), kAccount));
    EXPECT_EQ(market.recordsOf(kAccount)["inventory"]["packs"]["pk_core"], 2);
    EXPECT_FALSE(openings.handle(envelope({{"message", "buy"}}), kAccount));
}

TEST(PackOpeningsLog, RowsNoCollectibleCardMatchesAndShortOpeningsAreLogged) {
    ProgressionRecords resources;
    MarketRecords market{resources, json::array(), json::array()};
    // Declared before `openings`, whose log callback writes to it from the constructor on.
    std::vector<std::string> lines;
    PackOpenings openings{market, json::parse(R"([
        {"idString": "short", "amountOfCards": 4, "distributionRules": [
            {"quantity": 1, "expression": "rarity@COMMON", "probability": 100, "description": "Common"},
            {"quantity": 1, "expression": "rarity@UNCOMMON", "probability": 100, "description": "Uncommon"},
            {"quantity": 1, "expression": "rarity@EPIC_RARE", "probability": 100, "description": "Epic"},
            {"quantity": 1, "expression": "type@ALLY", "probability": 100, "description": "*odd"}]},
        {"idString": "full", "amountOfCards": 2, "distributionRules": [
            {"quantity": 2, "expression": "rarity@COMMON", "probability": 100, "description": "Common"}]}])"),
                          {json::parse(R"([
            {"idString": "ally_whispering_imp", "rarity": "COMMON"},
            {"idString": "ally_token", "rarity": "EPIC_RARE", "excludeFromCollection": true},
            {"idString": "ally_blank"}])")},
                          [&lines](const std::string& line) { lines.push_back(line); }};
    // These lines are written during construction, before any opening, in the order of packs and
    // rows.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"(pack short: no collectible card matches "rarity@UNCOMMON" (row "Uncommon"))",
                         R"(pack short: no collectible card matches "rarity@EPIC_RARE" (row "Epic"))",
                         R"(pack short: no collectible card matches "type@ALLY" (row "*odd"))"}))
        << "a rarity no card has, one only a token has, and no rarity at all (not the card "
           "without one); the full pack says nothing";
    // One of each pack, since an opening refused for want of a pack returns before the draw and
    // would log nothing.
    market.seedInventory(kAccount, {{"packs", {{"short", 1}, {"full", 1}}}});
    struct Case {
        const char* pack;
        std::size_t cards;
        std::vector<std::string> logged;
    };
    // In "short" only the COMMON row finds a card, and the filler, whose expression names no
    // rarity, adds none: 1 of 4. In "full" one row of quantity 2 draws the single common card
    // twice, so nothing is logged.
    const Case cases[] = {
        {.pack = "short", .cards = 1, .logged = {"OpenPack short: 1 of 4 cards drawn"}},
        {.pack = "full", .cards = 2, .logged = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        // Drops the constructor's lines and those of the case before, leaving only this opening's.
        lines.clear();
        const auto answer = read(*openings.handle(envelope(openPack(c.pack)), kAccount));
        EXPECT_EQ(answer.status["openPackData"]["cards"].size(), c.cards)
            << "only what was drawn is sent";
        EXPECT_EQ(lines, c.logged);
    }
}

TEST(PackOpeningsOfTheSampleContent, EveryRowFindsACardAndTheFirstPackGivesItsFiveRarities) {
    // Has to come before the lists are read below. The matching uninstall at the end is reached
    // even after a failed EXPECT, since that does not end the test.
    sim::installContent(QM_TEST_SERVER_CONTENT);
    const auto listOf = [](const char* name) {
        const auto text = JsonTools::getJsonsText(name);
        return text ? json::parse(*text) : json::array();
    };
    std::map<std::string, std::string> rarities;
    // Both lists go into one map, so a drawn id gives its rarity whichever list it came from; an
    // id in neither gives an empty string and fails the comparison below.
    for (const char* list : {"Ally", "Spell"})
        for (const auto& card : listOf(list))
            rarities[card.value("idString", "")] = card.value("rarity", "");
    ProgressionRecords resources;
    MarketRecords market{resources, json::array(), json::array()};
    std::vector<std::string> lines;
    PackOpenings openings{market, listOf("CardPackDefinition"), {listOf("Ally"), listOf("Spell")},
                          [&lines](const std::string& line) { lines.push_back(line); }};
    EXPECT_EQ(lines, std::vector<std::string>{});
    constexpr const char* kFirstPack = "5d9e389f311b766ae57700b5";
    market.seedInventory(kAccount, {{"packs", {{kFirstPack, 3}, {kCore, 3}}}});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Both packs count towards the same `opened`, so the six openings use the values 0 to 5;
        // the cards may differ from pass to pass while the rarities must not.
        const auto first = read(*openings.handle(envelope(openPack(kFirstPack)), kAccount));
        std::vector<std::string> drawn;
        for (const auto& card : first.status["openPackData"]["cards"])
            drawn.push_back(rarities[card.value("id", "")]);
        EXPECT_EQ(drawn, (std::vector<std::string>{"COMMON", "COMMON", "COMMON", "UNCOMMON", "RARE"}));
        const auto core = read(*openings.handle(envelope(openPack(kCore)), kAccount));
        EXPECT_EQ(core.status["openPackData"]["cards"].size(), 5u);
    }
    EXPECT_EQ(lines, std::vector<std::string>{}) << "no opening came short";
    sim::uninstallContent();
}

}  // namespace
}  // namespace qm::testing
