/*
 * Checks the per-account record of cards, decks and resources behind the local server's collection
 * requests. Each test starts from one seeded account, gives it rewards, a pack, requests or deck
 * lookups, and in most cases fills a later status to see what the records kept. A request can end
 * in three ways that the tests keep apart: no answer at all, a refusal with a failure text, or a
 * change with a status to push. Seeding has to come first, because an account's first status
 * becomes its records and later statuses are overwritten from them.
 */
#include "server/collection_accounts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qm::testing {
namespace {

using nlohmann::json;

// The one account the fixture seeds. Its number shows up in new deck ids, and kAccount + 1 and
// 2002 stand for accounts without records.
constexpr std::int64_t kAccount = 1001;

// Built afresh on each call, so it serves both as input and as the untouched value to compare
// with. The amounts matter to the cases: "a" has two plain copies, both in deck d1, "b" has only a
// glimmer copy, and "c" has a single unseen one that d1 also uses.
json firstStatus() {
    return json::parse(R"({
        "collection": {"cards": [
            {"id": "a", "amount": 2, "glimmerAmount": 0, "viewed": true},
            {"id": "b", "amount": 0, "glimmerAmount": 1, "viewed": true},
            {"id": "c", "amount": 1, "glimmerAmount": 0, "viewed": false}]},
        "decks": [{"idString": "d1", "name": "RGVjaw==", "championId": "ch",
                   "cards": [{"id": "a", "amount": 2}, {"id": "c", "amount": 1}]}],
        "userResources": {"resources": {"CraftingEssence": 100, "Gold": 5}}})");
}

// Returns records already seeded for kAccount, with a price lookup that covers each branch:
// affordable, too dear, never craftable or breakable, and unknown.
CollectionAccounts seeded() {
    CollectionAccounts accounts;
    accounts.setPrices([](const std::string& id) -> std::optional<CollectionAccounts::Prices> {
        if (id == "a" || id == "c" || id == "z")
            return CollectionAccounts::Prices{.craft = 40, .gain = 5};
        // Crafting "b" costs 400 against the 100 essence held, which gives the refusal for want of
        // resources.
        if (id == "b")
            return CollectionAccounts::Prices{.craft = 400, .gain = 100};
        if (id == "x")
            return CollectionAccounts::Prices{.craft = -1, .gain = -1};
        // Ids such as "q", "n" and "y" end here. No price at all is a different answer from −1: an
        // unknown card makes a craft or break no collection request, while −1 makes it a refusal.
        return std::nullopt;
    });
    // The filled status is thrown away; the call matters because it makes the account's records.
    json status = firstStatus();
    accounts.fillStatus(kAccount, status);
    return accounts;
}

// The pointer leads into `push`, so it is valid only while that object lives unchanged. `push`
// must hold "collection" with "cards", since operator[] on a const json may not be used with a
// missing key.
const json* entry(const json& push, const std::string& id) {
    for (const auto& e : push["collection"]["cards"])
        if (e["id"] == id)
            return &e;
    return nullptr;
}

// A reward's cards join as plain unseen copies, a card already held gains one; the push carries
// the collection only, so that it never undoes resources kept elsewhere.
TEST(CollectionAccounts, ARewardsCardsJoinTheCollection) {
    struct Case {
        const char* name;
        std::int64_t account;
        std::vector<std::string> cards;
        bool pushed;
        std::map<std::string, int> copies;  // after, by id
    };
    const Case cases[] = {
        {.name = "a card held gains a copy", .account = kAccount, .cards = {"a"}, .pushed = true,
         .copies = {{"a", 3}, {"c", 1}}},
        {.name = "a new card, twice", .account = kAccount, .cards = {"n", "n"}, .pushed = true,
         .copies = {{"a", 2}, {"n", 2}}},
        {.name = "no cards: nothing pushed", .account = kAccount, .cards = {}, .pushed = false,
         .copies = {}},
        {.name = "an account never signed in is left alone", .account = kAccount + 1,
         .cards = {"a"}, .pushed = false, .copies = {}},
    };
    // Each case gets its own seeded records, so the copies one case adds do not count in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollectionAccounts accounts = seeded();
        const auto push = accounts.addRewardCards(c.account, c.cards);
        ASSERT_EQ(push.has_value(), c.pushed);
        if (!push)
            continue;
        // One top-level key means "collection" alone, with neither decks nor resources beside it.
        EXPECT_EQ(push->size(), 1u) << push->dump();
        for (const auto& [id, copies] : c.copies) {
            const json* e = entry(*push, id);
            ASSERT_TRUE(e) << id;
            EXPECT_EQ((*e)["amount"], copies) << id;
        }
        // Only the case that adds "n" gets in here; for the others the lookup gives null.
        if (const json* added = entry(*push, "n")) {
            EXPECT_EQ((*added)["viewed"], false) << "a new card shows as new";
        }
        // Starting from an empty object proves that the collection is written from the records and
        // not left over from the incoming status.
        json later = json::object();
        accounts.fillStatus(kAccount, later);
        EXPECT_EQ(later["collection"], (*push)["collection"]) << "kept for later statuses";
    }
}

// Runs one request per case on fresh records, then compares the push and what a later status
// shows.
TEST(CollectionAccounts, EachRequestChangesTheAccountAsTheBackendDoes) {
    // Card and deck ids travel in `content`, whole decks in `body` as JSON text. Members a case
    // leaves out take the defaults here, so a case without `failure` expects success.
    struct Case {
        const char* name = "";
        std::string inner = {};
        json content = json::object();
        std::string body = {};
        std::string failure = {};  // a refusal's result text; nothing is pushed then
        std::function<void(const json& push)> check = {};
    };
    const Case cases[] = {
        {.name = "a new deck under a new id",
         .inner = "NewDeck",
         .body = R"({"championId":"ch", "cardBackId":"", "skinId":"sk", "name":"TmV3",
                     "cards":[{"id":"a","amount":2},{"id":"q","amount":0}]})",
         .check =
             [](const json& push) {
                 // The number counts from 1 for each account, so the first new deck of account
                 // 1001 is deck_1001_1.
                 EXPECT_EQ(push["newDeck"]["idString"], "deck_1001_1");
                 EXPECT_EQ(push["newDeck"]["name"], "TmV3") << "Base64, as names travel";
                 EXPECT_EQ(push["newDeck"]["skinId"], "sk");
                 // The row for "q" with amount 0 is dropped from the stored deck.
                 EXPECT_EQ(push["newDeck"]["cards"], json::parse(R"([{"id":"a","amount":2}])"));
             }},
        {.name = "a saved deck",
         .inner = "SaveDeck",
         .body = R"({"deckId":"d1", "cardBackId":"cb", "skinId":"", "name":"U2F2ZWQ=",
                     "cards":[{"id":"c","amount":1}]})",
         .check =
             [](const json& push) {
                 // Still one deck: saving replaces d1 and adds none. The size is asserted before
                 // decks[0] is read.
                 ASSERT_EQ(push["decks"].size(), 1u);
                 EXPECT_EQ(push["decks"][0]["name"], "U2F2ZWQ=");
                 EXPECT_EQ(push["decks"][0]["cardBackId"], "cb");
                 EXPECT_EQ(push["decks"][0]["cards"], json::parse(R"([{"id":"c","amount":1}])"));
             }},
        {.name = "a removed deck", .inner = "RemoveDeck",
         .content = {{"deckId", "d1"}, {"championId", "ch"}},
         .check = [](const json& push) { EXPECT_TRUE(push["decks"].empty()); }},
        {.name = "a crafted copy for its price",
         .inner = "CraftCard",
         .content = {{"cardId", "a"}},
         .check =
             [](const json& push) {
                 EXPECT_EQ((*entry(push, "a"))["amount"], 3);
                 // 100 − 40 = 60.
                 EXPECT_EQ(push["userResources"]["resources"]["CraftingEssence"], 60);
                 EXPECT_EQ(push["userResources"]["resources"]["Gold"], 5) << "the rest kept";
             }},
        {.name = "a first copy is new",
         .inner = "CraftCard",
         .content = {{"cardId", "z"}},
         .check =
             [](const json& push) {
                 ASSERT_NE(entry(push, "z"), nullptr);
                 // The whole entry is compared, so a missing or extra field fails as well.
                 EXPECT_EQ(*entry(push, "z"),
                           json::parse(R"({"id":"z","amount":1,"glimmerAmount":0,"viewed":false})"));
             }},
        {.name = "too dear", .inner = "CraftCard", .content = {{"cardId", "b"}},
         .failure = "NotEnoughResources"},
        {.name = "never crafted", .inner = "CraftCard", .content = {{"cardId", "x"}},
         .failure = "NotCraftable"},
        {.name = "the last copy broken: listed at none, and out of the deck",
         .inner = "BreakCard",
         .content = {{"cardId", "c"}},
         .check =
             [](const json& push) {
                 // The entry stays in the list with amount 0 after its only copy goes.
                 EXPECT_EQ((*entry(push, "c"))["amount"], 0);
                 EXPECT_EQ(push["userResources"]["resources"]["CraftingEssence"], 105);
                 ASSERT_TRUE(push.contains("decks"));
                 // d1 held one "c" and none is left, so its row is removed rather than kept at 0,
                 // and "a" is untouched.
                 EXPECT_EQ(push["decks"][0]["cards"], json::parse(R"([{"id":"a","amount":2}])"));
             }},
        {.name = "a glimmer copy when no plain one is left",
         .inner = "BreakCard",
         .content = {{"cardId", "b"}},
         .check =
             [](const json& push) {
                 EXPECT_EQ((*entry(push, "b"))["glimmerAmount"], 0);
                 // 100 + 100 = 200: "b" has no plain copy, so the glimmer one is broken for the
                 // card's gain.
                 EXPECT_EQ(push["userResources"]["resources"]["CraftingEssence"], 200);
                 EXPECT_FALSE(push.contains("decks")) << "no deck held it";
             }},
        {.name = "breaking what is not held", .inner = "BreakCard", .content = {{"cardId", "z"}},
         .failure = "NotEnoughCards"},
        {.name = "a mass break trims the deck to what is left",
         .inner = "BreakMass",
         .content = {{"list", {"a"}}},
         .check =
             [](const json& push) {
                 EXPECT_EQ((*entry(push, "a"))["amount"], 1);
                 // One of two copies is broken and d1 used both, so its row drops from 2 to 1.
                 EXPECT_EQ(push["decks"][0]["cards"][0], json::parse(R"({"id":"a","amount":1})"));
             }},
        {.name = "a mass break past the copies held changes nothing", .inner = "BreakMass",
         .content = {{"list", {"a", "a", "a"}}}, .failure = "NotEnoughCards"},
        {.name = "a card marked seen",
         .inner = "MarkAsSeen",
         .content = {{"idCard", "c"}},
         .check = [](const json& push) { EXPECT_EQ((*entry(push, "c"))["viewed"], true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto accounts = seeded();
        const auto change = accounts.apply(kAccount, c.inner, c.content, c.body);
        // An empty optional would mean the request was not recognised. A refusal still has a
        // value, with its failure text set.
        ASSERT_TRUE(change);
        EXPECT_EQ(change->failure, c.failure);
        // A push is there exactly when there is no failure, which is what lets the check below
        // dereference it.
        ASSERT_EQ(change->push.has_value(), c.failure.empty());
        if (c.check)
            c.check(*change->push);
        // What the next login sees: the change kept, a refusal left no trace.
        json later = firstStatus();
        // The cards are emptied first, so the comparisons below pass only if the records write
        // them back.
        later["collection"]["cards"] = json::array();
        accounts.fillStatus(kAccount, later);
        if (!c.failure.empty()) {
            // This matters most for the mass break of three "a" with two held: the copies that
            // could be broken must still be there.
            EXPECT_EQ(later["collection"], firstStatus()["collection"]);
            EXPECT_EQ(later["decks"], firstStatus()["decks"]);
            EXPECT_EQ(later["userResources"], firstStatus()["userResources"]);
        } else if (change->push->contains("collection")) {
            // A push without a collection, as for the deck requests, is not compared here.
            EXPECT_EQ(later["collection"], (*change->push)["collection"]);
        }
    }
}

TEST(CollectionAccounts, AnOpenedPackJoinsTheRecordsAndAnswersTheCollectionWithoutTheEssence) {
    auto accounts = seeded();
    // "a" is held, "q" new and unpriced, "x" never broken, "z" new.
    const auto collection =
        accounts.addOpenedPack(kAccount, {"a", "q", "z", "z"}, {"a", "b", "x", "y", "a"});
    // This comes before account 2002 has any status, so the end of the test can show that the call
    // made no records for it.
    EXPECT_FALSE(accounts.addOpenedPack(2002, {"a"}, {"b"})) << "no records, nothing to push";
    json later = firstStatus();
    accounts.fillStatus(kAccount, later);
    ASSERT_TRUE(collection);
    EXPECT_EQ(*collection, later["collection"]);
    // "a" gives 5 twice and "b" gives 100, while "x" at −1 and the unknown "y" give nothing: 100 +
    // 110 = 210.
    EXPECT_EQ(later["userResources"]["resources"]["CraftingEssence"], 100 + 5 + 100 + 5)
        << "each broken copy's gain, none for a card never broken or unknown";
    EXPECT_EQ(later["userResources"]["resources"]["Gold"], 5);
    // Two held plus one kept. The two "a" in the broken list add essence but take no copy away.
    EXPECT_EQ((*entry(later, "a"))["amount"], 3);
    EXPECT_EQ((*entry(later, "b"))["glimmerAmount"], 1) << "a broken copy is never kept";
    for (const char* id : {"q", "z"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(entry(later, id));
        EXPECT_EQ((*entry(later, id))["viewed"], false);
    }
    EXPECT_EQ((*entry(later, "z"))["amount"], 2);
    // The seeded "a", "b" and "c" plus the new "q" and "z"; the second "z" raises the amount of
    // the first.
    EXPECT_EQ(later["collection"]["cards"].size(), 5u) << "one entry per card";

    json stranger = firstStatus();
    accounts.fillStatus(2002, stranger);
    EXPECT_EQ(stranger, firstStatus()) << "an account with no records is seeded by its status";
}

// An empty answer leaves the request to the default reply. The comparison at the end shows that
// none of these calls changed the seeded account.
TEST(CollectionAccounts, OtherRequestsAndOtherAccountsAreLeftAlone) {
    auto accounts = seeded();
    EXPECT_FALSE(accounts.apply(kAccount, "OpenPack", json::object(), ""));
    // Cards the content does not know are left to the default reply.
    EXPECT_FALSE(accounts.apply(kAccount, "CraftCard", {{"cardId", "y"}}, ""));
    // One unknown id turns the whole list down, so the "a" before it is not broken.
    EXPECT_FALSE(accounts.apply(kAccount, "BreakMass", {{"list", {"a", "y"}}}, ""));
    // So are requests about what the account never had, and a new deck without a champion.
    EXPECT_FALSE(accounts.apply(kAccount, "SaveDeck", json::object(), R"({"deckId":"d9"})"));
    EXPECT_FALSE(accounts.apply(kAccount, "SaveDeck", json::object(), ""));
    EXPECT_FALSE(accounts.apply(kAccount, "RemoveDeck", {{"deckId", "d9"}}, ""));
    EXPECT_FALSE(accounts.apply(kAccount, "NewDeck", json::object(), R"({"name":"x"})"));
    EXPECT_FALSE(accounts.apply(kAccount, "MarkAsSeen", {{"idCard", "q"}}, ""));
    // The card has a price, so this is a collection request and is refused; an account without
    // records has no essence to meet the cost of 40.
    const auto change = accounts.apply(2002, "CraftCard", {{"cardId", "a"}}, "");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->failure, "NotEnoughResources") << "an account never seen holds nothing";
    json status = firstStatus();
    accounts.fillStatus(kAccount, status);
    EXPECT_EQ(status, firstStatus());
}

}  // namespace
}  // namespace qm::testing

namespace qm::testing {
namespace {

// The lookup returns a copy of the deck, so `found` does not depend on the records once it is
// taken.
TEST(CollectionAccounts, ADeckIsFoundByIdInTheKeptRecordsOnly) {
    CollectionAccounts accounts = seeded();
    const auto found = accounts.deck(kAccount, "d1");
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)["championId"], "ch");
    EXPECT_EQ((*found)["cards"].size(), 2u);
    EXPECT_FALSE(accounts.deck(kAccount, "d2")) << "another id";
    EXPECT_FALSE(accounts.deck(kAccount + 1, "d1")) << "an account without records";
    // A removed deck is gone from the records.
    ASSERT_TRUE(accounts.apply(kAccount, "RemoveDeck", json{{"deckId", "d1"}}, ""));
    // The same id that was found above now gives nothing.
    EXPECT_FALSE(accounts.deck(kAccount, "d1"));
}

}  // namespace
}  // namespace qm::testing
