// Content records reading their texts and keywords through the loaded text tables.
#include <gmock/gmock.h>

#include "core/content/ability.h"
#include "core/content/content_text.h"
#include "core/content/record_mapping.h"
#include "core/services/text_lookup.h"
#include "core/text/text_test_fixture.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using testing::TextFixture;

const std::string hi = "<color=#0096ff><b>";
const std::string end = "</b></color>";

class ContentTextTest : public TextFixture {
protected:
    void loadRussian() {
        setLanguagePreference("Russian");
        writeLocal("Russian", testing::TextRows{{"keyword_shield", "Щит"},
                                                {"keyword_flight", "Полёт"},
                                                {"ability_guard", "Получает Щит. Щиты союзников: {0}"},
                                                {"ability_sky", "ПОЛЁТ и полёт, но не полёты"}});
        content->texts["Keyword"] = R"([{"keyword":"Shield","keywordKey":"keyword_shield"},
                                        {"keyword":"Flight","keywordKey":"keyword_flight"}])";
        loadEnglish({{"keyword_flight", "Flight"}});
    }
};

TEST_F(ContentTextTest, AbilityDescriptionsComeFromTheTables) {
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
    const auto ability =
        fromJsonText<Ability>(R"({"name":"Guard","descriptionKey":"ability_guard","descriptionParam":["2"]})");
    // "Щит." carries its stop: every "Щит." is coloured with it, the inflected "Щиты" stays.
    EXPECT_EQ(Ability::getColoredKeysText(ability.description()),
              "Получает " + hi + "Щит." + end + " Щиты союзников: 2");
    EXPECT_EQ(Ability::ReplaceWholeWord(TextManager::getText("ability_sky"), "полёт", "F", RegexOptions::IgnoreCase),
              "F и F, но не полёты");
}

TEST_F(ContentTextTest, LoadedTablesServeRecordsAndFormattingHelpers) {
    EXPECT_EQ(ContentText::get("ability_burn"), "ability_burn");
    EXPECT_EQ(TextLookup::get("month_march"), "March");
    loadEnglish({{"ability_burn", "Burn {0}"}, {"month_march", "Mars"}});
    EXPECT_EQ(ContentText::get("ability_burn", {"2"}), "Burn 2");
    EXPECT_EQ(TextLookup::get("month_march"), "Mars");
    TextManager::reset();
    EXPECT_EQ(ContentText::get("ability_burn"), "ability_burn");
    EXPECT_EQ(TextLookup::get("month_march"), "March");
}

}  // namespace
}  // namespace qm
