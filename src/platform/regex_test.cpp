/*
 * Checks the regex wrapper where its fixed Unicode flags, its escaping and its own replacing loop
 * matter, including broken UTF-8 and empty matches.
 */
#include "platform/regex.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(Regex, UnicodeWordsAndCase) {
    const Regex cyrillic(R"(\bщит\b)", Regex::IgnoreCase);
    // "щиты" stays because ы is a word character, so no \b follows the т.
    EXPECT_EQ(cyrillic.replaceAll("Щит, щиты и ЩИТ", "S"), "S, щиты и S");
    const Regex accented(R"(\bélan\b)", Regex::IgnoreCase);
    EXPECT_EQ(accented.replaceAll("ÉLAN élans", "x"), "x élans");
    const Regex hangul(R"(\w+)");
    EXPECT_EQ(hangul.replaceAll("보호막을 얻는다", "W"), "W W");
}

TEST(Regex, EscapedLiteralsMatchThemselves) {
    const std::string literal = R"(a.b*c+(d)[e]{f}|g^h$i\j?k/l-m#n o)";
    const Regex exact(Regex::escape(literal));
    EXPECT_TRUE(exact.contains("x" + literal + "y"));
    EXPECT_FALSE(exact.contains("aXb*c"));
}

TEST(Regex, SurvivesInvalidUtf8AndEmptyMatches) {
    const Regex word(R"(\bok\b)");
    // The stray bytes count as no word characters and are copied through as they are.
    EXPECT_EQ(word.replaceAll("\xFF ok \xC3", "Y"), "\xFF Y \xC3");
    const Regex empty("x*");
    EXPECT_EQ(empty.replaceAll("aé", "-"), "-a-é-");
    Regex::Match m;
    EXPECT_FALSE(word.search("ok", m, 5));
    EXPECT_THROW(Regex("(unclosed"), RegexError);
}

}  // namespace
}  // namespace qm
