/*
 * Checks the new-account patch the way a login uses it: a guest's full status is built, the patch
 * made from it is merged over it, and the merged result is inspected rather than the patch itself.
 * Small helpers build the status, apply patches in order and look up decks and champions. The
 * cases cover a first login, the market offers, the gold threshold, a second application of the
 * patch and a returning player's file merged last.
 */
#include "server/new_account.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "core/user/user_deck.h"
#include "server/test_game_server.h"
#include "sim_tutorial.h"

namespace qm::testing {
namespace {
using json = nlohmann::json;

json guestStatus() {
    TestGameServer::Account account;
    account.id = 42;
    return TestGameServer::fullStatusFor(account);
}

// The full status a login gives: the fixture with the patches over it, in order.
json loggedIn(const json& fixture, const std::vector<json>& patches) {
    // merge_patch works in place on this copy, so `fixture` stays available for comparison. Later
    // patches win over earlier ones, a null removes a key and an array replaces the old one whole.
    json status = fixture;
    for (const json& patch : patches)
        status.merge_patch(patch);
    return status;
}

// The pointer refers into `status`, so it is good only while that object lives and is unchanged;
// null means no deck has the id.
const json* deckOf(const json& status, const std::string& id) {
    for (const json& deck : status["decks"])
        if (deck.value("idString", "") == id)
            return &deck;
    return nullptr;
}

int championCount(const json& status, const std::string& id) {
    int n = 0;
    // The comparison is a bool added as 0 or 1, so a champion listed twice shows as 2.
    for (const json& c : status["inventory"]["userChampions"])
        n += c["championReference"].value("id", "") == id;
    return n;
}

TEST(NewAccount, StartsAtTheFirstCheckpointWithMajusItsDeckAndCards) {
    const json fixture = guestStatus();
    const json status = loggedIn(fixture, {NewAccount::overlay(fixture)});
    EXPECT_EQ(status["tutorialProgression"], json({{"checkpoint", 1}, {"hints", json::array()}}));
    EXPECT_EQ(status["user"]["tutorialCheckpoint"], 1);
    EXPECT_EQ(status["user"]["id"], 42) << "the account's own fields stay";
    // Compares the whole object, so a mission left behind with a null value would fail here too.
    EXPECT_EQ(status["campaignProgression"]["missions"], json({{"1001", 1}}))
        << "only the first tutorial mission is open";
    EXPECT_EQ(championCount(status, sim::TutorialBattles::kMajus), 1);
    EXPECT_EQ(championCount(status, "champion_vessa"), 1) << "the fixture's champions stay";
    ASSERT_NE(deckOf(status, "deck_vessa"), nullptr) << "the fixture's decks stay";
    EXPECT_EQ(status["decks"][0]["idString"], fixture["decks"][0]["idString"])
        << "the fixture's decks keep their places";

    const json* majus = deckOf(status, NewAccount::kDeckId);
    ASSERT_NE(majus, nullptr);
    EXPECT_EQ((*majus)["championId"], sim::TutorialBattles::kMajus);
    // Every card of the battles' deck, then more up to a whole deck, at most 4 copies each.
    const auto& battles = sim::TutorialBattles::majusDeck();
    int total = 0;
    // An id the battles' deck repeats is simply checked again. The comparison is "at least", not
    // "equal", because a filler may share an id with that deck and raise its amount.
    for (const std::string& id : battles) {
        int inDeck = 0;
        for (const json& card : (*majus)["cards"])
            if (card["id"] == id)
                inDeck += card["amount"].get<int>();
        EXPECT_GE(inDeck, std::count(battles.begin(), battles.end(), id)) << id;
    }
    for (const json& card : (*majus)["cards"]) {
        const std::string id = card["id"];
        const int amount = card["amount"];
        total += amount;
        EXPECT_LE(amount, 4) << id;
        int owned = 0;
        for (const json& held : status["collection"]["cards"])
            if (held["id"] == id)
                owned += held["amount"].get<int>();
        EXPECT_GE(owned, amount) << "the collection holds the deck's " << id;
    }
    EXPECT_EQ(total, UserDeck::CardsPerDeck) << "a deck the mission brief plays";
    EXPECT_GE(status["userResources"]["resources"]["Gold"].get<int>(), NewAccount::kGold);
}

// The market a new player sees: the content's offers, the disabled and the tutorial's own left
// out, entries that do not read skipped.
TEST(NewAccount, OffersAreTheContentsEnabledOffersNoneBought) {
    // One entry per rule: a plain offer, a disabled one, one of the Tutorial section, an object
    // without idString, a value that is no object, and an explicit "disable": false, which is
    // kept.
    const json content = json::parse(R"([
        {"idString": "5d0a4e3112c28fdfd1b71af2", "section": "MarketPack"},
        {"idString": "offer_old", "section": "MarketPack", "disable": true},
        {"idString": "offer_tutorial_pack", "section": "Tutorial", "ftuePack": true},
        {"section": "MarketPack"},
        "not an offer",
        {"idString": "offer_emeralds_100", "section": "Currency", "disable": false}
    ])");
    EXPECT_EQ(NewAccount::offers(content), json::parse(R"([
        {"monetizationPackId": "5d0a4e3112c28fdfd1b71af2", "purchased": 0, "viewed": false},
        {"monetizationPackId": "offer_emeralds_100", "purchased": 0, "viewed": false}
    ])"));
    EXPECT_EQ(NewAccount::offers(json::object()), json::array());
}

TEST(NewAccount, GoldIsRaisedToTheFirstPacksPriceNeverLowered) {
    struct Case {
        const char* name;
        // Held as json so that one table can carry numbers, a string and null; null stands for a
        // missing key and makes the loop erase it.
        json gold;
        int expected;
    };
    const Case cases[] = {
        {"more than enough", 250, 250},
        {"too little", 20, NewAccount::kGold},
        {"none", nullptr, NewAccount::kGold},
        {"not a number", "lots", NewAccount::kGold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json fixture = guestStatus();
        if (c.gold.is_null())
            fixture["userResources"]["resources"].erase("Gold");
        else
            fixture["userResources"]["resources"]["Gold"] = c.gold;
        const json status = loggedIn(fixture, {NewAccount::overlay(fixture)});
        EXPECT_EQ(status["userResources"]["resources"]["Gold"], c.expected);
        // A merge patch that names Gold alone must leave its neighbours in `resources` as they
        // were.
        EXPECT_EQ(status["userResources"]["resources"]["Emeralds"],
                  fixture["userResources"]["resources"]["Emeralds"]);
    }
}

TEST(NewAccount, AFixtureHoldingMajusAlreadyGetsNoSecondCopy) {
    json fixture = guestStatus();
    // The first merge makes a fixture that already has the champion, the deck and the cards, so
    // the second overlay has to find them and append nothing; the equal sizes below show it.
    fixture = loggedIn(fixture, {NewAccount::overlay(fixture)});
    const json status = loggedIn(fixture, {NewAccount::overlay(fixture)});
    EXPECT_EQ(championCount(status, sim::TutorialBattles::kMajus), 1);
    EXPECT_EQ(status["decks"].size(), fixture["decks"].size());
    EXPECT_EQ(status["collection"]["cards"].size(), fixture["collection"]["cards"].size());
}

TEST(NewAccount, TheReturningPlayersFileGoesOverIt) {
    std::ifstream in(std::string(QM_TEST_SERVER_FIXTURES) + "/returning.json");
    // With exceptions off, a missing or malformed file gives a discarded value, which is no
    // object, so the ASSERT ends the test before any patch is applied.
    const json returning = json::parse(in, nullptr, false);
    ASSERT_TRUE(returning.is_object());
    const json fixture = guestStatus();
    const json status = loggedIn(fixture, {NewAccount::overlay(fixture), returning});
    EXPECT_EQ(status["tutorialProgression"]["checkpoint"], 7);
    EXPECT_EQ(status["user"]["tutorialCheckpoint"], 7);
    EXPECT_EQ(status["campaignProgression"]["missions"]["1004"], 2);
    EXPECT_EQ(championCount(status, sim::TutorialBattles::kMajus), 1)
        << "a returning player owns the tutorial champion too";
}

}  // namespace
}  // namespace qm::testing
