/*
 * Tests the filter set and the kinds of filter that go in it: mana, lore, rarity, type, ownership
 * and name search. The base fixture loads cards whose costs, realms and rarities lie on the edges
 * of the rules, and its helpers turn the passing cards into one line of ids. The first tests cover
 * the set itself (equality, lookup, copying), the next ones single filters, and a derived fixture
 * replaces the catalogue with cards that have texts to search.
 */
#include "collection/model/cards_filters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "collection/model/card_filter_multi.h"
#include "collection/model/card_filter_name.h"
#include "collection/model/collection_test_fixture.h"

namespace qm {
namespace {

class CardsFiltersTest : public testing::CollectionTest {
  protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // Costs run past both ends of the mana buckets (-3 and 12), BASIC and Dragon Rarity are
        // codes that get converted, MYTHIC is one the rarity filter does not know, Nine has two
        // realms and Hidden is excluded from the collection. Changing a card here changes the
        // expected ids in several tests below.
        setCards({
            {.id = "a0", .name = "Zero", .mana = 0},
            {.id = "a2", .name = "Two", .mana = 2, .realm = "Chaos", .rarity = "UNCOMMON"},
            {.id = "a7", .name = "Seven", .mana = 7, .rarity = "BASIC"},
            {.id = "a8", .name = "Eight", .mana = 8, .rarity = "Dragon Rarity"},
            {.id = "a9", .name = "Nine", .mana = 9, .realm = "Order", .realm2 = "Chaos"},
            {.id = "a12", .name = "Twelve", .mana = 12, .rarity = "MYTHIC"},
            {.id = "aneg", .name = "Minus", .mana = -3},
            {.id = "ax", .name = "Hidden", .extra = R"("excludeFromCollection": true,)"},
            {.id = "s3", .name = "Bolt", .mana = 3, .type = "SPELL", .rarity = "RARE"},
        });
    }

    // The ids of the cards that pass, in catalogue order (allies, then spells).
    static std::string passing(CardFilter& filter) {
        // Asks a single filter, without a set around it, so the visibility rule does not apply and
        // the excluded card ax shows up in these results.
        std::string ids;
        for (const auto& c : JsonCardsManager::getCards())
            if (filter.isOnFilter(*c))
                ids += (ids.empty() ? "" : " ") + c->idString;
        return ids;
    }
    static std::string passing(const CardsFilters& set) {
        std::string ids;
        for (const auto& c : set.filterCards(JsonCardsManager::getCards()))
            ids += (ids.empty() ? "" : " ") + c->idString;
        return ids;
    }
};

TEST_F(CardsFiltersTest, ANewSetHoldsOnlyTheVisibilityRule) {
    CardsFilters set;
    ASSERT_EQ(set.filters.size(), 1u);
    EXPECT_NE(dynamic_cast<CardFilterShowOnCollection*>(set.filters[0].get()), nullptr);
    EXPECT_TRUE(set.allFiltersOnDefault());
    EXPECT_TRUE(set.getNoDefaultFilters().empty());
    EXPECT_TRUE(set.hasFiltersActive());
    EXPECT_EQ(passing(set), "a0 a2 a7 a8 a9 a12 aneg s3");  // the excluded card is gone

    // Clearing the list by hand removes even the visibility filter, and only then are no filters
    // active; a reset brings that one filter back.
    set.filters.clear();
    EXPECT_FALSE(set.hasFiltersActive());
    set.resetFilters();
    EXPECT_EQ(set.filters.size(), 1u);
}

TEST_F(CardsFiltersTest, EqualityFollowsTheFiltersInOrderAndTheHashNever) {
    auto mana = std::make_shared<CardFilterMana>();
    mana->setMana(2);
    // All three sets begin with their own visibility filter. After it, a and c hold mana then
    // lore, while b holds lore then mana. The copies of the mana filter are separate objects, so
    // equality has to come from content.
    CardsFilters a, b, c;
    a.addFilter(mana);
    a.addFilter(std::make_shared<CardFilterLore>());
    b.addFilter(std::make_shared<CardFilterLore>());
    b.addFilter(mana->copy());
    c.addFilter(mana->copy());
    c.addFilter(std::make_shared<CardFilterLore>());
    EXPECT_FALSE(a.Equals(&b)) << "same filters, other order";
    EXPECT_TRUE(a.Equals(&c));
    EXPECT_FALSE(a.Equals(nullptr));
    // Switches a flag inside c's own lore filter, which a does not share, so exactly one value
    // differs between the sets.
    c.getFilter<CardFilterLore>(false)->enableFilter("Myth", false);
    EXPECT_FALSE(a.Equals(&c)) << "one lore flag differs";
    // The hash is the same constant for unequal sets as well; only Equals tells them apart.
    EXPECT_EQ(a.GetHashCode(), CardsFilters().GetHashCode());
    EXPECT_EQ(b.GetHashCode(), c.GetHashCode());

    EXPECT_TRUE(CardsFilters::EqualsAll(nullptr, nullptr));
    EXPECT_FALSE(CardsFilters::EqualsAll(&a.filters, nullptr));
    EXPECT_FALSE(CardsFilters::EqualsAll(nullptr, &a.filters));
}

TEST_F(CardsFiltersTest, RemoveFilterTakesTheFirstEqualFilter) {
    CardsFilters set;
    auto first = std::make_shared<CardFilterLore>();
    auto second = std::make_shared<CardFilterLore>();
    set.addFilter(first);
    set.addFilter(second);
    // Equal to both lore filters but not in the set, so the removal has to work by content. Only
    // the earlier one goes, and what is left is the visibility filter and then the second.
    const CardFilterLore given;  // equal to both, neither of them
    set.removeFilter(given);
    ASSERT_EQ(set.filters.size(), 2u);
    EXPECT_EQ(set.filters[1], second);

    auto mana = CardFilterMana();
    mana.setMana(3);
    set.removeFilter(mana);  // nothing equal: nothing removed
    EXPECT_EQ(set.filters.size(), 2u);
}

TEST_F(CardsFiltersTest, GetFilterFindsTheExactKindOrAddsADefaultOne) {
    CardsFilters set;
    EXPECT_EQ(set.getFilter<CardFilterRarity>(false), nullptr);
    EXPECT_EQ(set.filters.size(), 1u);
    // With the create flag a missing filter is appended in its default state. The next call with
    // the same flag returns that object instead of adding another, so screens can call it
    // repeatedly.
    const auto added = set.getFilter<CardFilterRarity>(true);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->isOnDefault());
    EXPECT_EQ(set.filters.size(), 2u);
    EXPECT_EQ(set.getFilter<CardFilterRarity>(true), added);
    // Rarity and type filters share a base class, but the lookup compares the exact type, so the
    // rarity filter just added does not answer for it.
    EXPECT_EQ(set.getFilter<CardFilterType>(false), nullptr) << "another multi kind is no match";
}

TEST_F(CardsFiltersTest, CopyObjectIsDeep) {
    CardsFilters set;
    set.getFilter<CardFilterMana>(true)->setMana(4);
    set.getFilter<CardFilterRarity>(true)->enableFilter("RARE", false);
    set.getFilter<CardFilterName>(true)->setName("bolt");
    const auto copied = CardsFilters::CopyObject(set);
    // Has to stop the test on failure: equality also means equal length, which keeps the index
    // below in range for both lists.
    ASSERT_TRUE(copied->Equals(&set));
    for (std::size_t i = 0; i < set.filters.size(); ++i)
        EXPECT_NE(copied->filters[i], set.filters[i]);

    // Edits each filter of the copy; had the copy shared any of them with the source, the checks
    // that follow would see the change there.
    copied->getFilter<CardFilterMana>(false)->setMana(5);
    copied->getFilter<CardFilterRarity>(false)->enableFilter("COMMON", false);
    copied->getFilter<CardFilterName>(false)->setName("zap");
    EXPECT_FALSE(set.getFilter<CardFilterMana>(false)->isEnableMana(5));
    EXPECT_TRUE(set.getFilter<CardFilterRarity>(false)->isEnabledFilter("COMMON"));
    EXPECT_EQ(set.getFilter<CardFilterName>(false)->name(), "bolt");
    // Mana, rarity and name were changed from their defaults; the visibility filter is the fourth
    // in the set and does not count.
    EXPECT_EQ(set.getNoDefaultFilters().size(), 3u);
    EXPECT_FALSE(set.allFiltersOnDefault());
}

TEST_F(CardsFiltersTest, ManaBuckets) {
    struct Case {
        const char* name;
        std::vector<int> set = {};
        const char* passing;
    };
    // Costs are sorted into buckets 0 to 8, and the two end buckets also take what lies beyond
    // them: 8 holds Eight, Nine and Twelve, 0 holds Zero and Minus. Setting a cost goes through
    // the same limits, so 11 switches on bucket 8. With no bucket set every card passes, which is
    // also the default state.
    const Case cases[] = {
        {.name = "no bucket keeps every cost", .set = {}, .passing = "a0 a2 a7 a8 a9 a12 aneg ax s3"},
        {.name = "2 and 8: 8 holds every cost above", .set = {2, 8}, .passing = "a2 a8 a9 a12"},
        {.name = "a negative cost counts in bucket 0", .set = {0}, .passing = "a0 aneg"},
        {.name = "cost 11 sets bucket 8", .set = {11}, .passing = "a8 a9 a12"},
        {.name = "a negative cost sets bucket 0", .set = {-1}, .passing = "a0 aneg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardFilterMana filter;
        for (int cost : c.set)
            filter.setMana(cost);
        EXPECT_EQ(passing(filter), c.passing);
        EXPECT_EQ(filter.isOnDefault(), c.set.empty());
    }
    CardFilterMana filter;
    filter.setMana(11);
    EXPECT_TRUE(filter.isEnableMana(8));
    // Asking is by bucket and is not limited the way setting is: 11 was stored in bucket 8, yet 9
    // reads as off.
    EXPECT_FALSE(filter.isEnableMana(9));
    EXPECT_FALSE(filter.isEnableMana(-1));
    // Switching off goes through the same limit, so 11 clears bucket 8 and the filter is back at
    // its default.
    filter.setMana(11, false);
    EXPECT_TRUE(filter.isOnDefault());

    CardFilterMana other;
    EXPECT_TRUE(filter.Equals(&other));
    other.setMana(3);
    EXPECT_FALSE(filter.Equals(&other));
    EXPECT_FALSE(filter.Equals(nullptr));
    EXPECT_FALSE(filter.Equals(std::make_shared<CardFilterLore>().get()));
}

TEST_F(CardsFiltersTest, KeyMapsStartWithEveryNameInValueOrder) {
    // The expected order matters because the keys are kept as a list, in the order of the enum's
    // values. A new enum name has to be added to these strings at its place.
    const std::pair<const char*, std::shared_ptr<CardFilterMulti>> filters[] = {
        {"Order Chaos Nature Myth Light Shadow Neutral", std::make_shared<CardFilterLore>()},
        {"User NoUser", std::make_shared<CardFilterOwned>()},
        {"COMMON UNCOMMON RARE EPIC_RARE ULTRA_RARE LEGEND_RARE DRAGON_HUNTER_RARITY SOUL_RARITY "
         "SPELL_RARITY",
         std::make_shared<CardFilterRarity>()},
        {"SPELL ALLY CHAMPION EQUIPMENT RELIC", std::make_shared<CardFilterType>()},
    };
    for (const auto& [keys, filter] : filters) {
        SCOPED_TRACE(keys);
        std::string listed;
        for (const auto& [key, on] : filter->filters) {
            listed += (listed.empty() ? "" : " ") + key;
            EXPECT_TRUE(on);
        }
        EXPECT_EQ(listed, keys);
        EXPECT_TRUE(filter->isOnDefault());
        EXPECT_TRUE(filter->hasAllEnabled());
        EXPECT_EQ(filter->getCountEnabled(), static_cast<int>(filter->filters.size()));
        // Empty text and an unknown key both read as off, even while every listed key is on.
        EXPECT_FALSE(filter->isEnabledFilter("")) << "no key given";
        EXPECT_FALSE(filter->isEnabledFilter("absent"));
        // With everything off the filter is no longer at its default: the default is all keys on,
        // unlike the mana filter, where it is none.
        filter->enableAllFilter(false);
        EXPECT_EQ(filter->getCountEnabled(), 0);
        EXPECT_FALSE(filter->isOnDefault());
    }
}

TEST_F(CardsFiltersTest, KeyFiltersJudgeTheCardsKey) {
    struct Case {
        const char* name;
        std::shared_ptr<CardFilterMulti> filter;
        std::vector<std::string> off = {};
        const char* passing;
    };
    // Each row switches keys off in a fresh filter and names the cards that remain. The two
    // default rows show that a filter with everything on still rejects cards: Nine, with two
    // realms, has no lore key, and Twelve's rarity code is unknown. Cards given no rarity are
    // judged as COMMON, which is why a0, a9, aneg and ax go together in that row.
    const Case cases[] = {
        {.name = "lore at default: a card of two realms has no key",
         .filter = std::make_shared<CardFilterLore>(),
         .passing = "a0 a2 a7 a8 a12 aneg ax s3"},
        {.name = "lore without Chaos", .filter = std::make_shared<CardFilterLore>(),
         .off = {"Chaos"}, .passing = "a0 a7 a8 a12 aneg ax s3"},
        {.name = "rarity at default: an unknown code fails",
         .filter = std::make_shared<CardFilterRarity>(),
         .passing = "a0 a2 a7 a8 a9 aneg ax s3"},
        {.name = "rarity without COMMON", .filter = std::make_shared<CardFilterRarity>(),
         .off = {"COMMON"}, .passing = "a2 a7 a8 s3"},
        {.name = "BASIC is judged by SOUL_RARITY", .filter = std::make_shared<CardFilterRarity>(),
         .off = {"SOUL_RARITY"}, .passing = "a0 a2 a8 a9 aneg ax s3"},
        {.name = "Dragon Rarity is judged by EPIC_RARE", .filter = std::make_shared<CardFilterRarity>(),
         .off = {"EPIC_RARE"}, .passing = "a0 a2 a7 a9 aneg ax s3"},
        {.name = "switching BASIC off switches SOUL_RARITY", .filter = std::make_shared<CardFilterRarity>(),
         .off = {"BASIC"}, .passing = "a0 a2 a8 a9 aneg ax s3"},
        {.name = "type without SPELL", .filter = std::make_shared<CardFilterType>(),
         .off = {"SPELL"}, .passing = "a0 a2 a7 a8 a9 a12 aneg ax"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the switches, because enabling or disabling an unknown key adds an entry.
        // BASIC must be converted to SOUL_RARITY first, or the map would grow by one.
        const auto keys = c.filter->filters.size();
        for (const auto& key : c.off)
            c.filter->enableFilter(key, false);
        EXPECT_EQ(c.filter->filters.size(), keys) << "converted keys add no entry";
        EXPECT_EQ(passing(*c.filter), c.passing);
    }
    CardFilterRarity rarity;
    rarity.enableFilter("Dragon Rarity", false);
    EXPECT_FALSE(rarity.isEnabledFilter("EPIC_RARE"));
    // The conversion applies to reading as well as writing, so the old code and EPIC_RARE give the
    // same answer. DRAGON_HUNTER_RARITY is a separate key and stays on.
    EXPECT_FALSE(rarity.isEnabledFilter("Dragon Rarity"));
    EXPECT_TRUE(rarity.isEnabledFilter("DRAGON_HUNTER_RARITY"));
    rarity.enableFilter("dragon rarity", true);  // compared exactly: a new key
    // Nine built-in names plus the new lower-case key.
    EXPECT_EQ(rarity.filters.size(), 10u);
}

TEST_F(CardsFiltersTest, KeyMapsAreEqualWhateverTheirOrder) {
    CardFilterLore a, b;
    // The same entries in reverse order must stay equal and give the same hash, since equal
    // filters with different hashes would break a hashed lookup.
    std::reverse(b.filters.begin(), b.filters.end());
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    b.enableFilter("Light", false);
    EXPECT_FALSE(a.Equals(&b));
    b.enableFilter("Light", true);
    // Void is not a built-in realm, so this appends an eighth entry. Even switched on, it makes
    // the maps unequal, in whichever order they are compared.
    b.enableFilter("Void", true);
    EXPECT_FALSE(a.Equals(&b)) << "one entry more";
    EXPECT_FALSE(CardFilterMulti::EqualsAll(b.filters, a.filters));
}

TEST_F(CardsFiltersTest, OwnedFilter) {
    // Three kinds of record: a0 has normal copies, a2 only a glimmer copy, and a7 is listed with
    // an amount of 0. The last one must count as unowned, so having a record is not enough.
    setCollection({{.id = "a0", .amount = 2}, {.id = "a2", .amount = 0, .glimmer = 1},
                   {.id = "a7", .amount = 0}});
    struct Case {
        const char* name;
        bool user;
        bool noUser;
        const char* passing;
    };
    // Four flag combinations give three results: both on keeps everything, User alone keeps the
    // owned cards, and without User the unowned ones remain whatever NoUser says.
    const Case cases[] = {
        {.name = "both on keep all", .user = true, .noUser = true,
         .passing = "a0 a2 a7 a8 a9 a12 aneg ax s3"},
        {.name = "User alone keeps the owned, glimmer copies count", .user = true, .noUser = false,
         .passing = "a0 a2"},
        {.name = "NoUser alone keeps the unowned", .user = false, .noUser = true,
         .passing = "a7 a8 a9 a12 aneg ax s3"},
        {.name = "both off keep the unowned", .user = false, .noUser = false,
         .passing = "a7 a8 a9 a12 aneg ax s3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardFilterOwned filter;
        filter.enableFilter("User", c.user);
        filter.enableFilter("NoUser", c.noUser);
        EXPECT_EQ(passing(filter), c.passing);
    }
    CardFilterOwned owned;
    // One call gives the same result as User on and NoUser off.
    owned.enableOwnedOnlyCards();
    EXPECT_EQ(passing(owned), "a0 a2");
}

// Replaces the catalogue with five cards whose searchable texts are set one by one. Each place a
// search looks (name, long ability text, description) holds words found nowhere else, so a hit
// shows which text was read.
class CardSearchTest : public CardsFiltersTest {
  protected:
    void SetUp() override {
        CardsFiltersTest::SetUp();
        setCards({
            {.id = "g1", .name = "Town Guard", .extra = R"("descriptionKey": "g1_d",)"},
            {.id = "g2", .name = "Squire", .extra = R"("descriptionKey": "g2_d",)"},
            {.id = "g3", .name = "Sage", .extra = R"("abilityDescriptionLongKey": "g3_l",)"},
            {.id = "g4", .name = "Odd", .extra = R"("descriptionKey": "g4_d",)"},
            {.id = "g5", .name = "Blank"},
        });
        // "bodyguard" in g2 separates whole-word from substring matching, "(c++)" in g3 holds
        // characters with a meaning in regular expressions, and g4 has an accented capital in its
        // name and bytes that are not valid UTF-8 in its description. Blank has an empty name text
        // and no description, so only an empty search finds it.
        setTexts({{"g1_name", "Town Guard"},
                  {"g2_name", "Squire"},
                  {"g2_d", "A loyal bodyguard."},
                  {"g3_name", "Sage"},
                  {"g3_l", "Guard. Draws a card (c++) each turn."},
                  {"g4_name", "ÉCLAIR Odd"},
                  {"g4_d", "Costs \xff\xfe nothing"},
                  {"g5_name", ""}});
    }

    static std::string search(const std::string& text) {
        CardFilterName filter;
        filter.setName(text);
        return passing(filter);
    }
};

TEST_F(CardSearchTest, WordsAndSubstrings) {
    struct Case {
        const char* name;
        std::string text;
        const char* passing;
    };
    // The rule depends on the search text. "guard" is in the keyword set and must stand as a whole
    // word, so g2's "bodyguard" is not found, while g3's "Guard." is, because the full stop ends
    // the word. "guar" is not a keyword and is looked for anywhere, which brings g2 back.
    const Case cases[] = {
        {.name = "empty keeps all", .text = "", .passing = "g1 g2 g3 g4 g5"},
        {.name = "a keyword matches whole words only", .text = "guard", .passing = "g1 g3"},
        {.name = "a keyword in any case", .text = "GUARD", .passing = "g1 g3"},
        {.name = "another word is found inside words", .text = "guar", .passing = "g1 g2 g3"},
        {.name = "the name is tried", .text = "town", .passing = "g1"},
        {.name = "then the long ability text", .text = "draws", .passing = "g3"},
        {.name = "then the description", .text = "loyal", .passing = "g2"},
        {.name = "regex characters are plain text", .text = "(c++)", .passing = "g3"},
        {.name = "an open bracket alone", .text = "(", .passing = "g3"},
        {.name = "unicode lower-casing", .text = "éclair", .passing = "g4"},
        {.name = "unicode upper-case search", .text = "ÉCLAIR", .passing = "g4"},
        {.name = "broken UTF-8 in the text", .text = "costs", .passing = "g4"},
        {.name = "broken UTF-8 in the search matches the same bytes", .text = "\xff\xfe", .passing = "g4"},
        {.name = "a very long text", .text = std::string(1000, 'a'), .passing = ""},
        {.name = "a keyword that is nowhere", .text = "dragon", .passing = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(search(c.text), c.passing);
    }
}

TEST_F(CardSearchTest, AnotherLanguageAtTheFirstSearchSearchesSubstringsForTheRun) {
    // The language has to change before any search, because the keyword set is built at the first
    // one. In French it is built empty, so "guard" is treated as an ordinary substring and also
    // finds g2.
    TextManager::setLanguage(Languages::French);
    EXPECT_EQ(search("guard"), "g1 g2 g3");
    // Going back to English does not bring whole-word matching back, as the empty set is kept.
    TextManager::setLanguage(Languages::English);
    EXPECT_EQ(search("guard"), "g1 g2 g3") << "the set is not rebuilt";
    EXPECT_TRUE(CardFilterName::getWordsDictionary().empty());
}

TEST_F(CardSearchTest, TheKeywordSet) {
    const auto& words = CardFilterName::getWordsDictionary();
    // Pins the size of the set, so adding or removing a keyword means changing this number.
    EXPECT_EQ(words.size(), 59u);
    for (const char* word : {"angel", "guard", "amazon", "veil", "sorcery"})
        EXPECT_TRUE(CardFilterName::isOnWordsDictionary(word)) << word;
    // Lookup in the set is exact and its words are lower case; searches in other cases work
    // because the text is lower-cased before it is looked up.
    EXPECT_FALSE(CardFilterName::isOnWordsDictionary("Guard"));
    EXPECT_FALSE(CardFilterName::isOnWordsDictionary("guar"));
}

TEST_F(CardSearchTest, NewKeepsTheOwnedCardsNotViewed) {
    // Only g1 and g3 are both owned and not viewed; g3 is owned through a glimmer copy alone. g2
    // has been viewed, and g4 is not viewed but has no copies. The word "new" is thus a command
    // and not a text to look for.
    setCollection({{.id = "g1", .amount = 1, .viewed = false},
                   {.id = "g2", .amount = 1, .viewed = true},
                   {.id = "g3", .amount = 0, .glimmer = 1, .viewed = false},
                   {.id = "g4", .amount = 0, .viewed = false}});
    for (const char* text : {"new", "NEW", "nEw"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(search(text), "g1 g3");
    }
}

TEST_F(CardSearchTest, TheTextIsStoredLowerCased) {
    CardsFilters set;
    set.getFilter<CardFilterName>(true)->setName("GuArD");
    // Copied before the first search, while the text is still in its typed case, so the copy keeps
    // "GuArD".
    const auto before = CardsFilters::CopyObject(set);
    EXPECT_TRUE(before->Equals(&set));
    EXPECT_FALSE(set.getFilter<CardFilterName>(false)->isOnDefault());
    // Asking the set is what lower-cases the stored text, even though the method is const: the set
    // holds pointers, and the filter behind them changes. The visibility filter is asked first, so
    // the card must pass it for the name filter to be reached at all.
    set.isOnFilter(*card("g1"));
    EXPECT_EQ(set.getFilter<CardFilterName>(false)->name(), "guard");
    // The names now differ only in case, and that is enough to make the sets unequal. Compare sets
    // before searching, or after both have searched.
    EXPECT_FALSE(before->Equals(&set));
}

TEST_F(CardSearchTest, WordTests) {
    CardFilterName filter;
    // A whole word may be bounded by a space or punctuation, but not by letters, and case is
    // ignored on both sides.
    EXPECT_TRUE(filter.matchWord("Has Guard.", "guard"));
    EXPECT_FALSE(filter.matchWord("bodyguard", "guard"));
    EXPECT_TRUE(filter.matchWord("GUARD", "Guard"));
    EXPECT_TRUE(filter.matchWord("sum a+b here", "a+b")) << "the word is escaped";
    // Read as a regular expression, a+b would match "aab"; as plain text it must not.
    EXPECT_FALSE(filter.matchWord("aab", "a+b"));
    EXPECT_TRUE(CardFilterName::containsWord("BodyGuard", "yguA"));
    // The third argument chooses the rule: true asks for a whole word, false for the text
    // anywhere. The form with two arguments looks anywhere too, ignoring case.
    EXPECT_FALSE(filter.containsWord("bodyguard", "guard", true));
    EXPECT_TRUE(filter.containsWord("bodyguard", "guard", false));
}

}  // namespace
}  // namespace qm
