/*
 * Checks case mapping and case-insensitive comparison on texts that a letter-by-letter ASCII
 * mapping would get wrong. The first two tests call the utf8 functions directly, for whole texts
 * and for single characters, and the last goes through GeneralUtility's comparison and search.
 */
#include "core/services/utf8.h"

#include <clocale>

#include <gtest/gtest.h>

#include "core/services/general_utility.h"

namespace qm {
namespace {

// The process locale stays "C" while these run: the mapping must not depend on it.
class Utf8CaseTest : public ::testing::Test {
  protected:
    void SetUp() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(Utf8CaseTest, WholeTextsMapByTheUnicodeRules) {
    struct Case {
        const char* name;
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {.name = "sharp s upper-cases to two letters",
         .text = "straße",
         .upper = "STRASSE",
         .lower = "straße"},
        {.name = "a final sigma lower-cases to its final form",
         .text = "ΟΔΟΣ ΣΟΦΟΣ",
         .upper = "ΟΔΟΣ ΣΟΦΟΣ",
         .lower = "\u03bf\u03b4\u03bf\u03c2 \u03c3\u03bf\u03c6\u03bf\u03c2"},
        {.name = "accented latin and cyrillic",
         .text = "Élan Жук",
         .upper = "ÉLAN ЖУК",
         .lower = "élan жук"},
        {.name = "the root locale keeps the dotless rules out of I",
         .text = "Ivy",
         .upper = "IVY",
         .lower = "ivy"},
        {.name = "ASCII and digits", .text = "Card_01", .upper = "CARD_01", .lower = "card_01"},
        {.name = "an invalid byte becomes the replacement character",
         .text = "a\xFFz",
         .upper = "A\xEF\xBF\xBDZ",
         .lower = "a\xEF\xBF\xBDz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8::toUpper(c.text), c.upper);
        EXPECT_EQ(utf8::toLower(c.text), c.lower);
    }
}

TEST_F(Utf8CaseTest, OneCharacterMapsToOne) {
    EXPECT_EQ(utf8::toUpper(U'ж'), U'Ж');
    // A single character has no word around it, so the capital sigma gives the ordinary small one,
    // not the final form.
    EXPECT_EQ(utf8::toLower(U'Σ'), U'σ');
    EXPECT_EQ(utf8::toUpper(U'ß'), U'ß');  // its upper case is two letters
    EXPECT_EQ(utf8::foldCase(U'ß'), U"ss");
    EXPECT_EQ(utf8::foldCase(U'Σ'), U"σ");
}

TEST_F(Utf8CaseTest, ComparisonsIgnoringCaseFoldFully) {
    // `equal` is about the whole texts and `index` about the first place the element is found, so
    // an element inside a longer text has equal false and an index of 0 or more; -1 means not
    // found. In "Maße Elan" the expected 6 is the byte offset of "Elan", because "ß" takes two
    // bytes in UTF-8; counting characters would give 5. "giants" is absent from "Bone Giant"
    // because of its last letter.
    struct Case {
        const char* name;
        const char* text;
        const char* element;
        bool equal;
        long index;
    } cases[] = {
        {.name = "sharp s against double s",
         .text = "STRASSE",
         .element = "straße",
         .equal = true,
         .index = 0},
        {.name = "final and medial sigma",
         .text = "ΟΔΟΣ",
         .element = "\u03bf\u03b4\u03bf\u03c2",
         .equal = true,
         .index = 0},
        {.name = "found after a folded letter",
         .text = "Maße Elan",
         .element = "ELAN",
         .equal = false,
         .index = 6},
        {.name = "a folded element inside",
         .text = "Die Straße",
         .element = "STRASSE",
         .equal = false,
         .index = 4},
        {.name = "absent", .text = "Bone Giant", .element = "giants", .equal = false, .index = -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GeneralUtility::EqualsTextPlatformDependent(c.text, c.element), c.equal);
        EXPECT_EQ(GeneralUtility::IndexOfTextPlatformDependent(c.text, c.element), c.index);
    }
}

}  // namespace
}  // namespace qm
