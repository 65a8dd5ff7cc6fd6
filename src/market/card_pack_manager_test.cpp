/*
 * Exercises pack lookup, availability, distribution rows, description texts and owned counts
 * against pack definitions loaded from JSON. The fixture installs the definitions and texts before
 * a test body runs, and the tests then go through CardPackManager to reach them. The user level is
 * shared static state, so the tests that depend on it write it before they ask. Tables of cases
 * carry most of the checks, with a trace naming the case that failed.
 */
#include "market/card_pack_manager.h"

#include <gtest/gtest.h>

#include "market/market_test_fixture.h"

namespace qm {
namespace {

// Supplies three packs that differ in one respect at a time: an open one with full texts, one
// limited to a single level, and one that is not buyable.
class CardPacksTest : public testing::MarketTest {
  protected:
    // The base SetUp runs first, so the definitions and texts below are put in place on top of
    // what it prepares.
    void SetUp() override {
        MarketTest::SetUp();
        // The first pack has six distribution rules, listed out of star order and with one
        // description starting with an asterisk, so sorting and filtering both have something to
        // do. The closed pack spans levels 1 to 100, which leaves its buyable flag as the only
        // reason to refuse it at level 5.
        setList("CardPackDefinition", R"([
            {"idString": "4fe333af17ff31fea7cf6b88", "name": "Core Pack", "itemType": "CardPack", "amountOfCards": 5,
             "fromLevel": 1, "toLevel": 100, "buyable": true, "nameKey": "core_name", "descriptionKey": "core_desc",
             "packInfoKey": "core_info", "packInfoParam": ["5"], "packInfo2Key": "core_dist",
             "distributionRules": [
               {"quantity": 1, "expression": "rarity@LEGEND_RARE", "description": "Legendary"},
               {"quantity": 3, "expression": "rarity@COMMON", "description": "Common"},
               {"quantity": 1, "expression": "rarity@RARE", "description": "Rare"},
               {"quantity": 1, "expression": "rarity@UNCOMMON", "description": "Uncommon"},
               {"quantity": 1, "expression": "rarity@COMMON", "description": "*filler"},
               {"quantity": 1, "expression": "rarity@ULTRA_RARE", "description": "Ultra"}]},
            {"idString": "p_level3", "name": "Level Three", "itemType": "CardPack", "fromLevel": 3, "toLevel": 3, "buyable": true,
             "descriptionKey": "hidden_desc", "packInfo2Key": "hidden_dist"},
            {"idString": "p_closed", "name": "Closed", "itemType": "CardPack", "fromLevel": 1, "toLevel": 100, "buyable": false}])");
        // The {0} in core_info is filled from packInfoParam, here "5". The two texts starting with
        // an asterisk stand for entries that must come out empty.
        setTexts({{"core_info", "{0} cards of Common and Uncommon Rare"},
                  {"core_desc", "Cards of Order and Shadow"},
                  {"core_dist", "One Rare in each"},
                  {"hidden_desc", "*not shown"},
                  {"hidden_dist", "*not shown"}});
    }
};

// Both ends of the level range count as inside: the pack with range 3 to 3 is refused at 2,
// offered at 3 and refused again at 4. Being inside the range is not enough, as the closed pack at
// level 5 shows.
TEST_F(CardPacksTest, AvailabilityReadsBuyableAndTheLevelRange) {
    struct Case {
        const char* id;
        int level;
        bool available;
    } cases[] = {
        {"p_level3", 2, false}, {"p_level3", 3, true}, {"p_level3", 4, false},
        {"p_closed", 5, false}, {"4fe333af17ff31fea7cf6b88", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at level " + std::to_string(c.level));
        // isAvailable takes no level argument and reads this static, so it has to be set before
        // the call.
        User::currentUserLevel = c.level;
        EXPECT_EQ(CardPackManager::getPackDefinition(c.id)->isAvailable(), c.available);
    }
}

// Only the stored name is lower-cased, so callers must pass lower case: "core pack" finds the pack
// while "Core Pack" finds nothing. With onlyAvailable the level matters too, so "level three" is
// missing at level 1 and found at level 3. Without it, even the closed pack is returned.
TEST_F(CardPacksTest, ByNameComparesTheLowerCasedNameWithTheArgumentAsGiven) {
    struct Case {
        const char* name;
        bool onlyAvailable;
        int level;
        const char* expected;  // null: none
    } cases[] = {
        {"core pack", false, 1, "4fe333af17ff31fea7cf6b88"},
        {"Core Pack", false, 1, nullptr},
        {"level three", true, 1, nullptr},
        {"level three", true, 3, "p_level3"},
        {"closed", false, 1, "p_closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        User::currentUserLevel = c.level;
        const auto pack = CardPackManager::getPackDefinitionByName(c.name, c.onlyAvailable);
        if (c.expected) {
            // An assertion rather than an expectation, because the next line dereferences the
            // pointer.
            ASSERT_NE(pack, nullptr);
            EXPECT_EQ(pack->idString, c.expected);
        } else {
            EXPECT_EQ(pack, nullptr);
        }
    }
}

// The six rules give five rows, since the filler rule with the starred description is dropped. The
// expected sequence differs from the order in the JSON, so an unsorted result would fail.
TEST_F(CardPacksTest, RowsSortByStarsHiddenRowsLeftOutAndTheResultIsKept) {
    auto pack = CardPackManager::getPackDefinition(CardPackDefinition::CORE_PACK_ID);
    // Held by reference, because the address is compared later to show that the same vector comes
    // back.
    const auto& rows = pack->sortAndFilterDistributionRules();
    std::vector<std::string> rarities;
    for (const auto& rule : rows)
        rarities.push_back(std::string(enumName(rule->getRarity())));
    EXPECT_EQ(rarities, (std::vector<std::string>{"ULTRA_RARE", "COMMON", "UNCOMMON", "RARE",
                                                  "LEGEND_RARE"}));
    // Emptying the source rules makes a recomputation visible: it would yield no rows, whereas the
    // kept result still has five at the same address.
    pack->distributionRules.clear();
    EXPECT_EQ(&pack->sortAndFilterDistributionRules(), &rows);
    EXPECT_EQ(pack->sortAndFilterDistributionRules().size(), 5u) << "computed once";
}

// Colouring matches text inside longer words, so "Rarest" becomes a coloured "Rare" followed by a
// plain "st", yet "Uncommon" gets one colour tag around the whole word. Realm icons are placed
// before the realm word and the word itself stays.
TEST_F(CardPacksTest, TextsColourRarityWordsAddRealmIconsAndHideStarredOnes) {
    struct Case {
        const char* name;
        // The calls run while the table is being built, so the loop below only compares finished
        // strings.
        std::string got, expected;
    } cases[] = {
        {"colours in order, Common not inside Uncommon",
         CardPackManager::colorDescription("Uncommon Rare"),
         "<color=#A3B85B>Uncommon</color> <color=#5D6EBB>Rare</color>"},
        {"Rare inside a longer word", CardPackManager::colorDescription("Rarest Common"),
         "<color=#5D6EBB>Rare</color>st <color=white>Common</color>"},
        {"legendary and epic", CardPackManager::colorDescription("Epic or Legendary"),
         "<color=#D107DA>Epic</color> or <color=#EE4A04>Legendary</color>"},
        {"empty", CardPackManager::colorDescription(""), ""},
        {"realm icons", CardPackManager::addRealmIcons("Order and Chaos"),
         "{ord}  Order and {cha}  Chaos"},
        {"the long description: arguments, then colours",
         CardPackManager::getColoredLongDescription(
             *CardPackManager::getPackDefinition(CardPackDefinition::CORE_PACK_ID)),
         "5 cards of <color=white>Common</color> and <color=#A3B85B>Uncommon</color> "
         "<color=#5D6EBB>Rare</color>"},
        {"the short description carries realm icons",
         CardPackManager::getShortDescription(
             *CardPackManager::getPackDefinition(CardPackDefinition::CORE_PACK_ID)),
         "Cards of {ord}  Order and {sha}  Shadow"},
        {"a description beginning with * is empty",
         CardPackManager::getDescriptionText(*CardPackManager::getPackDefinition("p_level3")), ""},
        {"a distribution text beginning with * is empty",
         CardPackManager::getDistributionText(*CardPackManager::getPackDefinition("p_level3")), ""},
        {"a shown distribution text",
         CardPackManager::getDistributionText(
             *CardPackManager::getPackDefinition(CardPackDefinition::CORE_PACK_ID)),
         "One Rare in each"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

// A count of 0 is the answer both when there is no inventory yet and when the inventory lacks the
// id.
TEST_F(CardPacksTest, UserPackCounts) {
    EXPECT_EQ(CardPackManager::getCountUserPacks("4fe333af17ff31fea7cf6b88"), 0) << "no inventory";
    // Replaces the pack list with a single entry of 3, so the lookup that gave 0 above must now
    // give 3.
    inventory()->packs = {{"4fe333af17ff31fea7cf6b88", 3}};
    EXPECT_EQ(CardPackManager::getCountUserPacks("4fe333af17ff31fea7cf6b88"), 3);
    EXPECT_EQ(CardPackManager::getCountUserPacks("p_never"), 0);
    EXPECT_EQ(CardPackDefinition::getGodpackImage(), "Packs_god.png");
}

}  // namespace
}  // namespace qm
