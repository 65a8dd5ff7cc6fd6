/*
 * Checks how a matcher's patterns judge cards and blood abilities, and what the deck generator's
 * tables contain. The fixture fills the catalogue with five small cards; the pattern test looks
 * one up by id and runs one pattern against it per row. The sturdy rule, the tables and the copy
 * rule are static, so their tests call them directly. The table tests pin counts and positions, so
 * adding or moving an entry in the generator means changing the numbers here too.
 */
#include "collection/model/card_matcher.h"

#include <gtest/gtest.h>

#include "collection/model/collection_test_fixture.h"
#include "collection/model/deck_generator.h"

namespace qm {
namespace {

using T = CardMatcher::Type;

// Each card is shaped for one group of patterns: soldier has a type line, a SHIELD template and a
// DEAD ability together, plain has two realms, eater consumes, sturdy is 8/8. The dying card
// carries the same template and execution time as soldier but is a spell, so it shows that the "?"
// tests require an ally.
class CardMatcherTest : public testing::CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        setCards({
            {.id = "soldier", .name = "Town Guard", .realm = "Order", .spec = "Order Soldier",
             .abilities = R"([{"name": "Guard", "templateName": "SHIELD", "executionTime": "DEAD"}])"},
            {.id = "plain", .name = "Plain", .realm = "Order", .realm2 = "Chaos"},
            {.id = "eater", .name = "Eater", .abilities = R"([{"name": "Eat", "executionTime": "CONSUME"}])"},
            {.id = "sturdy", .name = "Wall", .health = 8, .strength = 8},
            {.id = "dying", .name = "Omen", .type = "SPELL", .spec = "Spell",
             .abilities = R"([{"name": "Omen", "templateName": "SHIELD", "executionTime": "DEAD"}])"},
        });
    }
};

TEST_F(CardMatcherTest, Patterns) {
    struct Case {
        const char* pattern;
        const char* card;
        bool matches;
    };
    // Rows that differ only in case, such as *Soldier and *soldier, show that comparison is exact.
    // The "!" rows show where negation counts: it flips the "*", "$" and name tests, while "!&Town
    // Guard" and "!?Shield" stay false on cards for which the plain pattern is false as well.
    const Case cases[] = {
        {.pattern = "*Soldier", .card = "soldier", .matches = true},
        {.pattern = "*soldier", .card = "soldier", .matches = false},
        {.pattern = "!*Soldier", .card = "soldier", .matches = false},
        {.pattern = "!*Beast", .card = "soldier", .matches = true},
        {.pattern = "*", .card = "plain", .matches = false},  // no type line contains nothing
        {.pattern = "$Order", .card = "soldier", .matches = true},
        {.pattern = "$Chaos", .card = "soldier", .matches = false},
        {.pattern = "!$Chaos", .card = "soldier", .matches = true},
        {.pattern = "$Chaos", .card = "plain", .matches = true},
        {.pattern = "$chaos", .card = "plain", .matches = false},
        {.pattern = "&Town Guard", .card = "soldier", .matches = false},
        {.pattern = "!&Town Guard", .card = "soldier", .matches = false},
        {.pattern = "~Guard", .card = "soldier", .matches = true},
        {.pattern = "~guard", .card = "soldier", .matches = false},
        {.pattern = "!~Guard", .card = "soldier", .matches = true},  // the negation is ignored
        {.pattern = "!~Guard", .card = "plain", .matches = false},
        {.pattern = "Town Guard", .card = "soldier", .matches = true},
        {.pattern = "town guard", .card = "soldier", .matches = false},
        {.pattern = "!Town Guard", .card = "plain", .matches = true},
        {.pattern = "!Town Guard", .card = "soldier", .matches = false},
        {.pattern = "?Bury", .card = "soldier", .matches = true},
        {.pattern = "?Bury", .card = "dying", .matches = false},  // not an ally
        {.pattern = "?Bury", .card = "eater", .matches = false},
        {.pattern = "?Consume", .card = "eater", .matches = true},
        {.pattern = "?Consume", .card = "soldier", .matches = false},
        {.pattern = "?Shield", .card = "soldier", .matches = true},
        {.pattern = "?Shield", .card = "dying", .matches = false},
        {.pattern = "?Shield", .card = "eater", .matches = false},
        {.pattern = "!?Shield", .card = "eater", .matches = false},
        {.pattern = "?HighHealth", .card = "sturdy", .matches = true},
        {.pattern = "?HighHealth", .card = "plain", .matches = false},  // 1/1
        {.pattern = "?HighHealth", .card = "dying", .matches = false},
        {.pattern = "", .card = "plain", .matches = false},
        {.pattern = "!", .card = "plain", .matches = true},  // "not named the empty text"
    };
    for (const auto& c : cases) {
        // Without the trace a failing row would report two booleans and not say which pattern or
        // card broke.
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.card);
        EXPECT_EQ(CardMatcher(T::AFFINITY, {c.pattern}).matches(*card(c.card)), c.matches);
    }
    // Only the third pattern fits this card, so one match is enough even in last place, and the
    // two that fail do not veto it. A matcher without patterns matches nothing.
    EXPECT_TRUE(CardMatcher(T::AVERSION, {"Nope", "~Nope", "*Soldier"}).matches(*card("soldier")));
    EXPECT_FALSE(CardMatcher(T::AVERSION, {}).matches(*card("soldier")));
}

TEST_F(CardMatcherTest, HighHealthRule) {
    struct Case {
        int health;
        int strength;
        bool sturdy;
    };
    // For each health from 8 down to 4 the rows give the highest strength that still passes and
    // the next one, which fails: 8 allows 8, 7 allows 6, 6 allows 3, 5 allows 1 and 4 allows -1.
    // Below that, 0/-5 passes and 3/-1 does not, so a change to a single threshold breaks at least
    // one row.
    const Case cases[] = {
        {.health = 9, .strength = 9, .sturdy = true},   {.health = 8, .strength = 8, .sturdy = true},
        {.health = 8, .strength = 9, .sturdy = false},  {.health = 7, .strength = 6, .sturdy = true},
        {.health = 7, .strength = 7, .sturdy = false},  {.health = 6, .strength = 3, .sturdy = true},
        {.health = 6, .strength = 4, .sturdy = false},  {.health = 5, .strength = 1, .sturdy = true},
        {.health = 5, .strength = 2, .sturdy = false},  {.health = 4, .strength = -1, .sturdy = true},
        {.health = 4, .strength = 0, .sturdy = false},  {.health = 0, .strength = -5, .sturdy = true},
        {.health = 3, .strength = -1, .sturdy = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + "/" + std::to_string(c.strength));
        EXPECT_EQ(CardMatcher::isHighHealth(c.health, c.strength), c.sturdy);
    }
}

TEST_F(CardMatcherTest, BloodAbilitiesMatchOnlyTheirAmpersandPattern) {
    // One plain name and one "&" name share the matcher: the plain one must not match a blood
    // ability of the same name, and the "&" one must match the whole name in its exact case, not a
    // prefix such as "Arcane".
    const CardMatcher matcher(T::AFFINITY, {"Air Superiority", "&Arcane Infusion"});
    EXPECT_TRUE(matcher.matches(std::string_view("Arcane Infusion")));
    EXPECT_FALSE(matcher.matches(std::string_view("Air Superiority")));
    EXPECT_FALSE(matcher.matches(std::string_view("arcane infusion")));
    EXPECT_FALSE(matcher.matches(std::string_view("Arcane")));
    EXPECT_FALSE(matcher.matches(std::string_view("")));
    // The name is the first pattern as written, whatever kind of pattern it is; with no pattern
    // the result is empty text.
    EXPECT_EQ(matcher.name(), "Air Superiority");
    EXPECT_EQ(CardMatcher(T::AFFINITY, {}).name(), "");
}

TEST_F(CardMatcherTest, TheGeneratorsTables) {
    EXPECT_EQ(DeckGenerator::LikesLowManaMean().patterns.size(), 10u);
    EXPECT_EQ(DeckGenerator::LikesHighManaMean().patterns.size(), 12u);
    EXPECT_EQ(DeckGenerator::LikesSorcery().patterns.size(), 21u);
    EXPECT_EQ(DeckGenerator::LikesMinions().patterns.size(), 3u);
    EXPECT_EQ(DeckGenerator::NotDoubled().size(), 13u);
    const auto& affinities = DeckGenerator::Affinities();
    // An assertion that stops the test, because the checks below index up to entry 81.
    ASSERT_EQ(affinities.size(), 82u);
    for (std::size_t k = 0; k < affinities.size(); ++k) {
        SCOPED_TRACE(k);
        // The list is laid out in three runs: 0 to 47 are affinities, 48 to 59 count for the bonus
        // only, and 60 to 81 are aversions, which makes 48 + 12 + 22 = 82. An entry inserted in
        // one run shifts the later borders.
        const T expected = k < 48 ? T::AFFINITY : k < 60 ? T::AFFINITY_BONUS_ONLY : T::AVERSION;
        EXPECT_EQ(affinities[k].affinityType, expected);
        EXPECT_FALSE(affinities[k].patterns.empty());
    }
    // Spot checks along the list: a shifted pair would move these.
    struct Case {
        std::size_t at;
        std::vector<std::string> patterns;
    };
    // The positions fall in all three runs, and 60 and 81 are the two ends of the aversions, so a
    // pair moved across a border shows up even when the total stays 82.
    const Case cases[] = {
        {.at = 1, .patterns = {"*Soldier", "Commander"}},
        {.at = 8, .patterns = {"Brood Mother"}},
        {.at = 35, .patterns = {"?Consume"}},
        {.at = 43, .patterns = {"~Fuse", "Glimmerwing Coatl"}},
        {.at = 49, .patterns = {"*Flight", "Pixie Dust", "&Air Superiority"}},
        {.at = 55, .patterns = {"?Bury"}},
        {.at = 57, .patterns = {"?HighHealth"}},
        {.at = 60, .patterns = {"Spell Shield"}},
        {.at = 62, .patterns = {"Charge!", "Berzerk"}},
        {.at = 81, .patterns = {"~Corrupt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(affinities[c.at].patterns, c.patterns);
    }
    EXPECT_EQ(affinities[0].patterns.size(), 10u);
    EXPECT_EQ(affinities[38].patterns.size(), 2u);
    EXPECT_EQ(affinities[39].patterns.size(), 7u);
}

TEST_F(CardMatcherTest, GoodToAddCopy) {
    // Footman and Giant sit on either side of the cost limit: 7 mana still allows another copy, 8
    // does not. Bolt costs only 1 and is refused, so being a spell decides there and not the cost.
    setCards({
        {.id = "cheap", .name = "Footman", .mana = 7},
        {.id = "dear", .name = "Giant", .mana = 8},
        {.id = "spell", .name = "Bolt", .mana = 1, .type = "SPELL"},
        {.id = "hydra", .name = "Hydra", .mana = 3},
        {.id = "lower", .name = "hydra", .mana = 3},
    });
    EXPECT_TRUE(DeckGenerator::goodToAddCopy(*card("cheap")));
    EXPECT_FALSE(DeckGenerator::goodToAddCopy(*card("dear")));
    EXPECT_FALSE(DeckGenerator::goodToAddCopy(*card("spell")));
    // Hydra costs 3, well under the limit, and is still refused, while its lower-case twin at the
    // same cost passes.
    EXPECT_FALSE(DeckGenerator::goodToAddCopy(*card("hydra")));
    EXPECT_TRUE(DeckGenerator::goodToAddCopy(*card("lower")));
}

}  // namespace
}  // namespace qm
