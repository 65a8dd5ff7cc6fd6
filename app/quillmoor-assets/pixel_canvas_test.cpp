/*
 * Draws on canvases of a few pixels and compares the result with hand-written values. The glyph
 * and polygon tests turn the canvas into rows of text through rowsOf, so their tables show the
 * expected shape as a picture; the other tests read single pixels and sizes.
 */
#include "pixel_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::assets_tool {
namespace {

const Colour kInk{255, 255, 255, 255};

// The glyph's rows as drawn, '#' for ink.
std::vector<std::string> rowsOf(const PixelCanvas& c) {
    // Only red is looked at. That is enough because the canvases start as the default opaque black
    // and are painted with white ink.
    std::vector<std::string> rows;
    for (int y = 0; y < c.height(); ++y) {
        std::string row;
        for (int x = 0; x < c.width(); ++x)
            row += c.at(x, y).r == 255 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(PixelCanvas, DrawsGlyphsOfTheOwnFont) {
    const struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> rows;
    } cases[] = {
        {.name = "a letter", .text = "A",
         .rows = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {.name = "lower case is shown as upper case", .text = "t",
         .rows = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {.name = "a character the font lacks is a box", .text = "~",
         .rows = {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Just one glyph at scale 1, so the gap after it has no column here.
        PixelCanvas canvas(5, 7);
        canvas.drawText(0, 0, c.text, 1, kInk);
        EXPECT_EQ(rowsOf(canvas), c.rows);
    }
}

TEST(PixelCanvas, MeasuresAndScalesTextAndClipsAtTheEdges) {
    EXPECT_EQ(PixelCanvas::textWidth("", 1), 0);
    EXPECT_EQ(PixelCanvas::textWidth("AB", 1), 11) << "five pixels each and one gap";
    EXPECT_EQ(PixelCanvas::textWidth("AB", 3), 33);
    PixelCanvas canvas(4, 4);
    canvas.drawText(-2, -2, "I", 2, kInk);  // partly outside: no fault, only what fits
    canvas.fillRect(3, 3, 10, 10, kInk);
    EXPECT_EQ(canvas.at(3, 3).r, 255);
    EXPECT_EQ(canvas.at(9, 9).a, 0) << "outside reads as nothing";
    // Painting past the edges must not grow the buffer: 4 x 4 pixels of four bytes.
    EXPECT_EQ(canvas.image().rgba.size(), 4u * 4u * 4u);
}

// In the triangle, row 1 is sampled at y = 1.5, where the slanted edge is at x = 1.5, the centre
// of pixel 1; as a right end it stays out, leaving pixel 0. In the crossing outline, the row at y
// = 2.5 has crossings 0, 1, 4 and 5, so only pixels 0 and 4 are filled.
TEST(PixelCanvas, FillsThePixelsWhoseCentresLieInsideAPolygon) {
    using P = PixelCanvas::Point;
    const struct Case {
        const char* name;
        std::vector<P> corners;
        std::vector<std::string> rows;
    } cases[] = {
        {.name = "a square on pixel edges", .corners = {{1, 1}, {4, 1}, {4, 4}, {1, 4}},
         .rows = {".....", ".###.", ".###.", ".###.", "....."}},
        // Its slanted edge runs through pixel centres: those on the right edge stay out.
        {.name = "a triangle, corners in any turn", .corners = {{0, 0}, {0, 5}, {5, 5}},
         .rows = {".....", "#....", "##...", "###..", "####."}},
        {.name = "a crossing outline fills by the even-odd rule",
         .corners = {{0, 0}, {5, 0}, {5, 5}, {1, 5}, {1, 1}, {4, 1}, {4, 4}, {0, 4}},
         .rows = {"#####", "#...#", "#...#", "#...#", ".####"}},
        {.name = "two corners are no polygon", .corners = {{0, 0}, {5, 5}},
         .rows = {".....", ".....", ".....", ".....", "....."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PixelCanvas canvas(5, 5);
        canvas.fillPolygon(c.corners, kInk);
        EXPECT_EQ(rowsOf(canvas), c.rows);
    }
}

TEST(PixelCanvas, DrawsACanvasOverAnother) {
    PixelCanvas under(3, 1, {0, 0, 0, 0});
    under.set(1, 0, {0, 0, 200, 255});
    under.set(2, 0, {0, 0, 200, 255});
    PixelCanvas top(3, 1, {0, 0, 0, 0});
    top.set(0, 0, {200, 0, 0, 128});  // over nothing: kept as it is
    top.set(2, 0, {200, 0, 0, 128});  // over blue: half way
    under.draw(0, 0, top);
    // Comes after the blend, so pixel 2 ends up with this colour; the half-way blend is checked on
    // its own canvas below.
    under.draw(2, 0, PixelCanvas(5, 5, {10, 20, 30, 255}));  // cut at the edge
    EXPECT_EQ(under.at(0, 0).r, 200);
    EXPECT_EQ(under.at(0, 0).a, 128);
    EXPECT_EQ(under.at(1, 0).b, 200) << "a clear pixel leaves what is under it";
    EXPECT_EQ(under.at(2, 0).r, 10) << "an opaque one replaces it";
    PixelCanvas blend(1, 1, {0, 0, 200, 255});
    // Only the first pixel of `top` fits. Alpha 128 is a weight of about 0.502, so both red and
    // blue come out near 100, and the alpha is 128 + 127 = 255.
    blend.draw(0, 0, top);
    EXPECT_NEAR(blend.at(0, 0).r, 100, 1);
    EXPECT_NEAR(blend.at(0, 0).b, 100, 1);
    EXPECT_EQ(blend.at(0, 0).a, 255);
}

TEST(PixelCanvas, MixesColoursPerChannel) {
    const Colour a{0, 100, 200, 255};
    EXPECT_EQ(a.mix({100, 100, 0, 255}, 0.5f).r, 50);
    EXPECT_EQ(a.mix({100, 100, 0, 255}, 0.5f).b, 100);
    // Without the clamp, blue would go to 200 - 400 = -200 and wrap in the byte.
    EXPECT_EQ(a.mix({100, 100, 0, 255}, 2.f).b, 0) << "clamped to the far colour";
}

}  // namespace
}  // namespace qm::assets_tool
