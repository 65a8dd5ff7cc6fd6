#include "pixel_canvas.h"

#include <gtest/gtest.h>

namespace qm::assets_tool {
namespace {

const Colour kInk{255, 255, 255, 255};

// The glyph's rows as drawn, '#' for ink.
std::vector<std::string> rowsOf(const PixelCanvas& c) {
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
    EXPECT_EQ(canvas.image().rgba.size(), 4u * 4u * 4u);
}

TEST(PixelCanvas, MixesColoursPerChannel) {
    const Colour a{0, 100, 200, 255};
    EXPECT_EQ(a.mix({100, 100, 0, 255}, 0.5f).r, 50);
    EXPECT_EQ(a.mix({100, 100, 0, 255}, 0.5f).b, 100);
    EXPECT_EQ(a.mix({100, 100, 0, 255}, 2.f).b, 0) << "clamped to the far colour";
}

}  // namespace
}  // namespace qm::assets_tool
