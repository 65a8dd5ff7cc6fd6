/*
 * Checks the icon table built from loaded texts, the replacement of words and names by sprites,
 * and the text helpers below them. The fixture tests first load texts, which rebuilds the table,
 * and then read it or parse with it; one skips the load to see the state before it. The no-break
 * and whole-word tests need no table and so run without the fixture.
 */
#include "core/text/text_icons_parser.h"

#include <gmock/gmock.h>

#include "core/text/text_test_fixture.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using testing::TextFixture;

// Spelled out here instead of calling getTagIcon, so that a change of the tag format there shows
// up as a failure.
std::string tag(const std::string& sprite) {
    return "<sprite name=\"" + sprite + "\">";
}

class IconWordsTest : public TextFixture {};

TEST_F(IconWordsTest, TableHoldsItsRowsInOrder) {
    loadEnglish();
    // This reference leads into the live table, so the texts must not be loaded again while it is
    // used.
    const auto& entries = TextIconsParser::getIcons()->entries();
    std::vector<std::string> words, sprites;
    for (const auto& e : entries) {
        words.push_back(e.icon.textToReplace);
        sprites.push_back(e.icon.nameIcon);
    }
    // "Essence" is both a literal row and the English crafting-essence word: the literal row
    // serves.
    const std::vector<std::string> expectedWords = {
        "Power",           "Health",  "Mana",   "Blood", "Order",     "Nature", "Myth",
        "Shadow",          "Chaos",   "Light",  "Rare",  "Legendary", "Epic",   "Common",
        "CraftingEssence", "Essence", "Shards", "Gold",  "Emeralds",  "Asc_1",  "Asc_2",
        "Asc_3",           "Asc_4",   "Asc_5",  "Asc_6", "Asc_7",     "Asc_8",  "Asc_9",
        "Asc_10"};
    // Twenty rows and ten ascension levels give 29 entries, because the translated
    // crafting-essence row finds its word already taken.
    EXPECT_EQ(words, expectedWords);
    // Index 15 is the word "Essence", whose sprite has a different name.
    EXPECT_EQ(sprites[15], "CraftingEssence");
    EXPECT_EQ(sprites[28], "Asc_10");

    const DictionaryIcons& icons = *TextIconsParser::getIcons();
    for (const char* name : {"Power", "Gold", "CraftingEssence", "Essence", "Asc_3", "Order"})
        EXPECT_TRUE(icons.containsNoTranslated(name)) << name;
    // A translated row is registered by its sprite name, not by its text key.
    EXPECT_FALSE(icons.containsNoTranslated("keyword_power"));
    EXPECT_EQ(icons.getNoTranslated("Rare")->type, TypeString::Rarity);
}

// Whole-word matching leaves the inflected "силы" in the text, while "СИЛА" differs from the
// table's word in case alone and is replaced.
TEST_F(IconWordsTest, TranslatedTableAndMissingWords) {
    setLanguagePreference("Russian");
    writeLocal("Russian", testing::TextRows{{"keyword_power", "Сила"},
                                            {"realm_order", "Порядок"},
                                            {"resource_gold", "Золото"},
                                            {"resource_shards", "Золото"}});
    writeLocal("English", testing::TextRows{{"keyword_health", "Health"}});
    // The capture has to exist before the load, since skipped rows are logged while the table is
    // built.
    engine::LogCapture log;
    TextManager::loadTranslation(LoadFrom::Local);
    // Mana has a text in neither language, so its word is empty and the row is left out.
    EXPECT_TRUE(log.contains("Can't load key translationkeyword_mana"));
    const DictionaryIcons& icons = *TextIconsParser::getIcons();
    EXPECT_EQ(icons.get("Сила")->nameIcon, "Power");
    EXPECT_EQ(icons.get("Health")->nameIcon, "Health");  // English fallback
    EXPECT_EQ(icons.get("Mana"), nullptr);
    // Shards and Gold translate alike: the word keeps the first row, both names keep their icon.
    EXPECT_EQ(icons.get("Золото")->nameIcon, "Shards");
    // The Gold row lost the word to Shards but is still found by its untranslated name.
    EXPECT_EQ(icons.getNoTranslated("Gold")->nameIcon, "Gold");
    // The Russian words are whole words, case ignored, in Cyrillic too.
    EXPECT_EQ(
        TextIconsParser::parseTextIcons("Получите 2 силы и СИЛА, порядок.", false, TypeString::All,
                                        false),
        "Получите 2 силы и <nobr>" + tag("Power") + "</nobr>, <nobr>" + tag("Order") + ".</nobr>");
    // Coinciding coloured words (two empty, two alike) still give a complete rebuild.
    EXPECT_EQ(TextIconsParser::keysNumberToColor().size(), 2u);
}

TEST_F(IconWordsTest, FindsWholeWordsInText) {
    loadEnglish();
    struct Case {
        std::string text;
        bool withName;
        TypeString kind;
        std::string expected;
    };
    // The expected no-break spans show what the wrapping takes in. Without an appended name the
    // next word is drawn in, as "then" after Asc_10; with one, the name fills that place and "and"
    // stays outside. In "1 < 2 and Mana > 0" the "<" before a blank starts no tag, so Mana is
    // still found, and the blank after it falls inside the span.
    const Case cases[] = {
        {"Deal 2 Power", false, TypeString::All, "Deal <nobr>2 " + tag("Power") + "</nobr>"},
        {"Powerful blow", false, TypeString::All, "Powerful blow"},
        {"gain power", true, TypeString::All, "gain <nobr>" + tag("Power") + " Power</nobr>"},
        {"/Power/ stays plain", false, TypeString::All, "Power stays plain"},
        {"Order and Power", true, TypeString::Realm,
         "<nobr>" + tag("Order") + " Order</nobr> and <nobr>" + tag("Power") + "</nobr>"},
        {"Reach Asc_10 then Asc_1.", false, TypeString::All,
         "Reach <nobr>" + tag("Asc_10") + " then</nobr> <nobr>" + tag("Asc_1") + ".</nobr>"},
        {"Spend Essence", true, TypeString::All,
         "Spend <nobr>" + tag("CraftingEssence") + " Essence</nobr>"},
        {"1 < 2 and Mana > 0", false, TypeString::All,
         "1 < 2 and <nobr>" + tag("Mana") + " </nobr>> 0"},
        {"<b>Mana</b>", false, TypeString::All, "<b><nobr>" + tag("Mana") + "</nobr></b>"},
        {"", false, TypeString::All, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextIconsParser::parseTextIcons(c.text, c.withName, c.kind, false), c.expected)
            << c.text;
}

TEST_F(IconWordsTest, CaselessMatchesBeyondAsciiInAsciiTexts) {
    loadEnglish({{"realm_order", "\u212Anight"}});  // KELVIN SIGN folds to k
    // The text is pure ASCII but the word is not, so the quick search must be passed over: it
    // would miss "knight", which the caseless pattern finds.
    EXPECT_EQ(TextIconsParser::parseTextIcons("A knight.", false, TypeString::All, false),
              "A <nobr>" + tag("Order") + ".</nobr>");
}

TEST_F(IconWordsTest, SpriteNamesInsideTagsAreNotReplacedAgain) {
    loadEnglish({{"realm_light", "Gold"}});  // a word equal to a later sprite name
    // The light row comes before the gold row and so owns the word "Gold"; the result therefore
    // carries the Light sprite.
    const std::string out = TextIconsParser::parseTextIcons("Gold", false, TypeString::All, false);
    EXPECT_EQ(out, "<nobr>" + tag("Light") + "</nobr>");
}

TEST_F(IconWordsTest, NumbersParserKeepsResourceWordsBare) {
    loadEnglish();
    // Gold has a number colour and loses its name, so the following "and" moves into its span.
    // Power has none and keeps its name.
    EXPECT_EQ(TextIconsParser::parseTextIcons("Gold and Power", true, TypeString::All, true),
              "<nobr>" + tag("Gold") + " and</nobr> <nobr>" + tag("Power") + " Power</nobr>");
}

TEST_F(IconWordsTest, BeforeTheFirstLoadTextsPassUnchanged) {
    EXPECT_EQ(TextIconsParser::getIcons(), nullptr);
    // The digit and the word would be wrapped if the table existed; without it not even the
    // no-break step runs.
    EXPECT_EQ(TextIconsParser::parseTextIcons("Deal 2 Power", false, TypeString::All, false),
              "Deal 2 Power");
    EXPECT_EQ(TextIconsParser::parseWordIcon("Power", nullptr, StyleText::Icons), std::nullopt);
}

TEST_F(IconWordsTest, WordIconsAndStyleKinds) {
    loadEnglish();
    const std::string word = "Gold";
    EXPECT_EQ(TextIconsParser::parseWordIcon("Gold", &word,
                                             StyleText::Icons | StyleText::IconsNamesResource),
              tag("Gold") + " Gold");
    // The style asks for names of rarities and Gold is a resource, so the given word is dropped.
    EXPECT_EQ(TextIconsParser::parseWordIcon("Gold", &word,
                                             StyleText::Icons | StyleText::IconsNamesRarity),
              tag("Gold"));
    // With no text to add the icon stays bare, even under the flag that names all kinds.
    EXPECT_EQ(TextIconsParser::parseWordIcon("Gold", nullptr, StyleText::IconsNames), tag("Gold"));
    // Icon names are matched with their case, unlike words found in a text.
    EXPECT_EQ(TextIconsParser::parseWordIcon("gold", &word, StyleText::IconsNames), std::nullopt);

    // Most rows pair a flag with one that is tested later, which pins the order of the checks:
    // swapping two neighbours would change a result here.
    const std::pair<StyleText, TypeString> kinds[] = {
        {StyleText::Icons, TypeString::None},
        {StyleText::IconsNames | StyleText::IconsNameStat, TypeString::All},
        {StyleText::IconsNamesAscension | StyleText::IconsNamesRarity, TypeString::Ascension},
        {StyleText::IconsNamesRarity | StyleText::IconsNamesRealm, TypeString::Rarity},
        {StyleText::IconsNamesRealm | StyleText::IconsNamesResource, TypeString::Realm},
        {StyleText::IconsNamesResource | StyleText::IconsNameStat, TypeString::Resource},
        {StyleText::IconsNameStat, TypeString::Stat},
    };
    for (const auto& [style, kind] : kinds)
        EXPECT_EQ(TextIconsParser::convertStyleTextToTypeString(style), kind)
            << static_cast<int>(style);
}

TEST(NoBreak, SignedNumbersAndFractions) {
    // A sign or a slash is needed for a match, so "deal 2" stays as it is. Dots after the number
    // go into the span, as in "+2/-1.".
    const std::pair<const char*, const char*> cases[] = {
        {"-2", "<nobr>-2</nobr>"},
        {"+3.", "<nobr>+3.</nobr>"},
        {"gets 3/3", "gets <nobr>3/3</nobr>"},
        {"+2/-1. now", "<nobr>+2/-1.</nobr> now"},
        {"deal 2", "deal 2"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TextIconsParser::forceNoBreakNegativeNumber(in), out) << in;
}

TEST(WholeWord, LiteralWordsAndScripts) {
    struct Case {
        std::string text, word, replacement;
        unsigned options;
        std::string expected;
    };
    // Word boundaries need a word character on one side. "(2)" between blanks has none at its
    // brackets and stays, while in "x(2)x" the letters supply them. In "\Power" the backslash
    // after a blank has no boundary before it, so it is kept, whereas the n of "nPower" is
    // replaced along with the word.
    const Case cases[] = {
        {"a+b and a+b!", "a+b", "X", Regex::None, "X and X!"},
        {"a.b and axb", "a.b", "X", Regex::None, "X and axb"},
        {"cost (2) or x(2)x", "(2)", "two", Regex::None, "cost (2) or xtwox"},
        {"Щит и щиты, ЩИТ", "щит", "S", Regex::IgnoreCase, "S и щиты, S"},
        {"보호막 보호막을", "보호막", "S", Regex::None, "S 보호막을"},
        {"nPower \\Power", "Power", "P", Regex::None, "P \\P"},
        {"POWER", "Power", "P", Regex::None, "POWER"},
        {"", "Power", "P", Regex::IgnoreCase, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextIconsParser::replaceWholeWord(c.text, c.word, c.replacement, c.options),
                  c.expected)
            << c.text;
    // The bounded form has no optional prefix, so here "nPower" counts as a different word.
    EXPECT_EQ(TextIconsParser::replaceBoundedWord("nPower Power", "Power", "P", Regex::None),
              "nPower P");
}

TEST(WholeWord, ToleratesBrokenText) {
    // Holds a two-byte sequence cut short, a byte that cannot occur in UTF-8 and a tag that is
    // never closed.
    const std::string broken = std::string("Power \xC3(") + "\xFF Power <sprite name=\"Power";
    const std::string out =
        TextIconsParser::replaceWholeWord(broken, "Power", "P", Regex::IgnoreCase);
    // The checks cover the replacement at the start and the survival of the open tag, and leave
    // the treatment of the broken bytes open.
    EXPECT_EQ(out.substr(0, 2), "P ");
    EXPECT_NE(out.find("<sprite name=\""), std::string::npos);
    // A word that is not UTF-8 still makes a pattern.
    EXPECT_EQ(TextIconsParser::replaceWholeWord("a \xFF b", "\xFF", "X", Regex::None), "a \xFF b");
}

}  // namespace
}  // namespace qm
