/*
 * Checks the keyword lookups and detector, then the emote lookups, against small content lists
 * placed in the fixture. Each SetUp loads the English texts and then stores its JSON list; the
 * keyword fixture goes on to build the maps, since get and getTranslated depend on them. The lists
 * hold repeated names and missing texts on purpose, so that first-wins rules and fallbacks show up
 * in the results.
 */
#include "core/text/keyword.h"

#include <gmock/gmock.h>

#include "core/text/emote.h"
#include "core/text/text_test_fixture.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using testing::TextFixture;

class KeywordTest : public TextFixture {
  protected:
    void SetUp() override {
        TextFixture::SetUp();
        // Flight has a text of its own here, and three records below point at it, which is what
        // makes the repeated finds in the detector test.
        loadEnglish({{"keyword_flight", "Flight"},
                     {"keyword_vast_desc", "Covers {Power}"},
                     {"keyword_untranslated_x", ""}});
        content->texts["Keyword"] = R"([
            {"keyword": "Shield", "keywordKey": "keyword_shield"},
            {"keyword": "Vast", "descriptionKey": "keyword_vast_desc", "keywordKey": "keyword_vast", "image": "vast.png"},
            {"keyword": "Flight", "keywordKey": "keyword_flight", "unknown": 1},
            {"keyword": "Shield", "keywordKey": "keyword_flight"},
            {"keyword": "Soar", "keywordKey": "keyword_flight"},
            {"keyword": "Ghost", "keywordKey": "keyword_missing"}
        ])";  // a repeated internal name, a repeated translated name, a missing translation
        // Runs last because it reads both the list and the translations set up above.
        Keyword::initMap();
    }
    std::vector<std::string> detect(std::string_view text) {
        std::vector<std::string> found;
        Keyword::addKeywords(found, text);
        return found;
    }
};

TEST_F(KeywordTest, DetectsTranslatedNamesNotFollowedByALetter) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    // The character after the name decides: "s" rejects "Shields", while a digit, punctuation, the
    // end of the text or the first byte of "é" accepts. "HolyShield" passes since nothing looks at
    // the left side, and "shield" fails on case.
    const Case cases[] = {
        {"Shield.", {"Shield"}},
        {"Gain Shield, then more", {"Shield"}},
        {"Shield and", {"Shield"}},
        {"a Shield", {"Shield"}},
        {"Shields only", {}},
        {"Shields then Shield", {"Shield"}},
        {"HolyShield", {"Shield"}},
        {"shield", {}},
        {"Shield2", {"Shield"}},
        {"Shieldé", {"Shield"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detect(c.text), c.expected) << c.text;
}

TEST_F(KeywordTest, FindsAreAppendedInTextOrder) {
    // Vast (list position 2) at 3, Shield (list position 1) at 12, Flight later.
    // The detector scans the content list: each record that translates to Flight is one find.
    EXPECT_THAT(detect("As Vast as a Shield in Flight"),
                ElementsAre("Vast", "Shield", "Flight", "Flight", "Flight"));
    // Vast and Soar are skipped as listed internal names. The two finds left are the Flight record
    // and the second Shield record, whose internal name is not in the list.
    std::vector<std::string> known = {"Vast", "Soar"};
    Keyword::addKeywords(known, std::string_view("Flight over Vast"));
    EXPECT_THAT(
        known, ElementsAre("Vast", "Soar", "Flight", "Flight"));  // Soar is skipped: already listed
    EXPECT_EQ(Keyword::getKeywordIndex("xx Shields Shield", "Shield"), 11u);
    EXPECT_EQ(Keyword::getKeywordIndex("anything", ""), std::nullopt);
}

TEST_F(KeywordTest, MapsKeepTheFirstOfRepeatedNames) {
    EXPECT_EQ(Keyword::get("Shield")->keywordKey, "keyword_shield");
    EXPECT_EQ(Keyword::getTranslated("Flight")->keyword, "Flight");
    EXPECT_EQ(Keyword::getTranslated("Vast")->image, "vast.png");
    // Ghost has no translation, so it is stored under the empty string.
    EXPECT_EQ(Keyword::getTranslated("")->keyword, "Ghost");
    EXPECT_EQ(Keyword::get("shield"), nullptr);
    EXPECT_EQ(Keyword::get("Ghost")->keywordTranslated(), "");
    // One raw text gives two renderings: an icon tag with the Icons style, a plain word without
    // it.
    EXPECT_EQ(Keyword::get("Vast")->descriptionWithIcons(), "Covers <sprite name=\"Power\">");
    EXPECT_EQ(Keyword::get("Vast")->description(), "Covers Power");
}

TEST_F(KeywordTest, AddKeywordTurnsNamesIntoInternalNamesOnce) {
    std::vector<std::string> source;
    Keyword::addKeyword(source, "Flight");
    Keyword::addKeyword(source, "Vast");
    Keyword::addKeyword(source, "Vast");
    // An unknown name leaves the list unchanged.
    Keyword::addKeyword(source, "Nothing");
    EXPECT_THAT(source, ElementsAre("Flight", "Vast"));
    const std::vector<std::string> more = {"Shield", "Flight"};
    // Flight is already in the list, so only Shield is added.
    Keyword::addKeywords(source, &more);
    Keyword::addKeywords(source, static_cast<const std::vector<std::string>*>(nullptr));
    EXPECT_THAT(source, ElementsAre("Flight", "Vast", "Shield"));
    EXPECT_THAT(*Keyword::getKeywordsTranslated(&more), ElementsAre("Shield", "Flight"));
    EXPECT_EQ(Keyword::getKeywordsTranslated(nullptr), std::nullopt);
}

class EmoteTest : public TextFixture {
  protected:
    void SetUp() override {
        TextFixture::SetUp();
        loadEnglish({{"emotes_hello", "Hello"},
                     {"emotes_hello_bubble", "Hi"},
                     {"emotes_hello_dark lord", "Kneel"},
                     {"emotes_bye", ""}});
        // The third record repeats the key of the first with another textKey; getting "hello" back
        // shows that the first one is found.
        content->texts["Emote"] = R"([
            {"idString": "1", "name": "hello", "key": "emotes_hello", "textKey": "emotes_hello"},
            {"idString": "2", "name": "bye", "key": "emotes_bye", "textKey": "emotes_bye"},
            {"idString": "3", "name": "hello2", "key": "emotes_hello", "textKey": "emotes_bye"}
        ])";
    }
};

TEST_F(EmoteTest, ChampionWordsFirstThenGeneralWithWarning) {
    const auto hello = Emote::find("emotes_hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->name, "hello");
    // Capture starts after the lookup, so the zero count below covers just the champion's own
    // words, which must not warn.
    engine::LogCapture log;
    // A local type with a name member is enough for the card overload, which passes that name on.
    struct Champion {
        std::string name;
    };
    const Champion lord{"Dark Lord"};
    EXPECT_EQ(hello->getDisplayText(&lord), "Kneel");
    EXPECT_EQ(log.size(), 0u);
    const std::string knight = "Knight";
    EXPECT_EQ(hello->getDisplayText(&knight), "Hello");
    EXPECT_TRUE(
        log.contains("Emote - Could not find text for key emotes_hello, complete champion key = "
                     "emotes_hello_knight"));
    // Without a champion the general words are returned directly, with no champion key tried.
    EXPECT_EQ(hello->getDisplayText(nullptr), "Hello");
    EXPECT_EQ(hello->getBubbleText(), "Hi");
    EXPECT_EQ(Emote::find("emotes_bye")->getDisplayText(nullptr), "");
    // The lookup is case-sensitive, unlike the prefix test in the next case.
    EXPECT_EQ(Emote::find("Emotes_hello"), nullptr);
}

TEST_F(EmoteTest, EmoteKeysByPrefixIgnoringCase) {
    // "emote_x" is as long as the prefix, so it passes the length check and fails at index 5, "_"
    // against "s". The bare prefix "EMOTES_" counts as a key.
    const std::pair<const char*, bool> cases[] = {{"emotes_hello", true}, {"Emotes_x", true},
                                                  {"EMOTES_", true},      {"emote_x", false},
                                                  {"xemotes_", false},    {"", false}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Emote::isEmoteKey(std::string_view(text)), expected) << text;
    EXPECT_FALSE(Emote::isEmoteKey(static_cast<const std::string*>(nullptr)));
}

}  // namespace
}  // namespace qm
