#include "render/offscreen_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/log_capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_factory.h"
#include "render/testing/pixel_probe.h"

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
        engine.useManualClock();
        engine.screen().setSize(320, 180);
        canvas = UiFactory::canvas("Canvas", {320.f, 180.f});
    }
    // An image in PNG coordinates: left, top, width, height.
    Image* box(const std::string& name, int left, int top, int width, int height, Color color,
               GameObject* parent = nullptr) {
        Image* image = UiFactory::image(name, parent ? parent : canvas, color);
        RectTransform& rt = image->rectTransform();
        rt.setAnchorMin({0.f, 0.f});
        rt.setAnchorMax({0.f, 0.f});
        rt.setPivot({0.f, 0.f});
        rt.setAnchoredPosition({static_cast<float>(left), static_cast<float>(180 - top - height)});
        rt.setSizeDelta({static_cast<float>(width), static_cast<float>(height)});
        return image;
    }
    platform::DecodedImage render() {
        OffscreenRenderer target(320, 180);
        EXPECT_EQ(target.error(), "");
        EXPECT_EQ(target.render(engine), "");
        return target.pixels();
    }
};

struct Probe {
    const char* name;
    int x, y;
    Rgb expected;
    int tolerance = 0;
};

void expectPixels(const platform::DecodedImage& image, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        const Rgb got = at(image, p.x, p.y);
        EXPECT_TRUE(got.near(p.expected, p.tolerance)) << "at (" << p.x << ", " << p.y << "): " << got
                                                       << ", expected " << p.expected;
    }
}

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

}  // namespace
}  // namespace qm::render
