/*
 * Checks how a TextFieldData turns names in braces into words, sprites or highlighted text,
 * depending on the style flags it is given. The table cases render through a fresh record each
 * time, while the tests on caching and key lists keep one record over several calls and look at
 * what it stored. The last test goes through TextManager instead, so that filling in arguments is
 * covered together with the rendering.
 */
#include "core/text/text_field_data.h"

#include <gmock/gmock.h>

#include "core/text/text_icons_parser.h"
#include "core/text/text_test_fixture.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using testing::TextFixture;

constexpr StyleText kQuest =
    StyleText::Icons | StyleText::IconsNames | StyleText::ColorResourceNumber;
constexpr StyleText kOffer = StyleText::Icons | StyleText::ColorResourceNumber;
// Names are appended for rarities but not for stats, so {Epic} becomes icon plus name while
// {Power} becomes the icon alone.
constexpr StyleText kLongDescription =
    StyleText::Icons | StyleText::IconsNamesRarity | StyleText::Bold;
constexpr StyleText kTooltip = StyleText::Icons | StyleText::HighlightBlue;

class PlaceholderTest : public TextFixture {
  protected:
    void SetUp() override {
        TextFixture::SetUp();
        loadEnglish({{"keyword_flight", "Flight"}, {"rarity_epic", "Epic"}});
    }
    // A new record per call keeps a rendering cached for one case from answering another.
    std::string render(const std::string& raw, StyleText style, const TextTable* table = nullptr) {
        static const TextTable empty;
        TextFieldData record(raw);
        return record.getText(table ? *table : empty, style);
    }
    TextTable tableOf(const testing::TextRows& rows) {
        TextTable t;
        for (const auto& [k, v] : rows)
            t.insert_or_assign(k, TextFieldData(v));
        return t;
    }
};

TEST_F(PlaceholderTest, RendersEachStyle) {
    const TextTable table = tableOf({{"resource_gold", "Gold"},
                                     {"keyword_power", "Power"},
                                     {"keyword_flight", "Flight"},
                                     {"rarity_epic", "Epic"},
                                     {"realm_order", "Order"}});
    const std::string gold = "<sprite name=\"Gold\">";
    const std::string power = "<sprite name=\"Power\">";
    struct Case {
        std::string raw;
        StyleText style;
        std::string expected;
    };
    // A number placeholder is coloured when it follows a resource icon: in "{Gold} {0}" it is, in
    // "{0} {Gold}" it is not. A placeholder runs from its first opening brace to the next closing
    // one, so "{a{b} c" holds the name "a{b". With Icons alone a name without an icon keeps its
    // braces, as {Flight} does.
    const Case cases[] = {
        {"Win {0} games to earn {Gold} {1}", kQuest,
         "Win {0} games to earn " + gold + " Gold <color=#FFD700>{1}</color>"},
        {"{Gold} {0}", kOffer, gold + " <color=#FFD700>{0}</color>"},
        {"{0} {Gold}", kOffer, "{0} " + gold},
        {"{Gold} {1:00}", kOffer, gold + " <color=#FFD700>{1:00}</color>"},
        {"{Power} damage", StyleText::Replace, "Power damage"},
        {"{0} stays", StyleText::Replace, "{0} stays"},
        {"{Power} and {Flight}", StyleText::Icons, power + " and {Flight}"},
        {"{Power} and {Flight}", kTooltip, power + " and <color=#0096ff><b>Flight</b></color>"},
        {"{Unknown} wins", StyleText::Bold, "<b>Unknown</b> wins"},
        {"{Epic} and {Power}", kLongDescription, "<sprite name=\"Epic\"> Epic and " + power},
        {"{Order} {Power}", StyleText::Icons | StyleText::IconsNamesRealm,
         "<sprite name=\"Order\"> Order " + power},
        {"{Power} {Power:x}", StyleText::Replace, "Power Power"},
        {"{a{b} c", StyleText::Replace, "a{b c"},
        {"{} empty", StyleText::Replace, " empty"},
        {"no braces", kQuest, "no braces"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(c.raw, c.style, &table), c.expected) << c.raw;
}

TEST_F(PlaceholderTest, UnclosedBraceGivesRawTextInEveryStyle) {
    const std::string raw = "Gain {Gold} and {Power";
    // Counting to 2047 goes through each combination of the lowest eleven flag bits.
    for (int bits = 0; bits < 2048; bits += 1) {
        TextFieldData record(raw);
        EXPECT_EQ(record.getText(TextTable{}, static_cast<StyleText>(bits)), raw) << bits;
        // Nothing is stored, although {Gold} is closed properly before the open brace.
        EXPECT_EQ(record.processed(static_cast<StyleText>(bits)), nullptr);
    }
}

TEST_F(PlaceholderTest, LookupOrderOfANameAndRepeats) {
    // The name is looked up in lower case, and of these three prefixes keyword_ wins.
    const TextTable plain =
        tableOf({{"keyword_power", "KW"}, {"realm_power", "RE"}, {"resource_power", "RS"}});
    EXPECT_EQ(render("{Power}", StyleText::Replace, &plain), "KW");
    const TextTable withBare = tableOf({{"power", "bare"}, {"keyword_power", "KW"}});
    EXPECT_EQ(render("{Power}", StyleText::Replace, &withBare), "bare");
    const TextTable laterPrefixes = tableOf({{"rarity_x", "RA"}, {"resource_x", "RS"}});
    EXPECT_EQ(render("{X}", StyleText::Replace, &laterPrefixes), "RA");
    // The looked-up text is raw: placeholders inside it stay.
    const TextTable nested = tableOf({{"keyword_combo", "{Power} twice"}});
    EXPECT_EQ(render("{Combo}!", StyleText::Replace, &nested), "{Power} twice!");

    // The table has no row for either name, so the names themselves are shown; the repeated one is
    // listed once.
    TextFieldData record("{Gold}, {Gold} and {Shards}");
    EXPECT_EQ(record.getText(plain, StyleText::Replace), "Gold, Gold and Shards");
    EXPECT_THAT(*record.keys, ElementsAre("Gold", "Shards"));
}

TEST_F(PlaceholderTest, CachesRenderingsPerStyle) {
    TextTable table = tableOf({{"keyword_power", "Power"}});
    TextFieldData record("{Power}!");
    EXPECT_EQ(record.getText(table, StyleText::Replace), "Power!");
    // Changing the table after the first rendering tells cached text from new: Replace still gives
    // "Power!", while Bold, not rendered before, picks up "Changed".
    table.at("keyword_power").text = "Changed";
    EXPECT_EQ(record.getText(table, StyleText::Replace), "Power!");
    EXPECT_EQ(record.getText(table, StyleText::Bold), "<b>Changed</b>!");
    // A text with nothing to replace stores nothing and leaves keys unset.
    TextFieldData none("{0} only");
    EXPECT_EQ(none.getText(table, StyleText::Replace), "{0} only");
    EXPECT_EQ(none.processed(StyleText::Replace), nullptr);
    // The number placeholder is not a key, so the list exists but is empty; the text without
    // braces below never gets a list.
    ASSERT_TRUE(none.keys.has_value());
    EXPECT_TRUE(none.keys->empty());
    TextFieldData plainText("plain");
    plainText.getText(table, StyleText::Replace);
    EXPECT_FALSE(plainText.keys.has_value());
}

TEST_F(PlaceholderTest, TextManagerRendersQuestTextsWithArguments) {
    TextManager::reset();
    loadEnglish({{"quest_win", "Win {0} games to earn {Gold} {1}"}});
    EXPECT_EQ(TextManager::getText("quest_win", kQuest, {3, 250}),
              "Win 3 games to earn <sprite name=\"Gold\"> Gold <color=#FFD700>250</color>");
}

}  // namespace
}  // namespace qm
