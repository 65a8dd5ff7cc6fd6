/*
 * Checks the rules of a pick one at a time on hand-made figures, then runs whole completions over
 * a small card pool. The first group feeds deckFigures, targetCost, pickWeight and drawnAt from
 * case tables whose expected numbers follow from the formulas. The second sets up an owned
 * champion and a collection, completes a deck and judges both the resulting entries and the picks
 * recorded through the listener. Several pools are cut down until a single outcome is possible, so
 * those tests hold whatever the rolls are.
 */
#include "collection/model/deck_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "collection/model/collection_test_fixture.h"
#include "core/user/user_deck.h"

namespace qm {
namespace {

using Cards = DeckGenerator::Cards;

// Supplies cards, decks and a recorder for picks; the tests of whole completions build on it with
// a larger pool.
class DeckGeneratorTest : public testing::CollectionTest {
  protected:
    // Two champions of one realm that differ in the Arcane Infusion equipment, so a test switches
    // the high-cost mode by the champion it chooses.
    std::vector<testing::CardSpec> base() const {
        return {
            {.id = "champ", .name = "Warden", .type = "CHAMPION", .realm = "Order",
             .extra = R"("equipments": [{"id": "b1", "reference": {"id": "eq1", "name": "Arcane Infusion"}}],)"},
            {.id = "plainchamp", .name = "Seer", .type = "CHAMPION", .realm = "Order"},
        };
    }
    // Puts the champions in front of the test's own cards, so they are present whichever cards a
    // test asks for.
    void cards(std::vector<testing::CardSpec> more) {
        auto all = base();
        all.insert(all.end(), more.begin(), more.end());
        setCards(all);
    }
    // n copies of the card.
    static Cards copies(const std::string& id, int n) { return Cards(static_cast<std::size_t>(n), card(id)); }
    // Keeps the order of the parts, with one element per copy, the form deckFigures and pickWeight
    // expect for a working deck.
    static Cards join(std::initializer_list<Cards> parts) {
        Cards all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }
    // Writes the deck as text such as "o3x2 o1x1", with "+1" after an amount that has one glimmer
    // copy. One comparison then covers ids, amounts, glimmer and order.
    static std::string entries(const UserDeck& deck) {
        std::string out;
        for (const auto& line : deck.cards)
            out += (out.empty() ? "" : " ") + line->id + "x" + std::to_string(line->amount) +
                   (line->glimmerAmount ? "+" + std::to_string(line->glimmerAmount) : "");
        return out;
    }
    // Fills the entries directly, without asking whether the deck may take them, so a test can
    // start from any state.
    static std::shared_ptr<UserDeck> deckOf(const std::string& champion,
                                            const std::vector<std::pair<std::string, int>>& lines) {
        auto deck = std::make_shared<UserDeck>(true, champion, "d1");
        for (const auto& [id, n] : lines)
            deck->cards.push_back(std::make_shared<UserDeckCard>(id, n));
        return deck;
    }
    // Completes and records every pick.
    static std::vector<DeckPick> complete(UserDeck& deck) {
        // Picks are stored by value, in the order they were made, and their card pointers keep the
        // drawn cards readable after the completion.
        std::vector<DeckPick> picks;
        DeckGenerator::completeDeck(deck, [&](const DeckPick& p) { picks.push_back(p); });
        return picks;
    }
};

// Each case isolates one term of the weight. Cards without a stated rarity come out at level 1, so
// a plain ally starts at 50 + 20 = 70 and a plain spell at 200 + 80 = 280.
TEST_F(DeckGeneratorTest, Weights) {
    cards({
        {.id = "rspell", .name = "Bolt", .type = "SPELL", .rarity = "RARE"},
        {.id = "eally", .name = "Brute", .rarity = "EPIC_RARE"},
        {.id = "foot", .name = "Footman", .mana = 2},
        {.id = "hydra", .name = "Hydra", .mana = 2},
        {.id = "giant", .name = "Giant", .mana = 8},
        {.id = "dknight", .name = "Dragon Knight", .mana = 4},
        {.id = "chains", .name = "Ethereal Chains", .mana = 4},
        {.id = "drake", .name = "Drake", .mana = 3, .spec = "Chaos Dragon"},
        {.id = "fast", .name = "Runner", .abilities = R"([{"name": "Speed"}])"},
        {.id = "sshield", .name = "Spell Shield", .type = "SPELL"},
        {.id = "oracle", .name = "Oracle", .rarity = "LEGEND_RARE"},
        {.id = "griffon", .name = "Griffon", .rarity = "LEGEND_RARE"},
        {.id = "cspell", .name = "Zap", .type = "SPELL"},
        {.id = "fuser", .name = "Fuser", .abilities = R"([{"name": "Fuse"}])"},
    });
    // Fields left out of a case mean an empty working deck, zero counts and zero bonuses. The
    // designated initializers must follow the order of declaration. counts maps a position in
    // Affinities to its count, so the cases depend on the order of that list.
    struct Case {
        const char* name;
        const char* card;
        Cards working = {};
        std::map<std::size_t, int> counts = {};
        DeckPick figures = {};
        int weight;
    };
    // Sets the deck size alone. Cases without it have n = 0, which leaves 22 places and so no
    // markdown for seekers.
    const auto at = [](int n) {
        DeckPick p;
        p.n = n;
        return p;
    };
    // Isolates the mana term; the two LEGEND_RARE allies start at 50 + 20 x 5 = 150, which becomes
    // 650 or 50.
    const auto biased = [](int bias) {
        DeckPick p;
        p.bias = bias;
        return p;
    };
    // Two different values, so a mix-up of ally and other bonus would show: 70 + 249 = 319 for the
    // ally and 280 + 304 = 584 for the spell.
    DeckPick bonuses;
    bonuses.allyBonus = 249;
    bonuses.otherBonus = 304;
    // Dragon Knight is the seeker at position 2 and looks at count 3. At 16 cards 6 places remain,
    // so 2 partners shrink to 0 and the weight stays 70. At 20 cards the drop is 6: 5 partners
    // give -1 and 70 - 200 is raised to 1, while 6 partners keep their count and give 70 + 1200 =
    // 1270. Spell Shield, an aversion at position 60, turns the sign: 1 - 6 = -5 becomes +1000 on
    // top of 280.
    const Case cases[] = {
        {.name = "a RARE spell: 200 + 80 x 3", .card = "rspell", .weight = 440},
        {.name = "an EPIC ally: 50 + 20 x 4", .card = "eally", .weight = 130},
        {.name = "a second copy of a cheap ally", .card = "foot", .working = copies("foot", 1),
         .weight = 1070},
        {.name = "a not-doubled ally gets no pair bonus", .card = "hydra",
         .working = copies("hydra", 1), .weight = 70},
        {.name = "an ally of cost 8 gets no pair bonus", .card = "giant",
         .working = copies("giant", 1), .weight = 70},
        {.name = "a seeker: 200 x 2 sought cards", .card = "dknight", .counts = {{3, 2}},
         .weight = 470},
        {.name = "a seeker with 8 places left: c shrinks by 2", .card = "dknight",
         .counts = {{3, 2}}, .figures = at(16), .weight = 70},
        {.name = "a seeker with 4 places left and nothing sought: penalty, floor 1",
         .card = "dknight", .figures = at(18), .weight = 1},
        {.name = "a seeker of 5 still shrinks: 5 - 6 gives -200", .card = "dknight",
         .counts = {{3, 5}}, .figures = at(20), .weight = 1},
        {.name = "a seeker of 6 keeps its count", .card = "dknight", .counts = {{3, 6}},
         .figures = at(20), .weight = 1270},
        {.name = "a bonus-only seeker gets no penalty", .card = "chains", .figures = at(20),
         .weight = 70},
        {.name = "a sought card: 600 x 2 seekers", .card = "drake", .counts = {{2, 2}},
         .weight = 1270},
        {.name = "a shunned card loses 600 a seeker", .card = "fast", .counts = {{62, 1}},
         .weight = 1},
        {.name = "an aversion seeker loses 200 a shunned card", .card = "sshield",
         .counts = {{61, 1}}, .weight = 80},
        {.name = "a negative aversion raises the weight", .card = "sshield", .counts = {{61, 1}},
         .figures = at(20), .weight = 1280},
        {.name = "low-mean liker with bias +1", .card = "oracle", .figures = biased(1), .weight = 650},
        {.name = "high-mean liker with bias +1", .card = "griffon", .figures = biased(1), .weight = 50},
        {.name = "low-mean liker with bias -1", .card = "oracle", .figures = biased(-1), .weight = 50},
        {.name = "high-mean liker with bias -1", .card = "griffon", .figures = biased(-1), .weight = 650},
        {.name = "no liker at bias 0", .card = "oracle", .weight = 150},
        {.name = "allies take the ally bonus", .card = "foot", .figures = bonuses, .weight = 319},
        {.name = "spells take the other bonus", .card = "cspell", .figures = bonuses, .weight = 584},
        {.name = "a Fuse card for the last place", .card = "fuser", .figures = at(23), .weight = 1},
        {.name = "a Fuse card with two places left", .card = "fuser", .figures = at(22), .weight = 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Full length with zeros, because pickWeight looks up the neighbour of any matcher the
        // card matches.
        std::vector<int> counts(DeckGenerator::Affinities().size(), 0);
        for (const auto& [k, v] : c.counts)
            counts[k] = v;
        EXPECT_EQ(DeckGenerator::pickWeight(*card(c.card), c.working, counts, c.figures), c.weight);
    }
}

// The cards cost 4, 5, 6 or 9 so that chosen mixes hit a threshold exactly or miss it narrowly.
TEST_F(DeckGeneratorTest, DeckFigures) {
    cards({
        {.id = "a5", .name = "Five", .mana = 5},
        {.id = "s5", .name = "Spell Five", .mana = 5, .type = "SPELL"},
        {.id = "a6", .name = "Six", .mana = 6},
        {.id = "a4", .name = "Four", .mana = 4},
        {.id = "a9", .name = "Nine", .mana = 9},
        {.id = "jup", .name = "Jupiter", .mana = 5, .type = "SPELL"},
        {.id = "odin", .name = "Odin", .mana = 5},
    });
    struct Case {
        const char* name;
        Cards working;
        int bias;
        int ally;
        int other;
    };
    // The size bands come first: 4 cards of cost 9 get no bias despite their mean, and neither do
    // 11, since means count from 12 cards on. Sixteen sixes and four fives cost 116, a mean of
    // exactly 5.8; sixteen fours and four fives cost 84, exactly 4.2; one more five makes 85, or
    // 4.25, and the bias is gone. The liker cases have fewer than 5 cards, so their other bonus
    // includes the flat 300.
    const Case cases[] = {
        {.name = "below 5 cards", .working = copies("a9", 4), .bias = 0, .ally = 0, .other = 300},
        {.name = "13 missing: nothing", .working = copies("a9", 11), .bias = 0, .ally = 0, .other = 0},
        {.name = "8 allies in 20: 249 in single precision",
         .working = join({copies("a5", 8), copies("s5", 12)}), .bias = 0, .ally = 249, .other = 0},
        {.name = "13 allies in 16: 304", .working = join({copies("a5", 13), copies("s5", 3)}),
         .bias = 0, .ally = 0, .other = 304},
        {.name = "a share in between", .working = join({copies("a5", 12), copies("s5", 8)}),
         .bias = 0, .ally = 0, .other = 0},
        // 16 allies in 20: (0.8f - 0.66f) x 2000 is 279.99997 in single precision.
        {.name = "mean 5.8 exactly: -1", .working = join({copies("a6", 16), copies("s5", 4)}),
         .bias = -1, .ally = 0, .other = 279},
        {.name = "mean 4.2 exactly: +1", .working = join({copies("a4", 16), copies("s5", 4)}),
         .bias = 1, .ally = 0, .other = 279},
        {.name = "mean just above 4.2: 0", .working = join({copies("a4", 15), copies("s5", 5)}),
         .bias = 0, .ally = 0, .other = 0},
        {.name = "2 sorcery likers against 1 minion liker", .working = join({copies("jup", 2), copies("odin", 1)}),
         .bias = 0, .ally = 0, .other = 600},
        {.name = "a tie cancels both", .working = join({copies("jup", 1), copies("odin", 1)}),
         .bias = 0, .ally = 0, .other = 300},
        {.name = "minion likers alone", .working = copies("odin", 2), .bias = 0, .ally = 400, .other = 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto figures = DeckGenerator::deckFigures(c.working);
        // Holds in every case, as n is set before the size bands are told apart.
        EXPECT_EQ(figures.n, static_cast<int>(c.working.size()));
        EXPECT_EQ(figures.bias, c.bias);
        EXPECT_EQ(figures.allyBonus, c.ally);
        EXPECT_EQ(figures.otherBonus, c.other);
    }
}

// Covers both ends of the scale and the two conditions of the high-cost mode.
TEST_F(DeckGeneratorTest, TargetCost) {
    struct Case {
        const char* name;
        int r1, r2, bias;
        bool arcane;
        int cost;
        bool high;
    };
    // The rolls stay within 0 to 5, the values completeDeck can roll. 5 + 5 + 1 = 11 is capped at
    // 10, whereas 5 + 5 - 1 = 9 misses the high-cost mode even with Arcane Infusion.
    const Case cases[] = {
        {.name = "the sum", .r1 = 3, .r2 = 4, .bias = 0, .arcane = false, .cost = 7, .high = false},
        {.name = "0 stays 0 without bias", .r1 = 0, .r2 = 0, .bias = 0, .arcane = false, .cost = 0, .high = false},
        {.name = "below 1 with bias -1 is 1", .r1 = 0, .r2 = 0, .bias = -1, .arcane = false, .cost = 1, .high = false},
        {.name = "0 with bias -1 is 1", .r1 = 1, .r2 = 0, .bias = -1, .arcane = false, .cost = 1, .high = false},
        {.name = "above 10 is 10", .r1 = 5, .r2 = 5, .bias = 1, .arcane = false, .cost = 10, .high = false},
        {.name = "10 with Arcane Infusion", .r1 = 5, .r2 = 4, .bias = 1, .arcane = true, .cost = 10, .high = true},
        {.name = "9 with Arcane Infusion", .r1 = 5, .r2 = 5, .bias = -1, .arcane = true, .cost = 9, .high = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeckPick pick;
        pick.roll1 = c.r1;
        pick.roll2 = c.r2;
        pick.bias = c.bias;
        DeckGenerator::targetCost(pick, c.arcane);
        EXPECT_EQ(pick.cost, c.cost);
        EXPECT_EQ(pick.highCost, c.high);
    }
}

TEST_F(DeckGeneratorTest, TheDrawWalksTheWeights) {
    // The cards stay null because drawnAt reads nothing but the weights. They add up to 9, so x =
    // 9 lies one above what a real pick draws.
    const std::vector<DeckPick::Candidate> weights = {{.weight = 3}, {.weight = 5}, {.weight = 1}};
    struct Case {
        long long x;
        std::size_t drawn;
    };
    // x = 0 to 3 draws the first (x - 3 <= 0), 4 to 8 the second, 9 the last.
    for (const Case c : {Case{.x = 0, .drawn = 0}, Case{.x = 3, .drawn = 0}, Case{.x = 4, .drawn = 1},
                         Case{.x = 8, .drawn = 1}, Case{.x = 9, .drawn = 2}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(DeckGenerator::drawnAt(weights, c.x), c.drawn);
    }
}

// Runs completeDeck against a pool in which each odd card stands for one rule: another realm, a
// cost out of reach, a Fuse ability or a limit of one copy.
class DeckCompletionTest : public DeckGeneratorTest {
  protected:
    void SetUp() override {
        DeckGeneratorTest::SetUp();
        std::vector<testing::CardSpec> pool;
        // Thirty cards spread over costs 0 to 10, each cost at least twice, so any target cost can
        // find a card in a fully owned pool. Every third is a spell, and the realms alternate: odd
        // ids are Order, even ones Neutral.
        for (int i = 0; i < 30; ++i)
            pool.push_back({.id = "o" + std::to_string(i), .name = "Order " + std::to_string(i),
                            .mana = i % 11, .type = i % 3 == 0 ? "SPELL" : "ALLY",
                            .realm = i % 2 ? "Order" : "Neutral"});
        // Costs 1 to 5 are common targets, so these cards would soon turn up in a deck if the
        // realm were ignored.
        for (int i = 0; i < 5; ++i)
            pool.push_back({.id = "c" + std::to_string(i), .name = "Chaos " + std::to_string(i),
                            .mana = i + 1, .realm = "Chaos"});
        pool.push_back({.id = "foot", .name = "Footman", .mana = 2});
        pool.push_back({.id = "giant", .name = "Giant", .mana = 8});
        // Cost 12 lies above the cap of 10, so only the high-cost mode can draw this card.
        pool.push_back({.id = "far", .name = "Colossus", .mana = 12});
        // At cost 11 no ordinary pick reaches it; for a champion without Arcane Infusion it can
        // join a deck only as the partner of a copy already there.
        pool.push_back({.id = "fuse", .name = "Fusion Imp", .mana = 11, .abilities = R"([{"name": "Fuse"}])"});
        pool.push_back({.id = "single", .name = "Unique", .mana = 3, .extra = R"("deckLimit": 1,)"});
        cards(pool);
    }
    // Owns every card of the pool (Order, Neutral and Chaos) `n` times.
    static void ownPool(int n) {
        // Footman, Giant, Colossus and Fusion Imp are left out; tests that need them set their own
        // collection.
        std::vector<Owned> owned;
        for (int i = 0; i < 30; ++i)
            owned.push_back({.id = "o" + std::to_string(i), .amount = n});
        for (int i = 0; i < 5; ++i)
            owned.push_back({.id = "c" + std::to_string(i), .amount = n});
        owned.push_back({.id = "single", .amount = n});
        setCollection(owned);
    }
};

TEST_F(DeckCompletionTest, FillsToTwentyFourWithinTheRules) {
    // Three copies are owned but two may be used, so the limit checked below comes from the deck's
    // rules and not from a shortage of cards.
    ownPool(3);
    ownChampion("champ", 1);
    auto deck = deckOf("champ", {});
    const auto picks = complete(*deck);
    EXPECT_EQ(deck->getCountCards(), 24);
    for (const auto& line : deck->cards) {
        SCOPED_TRACE(line->id);
        // The first letter of the id tells the groups of the pool apart: a 'c' here would be a
        // Chaos card in an Order deck.
        EXPECT_EQ(line->id.front(), line->id == "single" ? 's' : 'o') << "a card of another realm";
        EXPECT_LE(line->amount, line->id == "single" ? 1 : 2);
    }
    ASSERT_FALSE(picks.empty());
    for (const auto& pick : picks) {
        // Added up again from the recorded candidates to confirm that the total used for the draw
        // covers exactly those listed.
        long long total = 0;
        for (const auto& c : pick.candidates) {
            // Plain equality is enough although this champion allows the high-cost mode: no owned
            // card costs more than 10.
            EXPECT_EQ(c.card->mana, pick.cost);
            EXPECT_GE(c.weight, 1);
            total += c.weight;
        }
        EXPECT_EQ(pick.total, total);
        if (pick.candidates.empty()) {
            EXPECT_EQ(pick.drawn, nullptr);
            continue;
        }
        EXPECT_GE(pick.x, 0);
        EXPECT_LT(pick.x, pick.total);
        // Repeats the draw from the recorded weights and x, which shows that the position was
        // translated back to the right card.
        EXPECT_EQ(pick.drawn, pick.candidates[DeckGenerator::drawnAt(pick.candidates, pick.x)].card);
    }

    // The same seed draws the same deck.
    engine::Random::seed(engine::RandomSource::kDefaultSeed);
    auto again = deckOf("champ", {});
    DeckGenerator::completeDeck(*again);
    auto first = deckOf("champ", {});
    engine::Random::seed(engine::RandomSource::kDefaultSeed);
    DeckGenerator::completeDeck(*first);
    EXPECT_EQ(entries(*again), entries(*first));
}

// Each case leaves completeDeck through a different early return, before the first pick, so the
// listener is not called and the entries keep their exact form.
TEST_F(DeckCompletionTest, ADeckIsLeftAloneWhenItCannotBeCompleted) {
    struct Case {
        const char* name;
        bool collection;
        bool champion;
        std::vector<std::pair<std::string, int>> lines;
    };
    // Twelve cards twice make the 24 at which completeDeck returns at once.
    std::vector<std::pair<std::string, int>> full;
    for (int i = 0; i < 12; ++i)
        full.emplace_back("o" + std::to_string(i), 2);
    const Case cases[] = {
        {.name = "24 cards", .collection = true, .champion = true, .lines = full},
        {.name = "an unowned champion", .collection = true, .champion = false, .lines = {{"o1", 1}}},
        {.name = "no collection", .collection = false, .champion = true, .lines = {{"o1", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case afresh; a champion or collection remaining from the case before would
        // let the completion run where it is expected to stop.
        UserServices::restoreDefaults();
        UserServices::installCardServices();
        DataStore::session().clear();
        if (c.collection)
            ownPool(3);
        if (c.champion)
            ownChampion("champ", 1);
        auto deck = deckOf("champ", c.lines);
        const std::string before = entries(*deck);
        EXPECT_TRUE(complete(*deck).empty());
        EXPECT_EQ(entries(*deck), before);
    }
}

// The last place combined with a card that normally comes in twos.
TEST_F(DeckCompletionTest, TwentyThreeCardsGainOne) {
    ownPool(3);
    ownChampion("champ", 1);
    // The o cards are owned exactly as often as the deck below holds them, which leaves Footman as
    // the one card that can be added. Three copies of it are owned, so a pair fails for lack of
    // room, not of cards.
    setCollection({{.id = "foot", .amount = 3}, {.id = "o1", .amount = 2}, {.id = "o3", .amount = 2},
                   {.id = "o5", .amount = 2}, {.id = "o7", .amount = 2}, {.id = "o9", .amount = 2},
                   {.id = "o11", .amount = 2}, {.id = "o13", .amount = 2}, {.id = "o15", .amount = 2},
                   {.id = "o17", .amount = 2}, {.id = "o19", .amount = 2}, {.id = "o21", .amount = 2},
                   {.id = "o23", .amount = 1}});
    std::vector<std::pair<std::string, int>> lines;
    // The odd ids from 1 to 21 are eleven cards of the champion's realm, giving 22 copies; the
    // single o23 makes 23.
    for (int i = 1; i <= 21; i += 2)
        lines.emplace_back("o" + std::to_string(i), 2);
    lines.emplace_back("o23", 1);
    auto deck = deckOf("champ", lines);
    ASSERT_EQ(deck->getCountCards(), 23);
    const auto picks = complete(*deck);
    EXPECT_EQ(deck->getCountCards(), 24);
    EXPECT_EQ(deck->getCountCardsOfId("foot"), 1) << "a pair has no place";
    ASSERT_FALSE(picks.empty());
    // Earlier picks may have missed cost 2 and drawn nothing, but the last one must have added the
    // card, as a full deck ends the loop.
    EXPECT_EQ(picks.back().added, 1);
}

// Only one card is owned in each case, so what a draw adds depends on that card alone: cost 2 is
// within the limit of 7 for pairs, cost 8 is not.
TEST_F(DeckCompletionTest, CheapAlliesComeInPairsDearOnesSingly) {
    ownChampion("champ", 1);
    struct Case {
        const char* card;
        int perDraw;
    };
    for (const Case c : {Case{.card = "foot", .perDraw = 2}, Case{.card = "giant", .perDraw = 1}}) {
        SCOPED_TRACE(c.card);
        setCollection({{.id = c.card, .amount = 3}});
        auto deck = deckOf("champ", {});
        const auto picks = complete(*deck);
        // Both end with two copies of the three owned; the cases differ in the number of draws
        // needed.
        EXPECT_EQ(entries(*deck), std::string(c.card) + "x2");
        int draws = 0;
        for (const auto& pick : picks)
            if (pick.drawn) {
                // Picks whose target cost missed the card are skipped, since their number depends
                // on the rolls.
                ++draws;
                EXPECT_EQ(pick.added, c.perDraw);
            }
        // One draw for the pair of Footmen, two for the Giants.
        EXPECT_EQ(draws, 2 / c.perDraw);
    }
}

// Everything owned is already in the deck, so the loop does not run, yet the entries are still
// rebuilt at the end.
TEST_F(DeckCompletionTest, WithNothingLeftTheEntriesComeBackInOrder) {
    ownChampion("champ", 1);
    setCollection({{.id = "o3", .amount = 1, .glimmer = 1}, {.id = "o1", .amount = 1}});
    auto deck = deckOf("champ", {{"o3", 1}, {"o1", 1}});
    // The entry now stands for two copies, one normal and one glimmer. They come back as amount 2
    // with no glimmer part, hence "o3x2" without a "+1". With o3 ahead of o1, the result also
    // shows that entries are not sorted by id.
    deck->cards[0]->glimmerAmount = 1;
    EXPECT_TRUE(complete(*deck).empty());
    EXPECT_EQ(entries(*deck), "o3x2 o1x1");
}

// The one owned card costs 12 and this champion has no high-cost mode, so no roll can ever match
// and only the limit ends the loop.
TEST_F(DeckCompletionTest, PicksWithoutADrawEndTheCompletion) {
    ownChampion("plainchamp", 1);
    setCollection({{.id = "far", .amount = 2}});
    auto deck = deckOf("plainchamp", {});
    const auto picks = complete(*deck);
    // The listener hears about empty picks as well, so the number recorded equals the limit
    // exactly.
    EXPECT_EQ(picks.size(), static_cast<std::size_t>(DeckGenerator::MAX_PICKS_WITHOUT_DRAW));
    EXPECT_TRUE(std::all_of(picks.begin(), picks.end(), [](const auto& p) { return !p.drawn; }));
    EXPECT_EQ(deck->getCountCards(), 0);
}

// The same two copies of a cost 12 card are offered to both champions; only the equipment decides
// whether they can be drawn.
TEST_F(DeckCompletionTest, ArcaneInfusionTakesEveryCostAboveNineAtTen) {
    struct Case {
        const char* name;
        int level;  // the blood ability is open from level 1
        const char* champion;
        int expected;
    };
    // In a deck this small the bias is 0, so the mode needs both rolls at 5, about one pick in 36
    // if the rolls are even. A thousand empty picks in a row before that are very unlikely.
    const Case cases[] = {
        {.name = "with Arcane Infusion", .level = 1, .champion = "champ", .expected = 2},
        {.name = "without", .level = 1, .champion = "plainchamp", .expected = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the champion and collection of the case before, so each run knows just its own
        // champion.
        DataStore::session().clear();
        ownChampion(c.champion, c.level);
        setCollection({{.id = "far", .amount = 2}});
        auto deck = deckOf(c.champion, {});
        const auto picks = complete(*deck);
        EXPECT_EQ(deck->getCountCardsOfId("far"), c.expected);
        for (const auto& pick : picks) {
            if (pick.drawn) {
                // A card of cost 12 may be drawn in no other way, so both conditions must hold on
                // each pick that drew.
                EXPECT_TRUE(pick.highCost && pick.cost == 10);
            }
        }
    }
}

// Fusion Imp costs 11 and this champion cannot go above 10, so the second copy can only come from
// the step before the random picks.
TEST_F(DeckCompletionTest, AFuseCardInTheDeckGetsItsPairFirst) {
    ownChampion("plainchamp", 1);
    setCollection({{.id = "fuse", .amount = 2}, {.id = "o1", .amount = 1}});
    // The Fuse card stands second, so the search has to pass over a card without the ability. The
    // partner is appended at the end of the working deck and joins the existing entry, which gives
    // "fusex2".
    auto deck = deckOf("plainchamp", {{"o1", 1}, {"fuse", 1}});
    complete(*deck);
    EXPECT_EQ(entries(*deck), "o1x1 fusex2");
}

}  // namespace
}  // namespace qm
