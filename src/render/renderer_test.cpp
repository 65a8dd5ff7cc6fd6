// Text as the renderer draws it: rows where the layout put its lines, glyphs rasterised once.
#include "render/renderer.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "render/offscreen_renderer.h"
#include "render/testing/label_ink.h"
#include "render/testing/pixel_probe.h"

namespace qm::render {
namespace {

using namespace engine;

struct TextScene {
    Engine engine;
    GameObject* canvas;
    TextScene() {
        engine.useManualClock();
        engine.screen().setSize(640, 360);
        canvas = UiFactory::canvas("Canvas", {640.f, 360.f});
    }
    Text* label(const std::string& text, int size, Vector2 box, TextAnchor anchor = TextAnchor::UpperLeft) {
        Text* t = UiFactory::text("Label", canvas, text, size, box);
        t->setFont(&FreeTypeFonts::system());
        t->setAlignment(anchor);
        t->setColor(Color::white());
        return t;
    }
};

TEST(RendererText, DrawnRowsAreTheLayoutsLinesInsideTheirBoxes) {
    struct Case {
        const char* name;
        std::string text;
        int size;
        TextAnchor anchor = TextAnchor::UpperLeft;
        FontStyle style = FontStyle::Normal;
        int minLines;
    };
    const Case cases[] = {
        {.name = "wrapped, upper left", .text = "The quick brown fox jumps over the lazy dog and keeps running far away",
         .size = 20, .minLines = 3},
        {.name = "centred", .text = "Centred words that wrap onto a few lines of their own", .size = 24,
         .anchor = TextAnchor::MiddleCenter, .minLines = 2},
        {.name = "lower right, bold", .text = "Bold words at the bottom right corner of the box", .size = 22,
         .anchor = TextAnchor::LowerRight, .style = FontStyle::Bold, .minLines = 2},
        {.name = "oblique", .text = "Leaning letters lean within their cells, mostly", .size = 22,
         .style = FontStyle::Italic, .minLines = 2},
        {.name = "forced breaks and rich sizes", .text = "first\nsecond <size=32>big</size>\nthird", .size = 20,
         .minLines = 3},
        {.name = "Hangul from the fallback", .text = "\xED\x95\x9C\xEA\xB8\x80 \xED\x95\x9C\xEA\xB8\x80 mixed", .size = 24,
         .minLines = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextScene s;
        Text* t = s.label(c.text, c.size, {260.f, 200.f}, c.anchor);
        t->setFontStyle(c.style);
        s.engine.step(0.02);
        const testing::LabelInk ink = testing::checkLabelInk(s.engine, *t, 640, 360);
        EXPECT_GE(ink.lines, c.minLines);
        EXPECT_EQ(ink.lines, static_cast<int>(t->lineCount()));
        EXPECT_EQ(ink.linesWithInk, ink.lines);
        for (const std::string& p : ink.problems)
            ADD_FAILURE() << p;
    }
}

TEST(RendererText, AGlyphNoFaceHasIsDrawnAsABoxWithItsAdvance) {
    TextScene s;
    Text* t = s.label("A\xF4\x8F\xBF\xBD" "B", 30, {300.f, 60.f});
    s.engine.step(0.02);
    const testing::LabelInk ink = testing::checkLabelInk(s.engine, *t, 640, 360);
    EXPECT_EQ(ink.lines, 1);
    EXPECT_EQ(ink.linesWithInk, 1);
    EXPECT_TRUE(ink.problems.empty()) << ink.problems.front();
    // The box takes room: B sits one box's advance after A.
    const auto& g = t->layout().glyphs();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_GT(g[2].x - g[1].x, 5.f);
    EXPECT_FLOAT_EQ(g[1].advance, FreeTypeFonts::system().advance(U'\U0010FFFD', 30.f, false, false));
}

TEST(RendererText, TextTakesItsColourTimesTheTint) {
    TextScene s;
    Text* t = s.label("IIIIIIII", 60, {400.f, 100.f});
    t->setColor({1.f, 0.f, 0.f, 1.f});
    s.engine.step(0.02);
    OffscreenRenderer target(640, 360);
    ASSERT_EQ(target.render(s.engine), "");
    const auto png = target.pixels();
    int red = 0, other = 0;
    for (std::size_t i = 0; i < png.rgba.size(); i += 4)
        if (png.rgba[i] > 200)
            (png.rgba[i + 1] == 0 && png.rgba[i + 2] == 0 ? red : other) += 1;
    EXPECT_GT(red, 200);
    EXPECT_EQ(other, 0);
}

TEST(RendererText, AnUnchangedSecondFrameRasterisesNoGlyph) {
    TextScene s;
    s.label("Glyphs are rasterised once per face and size", 20, {600.f, 40.f});
    Text* bold = s.label("<b>Bold</b> and <i>oblique</i> too", 20, {600.f, 40.f});
    bold->rectTransform().setAnchoredPosition({0.f, -60.f});
    s.engine.step(0.02);
    OffscreenRenderer target(640, 360);
    ASSERT_EQ(target.render(s.engine), "");
    const std::uint64_t first = target.renderer()->glyphsRasterised();
    EXPECT_GT(first, 20u);
    s.engine.step(0.02);
    ASSERT_EQ(target.render(s.engine), "");
    EXPECT_EQ(target.renderer()->glyphsRasterised(), first);
    // A new size is a new glyph set.
    bold->setFontSize(26);
    s.engine.step(0.02);
    ASSERT_EQ(target.render(s.engine), "");
    EXPECT_GT(target.renderer()->glyphsRasterised(), first);
}

}  // namespace
}  // namespace qm::render
