// Content records reading their texts and keywords through the loaded text tables.
#include <gmock/gmock.h>

#include "core/content/ability.h"
#include "core/content/ally.h"
#include "core/content/content_text.h"
#include "core/content/record_json.h"
#include "core/content/record_mapping.h"
#include "core/services/text_lookup.h"
#include "core/text/text_icons_parser.h"
#include "core/text/text_test_fixture.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using testing::TextFixture;

// The markup expected before and after a highlighted keyword. It must match what
// getColoredKeysText writes, so a new colour there has to be changed here too.
const std::string hi = "<color=#0096ff><b>";
const std::string end = "</b></color>";

class ContentTextTest : public TextFixture {
  protected:
    // Sets up two keywords with Russian names. "ability_sky" holds one of them in capitals, in
    // small letters and inside the longer word "полёты", so one text tests both ignoring case and
    // matching whole words.
    void loadRussian() {
        setLanguagePreference("Russian");
        writeLocal("Russian",
                   testing::TextRows{{"keyword_shield", "Щит"},
                                     {"keyword_flight", "Полёт"},
                                     {"ability_guard", "Получает Щит. Щиты союзников: {0}"},
                                     {"ability_sky", "ПОЛЁТ и полёт, но не полёты"}});
        // Each record links a keyword to the key of its displayed text: "Shield" leads to
        // "keyword_shield", which is "Щит" in the Russian rows.
        content->texts["Keyword"] = R"([{"keyword":"Shield","keywordKey":"keyword_shield"},
                                        {"keyword":"Flight","keywordKey":"keyword_flight"}])";
        loadEnglish({{"keyword_flight", "Flight"}});
    }
};

TEST_F(ContentTextTest, AbilityDescriptionsComeFromTheTables) {
    // The three placeholders end differently: {0} takes the parameter "3", while {Power} and
    // {Shield} just lose their braces. Only Shield is in the keyword list below, so only Shield is
    // found and coloured, and Power stays plain.
    loadEnglish({{"ability_burn", "Deal {0} damage to {Power} and gain {Shield}"}});
    content->texts["Keyword"] = R"([{"keyword":"Shield","keywordKey":"keyword_shield"}])";
    const auto ability = fromJsonText<Ability>(
        R"({"name":"Burn","descriptionKey":"ability_burn","descriptionParam":["3"],"templateName":"DAMAGE"})");
    EXPECT_EQ(ability.description(), "Deal 3 damage to Power and gain Shield");
    EXPECT_THAT(ContentText::keywordsIn(ability.description()), ElementsAre("Shield"));
    EXPECT_EQ(Ability::getColoredKeysText(ability.description()),
              "Deal 3 damage to Power and gain " + hi + "Shield" + end);
}

TEST_F(ContentTextTest, KeywordsAreHighlightedAsWholeWordsInRussian) {
    loadRussian();
    const auto ability = fromJsonText<Ability>(
        R"({"name":"Guard","descriptionKey":"ability_guard","descriptionParam":["2"]})");
    // "Щит." carries its stop: every "Щит." is coloured with it, the inflected "Щиты" stays.
    EXPECT_EQ(Ability::getColoredKeysText(ability.description()),
              "Получает " + hi + "Щит." + end + " Щиты союзников: 2");
    // The pattern is in small letters, so replacing "ПОЛЁТ" needs case to be ignored for Cyrillic
    // as well. "полёты" must stay because the match ends inside a word.
    EXPECT_EQ(Ability::ReplaceWholeWord(TextManager::getText("ability_sky"), "полёт", "F",
                                        RegexOptions::IgnoreCase),
              "F и F, но не полёты");
}

TEST_F(ContentTextTest, LoadedTablesServeRecordsAndFormattingHelpers) {
    // With no table loaded the two lookups differ: ContentText returns the key itself, whereas
    // TextLookup already has "March" for its key. Loaded rows take precedence in both.
    EXPECT_EQ(ContentText::get("ability_burn"), "ability_burn");
    EXPECT_EQ(TextLookup::get("month_march"), "March");
    loadEnglish({{"ability_burn", "Burn {0}"}, {"month_march", "Mars"}});
    EXPECT_EQ(ContentText::get("ability_burn", {"2"}), "Burn 2");
    EXPECT_EQ(TextLookup::get("month_march"), "Mars");
    // After the reset both must answer as they did at the start; a row that survived would still
    // give "Burn" or "Mars".
    TextManager::reset();
    EXPECT_EQ(ContentText::get("ability_burn"), "ability_burn");
    EXPECT_EQ(TextLookup::get("month_march"), "March");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Texts from downloaded tables and from other players: whatever their markup, every style and
// every treatment keeps the text that follows the damage.
TEST_F(ContentTextTest, MalformedTextsKeepTheirRest) {
    content->texts["Keyword"] = R"([{"keyword":"Shield","keywordKey":"keyword_shield"}])";
    // Each text ends in END, the marker searched for below. Before it come unbalanced braces,
    // half-written tags, invalid UTF-8 and characters with a meaning in regular expressions, such
    // as "(.*+?)" and "$1", which would do harm if text were used unescaped as a pattern or
    // replacement.
    const std::vector<std::string> nasty = {"{Power {Gold} <b END",
                                            "}{ {0 {} {{}} Shield END",
                                            "<sprite name=\"Nope\"> < 3 Power> END",
                                            "{Asc_1}{Asc_10}/Gold/ -+-2/ END",
                                            "\\\\nPower [(.*+?)] $1 \\\\1 END",
                                            "\xFF\xC3 {Gold} Щит END",
                                            "<<<>>> <sprite name=> <nobr> END",
                                            "{:} {0:} {Gold:} {Shield:x} END"};
    testing::TextRows rows;
    for (std::size_t i = 0; i < nasty.size(); ++i)
        rows.emplace_back("nasty_" + std::to_string(i), nasty[i]);
    loadEnglish(rows);
    for (std::size_t i = 0; i < nasty.size(); ++i) {
        const std::string key = "nasty_" + std::to_string(i);
        // Samples the 11-bit style values instead of trying all 2048: 0, 37, 74 and so on up to
        // 2035, which makes 56 per text. The step is odd, so even and odd values alternate and
        // parseTextIcons below gets its flag both ways.
        for (int bits = 0; bits < 2048; bits += 37) {
            std::string text = TextManager::getText(key, static_cast<StyleText>(bits), {"a"});
            // Each treatment works on the result of the one before, so the later ones also meet
            // the tags added earlier. END has to survive the whole chain.
            text = TextIconsParser::forceNoBreakNegativeNumber(text);
            text = TextIconsParser::parseTextIcons(text, bits % 2 == 0, TypeString::All, false);
            text = Ability::getColoredKeysText(text);
            EXPECT_NE(text.find("END"), std::string::npos)
                << nasty[i] << " style " << bits << ": " << text;
        }
    }
}

TEST_F(ContentTextTest, CardRulesTextsUseTheTablesIconsAndKeywords) {
    loadEnglish({{"card_long", "Deal {0} {Power}. Gain {Shield}."}});
    content->texts["Keyword"] = R"([{"keyword":"Shield","keywordKey":"keyword_shield"}])";
    // The parameter is negative so that the text also passes through the no-break treatment: "-2"
    // must come out behind a <nobr> tag.
    auto card = fromJsonText<Ally>(
        R"({"idString":"a1","cardType":"ALLY","abilityDescriptionLongKey":"card_long",
            "abilityDescriptionLongParam":["-2"]})");
    // The checks look for pieces rather than the whole string, so the markup around them may
    // change: {Power} must have become its sprite tag, and the word Shield must still be there.
    const std::string text = card.getSatinizedText();
    EXPECT_NE(text.find("<sprite name=\"Power\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<nobr>-2"), std::string::npos) << text;
    EXPECT_NE(text.find("Shield"), std::string::npos) << text;
    // The keywords of a card are the placeholders its rules text replaced.
    EXPECT_THAT(card.getKeywords(), ElementsAre("Power", "Shield"));
}

}  // namespace
}  // namespace qm
