/*
 * Tests TextLayout from text and settings to lines and glyphs, and the UTF-8 helpers at the end.
 * Most tests build their settings with at(), run build(), and compare the outcome through starts()
 * or shown(). The expected numbers rest on the fixed metric, where a narrow code point advances
 * half the font size and a line is as high as the size. The settings name no metrics, so these
 * tests need the process's standard metric to be left at its default.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/font_metrics.h"
#include "engine/text/utf8.h"

namespace qm::engine {
namespace {

// Lists where each line begins, so one comparison checks both the number of lines and every break.
std::vector<std::size_t> starts(const TextLayout& l) {
    std::vector<std::size_t> out;
    for (const TextLine& line : l.lines())
        out.push_back(line.startCharIdx);
    return out;
}

// The default height of 1000 leaves room for the short texts, so that width alone decides their
// layout unless a test passes a height.
TextSettings at(int size, float width, float height = 1000.f) {
    TextSettings s;
    s.fontSize = size;
    s.width = width;
    s.height = height;
    return s;
}

// In the first case "Deal 2 " takes 70, and "damage" would reach 130, so it moves down whole.
// "damage to " fills exactly 100, which puts "it" on a third line. The tags that show as written
// take room like any other text: "<color=#zz>x" is 12 characters without a blank and splits after
// the tenth.
TEST(TextLayout, BreaksLinesAndMeasuresWithTheFixedMetric) {
    struct Case {
        const char* name;
        std::string text;
        // Byte offsets into the source, not glyph indexes: "damage" starts at 7 in the plain text
        // and at 14 in the tagged one, because <b> and </b> add 7 bytes.
        std::vector<std::size_t> lineStarts;
        // The widest line with wrapping off, so it may exceed the 100 px: 19 characters give 190.
        // A newline still breaks, so "ab\ncd" gives 20 and not 40.
        float preferredWidth;
    };
    // Size 20: each code point advances 10, so 10 fit in 100 px.
    const Case cases[] = {
        {.name = "words wrap at blanks",
         .text = "Deal 2 damage to it",
         .lineStarts = {0, 7, 17},
         .preferredWidth = 190},
        {.name = "tags take no room but count in offsets",
         .text = "<b>Deal</b> 2 damage to it",
         .lineStarts = {0, 14, 24},
         .preferredWidth = 190},
        {.name = "a word wider than the line breaks between characters",
         .text = "abcdefghijklmnopqrstuvwxy",
         .lineStarts = {0, 10, 20},
         .preferredWidth = 250},
        {.name = "nobr never breaks",
         .text = "<nobr>aaaa bbbb cccc</nobr>",
         .lineStarts = {0},
         .preferredWidth = 140},
        {.name = "a newline always breaks",
         .text = "ab\ncd",
         .lineStarts = {0, 3},
         .preferredWidth = 20},
        {.name = "an unknown tag shows as written",
         .text = "<q>x",
         .lineStarts = {0},
         .preferredWidth = 40},
        {.name = "a tag without its end shows as written",
         .text = "a<b",
         .lineStarts = {0},
         .preferredWidth = 30},
        {.name = "a bad colour shows as written",
         .text = "<color=#zz>x",
         .lineStarts = {0, 10},
         .preferredWidth = 120},
        {.name = "a closing tag never opened shows as written",
         .text = "x</b>",
         .lineStarts = {0},
         .preferredWidth = 50},
        {.name = "invalid UTF-8 is one replacement each",
         .text = "a\xFF\xFE"
                 "b",
         .lineStarts = {0},
         .preferredWidth = 40},
        {.name = "multi-byte code points advance once",
         .text = "h\xC3\xA9llo",
         .lineStarts = {0},
         .preferredWidth = 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout;
        layout.build(c.text, at(20, 100.f));
        EXPECT_EQ(starts(layout), c.lineStarts);
        // The width of 100 passed here must have no effect, since preferredWidth() replaces it.
        EXPECT_FLOAT_EQ(TextLayout::preferredWidth(c.text, at(20, 100.f)), c.preferredWidth);
    }
}

// The Latin and Cyrillic letters lie below U+1100 and take the early return in advance(). The
// other four go through the ICU lookup, where the half-width katakana must come out narrow
// although its neighbours in the table are wide.
TEST(TextLayout, TheFixedMetricGivesAWideCharacterTheWholeSize) {
    struct Case {
        const char* name;
        char32_t codePoint;
        float advance;  // at size 20
    };
    const Case cases[] = {
        {.name = "a Latin letter", .codePoint = U'A', .advance = 10.f},
        {.name = "a Cyrillic letter", .codePoint = U'\u0443', .advance = 10.f},
        {.name = "a Hangul syllable", .codePoint = U'\uD55C', .advance = 20.f},
        {.name = "a CJK ideograph", .codePoint = U'\u4E2D', .advance = 20.f},
        {.name = "a full-width letter", .codePoint = U'\uFF21', .advance = 20.f},
        {.name = "a half-width katakana", .codePoint = U'\uFF76', .advance = 10.f},
    };
    const FixedFontMetrics& fixed = FixedFontMetrics::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(fixed.advance(c.codePoint, 20.f, false, false), c.advance);
    }
}

// The text wraps into three lines of 20, which makes 60; at spacing 1.5 each line is 30, which
// makes 90. An empty text has no glyphs and so no line, hence 0 and not the height of one line.
TEST(TextLayout, PreferredHeightIsTheWrappedLines) {
    EXPECT_FLOAT_EQ(TextLayout::preferredHeight("Deal 2 damage to it", at(20, 100.f)), 60.f);
    TextSettings spaced = at(20, 100.f);
    spaced.lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(TextLayout::preferredHeight("Deal 2 damage to it", spaced), 90.f);
    EXPECT_FLOAT_EQ(TextLayout::preferredHeight("", at(20, 100.f)), 0.f);
}

TEST(TextLayout, ReplacementCharacterStandsForBrokenBytes) {
    TextLayout layout;
    layout.build(
        "a\xFF"
        "b",
        at(20, 100.f));
    // An ASSERT, because the checks below index into the glyphs.
    ASSERT_EQ(layout.glyphs().size(), 3u);
    EXPECT_EQ(layout.glyphs()[1].codePoint, utf8::kReplacement);
    // The broken byte still counts as one byte of the source, so 'b' keeps its offset although the
    // replacement character is longer in UTF-8.
    EXPECT_EQ(layout.glyphs()[2].byteOffset, 2u);
}

// Each case runs the bisection over minSize to maxSize. For "abcdefghij" in 100 x 20 it tries 25,
// 17, 21, 19 and 20: 21 is refused because ten glyphs of 10.5 need 105, and 20 is the last that
// fits.
TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
    struct Case {
        const char* name;
        const char* text;
        float width, height;
        int minSize, maxSize, expected;
    };
    const Case cases[] = {
        // 10 code points x 0.5 x 20 = 100 wide, one line 20 high; 21 would need two lines.
        {.name = "width and height both bind at 20",
         .text = "abcdefghij",
         .width = 100,
         .height = 20,
         .minSize = 10,
         .maxSize = 40,
         .expected = 20},
        {.name = "the maximum when everything fits",
         .text = "ab",
         .width = 1000,
         .height = 1000,
         .minSize = 10,
         .maxSize = 40,
         .expected = 40},
        {.name = "the minimum when nothing fits",
         .text = "abcdefghij",
         .width = 10,
         .height = 5,
         .minSize = 10,
         .maxSize = 40,
         .expected = 10},
        // "Settings" at 20 is 80 wide: split after "Setting" it would be two lines of 20 in
        // 70 x 40; whole, it takes 17 (68 wide).
        {.name = "no size that splits a word",
         .text = "Settings",
         .width = 70,
         .height = 40,
         .minSize = 10,
         .maxSize = 22,
         .expected = 17},
        // Two lines of 5 at size 20 are 100 x 40.
        {.name = "wrapping into two lines",
         .text = "abcde fghij",
         .width = 100,
         .height = 40,
         .minSize = 10,
         .maxSize = 40,
         .expected = 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Size 14 is none of the expected results, so a layout that ignored best fit would fail
        // every case.
        TextSettings s = at(14, c.width, c.height);
        s.bestFit = true;
        s.minSize = c.minSize;
        s.maxSize = c.maxSize;
        // Cutting happens after the size is chosen, so fits() must still count the lines that
        // truncation would remove.
        s.truncate = true;
        TextLayout layout;
        layout.build(c.text, s);
        EXPECT_EQ(layout.usedFontSize(), c.expected);
    }
}

// Lines of 20 in a height of 45: two make 40 and stay, a third would make 60 and is cut.
TEST(TextLayout, TruncatesLinesBelowTheRectangle) {
    TextSettings s = at(20, 100.f, 45.f);
    s.truncate = true;
    TextLayout layout;
    layout.build("Deal 2 damage to it", s);
    ASSERT_EQ(layout.lines().size(), 2u);
    // The ellipsis is inserted within the glyphs, after the last line's text, so the final glyph
    // is still the 't' of "it", marked as cut.
    EXPECT_EQ(layout.glyphs().back().line, -1);
    EXPECT_FLOAT_EQ(layout.height(), 40.f);
}

// The text shown, line by line, "|" between lines, newlines left out; the ellipsis written as
// "...".
std::string shown(const TextLayout& l) {
    // Follows the lines' glyph ranges and not the whole glyph vector, which still holds the glyphs
    // cut off. The bar depends on text already written, so empty lines at the start leave no
    // trace.
    std::string out;
    for (const TextLine& line : l.lines()) {
        if (!out.empty())
            out += "|";
        for (std::size_t i = line.firstGlyph; i < line.glyphEnd; ++i) {
            const char32_t c = l.glyphs()[i].codePoint;
            if (c == U'\u2026')
                out += "...";
            else if (c != U'\n')
                utf8::append(out, c);
        }
    }
    return out;
}

// Covers when the mark appears and what it replaces. In 90 px "Screaming " ends at 100 with its
// blank; the blank and the 'g' leave, and "Screamin" at 80 plus the mark makes exactly 90. With
// the ellipsis off, the line keeps its trailing blank, which is why that expected text ends in
// one.
TEST(TextLayout, ACutTextEndsInAnEllipsisInsideTheWidth) {
    struct Case {
        const char* name;
        const char* text;
        float width, height;
        // These defaults match those of TextSettings, so a case names a flag just where it turns
        // it off.
        bool wrap = true;
        bool ellipsis = true;
        std::string expected;
    };
    // Size 20: every code point, the ellipsis too, advances 10; a line is 20 high.
    const Case cases[] = {
        {.name = "a second word cut off leaves the first and the mark",
         .text = "Screaming Banshee",
         .width = 100,
         .height = 20,
         .expected = "Screaming..."},
        {.name = "glyphs give way to the mark at the line's end",
         .text = "Screaming Banshee",
         .width = 90,
         .height = 20,
         .expected = "Screamin..."},
        {.name = "a cut list drops its trailing comma",
         .text = "5 cards: Common, Rare",
         .width = 160,
         .height = 20,
         .expected = "5 cards: Common..."},
        {.name = "the last of two lines shown carries it",
         .text = "Deal 2 damage to it now",
         .width = 100,
         .height = 40,
         .expected = "Deal 2 |damage to..."},
        {.name = "a text that fits has none",
         .text = "Deal 2",
         .width = 100,
         .height = 20,
         .expected = "Deal 2"},
        {.name = "lines cut off that hold only blanks add none",
         .text = "Deal 2\n ",
         .width = 100,
         .height = 20,
         .expected = "Deal 2"},
        {.name = "an unwrapped line keeps its width",
         .text = "Screaming\nBanshee",
         .width = 50,
         .height = 20,
         .wrap = false,
         .expected = "Screaming..."},
        {.name = "switched off, the cut is plain",
         .text = "Screaming Banshee",
         .width = 100,
         .height = 20,
         .ellipsis = false,
         .expected = "Screaming "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSettings s = at(20, c.width, c.height);
        s.truncate = true;
        s.wrap = c.wrap;
        s.ellipsis = c.ellipsis;
        TextLayout layout;
        layout.build(c.text, s);
        EXPECT_EQ(shown(layout), c.expected);
        // Without wrapping no glyph gives way to the mark: "Screaming..." is 100 wide in a
        // rectangle of 50.
        if (c.wrap) {
            EXPECT_LE(layout.width(), c.width);
        }
        // A glyph has a line index of 0 or more exactly when it lies in some line's range. The
        // ellipsis touches both sides of this, since it adds one glyph, drops others and moves the
        // line's end, so the two counts must still agree.
        int onLines = 0;
        for (const Glyph& g : layout.glyphs())
            onLines += g.line >= 0;
        std::size_t inLines = 0;
        for (const TextLine& line : layout.lines())
            inLines += line.glyphEnd - line.firstGlyph;
        EXPECT_EQ(static_cast<std::size_t>(onLines), inLines) << "glyphs off the lines are marked cut";
    }
}

// Best fit and truncation are both on. While a size in the range fits, the text stays whole; the
// cut comes in when even the smallest is too large.
TEST(TextLayout, BestFitShrinksBeforeItCuts) {
    TextSettings s = at(20, 100.f, 20.f);
    s.truncate = true;
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 20;
    TextLayout layout;
    // 17 code points x 0.5 x 11 = 93.5 fits one line; 12 would be 102.
    layout.build("Screaming Banshee", s);
    EXPECT_EQ(layout.usedFontSize(), 11);
    EXPECT_EQ(shown(layout), "Screaming Banshee");
    // At 12 the text needs 102 and wraps into two lines, 24 high in a height of 20. No size from
    // 12 up fits, so the minimum is used, the second line is cut and the first gets the mark. The
    // layout is reused, so this also shows that the first build leaves nothing behind.
    s.minSize = 12;
    layout.build("Screaming Banshee", s);
    EXPECT_EQ(layout.usedFontSize(), 12);
    EXPECT_EQ(shown(layout), "Screaming...");
}

// Centred, the line is offset by (100 - 40) / 2 = 30 and its top lies (100 - 20) / 2 = 40 down,
// written as -40 because topY falls below the rectangle's top. The lower right anchor takes the
// full 60 and 80.
TEST(TextLayout, AlignsLinesInTheRectangle) {
    struct Case {
        const char* name;
        TextAnchor anchor;
        float offsetX, topY;
    };
    // "abcd" at size 20 is 40 x 20 in a 100 x 100 rectangle.
    const Case cases[] = {
        {.name = "upper left", .anchor = TextAnchor::UpperLeft, .offsetX = 0, .topY = 0},
        {.name = "middle centre", .anchor = TextAnchor::MiddleCenter, .offsetX = 30, .topY = -40},
        {.name = "lower right", .anchor = TextAnchor::LowerRight, .offsetX = 60, .topY = -80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextSettings s = at(20, 100.f, 100.f);
        s.alignment = c.anchor;
        TextLayout layout;
        layout.build("abcd", s);
        ASSERT_EQ(layout.lines().size(), 1u);
        EXPECT_FLOAT_EQ(layout.lines()[0].offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(layout.lines()[0].topY, c.topY);
    }
}

// Five kinds of tag in one text, each closed before the next opens, so a style that leaked past
// its closing tag would change a later glyph.
TEST(TextLayout, TagsStyleTheirGlyphs) {
    TextLayout layout;
    layout.build(
        "<color=red>a</color><size=40>b</size><i>c</i><link=\"card\">d</link><sprite name=\"atk\">",
        at(20, 1000.f));
    const auto& g = layout.glyphs();
    // Tags make no glyph, except the sprite: four letters and one sprite are five.
    ASSERT_EQ(g.size(), 5u);
    EXPECT_TRUE(g[0].hasColor);
    EXPECT_EQ(g[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_FLOAT_EQ(g[1].sizeOverride, 40.f);
    // Half of its own size 40, not of the base size 20, which would give 10.
    EXPECT_FLOAT_EQ(g[1].advance, 20.f);
    EXPECT_TRUE(g[2].italic);
    ASSERT_EQ(layout.rich().links.size(), 1u);
    EXPECT_EQ(layout.rich().links[0], "card");
    // An index into links, not the id; -1 would mean no link.
    EXPECT_EQ(g[3].link, 0);
    ASSERT_EQ(layout.rich().sprites.size(), 1u);
    EXPECT_EQ(layout.rich().sprites[0], "atk");
    // An inline sprite is a square of the font size; the tallest glyph sets the line height.
    EXPECT_FLOAT_EQ(g[4].advance, 20.f);
    EXPECT_FLOAT_EQ(layout.lines()[0].height, 40.f);
    EXPECT_FLOAT_EQ(layout.width(), 10.f + 20.f + 10.f + 10.f + 20.f);
}

// With tags off, all eight characters of "<b>x</b>" become glyphs.
TEST(TextLayout, RichTagsOffShowTagsAsText) {
    TextSettings s = at(20, 1000.f);
    s.richText = false;
    TextLayout layout;
    layout.build("<b>x</b>", s);
    EXPECT_EQ(layout.glyphs().size(), 8u);
}

TEST(TextLayout, LongTextLaysOutEveryLine) {
    // 100,000 characters: "abcd " repeated, 20 groups per 100-character line at size 2.
    std::string text;
    // Size 2 advances 1 per character, so each group of five is 5 wide and 20 groups fill a line
    // exactly. The float sums must not read that as an overflow.
    for (int i = 0; i < 20000; ++i)
        text += "abcd ";
    TextLayout layout;
    layout.build(text, at(2, 100.f));
    // 100,000 characters at 100 per line; the second line starts at byte 100, after the blank that
    // ends the first.
    EXPECT_EQ(layout.lines().size(), 1000u);
    EXPECT_EQ(layout.lines()[1].startCharIdx, 100u);
    // A run of '<' that never closes stays text and does not rescan.
    layout.build(std::string(100000, '<'), at(2, 100.f));
    EXPECT_EQ(layout.glyphs().size(), 100000u);
}

// Shows how many code points broken input counts as. A sequence cut short after a valid start
// counts once, while C0 can start nothing valid, so C0 and AF count separately. ED may be followed
// by bytes up to 9F, so each byte of the surrogate ED A0 80 counts alone.
TEST(Utf8, DecodesAndCountsCodePoints) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t length;
    };
    const Case cases[] = {
        {.name = "ascii", .text = "hello", .length = 5},
        {.name = "two-byte", .text = "h\xC3\xA9llo", .length = 5},
        {.name = "four-byte", .text = "\xF0\x9F\x98\x80", .length = 1},
        {.name = "a lone continuation byte",
         .text = "\x80"
                 "a",
         .length = 2},
        {.name = "a truncated sequence", .text = "\xE2\x82", .length = 1},
        {.name = "an overlong form", .text = "\xC0\xAF", .length = 2},
        {.name = "a surrogate breaks at its second byte", .text = "\xED\xA0\x80", .length = 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8::length(c.text), c.length);
    }
    std::string out;
    utf8::append(out, U'\u00e9');
    EXPECT_EQ(out, "\xC3\xA9");
    // From the end at 3, one step back must skip the continuation byte at 2 and land on the lead
    // byte at 1.
    EXPECT_EQ(utf8::previous("h\xC3\xA9", 3), 1u);
}

}  // namespace
}  // namespace qm::engine
