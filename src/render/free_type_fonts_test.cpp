/*
 * Checks face selection, advances, rasterising and the logged fallbacks against the fonts
 * installed on the machine. The tests of normal behaviour share the process-wide instance, while
 * the fallback tests build their own from altered paths. Those open a log capture before
 * constructing the fonts, since missing faces are reported by the constructor.
 */
#include "render/free_type_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log_capture.h"

namespace qm::render {
namespace {

using engine::LogCapture;

constexpr int kRegular = 0, kBold = 1, kOblique = 2, kFallback = 4;

// Counts log entries that contain the text, not occurrences, so two matches within one entry count
// once.
int count(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& e : log.entries())
        n += e.line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

TEST(FreeTypeFonts, TheSystemsFacesMeasureRealGlyphs) {
    const FreeTypeFonts& fonts = FreeTypeFonts::system();
    // The later expectations lean on this: a missing bold face would measure as regular and fail
    // the width comparison for a less obvious reason.
    for (int slot = 0; slot < FreeTypeFonts::kFaces; ++slot)
        EXPECT_TRUE(fonts.hasFace(slot)) << "slot " << slot;
    EXPECT_LT(fonts.advance(U'i', 20.f, false, false), fonts.advance(U'W', 20.f, false, false));
    EXPECT_GT(fonts.advance(U'W', 20.f, true, false), fonts.advance(U'W', 20.f, false, false)) << "bold is wider";
    // Linear in the size: a label laid out at 2x is twice as wide.
    EXPECT_FLOAT_EQ(fonts.advance(U'a', 40.f, false, false), 2.f * fonts.advance(U'a', 20.f, false, false));
    EXPECT_GT(fonts.lineHeight(20.f), 20.f);
    EXPECT_GT(fonts.ascent(20.f), 0.f);
    EXPECT_LT(fonts.ascent(20.f), fonts.lineHeight(20.f));
}

TEST(FreeTypeFonts, EachCodePointFindsAFace) {
    struct Case {
        const char* name;
        char32_t codePoint;
        bool bold, italic;
        int face;
        bool box;
    };
    // The face column holds slot numbers, where 3 is bold plus oblique. The last row uses a
    // private-use code point that the fonts are expected to lack, so the search ends at glyph 0 of
    // the bold face and not of the fallback.
    const Case cases[] = {
        {.name = "latin in the regular face", .codePoint = U'A', .bold = false, .italic = false, .face = kRegular, .box = false},
        {.name = "bold", .codePoint = U'A', .bold = true, .italic = false, .face = kBold, .box = false},
        {.name = "oblique", .codePoint = U'A', .bold = false, .italic = true, .face = kOblique, .box = false},
        {.name = "bold oblique", .codePoint = U'A', .bold = true, .italic = true, .face = 3, .box = false},
        {.name = "Hangul from the fallback", .codePoint = U'\uD55C', .bold = false, .italic = false, .face = kFallback, .box = false},
        {.name = "no face has it: the style's box", .codePoint = U'\U0010FFFD', .bold = true, .italic = false, .face = kBold, .box = true},
    };
    const FreeTypeFonts& fonts = FreeTypeFonts::system();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FaceGlyph g = fonts.resolve(c.codePoint, c.bold, c.italic);
        EXPECT_EQ(g.face, c.face);
        // Glyph index 0 is the box, so this tells a real hit from a code point that merely ended
        // up on the right face.
        EXPECT_EQ(g.index == 0, c.box);
        EXPECT_GT(fonts.advance(c.codePoint, 20.f, c.bold, c.italic), 0.f);
        GlyphBitmap bitmap;
        // Fatal on failure, because the width and coverage checks below read this bitmap.
        ASSERT_TRUE(fonts.rasterize(g, 20, bitmap));
        EXPECT_GT(bitmap.width, 0) << "the box has ink too";
        // Half coverage or more in some pixel proves visible ink, which a bitmap of faint or zero
        // values would not.
        EXPECT_TRUE(std::any_of(bitmap.coverage.begin(), bitmap.coverage.end(), [](auto v) { return v > 128; }));
    }
}

TEST(FreeTypeFonts, ControlCharactersTakeNoRoomAndATabIsABlank) {
    const FreeTypeFonts& fonts = FreeTypeFonts::system();
    // Exact equality holds because control characters return 0 before a face is consulted, and 0
    // times the size is still 0.
    EXPECT_EQ(fonts.advance(U'\n', 20.f, false, false), 0.f);
    EXPECT_EQ(fonts.advance(U'\x01', 20.f, false, false), 0.f);
    EXPECT_EQ(fonts.advance(U'\t', 20.f, false, false), fonts.advance(U' ', 20.f, false, false));
}

TEST(FreeTypeFonts, AMissingFontIsLoggedAndItsStyleFallsBackToTheRegularFace) {
    LogCapture log;
    FontFiles files = FontFiles::system();
    // Only the bold path changes, so the regular face remains available to stand in for it.
    files.bold = "/nonexistent/Bold.ttf";
    const FreeTypeFonts fonts(files);
    EXPECT_EQ(count(log, "fonts: missing the bold font '/nonexistent/Bold.ttf'"), 1);
    EXPECT_FALSE(fonts.hasFace(kBold));
    EXPECT_EQ(fonts.resolve(U'A', true, false).face, kRegular);
    // Both styles resolve to the same glyph of the same face, so the widths match exactly even
    // though each style has its own cache.
    EXPECT_EQ(fonts.advance(U'W', 20.f, true, false), fonts.advance(U'W', 20.f, false, false));
}

TEST(FreeTypeFonts, WithoutLatinFacesTheFallbackServesAndWithoutAnyTheFixedMetric) {
    {
        LogCapture log;
        FontFiles files = FontFiles::system();
        // One bad path serves four slots and still gives four warnings, since the constructor
        // tries the slots one by one.
        files.regular = files.bold = files.oblique = files.boldOblique = "/nonexistent/x.ttf";
        const FreeTypeFonts fonts(files);
        EXPECT_EQ(count(log, "fonts: missing the"), 4);
        EXPECT_TRUE(fonts.anyFace());
        EXPECT_EQ(fonts.resolve(U'A', false, true).face, kFallback);
        EXPECT_GT(fonts.advance(U'A', 20.f, false, false), 0.f);
    }
    LogCapture log;
    const FontFiles none{"/no/a.ttf", "/no/b.ttf", "/no/c.ttf", "/no/d.ttf", "/no/e.ttf"};
    const FreeTypeFonts fonts(none);
    EXPECT_EQ(count(log, "fonts: missing the"), 5);
    EXPECT_EQ(count(log, "fonts: no font loaded; text uses the fixed metric"), 1);
    EXPECT_FALSE(fonts.anyFace());
    // The fixed metric is half the size per character, so 20 gives 10, while the line height is
    // the size itself.
    EXPECT_EQ(fonts.advance(U'W', 20.f, false, false), 10.f);
    EXPECT_EQ(fonts.lineHeight(20.f), 20.f);
    GlyphBitmap bitmap;
    // resolve() returns face -1 here, which rasterize() must refuse before it indexes the faces.
    EXPECT_FALSE(fonts.rasterize(fonts.resolve(U'W', false, false), 20, bitmap));
}

}  // namespace
}  // namespace qm::render
