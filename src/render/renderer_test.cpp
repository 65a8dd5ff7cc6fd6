// Text as the renderer draws it: rows where the layout put its lines, glyphs rasterised once.
#include "render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/log_capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_sprite_sheet.h"
#include "engine/ui/ui_factory.h"
#include "render/offscreen_renderer.h"
#include "render/label_ink.h"
#include "render/testing/pixel_probe.h"

namespace qm::render {
namespace {

using namespace engine;

// Fixed stage for the drawing tests. The clock moves only when a test calls step, and the canvas's
// reference size equals the 640 x 360 screen, so one canvas unit comes out as one pixel and sizes
// in the tests can be read as pixel counts. The canvas pointer is used only while the scene, and
// with it the engine, lives.
struct TextScene {
    Engine engine;
    GameObject* canvas;
    TextScene() {
        engine.useManualClock();
        engine.screen().setSize(640, 360);
        canvas = UiFactory::canvas("Canvas", {640.f, 360.f});
    }
    // Makes a white label under the canvas. Font, anchor and colour are set here, so a test that
    // wants another colour must set it after this call. All labels carry the name "Label", so
    // tests tell them apart by pointer, not by name.
    Text* label(const std::string& text, int size, Vector2 box, TextAnchor anchor = TextAnchor::UpperLeft) {
        Text* t = UiFactory::text("Label", canvas, text, size, box);
        t->setFont(&FreeTypeFonts::system());
        t->setAlignment(anchor);
        t->setColor(Color::white());
        return t;
    }
};

// Each case lays its text out in a new scene and a 260 x 200 box, then compares three counts: the
// rows the ink check saw, the rows the layout reports and the rows that hold ink.
TEST(RendererText, DrawnRowsAreTheLayoutsLinesInsideTheirBoxes) {
    struct Case {
        const char* name;
        std::string text;
        int size;
        TextAnchor anchor = TextAnchor::UpperLeft;
        FontStyle style = FontStyle::Normal;
        // A floor rather than an exact count, because where lines break depends on the font's
        // widths. It keeps a case from passing with fewer lines than it is meant to exercise.
        int minLines;
    };
    // Fields a case leaves out take the defaults above, so the first case is upper left and in the
    // normal style.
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
        // The step runs the canvas update that lays the text out. Changes made to a label after it
        // would not show until the next step.
        s.engine.step(0.02);
        const LabelInk ink = checkLabelInk(s.engine, *t, 640, 360);
        EXPECT_GE(ink.lines, c.minLines);
        EXPECT_EQ(ink.lines, static_cast<int>(t->lineCount()));
        // Equality here means that no line the layout counts was left blank on screen.
        EXPECT_EQ(ink.linesWithInk, ink.lines);
        // Each problem becomes a failure of its own, so one run shows them all under the case's
        // name.
        for (const std::string& p : ink.problems)
            ADD_FAILURE() << p;
    }
}

TEST(RendererText, AGlyphNoFaceHasIsDrawnAsABoxWithItsAdvance) {
    TextScene s;
    // The literal is split before B because B is also a hex digit: written as one string, the last
    // escape would take it in as a further digit. The three characters are A, U+10FFFD and B.
    Text* t = s.label("A\xF4\x8F\xBF\xBD" "B", 30, {300.f, 60.f});
    s.engine.step(0.02);
    const LabelInk ink = checkLabelInk(s.engine, *t, 640, 360);
    EXPECT_EQ(ink.lines, 1);
    EXPECT_EQ(ink.linesWithInk, 1);
    // The streamed part runs only when the expectation fails, so front() is not reached while the
    // list is empty.
    EXPECT_TRUE(ink.problems.empty()) << ink.problems.front();
    // The box takes room: B sits one box's advance after A.
    const auto& g = t->layout().glyphs();
    // Stops the test before g[1] and g[2] are read from a shorter list.
    ASSERT_EQ(g.size(), 3u);
    EXPECT_GT(g[2].x - g[1].x, 5.f);
    // The layout's advance for the box must be the one the font itself gives for this code point
    // at the label's size of 30, so that measuring and drawing agree.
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
    // Only pixels with red above 200 are counted, which leaves out the faint edges of the letters.
    // A pixel of (255, 0, 0) adds to red, (255, 255, 255) would add to other, and (120, 0, 0) adds
    // to neither.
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
    // One target serves all three frames. The count is read from its renderer, so a new target per
    // frame would not show whether glyphs are kept from one frame to the next.
    OffscreenRenderer target(640, 360);
    ASSERT_EQ(target.render(s.engine), "");
    const std::uint64_t first = target.renderer()->glyphsRasterised();
    // Shows that the counter really counts; without it, a counter stuck at zero would pass the
    // equality check below.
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

// A sheet over one 64 x 64 texture whose pixel (x, y) from the top left holds (4x, 4y, 200):
// "Upper" is its top-right quarter, "Lower" its bottom-left one (sprite rects count from the
// bottom left).
std::shared_ptr<TextSpriteSheet> patternSheet() {
    auto texture = std::make_shared<Texture>();
    texture->name = "text icons";
    texture->width = texture->height = 64;
    auto pixels = std::make_shared<std::vector<std::uint8_t>>();
    // The rows run from the top. The largest value is 63 * 4 = 252, so nothing wraps in a byte and
    // each texel has a colour of its own, from which its place can be read back: (35, 3) holds
    // (140, 12, 200).
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels->insert(pixels->end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 200, 255});
    texture->rgba = pixels;
    auto sheet = std::make_shared<TextSpriteSheet>("pattern");
    // Counted from the bottom, "Upper" starts at row 32, which makes it rows 0 to 31 from the top
    // and columns 32 to 63. "Lower" is rows 32 to 63 from the top and columns 0 to 31. Both
    // sprites use the one texture.
    for (const auto& [name, rect] : {std::pair{"Upper", Rect{32.f, 32.f, 32.f, 32.f}}, std::pair{"Lower", Rect{0.f, 0.f, 32.f, 32.f}}}) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        sprite->texture = texture;
        sprite->rect = rect;
        sheet->add(sprite);
    }
    return sheet;
}

// The top-left pixel (PNG coordinates) of the label's quad `quad`, as the last canvas update
// placed it.
testing::Rgb quadPixel(const platform::DecodedImage& png, Engine& engine, const Text& label, std::size_t quad, int dx,
                       int dy, int height) {
    // The label is found by its address in the draw list, so the image passed in must have been
    // rendered from this same list, with no step in between.
    for (const DrawItem& d : engine.canvases().drawList()) {
        if (d.graphic != &label)
            continue;
        // Starting values beyond any screen position, so the first corner replaces both. The
        // smallest x and largest y mark the top-left corner only while the quad is not turned; the
        // rotation test works from the corners themselves instead.
        float x0 = 1e9f, y1 = -1e9f;
        for (std::size_t k = 0; k < 4; ++k) {
            // Each quad takes four vertices in a row, so quad 2 starts at vertex 8. The index must
            // be below the number of quads in the label's mesh.
            const auto& p = d.mesh->vertices()[quad * 4 + k].position;
            const Vector2 at = d.toScreen.apply({p.x, p.y});
            x0 = std::min(x0, at.x);
            y1 = std::max(y1, at.y);
        }
        // Screen y grows upwards and image rows grow downwards, so the top edge is subtracted from
        // the height: a top edge at y = 350 on a 360-high screen is row 10. dx and dy then count
        // right and down from there.
        return testing::at(png, static_cast<int>(std::lround(x0)) + dx,
                           static_cast<int>(std::lround(static_cast<float>(height) - y1)) + dy);
    }
    // The failure is recorded and a default colour returned, so the caller's comparison still
    // runs.
    ADD_FAILURE() << "label not drawn";
    return {};
}

TEST(RendererText, AnInlineSpriteDrawsItsPixelsTimesTheTextColour) {
    struct Case {
        const char* name;
        std::string text;
        Color colour;
        std::size_t quad;  // the sprite's glyph among the visible ones
        int column0, row0;  // the sprite's top-left pixel in the texture
        float r, g, b;      // the colour's factor on each channel
    };
    // In the second case the letter is quad 0, "Upper" quad 1 and "Lower" quad 2. The last case
    // shows that a colour tag does not reach sprites: the green tag leaves the factors at 1, and
    // only the label's own colour tints.
    const Case cases[] = {
        {.name = "white text shows the sprite as it is", .text = "<sprite name=\"Upper\">",
         .colour = Color::white(), .quad = 0, .column0 = 32, .row0 = 0, .r = 1.f, .g = 1.f, .b = 1.f},
        {.name = "the second sprite of a line, after a letter", .text = "A<sprite name=\"Upper\"><sprite name=Lower>",
         .colour = Color::white(), .quad = 2, .column0 = 0, .row0 = 32, .r = 1.f, .g = 1.f, .b = 1.f},
        {.name = "a coloured label tints it", .text = "<sprite name=\"Lower\">",
         .colour = {1.f, 0.5f, 0.f, 1.f}, .quad = 0, .column0 = 0, .row0 = 32, .r = 1.f, .g = 0.5f, .b = 0.f},
        {.name = "a colour tag leaves it as the label's colour", .text = "<color=#00FF00><sprite name=\"Upper\"></color>",
         .colour = Color::white(), .quad = 0, .column0 = 32, .row0 = 0, .r = 1.f, .g = 1.f, .b = 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextScene s;
        // 32-pixel glyphs: the sprite's texels map one to one.
        Text* t = s.label(c.text, 32, {300.f, 60.f});
        t->setColor(c.colour);
        t->setSpriteSheet(patternSheet());
        s.engine.step(0.02);
        OffscreenRenderer target(640, 360);
        ASSERT_EQ(target.render(s.engine), "");
        const auto png = target.pixels();
        // The point (16, 9) catches swapped axes: its texel would then differ by 7 steps of 4, or
        // 28, in red and green, well over the tolerance of 5. The point (3, 3) catches a flip,
        // which would read the far edge.
        for (const auto& [dx, dy] : {std::pair{3, 3}, std::pair{16, 9}, std::pair{28, 27}}) {
            SCOPED_TRACE("pixel " + std::to_string(dx) + ", " + std::to_string(dy) + " of the glyph");
            // For "Lower" tinted (1, 0.5, 0) at (16, 9), red is 4 * 16 = 64, green is 4 * (32 + 9)
            // = 164 halved to 82, and blue is 0.
            const int r = 4 * (c.column0 + dx), g = 4 * (c.row0 + dy);
            const testing::Rgb expected{static_cast<int>(std::lround(r * c.r)), static_cast<int>(std::lround(g * c.g)),
                                        static_cast<int>(std::lround(200 * c.b))};
            // One texel of rounding either way.
            EXPECT_TRUE(quadPixel(png, s.engine, *t, c.quad, dx, dy, 360).near(expected, 5))
                << quadPixel(png, s.engine, *t, c.quad, dx, dy, 360) << " for " << expected;
        }
    }
}

// Turned graphics are drawn turned: a sprite's texel (u, v) from its top left shows where the
// mesh's corners put it, whether the quad is still axis-aligned (quarter turns) or not.
TEST(RendererText, ATurnedSpriteShowsEachTexelWhereItsCornersPutIt) {
    struct Case {
        const char* name;
        bool label;  // an inline sprite, else an image of the same sprite
        float degrees;
    };
    const Case cases[] = {
        {.name = "label, 30 degrees", .label = true, .degrees = 30.f},
        {.name = "label, a quarter turn", .label = true, .degrees = 90.f},
        {.name = "label, a half turn", .label = true, .degrees = 180.f},
        {.name = "label, three quarters", .label = true, .degrees = 270.f},
        {.name = "image, 30 degrees", .label = false, .degrees = 30.f},
        {.name = "image, a quarter turn", .label = false, .degrees = 90.f},
        {.name = "image, a half turn", .label = false, .degrees = 180.f},
        {.name = "image, three quarters", .label = false, .degrees = 270.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextScene s;
        const auto sheet = patternSheet();
        // Label and image are handled through their common base from here on, so both go through
        // the same checks.
        Graphic* g = nullptr;
        if (c.label) {
            Text* t = s.label("<sprite name=\"Upper\">", 32, {60.f, 60.f});
            t->setSpriteSheet(sheet);
            g = t;
        } else {
            Image* image = UiFactory::image("Image", s.canvas, Color::white());
            image->rectTransform().setSizeDelta({32.f, 32.f});
            // The image gets its own copy of the sprite, with the same rectangle in the same
            // texture, so both kinds of case expect the same colours.
            auto upper = std::make_shared<Sprite>(*sheet->find("Upper"));
            image->setSprite(upper);
            g = image;
        }
        // Set before the step, so that the corners read back below already include the turn.
        g->rectTransform().setLocalRotationZ(c.degrees);
        s.engine.step(0.02);
        OffscreenRenderer target(640, 360);
        ASSERT_EQ(target.render(s.engine), "");
        const auto png = target.pixels();
        const DrawItem* item = nullptr;
        for (const DrawItem& d : s.engine.canvases().drawList())
            if (d.graphic == g)
                item = &d;
        // These two checks guard the pointer and the three corners read below. The pointer leads
        // into the engine's draw list, so the scene is not stepped again while it is in use.
        ASSERT_NE(item, nullptr);
        ASSERT_GE(item->mesh->vertexCount(), 4u);
        // The quad's corners on screen, in the mesh's order bottom-left, top-left, top-right.
        const auto corner = [&](std::size_t k) {
            const auto& p = item->mesh->vertices()[k].position;
            const Vector2 at = item->toScreen.apply({p.x, p.y});
            return Vector2{at.x, 360.f - at.y};
        };
        const Vector2 bottomLeft = corner(0), topLeft = corner(1), topRight = corner(2);
        // The screen distance covered by one texel along the sprite's top edge and down its left
        // edge. Unturned, with corners 32 pixels apart, across is (1, 0) and down is (0, 1); after
        // a quarter turn across runs along y instead. Taking both from the corners makes one
        // formula serve every angle.
        const Vector2 across{(topRight.x - topLeft.x) / 32.f, (topRight.y - topLeft.y) / 32.f};
        const Vector2 down{(bottomLeft.x - topLeft.x) / 32.f, (bottomLeft.y - topLeft.y) / 32.f};
        for (const auto& [u, v] : {std::pair{6, 6}, std::pair{24, 8}, std::pair{10, 26}}) {
            SCOPED_TRACE("texel " + std::to_string(u) + ", " + std::to_string(v));
            // The half aims at the texel's centre, which keeps the point off the border between
            // two texels. Texel (24, 8) of "Upper" should show (4 * 56, 32, 200), that is (224,
            // 32, 200).
            const float x = topLeft.x + (u + 0.5f) * across.x + (v + 0.5f) * down.x;
            const float y = topLeft.y + (u + 0.5f) * across.y + (v + 0.5f) * down.y;
            const testing::Rgb shown = testing::at(png, static_cast<int>(x), static_cast<int>(y));
            // SDL's triangles sample from texel corners: a texel off either way.
            EXPECT_TRUE(shown.near({4 * (32 + u), 4 * v, 200}, 9)) << shown;
        }
    }
}

TEST(RendererText, ASpriteTheSheetLacksIsItsQuadAndLoggedOnce) {
    // Declared before the scene, so that it is already listening when the first label is drawn.
    engine::LogCapture log;
    TextScene s;
    Text* first = s.label("<sprite name=\"Nowhere\">", 32, {300.f, 60.f});
    // Here quad 0 is the missing sprite and quad 1 the known one. At (16, 9) the known one has red
    // 4 * 48 = 192, and the red label colour takes green and blue to 0.
    Text* second = s.label("<sprite name=\"Nowhere\"><sprite name=\"Upper\">", 32, {300.f, 60.f});
    second->rectTransform().setAnchoredPosition({0.f, -100.f});
    const auto sheet = patternSheet();
    for (Text* t : {first, second}) {
        t->setColor({1.f, 0.f, 0.f, 1.f});
        t->setSpriteSheet(sheet);
    }
    s.engine.step(0.02);
    OffscreenRenderer target(640, 360);
    // Two labels over two frames give four chances to log the missing name; the count below must
    // still be one.
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_EQ(target.render(s.engine), "");
        const auto png = target.pixels();
        for (Text* t : {first, second})
            EXPECT_EQ(quadPixel(png, s.engine, *t, 0, 16, 16, 360), (testing::Rgb{255, 0, 0}));
        // The known sprite beside it still draws, tinted red.
        EXPECT_TRUE(quadPixel(png, s.engine, *second, 1, 16, 9, 360).near({4 * 48, 0, 0}, 5));
        // Comes after the pixel checks, because they need the draw list the image was made from.
        s.engine.step(0.02);
    }
    int lines = 0;
    for (const std::string& line : log.lines())
        lines += line.find("no sprite 'Nowhere'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// A whole screen's labels, measured by their ink: each case adds to one label in its box.
TEST(RendererText, AScreensLabelsKeepTheirInkInTheirBoxesAndOffEachOther) {
    struct Case {
        const char* name;
        std::function<void(TextScene&, Text&)> add;
        const char* fault;  // a text the one fault holds; null for none
        std::vector<std::string> overlays = {};
    };
    // Called from a case's add, when the label already exists, so the plate is a later child of
    // the canvas than the label it covers.
    const auto plate = [](TextScene& s, Vector2 at, Vector2 size) {
        Image* i = UiFactory::image("Plate", s.canvas, Color{0.2f, 0.2f, 0.2f, 1.f}, size);
        UiFactory::place(i->gameObject(), at, size);
    };
    // The plate cases differ in what counts as a fault: covering part of a label is one, unless
    // the plate is listed as an overlay, while covering the whole label is none.
    const Case cases[] = {
        {.name = "a label alone in its box", .add = [](TextScene&, Text&) {}, .fault = nullptr},
        {.name = "a line run on past the box",
         .add = [](TextScene&, Text& t) {
             t.setHorizontalOverflow(HorizontalWrapMode::Overflow);
             t.setText("Words that run on well past the right edge of the box");
         },
         .fault = "outside its rectangle"},
        {.name = "a second label over the first",
         .add = [](TextScene& s, Text&) {
             Text* other = s.label("Other words here", 20, {200.f, 60.f});
             UiFactory::place(other->gameObject(), {10.f, -10.f}, {200.f, 60.f});
         },
         .fault = "ink over"},
        {.name = "a plate over the last line",
         .add = [plate](TextScene& s, Text&) { plate(s, {0.f, -10.f}, {200.f, 22.f}); },
         .fault = "% under Canvas/Plate"},
        {.name = "a plate over the last line on an overlay layer",
         .add = [plate](TextScene& s, Text&) { plate(s, {0.f, -10.f}, {200.f, 22.f}); },
         .fault = nullptr, .overlays = {"Canvas/Plate"}},
        {.name = "a panel over the whole label",
         .add = [plate](TextScene& s, Text&) { plate(s, {0.f, 0.f}, {240.f, 80.f}); },
         .fault = nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextScene s;
        Text* t = s.label("Two lines of words wrapped in their box", 20, {200.f, 60.f});
        UiFactory::place(t->gameObject(), {0.f, 0.f}, {200.f, 60.f});
        // Runs after the label is placed and before the only step, so whatever the case adds or
        // changes is laid out together with the label.
        c.add(s, *t);
        s.engine.step(0.02);
        const std::vector<std::string> faults = checkScreenLabels(s.engine, 640, 360, {}, c.overlays);
        std::string all;
        for (const std::string& f : faults)
            all += f + "\n";
        if (!c.fault) {
            EXPECT_EQ(all, "");
            continue;
        }
        // Exactly one fault is wanted, so two overlapping labels must be reported once as a pair
        // and not once for each. It also guards faults[0] below.
        ASSERT_EQ(faults.size(), 1u) << all;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << all;
        EXPECT_NE(faults[0].find("Canvas/Label"), std::string::npos) << "names the label: " << all;
    }
}

}  // namespace
}  // namespace qm::render
