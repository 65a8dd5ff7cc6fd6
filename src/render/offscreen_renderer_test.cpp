/*
 * Draws small scenes with OffscreenRenderer and compares single pixels with colours worked out by
 * hand, so a fault in layout, sorting, blending or clipping shows as a wrong colour at a named
 * point. A typical test builds a Scene320, places images in PNG coordinates with box, calls render
 * and hands the image to expectPixels. Tests about what lives from one frame to the next, such as
 * uploads, kept pictures and particles, hold one OffscreenRenderer and draw through it repeatedly.
 * Where a scene has to move on in time, the engine is stepped by hand before the render.
 */
#include "render/offscreen_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/anim/camera_component.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/engine.h"
#include "engine/video/video_player.h"
#include "engine/log_capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_factory.h"
#include "render/testing/pixel_probe.h"
#include "engine/ui/sprite_effect.h"

namespace qm::render {
namespace {

using namespace engine;
using testing::at;
using testing::Rgb;

constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kWhite{255, 255, 255};

// A 320 x 180 screen with one overlay canvas at scale 1.
struct Scene320 {
    Engine engine;
    GameObject* canvas;
    Scene320() {
        // With the clock in the test's hands, things that move with time, such as videos and
        // particles, come out alike on every run.
        engine.useManualClock();
        engine.screen().setSize(320, 180);
        canvas = UiFactory::canvas("Canvas", {320.f, 180.f});
    }
    // An image in PNG coordinates: left, top, width, height.
    Image* box(const std::string& name, int left, int top, int width, int height, Color color,
               GameObject* parent = nullptr) {
        // Without a parent the image goes on the scene's own canvas. Images under one parent are
        // drawn in the order they are made, so a later box covers an earlier one.
        Image* image = UiFactory::image(name, parent ? parent : canvas, color);
        RectTransform& rt = image->rectTransform();
        rt.setAnchorMin({0.f, 0.f});
        rt.setAnchorMax({0.f, 0.f});
        rt.setPivot({0.f, 0.f});
        // The anchors and the pivot sit at the bottom left with y going up, while top counts down
        // from the screen's upper edge. For top 10 and height 50 the lower edge is at 180 - 10 -
        // 50 = 120. This works only while the parent covers the whole screen.
        rt.setAnchoredPosition({static_cast<float>(left), static_cast<float>(180 - top - height)});
        rt.setSizeDelta({static_cast<float>(width), static_cast<float>(height)});
        return image;
    }
    platform::DecodedImage render() {
        // A new renderer on each call, so no upload or kept picture carries over from an earlier
        // one. The checks use EXPECT because ASSERT returns without a value and can't stand in a
        // function that returns an image.
        OffscreenRenderer target(320, 180);
        EXPECT_EQ(target.error(), "");
        EXPECT_EQ(target.render(engine), "");
        return target.pixels();
    }
};

// One pixel to look at, counted from the top left, with the colour it should have. A tolerance of
// 1 allows for rounding where blending gives a value such as 127.5; 0 asks for the exact colour.
struct Probe {
    const char* name;
    int x, y;
    Rgb expected;
    int tolerance = 0;
};

void expectPixels(const platform::DecodedImage& image, std::initializer_list<Probe> probes) {
    // A probe that misses doesn't stop the loop, so one run reports each wrong pixel of the image
    // together with its name.
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        const Rgb got = at(image, p.x, p.y);
        EXPECT_TRUE(got.near(p.expected, p.tolerance)) << "at (" << p.x << ", " << p.y << "): " << got
                                                       << ", expected " << p.expected;
    }
}

// Red covers x 10..109 and y 10..59, and Veil lies over its right half from x 60. Half white over
// red keeps red at 255 and lifts green and blue to 0.5 x 255 = 127.5, hence 128 with a tolerance
// of 1. The probes at x 109 and 110 catch an image that is one pixel off.
TEST(OffscreenRenderer, ImagesBlendOverBlackFromTheTopLeft) {
    Scene320 s;
    s.box("Red", 10, 10, 100, 50, Color{1.f, 0.f, 0.f, 1.f});
    s.box("Veil", 60, 10, 50, 50, Color{1.f, 1.f, 1.f, 0.5f});
    const auto image = s.render();
    expectPixels(image, {
                            {.name = "red where only the red image is", .x = 20, .y = 20, .expected = kRed},
                            {.name = "half white over red", .x = 100, .y = 30, .expected = {255, 128, 128}, .tolerance = 1},
                            {.name = "black outside", .x = 200, .y = 100, .expected = kBlack},
                            {.name = "first column of the image", .x = 10, .y = 10, .expected = kRed},
                            {.name = "last column of the image", .x = 109, .y = 59, .expected = {255, 128, 128}, .tolerance = 1},
                            {.name = "just right of the image", .x = 110, .y = 30, .expected = kBlack},
                            {.name = "just below the image", .x = 20, .y = 60, .expected = kBlack},
                            {.name = "just above the image", .x = 20, .y = 9, .expected = kBlack},
                        });
}

// A canvas of its own, drawn with that sorting.
GameObject* sortedCanvas(const std::string& name, const std::string& layer, int order,
                         GameObject* parent = nullptr) {
    GameObject* c = UiFactory::canvas(name, {320.f, 180.f}, parent);
    Canvas* canvas = c->getComponent<Canvas>();
    // Only a nested canvas has a parent's sorting to override. It is also stretched over that
    // parent, so that box coordinates still count from the screen's edges.
    canvas->overrideSorting = parent != nullptr;
    if (parent)
        UiFactory::stretch(*c);
    canvas->setSortingLayerName(layer);
    canvas->sortingOrder = order;
    return c;
}

// Red covers x 0..99 and green x 50..149, so the pixel at x 75 tells which canvas was drawn last.
// The layer decides first and the order counts only within one layer: Views at -5 still covers
// Default at 9. With equal sorting the canvas made later wins.
TEST(OffscreenRenderer, CanvasesDrawBySortingLayerThenOrderWhateverTheHierarchy) {
    struct Case {
        const char* name;
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        bool firstShows;
    };
    const Case cases[] = {
        {.name = "order 2 over order 1 though made first", .firstLayer = "Default", .firstOrder = 2,
         .secondLayer = "Default", .secondOrder = 1, .firstShows = true},
        {.name = "equal sorting: the later one shows", .firstLayer = "Default", .firstOrder = 1,
         .secondLayer = "Default", .secondOrder = 1, .firstShows = false},
        {.name = "Views over Default whatever the orders", .firstLayer = "Views", .firstOrder = -5,
         .secondLayer = "Default", .secondOrder = 9, .firstShows = true},
        {.name = "Default under Views", .firstLayer = "Default", .firstOrder = 9,
         .secondLayer = "Views", .secondOrder = 0, .firstShows = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs with both canvases at the root and again with both inside the scene's
        // canvas; the sorting must give the same answer either way.
        for (const bool nested : {false, true}) {
            SCOPED_TRACE(nested ? "nested canvases" : "root canvases");
            Scene320 s;
            GameObject* first = sortedCanvas("First", c.firstLayer, c.firstOrder, nested ? s.canvas : nullptr);
            GameObject* second = sortedCanvas("Second", c.secondLayer, c.secondOrder, nested ? s.canvas : nullptr);
            s.box("Red", 0, 0, 100, 100, {1.f, 0.f, 0.f, 1.f}, first);
            s.box("Green", 50, 0, 100, 100, {0.f, 1.f, 0.f, 1.f}, second);
            const auto image = s.render();
            expectPixels(image, {
                {.name = "overlap", .x = 75, .y = 50, .expected = c.firstShows ? kRed : Rgb{0, 255, 0}},
                {.name = "red alone", .x = 25, .y = 50, .expected = kRed},
                {.name = "green alone", .x = 125, .y = 50, .expected = {0, 255, 0}},
            });
        }
    }
}

// Alphas of nested groups multiply: 0.5 x 0.5 = 0.25, and white at 0.25 over black is 63.75, hence
// 64 with a tolerance of 1. The fully shown and the fully hidden case have nothing to round and
// must be exact.
TEST(OffscreenRenderer, GroupAlphaScalesWhatShows) {
    struct Case {
        const char* name;
        float outer, inner;
        Rgb expected;
        int tolerance;
    };
    const Case cases[] = {
        {.name = "half", .outer = 0.5f, .inner = 1.f, .expected = {128, 128, 128}, .tolerance = 1},
        {.name = "groups multiply", .outer = 0.5f, .inner = 0.5f, .expected = {64, 64, 64}, .tolerance = 1},
        {.name = "alpha 0 draws nothing", .outer = 0.f, .inner = 1.f, .expected = kBlack, .tolerance = 0},
        {.name = "whole", .outer = 1.f, .inner = 1.f, .expected = kWhite, .tolerance = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene320 s;
        // Both group objects are as large as the screen, so the box inside them can still be
        // placed in screen coordinates.
        GameObject* outer = UiFactory::object("Outer", s.canvas, {320.f, 180.f});
        outer->addComponent<CanvasGroup>()->alpha = c.outer;
        GameObject* inner = UiFactory::object("Inner", outer, {320.f, 180.f});
        inner->addComponent<CanvasGroup>()->alpha = c.inner;
        s.box("White", 100, 50, 100, 80, Color::white(), inner);
        expectPixels(s.render(), {{.name = "inside", .x = 150, .y = 90, .expected = c.expected, .tolerance = c.tolerance},
                                  {.name = "outside", .x = 20, .y = 20, .expected = kBlack}});
    }
}

// A 64 x 64 texture whose every pixel tells where it is (top-left origin).
std::shared_ptr<Sprite> patternSprite(Border border) {
    // Red holds 4x and green 4y, at most 252, so both fit in a byte and a drawn colour can be
    // traced back to the sprite pixel it came from. Rows are added top row first.
    auto sprite = Sprite::create("pattern", 64, 64, border);
    auto pixels = std::make_shared<std::vector<std::uint8_t>>();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels->insert(pixels->end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                                           200, 255});
    sprite->texture->rgba = pixels;
    return sprite;
}

// The panel is 200 x 100 with its corner at (20, 20), and the sprite is 64 x 64 with borders of
// 16. Corners aren't scaled, so screen pixel (28, 28) is sprite pixel (8, 8), which holds (32, 32,
// 200). On the far side pixels count back from the edge: x 216 lies 4 before the end at 220, so it
// is sprite column 60 with red 240.
TEST(OffscreenRenderer, SlicedImageKeepsItsCornersAtTheirSize) {
    Scene320 s;
    Image* image = s.box("Panel", 20, 20, 200, 100, Color::white());
    image->setSprite(patternSprite({16.f, 16.f, 16.f, 16.f}));
    image->setType(Image::Type::Sliced);
    const auto png = s.render();
    // The sprite's pixel (x, y) from its top left holds (4x, 4y, 200).
    expectPixels(png, {
        {.name = "top-left corner pixel (8, 8) unchanged", .x = 28, .y = 28, .expected = {32, 32, 200}},
        {.name = "top-left corner pixel (1, 14)", .x = 21, .y = 34, .expected = {4, 56, 200}},
        {.name = "bottom-right corner pixel (60, 60)", .x = 20 + 200 - 4, .y = 20 + 100 - 4, .expected = {240, 240, 200}},
        {.name = "top-right corner pixel (50, 3)", .x = 20 + 200 - 14, .y = 23, .expected = {200, 12, 200}},
        {.name = "outside", .x = 10, .y = 10, .expected = kBlack},
    });
    // The middle stretches: its colours lie between the borders' (16..47 of the sprite).
    const Rgb middle = at(png, 120, 70);
    EXPECT_GE(middle.r, 64);
    EXPECT_LE(middle.r, 188);
    EXPECT_GE(middle.g, 64);
    EXPECT_LE(middle.g, 188);
}

// An amount of 0.25 across 200 pixels fills 50, so x 60..109 is white and x 110 is black. The
// vertical fill grows from the bottom, so half of it covers y 90..139. The radial fill starts at
// the top for origin 2 and runs clockwise, so half of it is the right side.
TEST(OffscreenRenderer, FilledImagesColourOnlyTheirPart) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        std::vector<Probe> probes;
    };
    // The image spans x 60..259, y 40..139 (centre (160, 90)).
    const std::vector<Case> cases = {
        {.name = "horizontal 0.25 from the left", .method = Image::FillMethod::Horizontal, .origin = 0, .amount = 0.25f,
         .probes = {{"x 0 in", 60, 90, kWhite}, {"x 49 in", 109, 90, kWhite}, {"x 50 out", 110, 90, kBlack},
                    {"x 150 out", 210, 90, kBlack}}},
        {.name = "vertical 0.5 from the bottom", .method = Image::FillMethod::Vertical, .origin = 0, .amount = 0.5f,
         .probes = {{"low half in", 160, 120, kWhite}, {"high half out", 160, 60, kBlack}}},
        {.name = "radial 360 half from the top clockwise", .method = Image::FillMethod::Radial360, .origin = 2, .amount = 0.5f,
         .probes = {{"right upper", 230, 60, kWhite}, {"right lower", 230, 120, kWhite}, {"right middle", 200, 90, kWhite},
                    {"left upper", 90, 60, kBlack}, {"left lower", 90, 120, kBlack}, {"left middle", 120, 90, kBlack}}},
        {.name = "radial 360 full", .method = Image::FillMethod::Radial360, .origin = 2, .amount = 1.f,
         .probes = {{"left", 90, 60, kWhite}, {"right", 230, 120, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene320 s;
        Image* image = s.box("Fill", 60, 40, 200, 100, Color::white());
        // The sprite has a size but no pixels, and such a sprite draws as plain white. That is why
        // the probes can ask for exactly white or exactly black.
        image->setSprite(Sprite::create("plain", 200, 100));
        image->setType(Image::Type::Filled);
        image->setFillMethod(c.method);
        image->setFillOrigin(c.origin);
        image->setFillClockwise(true);
        image->setFillAmount(c.amount);
        const auto png = s.render();
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(p.name);
            EXPECT_EQ(at(png, p.x, p.y), p.expected);
        }
    }
}

TEST(OffscreenRenderer, ScrollViewShowsItsContentOnlyInItsViewport) {
    Scene320 s;
    ScrollRect* scroll = UiFactory::scrollView("List", s.canvas, {100.f, 100.f});
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Both backgrounds are made transparent, so that the rows are the only thing that can colour a
    // pixel, inside the viewport or outside it.
    scroll->gameObject().getComponent<Image>()->setColor({0.f, 0.f, 0.f, 0.f});
    GameObject* viewport = scroll->viewport.get();
    viewport->getComponent<Image>()->setColor({0.f, 0.f, 0.f, 0.f});
    GameObject* content = scroll->content.get();
    content->ensureRectTransform().setSizeDelta({0.f, 400.f});
    // Ten rows of 40 down the content, each its own colour.
    for (int i = 0; i < 10; ++i) {
        Image* row = UiFactory::image("Row " + std::to_string(i + 1), content,
                                      {0.1f * static_cast<float>(i + 1), 1.f, 0.5f, 1.f});
        RectTransform& rt = row->rectTransform();
        rt.setAnchorMin({0.f, 1.f});
        rt.setAnchorMax({1.f, 1.f});
        rt.setPivot({0.5f, 1.f});
        rt.setSizeDelta({0.f, 40.f});
        // Each row hangs from the content's top edge and spans its width. Row 1 starts at 0, row 5
        // covers 160..200 below that edge and row 6 covers 200..240.
        rt.setAnchoredPosition({0.f, -40.f * static_cast<float>(i)});
    }
    s.engine.step(0.02);
    // Half of the 300 pixels of travel moves the content by 150, so the viewport shows 150..250 of
    // it and its centre falls on 200, the edge between rows 5 and 6. The position is set between
    // two steps: the first runs with all the rows in place, the second with the new position.
    scroll->setVerticalNormalizedPosition(0.5f);
    s.engine.step(0.02);
    const auto png = s.render();
    // The viewport is 100 x 100 around the screen's centre: x 110..209, y 40..139.
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool inside = x >= 110 && x < 210 && y >= 40 && y < 140;
            // The return ends the test at the first stray pixel; without it a viewport that
            // doesn't clip could report tens of thousands of them.
            if (!inside && !(at(png, x, y) == kBlack)) {
                ADD_FAILURE() << "content drawn outside the viewport at (" << x << ", " << y << ")";
                return;
            }
        }
    // The row the dump puts at the viewport's centre pixel: (160, 89) from the top, whose
    // centre is (160.5, 90.5) from the bottom.
    std::istringstream dump(TreeDump::dump(s.engine));
    // The dump tells where the layout put each row, and the picture has to agree with it. So the
    // test needn't settle which of the two middle rows wins the centre pixel.
    std::string line, found;
    while (std::getline(dump, line)) {
        if (line.find("/Content/Row ") == std::string::npos)
            continue;
        float x, y, w, h;
        const auto rect = line.find("rect=(");
        ASSERT_NE(rect, std::string::npos);
        // All four numbers must be read, or the comparison below would use floats that were never
        // set.
        ASSERT_EQ(std::sscanf(line.c_str() + rect, "rect=(%f,%f,%f,%f)", &x, &y, &w, &h), 4);
        // The lower and left edges count as inside and the upper and right ones don't, so a point
        // on the line between two rows belongs to one of them only.
        if (160.5f >= x && 160.5f < x + w && 90.5f >= y && 90.5f < y + h)
            found = line.substr(line.find("Row "), line.find(' ', line.find("Row ") + 4) - line.find("Row "));
    }
    ASSERT_FALSE(found.empty());
    // The text found is of the form 'Row 5', so the number starts at index 4.
    const int row = std::stoi(found.substr(4));
    // Row 5 or 6 at the half-way point of 400 - 100 = 300 pixels of travel.
    EXPECT_TRUE(row == 5 || row == 6) << found;
    const Rgb centre = at(png, 160, 89);
    // Row n has a red of 0.1n, which is 25.5n as a byte: 128 for row 5 and 153 for row 6. Its
    // green is full and its blue of 0.5 rounds to 128.
    EXPECT_TRUE(centre.near({static_cast<int>(std::lround(25.5 * row)), 255, 128}, 1)) << centre << " for " << found;
}

// The system emits nothing by itself, since playOnAwake is off and the rate is 0; the one particle
// comes from emit(1). Without speed and from a point shape it stays at the object's place, the
// screen's centre, and a size of 20 reaches 10 to each side. So (169, 81) is red, while (175, 90)
// is 15 to the right and shows the white image.
TEST(OffscreenRenderer, ParticlesAreSquaresOfTheirSizeAndColour) {
    Scene320 s;
    GameObject* sparks = UiFactory::object("Sparks", s.canvas, {10.f, 10.f});
    auto* system = sparks->addComponent<anim::ParticleSystem>();
    system->main.playOnAwake = false;
    system->main.startSpeed = 0.f;
    system->main.startSize = 20.f;
    system->main.startColor = {1.f, 0.f, 0.f, 1.f};
    system->emission.rateOverTime = 0.f;
    system->shape.type = anim::ParticleShape::Point;
    auto* renderer = sparks->addComponent<anim::ParticleRenderer>();
    renderer->sortingLayerName = "Views";
    // Under a white image of the Default layer: the particle shows over it.
    s.box("Under", 100, 40, 120, 100, Color::white());
    s.engine.step(0.02);
    system->emit(1);
    s.engine.step(0.02);
    expectPixels(s.render(), {
        {.name = "centre", .x = 160, .y = 90, .expected = kRed},
        {.name = "inside its half size", .x = 169, .y = 81, .expected = kRed},
        {.name = "outside the square, over the image", .x = 175, .y = 90, .expected = kWhite},
    });
    // Only the drawing component is turned off and the particle system is left alone, so white
    // here means that the renderer component decides what shows.
    renderer->setEnabled(false);
    expectPixels(s.render(), {{.name = "renderer off", .x = 160, .y = 90, .expected = kWhite}});
}

// One target draws all five frames, so whatever it remembers of the tree must follow the changes.
// If it held on to an old list of particle renderers or to an old picture, one of the later probes
// would see the wrong colour.
TEST(OffscreenRenderer, OneRendererFollowsParticlesMadeHiddenAndDestroyedBetweenFrames) {
    Scene320 s;
    s.box("Under", 100, 40, 120, 100, Color::white());
    OffscreenRenderer target(320, 180);
    // Each frame steps the engine first, so a change made just before the call has been through an
    // update when the picture is drawn.
    const auto frame = [&] {
        s.engine.step(0.02);
        EXPECT_EQ(target.render(s.engine), "");
        return target.pixels();
    };
    expectPixels(frame(), {{.name = "no particles yet", .x = 160, .y = 90, .expected = kWhite}});
    GameObject* sparks = UiFactory::object("Sparks", s.canvas, {10.f, 10.f});
    auto* system = sparks->addComponent<anim::ParticleSystem>();
    system->main.playOnAwake = false;
    system->main.startSpeed = 0.f;
    system->main.startSize = 20.f;
    system->main.startColor = {1.f, 0.f, 0.f, 1.f};
    system->emission.rateOverTime = 0.f;
    system->shape.type = anim::ParticleShape::Point;
    sparks->addComponent<anim::ParticleRenderer>()->sortingLayerName = "Views";
    s.engine.step(0.02);
    system->emit(1);
    expectPixels(frame(), {{.name = "made after the first frame", .x = 160, .y = 90, .expected = kRed}});
    sparks->setActive(false);
    expectPixels(frame(), {{.name = "hidden", .x = 160, .y = 90, .expected = kWhite}});
    sparks->setActive(true);
    // A new particle is emitted once the object is back, so the check doesn't depend on whether
    // the earlier one outlived being hidden.
    system->emit(1);
    expectPixels(frame(), {{.name = "shown again", .x = 160, .y = 90, .expected = kRed}});
    s.engine.destroy(sparks);
    expectPixels(frame(), {{.name = "destroyed", .x = 160, .y = 90, .expected = kWhite}});
}

// A 64 x 64 RGBA texture needs 16384 bytes and gets 10. The broken image must leave its place
// black, the image beside it must still draw, and two frames together may log the fault only once.
// The render itself still reports success.
TEST(OffscreenRenderer, ATextureThatCannotUploadDrawsNothingAndLogsOnce) {
    Scene320 s;
    Image* image = s.box("Broken", 10, 10, 64, 64, Color::white());
    auto sprite = Sprite::create("broken", 64, 64);
    sprite->texture->rgba = std::make_shared<std::vector<std::uint8_t>>(10, 255);  // far too short
    image->setSprite(sprite);
    s.box("Fine", 100, 10, 20, 20, Color::white());
    // Capturing starts before the first render, which is where the message is due.
    LogCapture log;
    OffscreenRenderer target(320, 180);
    ASSERT_EQ(target.render(s.engine), "");
    ASSERT_EQ(target.render(s.engine), "");
    const auto png = target.pixels();
    EXPECT_EQ(at(png, 40, 40), kBlack);
    EXPECT_EQ(at(png, 110, 20), kWhite);
    int lines = 0;
    for (const auto& e : log.entries())
        if (e.line.find("can't upload the texture 'broken'") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
}

// uploads() counts over the renderer's life and live() counts what it holds now, so two frames
// with one texture give 1 and 1. The test keeps no pointer to the sprite, so setSprite(nullptr)
// lets the texture go. The renderer must not keep it alive either, and after the next render its
// upload has to be gone.
TEST(OffscreenRenderer, UploadsAreFreedOnceTheTextureIsLetGo) {
    Scene320 s;
    Image* image = s.box("Picture", 10, 10, 64, 64, Color::white());
    image->setSprite(patternSprite({}));
    OffscreenRenderer target(320, 180);
    ASSERT_EQ(target.render(s.engine), "");
    ASSERT_EQ(target.render(s.engine), "");
    EXPECT_EQ(target.renderer()->textures().uploads(), 1u) << "uploaded once";
    EXPECT_EQ(target.renderer()->textures().live(), 1u);
    image->setSprite(nullptr);
    ASSERT_EQ(target.render(s.engine), "");
    EXPECT_EQ(target.renderer()->textures().live(), 0u);
}

TEST(OffscreenRenderer, SameTreeGivesTheSameBytesAndAnUnwritablePathIsNamed) {
    Scene320 s;
    s.box("Red", 10, 10, 100, 50, {1.f, 0.f, 0.f, 1.f});
    UiFactory::text("Label", s.canvas, "Hello, world", 20, {200.f, 40.f});
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("qm_render_png_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Each call makes its own renderer, so equal files show that neither the drawing, text
    // included, nor the PNG encoding puts in anything that changes from one call to the next.
    ASSERT_EQ(renderToPng(s.engine, 320, 180, dir / "a.png"), "");
    ASSERT_EQ(renderToPng(s.engine, 320, 180, dir / "b.png"), "");
    const auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string a = read(dir / "a.png");
    EXPECT_GT(a.size(), 100u);
    EXPECT_EQ(a, read(dir / "b.png"));
    // The folder isn't there, so the picture is drawn and encoded as usual and only the write
    // fails.
    const auto bad = dir / "no such folder" / "c.png";
    const std::string refused = renderToPng(s.engine, 320, 180, bad);
    // rfind from position 0 can match only at the start, so the message has to begin with this
    // text.
    EXPECT_EQ(refused.rfind("can't write the PNG file '" + bad.string() + "': ", 0), 0u) << refused;
    EXPECT_NE(refused.find("No such file or directory"), std::string::npos) << "the system's reason";
    // A width of 0 is turned down before anything is drawn, so no file may appear.
    EXPECT_NE(renderToPng(s.engine, 0, 180, dir / "d.png"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "d.png"));
    std::filesystem::remove_all(dir);
}

// The scene starts at 320 x 180 and the target is 640 x 360. render changes the engine's screen to
// fit, and the image has to reach the last pixel, (639, 359); one still laid out for the smaller
// screen would end well before it.
TEST(OffscreenRenderer, RenderingAtAnotherSizeLaysTheScreenOutAgain) {
    Scene320 s;
    // Stretched over the whole canvas: it follows the screen.
    Image* full = UiFactory::image("Full", s.canvas, Color::white());
    UiFactory::stretch(full->gameObject());
    OffscreenRenderer big(640, 360);
    ASSERT_EQ(big.render(s.engine), "");
    EXPECT_EQ(s.engine.screen().width(), 640);
    const auto png = big.pixels();
    EXPECT_EQ(at(png, 0, 0), kWhite);
    EXPECT_EQ(at(png, 639, 359), kWhite);
}

// The viewport is the right half, x 160..319. On the screen only that half gets the camera's blue,
// and the left keeps the renderer's own clear colour. Drawn through renderCamera, the whole target
// turns blue, even at x 60. Overlay canvases belong to the screen and not to a camera, so green
// shows in the first picture and is missing from the second.
TEST(OffscreenRenderer, CamerasClearTheirViewportsAndTheirTargetHoldsOnlyWhatTheySee) {
    Scene320 s;
    auto* camera = s.engine.createObject("Camera")->addComponent<anim::CameraComponent>();
    camera->backgroundColor = {0.f, 0.f, 1.f, 1.f};
    camera->viewport = {0.5f, 0.f, 0.5f, 1.f};  // the right half
    camera->isMain = true;
    // Seen through the camera, under the overlay canvas.
    GameObject* world = UiFactory::canvas("Seen", {320.f, 180.f});
    // This makes the canvas part of what the camera sees; the scene's own canvas stays an overlay.
    world->getComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
    s.box("Red", 140, 70, 40, 40, {1.f, 0.f, 0.f, 1.f}, world);
    s.box("Green", 10, 10, 20, 20, {0.f, 1.f, 0.f, 1.f});
    const auto screen = s.render();
    expectPixels(screen, {
        {.name = "left half: the clear colour", .x = 60, .y = 150, .expected = kBlack},
        {.name = "right half: the camera's background", .x = 260, .y = 150, .expected = {0, 0, 255}},
        {.name = "camera canvas", .x = 160, .y = 90, .expected = kRed},
        {.name = "overlay canvas", .x = 20, .y = 20, .expected = {0, 255, 0}},
    });
    OffscreenRenderer target(320, 180);
    ASSERT_EQ(target.renderCamera(s.engine, *camera), "");
    expectPixels(target.pixels(), {
        {.name = "the target is cleared whole", .x = 60, .y = 150, .expected = {0, 0, 255}},
        {.name = "what the camera sees", .x = 160, .y = 90, .expected = kRed},
        {.name = "no overlay", .x = 20, .y = 20, .expected = {0, 0, 255}},
    });
}

// Two pixels settle each case. (100, 170) is off both images, so it is black unless the video
// shows, and (160, 90) lies on the red camera canvas, so it stays red unless the video covers it.
// Green sits on the overlay canvas and has to stay visible in every case.
TEST(OffscreenRenderer, APlayingVideoShowsItsClipOnTheCamerasNearOrFarPlane) {
    struct Case {
        const char* name;
        VideoRenderMode mode;
        bool play;
        bool overCameraCanvas;
        bool shows;
    };
    const Case cases[] = {
        {.name = "near plane: over the camera's canvases", .mode = VideoRenderMode::CameraNearPlane, .play = true,
         .overCameraCanvas = true, .shows = true},
        {.name = "far plane: behind them", .mode = VideoRenderMode::CameraFarPlane, .play = true,
         .overCameraCanvas = false, .shows = true},
        {.name = "a render texture is not on screen", .mode = VideoRenderMode::RenderTexture, .play = true,
         .overCameraCanvas = false, .shows = false},
        {.name = "not playing", .mode = VideoRenderMode::CameraNearPlane, .play = false, .overCameraCanvas = false,
         .shows = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene320 s;
        GameObject* world = UiFactory::canvas("Seen", {320.f, 180.f});
        world->getComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
        s.box("Red", 140, 70, 40, 40, {1.f, 0.f, 0.f, 1.f}, world);
        s.box("Green", 300, 160, 20, 20, {0.f, 1.f, 0.f, 1.f});
        auto* player = s.engine.createObject("Video")->addComponent<VideoPlayer>();
        player->setClip(std::make_shared<const VideoClip>("video_logo", 3.0, 1280, 720, 30.0));
        player->setRenderMode(c.mode);
        if (c.play)
            player->play();
        // Ten steps of 0.05 carry a playing clip past its start without reaching its end, which
        // the check on isPlaying confirms. A player that was never started must still stand idle
        // after the same time.
        for (int i = 0; i < 10; ++i)
            s.engine.step(0.05);
        ASSERT_EQ(player->isPlaying(), c.play);
        const auto png = s.render();
        const Rgb background = at(png, 100, 170);  // away from the label at the top left
        EXPECT_EQ(!(background == kBlack), c.shows) << background;
        EXPECT_EQ(at(png, 160, 90) == kRed, !c.overCameraCanvas);
        EXPECT_EQ(at(png, 310, 170), (Rgb{0, 255, 0})) << "the overlay stays on top";
        if (!c.shows)
            continue;
        // Its colour is the clip's own, the same every run; its label is light ink.
        Scene320 other;
        // This second engine is stepped twice and the first ten times, yet the backgrounds must
        // match: the colour hangs on the clip and not on the time played or on the engine.
        auto* again = other.engine.createObject("Video")->addComponent<VideoPlayer>();
        again->setClip(std::make_shared<const VideoClip>("video_logo", 3.0, 1280, 720, 30.0));
        again->setRenderMode(VideoRenderMode::CameraNearPlane);
        again->play();
        other.engine.step(0.05);
        other.engine.step(0.05);
        EXPECT_EQ(at(other.render(), 100, 170), background);
        // The label shows the time, so its exact pixels aren't fixed. The test counts near-white
        // pixels in the top-left 160 x 40 instead and asks for more than 20.
        int light = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 160; ++x)
                light += at(png, x, y).r > 220 && at(png, x, y).g > 220 && at(png, x, y).b > 220 ? 1 : 0;
        EXPECT_GT(light, 20) << "its name and time";
    }
}

}  // namespace
}  // namespace qm::render

namespace qm::render {
namespace {

// With a weight w, each channel becomes old x (1 - w) + sepia x w. Alpha 0.5 and strength 0.4 give
// w = 0.2, so white's red becomes 204 + 22.4, about 226. The material's 0.6 works the same way:
// 102 + 67.2 is about 169. The wash also follows the image's own alpha, so an image with alpha 0
// leaves the ground black.
TEST(OffscreenRenderer, SpriteEffectsAndEffectMaterialsWashWhatTheImageDraws) {
    struct Case {
        const char* name;
        Color colour;
        bool effect, enabled;
        float alpha, strength;
        float materialSepia;  // 0: no material
        Rgb expected;
    };
    // The sepia wash is (112, 66, 20), laid with alpha x strength over the pixel.
    const Case cases[] = {
        {.name = "a full sepia wash", .colour = Color::white(), .effect = true, .enabled = true, .alpha = 1.f, .strength = 1.f, .materialSepia = 0.f, .expected = {112, 66, 20}},
        {.name = "alpha 0.5, strength 0.4", .colour = Color::white(), .effect = true, .enabled = true, .alpha = 0.5f, .strength = 0.4f, .materialSepia = 0.f, .expected = {226, 217, 208}},
        {.name = "a disabled effect draws nothing", .colour = Color::white(), .effect = true, .enabled = false, .alpha = 1.f, .strength = 1.f, .materialSepia = 0.f, .expected = kWhite},
        {.name = "a sepia material of 0.6", .colour = Color::white(), .effect = false, .enabled = false, .alpha = 0.f, .strength = 0.f, .materialSepia = 0.6f, .expected = {169, 142, 114}},
        {.name = "nothing drawn, nothing washed", .colour = Color{1.f, 1.f, 1.f, 0.f}, .effect = true, .enabled = true, .alpha = 1.f, .strength = 1.f, .materialSepia = 0.f, .expected = kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene320 s;
        Image* image = s.box("Card", 100, 50, 100, 80, c.colour);
        if (c.effect) {
            auto* fx = image->gameObject().addComponent<SpriteEffect>(SpriteEffect::Kind::SepiaTint);
            fx->alpha = c.alpha;
            fx->strength = c.strength;
            // The disabled case keeps its full alpha and strength, so it fails if those values are
            // used without asking whether the effect is on.
            fx->setEnabled(c.enabled);
        }
        if (c.materialSepia > 0.f) {
            auto material = std::make_shared<Material>("Sepia");
            material->setFloat("_Sepia", c.materialSepia);
            image->setMaterial(material);
        }
        expectPixels(s.render(), {{.name = "inside", .x = 150, .y = 90, .expected = c.expected, .tolerance = 2},
                                  {.name = "outside", .x = 20, .y = 20, .expected = kBlack}});
    }
}


// Each case draws a frame, makes one change, steps and draws again. The second frame may leave the
// old picture standing only when nothing changed. Each real change also has a probe whose colour
// differs from before, so an overlooked change shows in the picture as well as in the counter.
TEST(OffscreenRenderer, AFrameWithNothingNewDrawsNothingAndAnyChangeDrawsAgain) {
    constexpr Rgb kGreen{0, 255, 0}, kBlue{0, 0, 255};
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so whatever a change works
        // on comes in through these parameters.
        void (*change)(Scene320& s, Image& box, OffscreenRenderer& target);
        bool kept;
        Probe probe;
    };
    const Case cases[] = {
        {.name = "nothing changed keeps the picture",
         .change = [](Scene320&, Image&, OffscreenRenderer&) {},
         .kept = true,
         .probe = {.name = "still red", .x = 20, .y = 20, .expected = kRed}},
        {.name = "a colour set",
         .change = [](Scene320&, Image& box, OffscreenRenderer&) { box.setColor(Color{0.f, 1.f, 0.f, 1.f}); },
         .kept = false,
         .probe = {.name = "green now", .x = 20, .y = 20, .expected = kGreen}},
        {.name = "moved",
         .change = [](Scene320&, Image& box, OffscreenRenderer&) {
             // The height stays as it was, 180 - 10 - 50 = 120, and only x goes from 10 to 150.
             // The box then covers x 150..249 and no longer reaches the probe at x 20.
             box.rectTransform().setAnchoredPosition({150.f, 120.f});
         },
         .kept = false,
         .probe = {.name = "gone from its old place", .x = 20, .y = 20, .expected = kBlack}},
        {.name = "hidden",
         .change = [](Scene320&, Image& box, OffscreenRenderer&) { box.gameObject().setActive(false); },
         .kept = false,
         .probe = {.name = "black", .x = 20, .y = 20, .expected = kBlack}},
        {.name = "an image added",
         .change = [](Scene320& s, Image&, OffscreenRenderer&) { s.box("Blue", 200, 100, 40, 40, Color{0.f, 0.f, 1.f, 1.f}); },
         .kept = false,
         .probe = {.name = "the new one shows", .x = 210, .y = 110, .expected = kBlue}},
        {.name = "a group faded out",
         .change = [](Scene320&, Image& box, OffscreenRenderer&) {
             // The group doesn't exist during the first frame, so the renderer has to notice a new
             // component and not just a new value in one it has already seen.
             box.gameObject().addComponent<CanvasGroup>()->alpha = 0.f;
         },
         .kept = false,
         .probe = {.name = "faded", .x = 20, .y = 20, .expected = kBlack}},
        {.name = "a sprite effect turned on",
         .change = [](Scene320&, Image& box, OffscreenRenderer&) {
             box.gameObject().addComponent<SpriteEffect>(SpriteEffect::Kind::SepiaTint);
         },
         .kept = false,
         // The whole sepia wash laid over the red.
         .probe = {.name = "washed", .x = 20, .y = 20, .expected = {112, 66, 20}, .tolerance = 2}},
        {.name = "pixels reach the sprite's texture",
         .change = [](Scene320&, Image& box, OffscreenRenderer&) {
             // Set before the first frame (white: a texture known by its size only), filled now.
             box.sprite()->texture->rgba = std::make_shared<std::vector<std::uint8_t>>(
                 std::vector<std::uint8_t>(4 * 4 * 4, 0));
         },
         .kept = false,
         .probe = {.name = "the texture's black", .x = 20, .y = 20, .expected = kBlack}},
        {.name = "the clear colour",
         .change = [](Scene320&, Image&, OffscreenRenderer& target) {
             // The clear colour lives in the renderer and not in the tree, so comparing the tree
             // alone would miss this change.
             target.renderer()->clearColor = Color{0.f, 0.f, 1.f, 1.f};
         },
         .kept = false,
         .probe = {.name = "blue ground", .x = 200, .y = 150, .expected = kBlue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene320 s;
        Image* box = s.box("Red", 10, 10, 100, 50, Color{1.f, 0.f, 0.f, 1.f});
        // The sprite has a size and no pixels yet, so the box first draws in its plain red. One
        // case fills the texture later without touching the image or its sprite pointer; the 4 x 4
        // x 4 bytes are all 0, so the probe turns black.
        box->setSprite(Sprite::create("pending", 4, 4));
        OffscreenRenderer target(320, 180);
        s.engine.step(0.02);
        ASSERT_EQ(target.render(s.engine), "");
        // The first frame must have drawn something. Otherwise the 0 items expected of a kept
        // frame would also be true of a scene that never draws.
        ASSERT_GT(target.renderer()->stats().items, 0u);
        // kept adds up over the renderer's life, so the test compares the difference: 1 for a
        // frame left as it was, 0 for one drawn again.
        const std::uint64_t kept = target.renderer()->stats().kept;
        c.change(s, *box, target);
        // The step runs in the unchanged case too, so time passing is not by itself a reason to
        // draw again.
        s.engine.step(0.02);
        ASSERT_EQ(target.render(s.engine), "");
        EXPECT_EQ(target.renderer()->stats().kept - kept, c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(target.renderer()->stats().items, 0u);
        }
        expectPixels(target.pixels(), {c.probe});
    }
}

// The first frame is drawn and the second, with nothing changed, is kept, which gives a count of
// 1. From there the count may rise only when a frame finds its own picture still on the surface.
TEST(OffscreenRenderer, ParticlesDrawEveryFrameAndACameraTargetDrawsAfresh) {
    Scene320 s;
    s.box("Red", 10, 10, 100, 50, Color{1.f, 0.f, 0.f, 1.f});
    OffscreenRenderer target(320, 180);
    s.engine.step(0.02);
    target.render(s.engine);
    target.render(s.engine);
    ASSERT_EQ(target.renderer()->stats().kept, 1u);
    // A camera's picture replaces the surface's: the next frame cannot keep it.
    GameObject* cameraObject = s.engine.createObject("Camera");
    auto* camera = cameraObject->addComponent<anim::CameraComponent>();
    EXPECT_EQ(target.renderCamera(s.engine, *camera), "");
    target.render(s.engine);
    EXPECT_EQ(target.renderer()->stats().kept, 1u);
    expectPixels(target.pixels(), {{.name = "red again", .x = 20, .y = 20, .expected = kRed}});
    s.engine.destroy(cameraObject);
    s.engine.step(0.02);
    target.render(s.engine);
    // Of the two frames after the camera is gone, one is drawn and one is kept, so the count goes
    // from 1 to 2. Keeping thus starts again once the surface holds a screen picture that still
    // fits the tree.
    target.render(s.engine);
    EXPECT_EQ(target.renderer()->stats().kept, 2u);
    // Particles move by themselves.
    UiFactory::object("Sparks", s.canvas, {10.f, 10.f})->addComponent<anim::ParticleRenderer>();
    s.engine.step(0.02);
    const std::uint64_t kept = target.renderer()->stats().kept;
    target.render(s.engine);
    // Nothing changes between these two frames, so without the particle renderer the second would
    // be kept; with it the count must stay where it was.
    target.render(s.engine);
    EXPECT_EQ(target.renderer()->stats().kept, kept);
}

}  // namespace
}  // namespace qm::render
