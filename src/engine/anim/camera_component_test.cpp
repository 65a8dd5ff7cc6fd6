/*
 * Checks the camera's pixel rectangle, aspect, ordering and point conversions against values
 * worked out by hand. Each test builds its own TestWorld, and a screen size is set before anything
 * that depends on pixels is read.
 */
#include "engine/anim/camera_component.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/test_support.h"

namespace qm::engine::anim {
namespace {

// The expected aspects come from the clamped pixel sizes: the left half of 1920 x 1080 is 960 /
// 1080 = 0.8889, and the viewport reaching past the right edge is cut to the same size. The empty
// one has no ratio and gives 1.
TEST(CameraComponent, AspectFollowsTheScreenAndTheViewport) {
    struct Case {
        const char* name;
        int width, height;
        Rect viewport;
        float aspect;
    };
    const Case cases[] = {
        {.name = "full HD",
         .width = 1920,
         .height = 1080,
         .viewport = {0.f, 0.f, 1.f, 1.f},
         .aspect = 1.7777778f},
        {.name = "4:3",
         .width = 1024,
         .height = 768,
         .viewport = {0.f, 0.f, 1.f, 1.f},
         .aspect = 1.3333334f},
        {.name = "the left half",
         .width = 1920,
         .height = 1080,
         .viewport = {0.f, 0.f, 0.5f, 1.f},
         .aspect = 0.8888889f},
        {.name = "a viewport beyond the screen is clamped",
         .width = 1920,
         .height = 1080,
         .viewport = {0.5f, 0.f, 1.f, 1.f},
         .aspect = 0.8888889f},
        {.name = "an empty viewport",
         .width = 1920,
         .height = 1080,
         .viewport = {0.f, 0.f, 0.f, 1.f},
         .aspect = 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no camera or screen size carries over.
        engine::testing::TestWorld w;
        w.engine.screen().setSize(c.width, c.height);
        auto* cam = w.engine.createObject("Camera")->addComponent<CameraComponent>();
        cam->viewport = c.viewport;
        EXPECT_FLOAT_EQ(cam->aspect(), c.aspect);
        const Rect r = cam->pixelRect();
        EXPECT_GE(r.width, 0.f);
        EXPECT_GE(r.height, 0.f);
    }
}

TEST(CameraComponent, CamerasAreListedByDepthAndTheMainOneIsFound) {
    engine::testing::TestWorld w;
    const auto make = [&](const char* name, float depth, bool isMain) {
        auto* c = w.engine.createObject(name)->addComponent<CameraComponent>();
        c->depth = depth;
        c->isMain = isMain;
        return c;
    };
    // Created out of depth order, so the expected list can only come from sorting.
    auto* ui = make("UICamera", 10.f, false);
    auto* world = make("WorldCamera", -1.f, true);
    auto* fx = make("FxCamera", 10.f, false);  // same depth as UICamera: after it
    auto* off = make("OffCamera", 0.f, false);
    off->setEnabled(false);
    // Marked main but inactive: once the world camera is disabled too, main() must return null and
    // not this one.
    auto* hidden = make("HiddenCamera", 0.f, true);
    hidden->gameObject().setActive(false);
    EXPECT_EQ(CameraComponent::allCameras(), (std::vector<CameraComponent*>{world, ui, fx}));
    EXPECT_EQ(CameraComponent::main(), world);
    world->setEnabled(false);
    EXPECT_EQ(CameraComponent::main(), nullptr);
}

TEST(CameraComponent, ScreenPointsMapIntoItsViewport) {
    engine::testing::TestWorld w;
    w.engine.screen().setSize(1920, 1080);
    auto* cam = w.engine.createObject("Camera")->addComponent<CameraComponent>();
    cam->gameObject().transform().setPosition({3.f, 4.f, -10.f});
    cam->orthographicSize = 5.f;  // 1080 px show 10 units: 108 px a unit
    const Vector3 centre = cam->screenToWorldPoint({960.f, 540.f});
    EXPECT_FLOAT_EQ(centre.x, 3.f);
    EXPECT_FLOAT_EQ(centre.y, 4.f);
    // 108 px to the right is one world unit, so x goes from 3 to 4.
    const Vector3 right = cam->screenToWorldPoint({960.f + 108.f, 540.f});
    EXPECT_FLOAT_EQ(right.x, 4.f);

    cam->viewport = {0.5f, 0.5f, 0.5f, 0.5f};  // the top right quarter: 54 px a unit
    // The quarter spans 960 to 1920 and 540 to 1080, so its centre is (1440, 810) and must show
    // the camera's own position.
    const Vector3 quarterCentre = cam->screenToWorldPoint({1440.f, 810.f});
    EXPECT_FLOAT_EQ(quarterCentre.x, 3.f);
    EXPECT_FLOAT_EQ(quarterCentre.y, 4.f);
    EXPECT_FLOAT_EQ(cam->screenToWorldPoint({1440.f + 54.f, 810.f}).x, 4.f);
    // One unit right of and above the camera: 108 px from the centre on the full screen, 54 px in
    // the quarter, so 1440 + 54 and 810 + 54.
    const Vector2 back = cam->worldToScreenPoint({4.f, 5.f, 0.f});
    EXPECT_FLOAT_EQ(back.x, 1494.f);
    EXPECT_FLOAT_EQ(back.y, 864.f);
    EXPECT_EQ(cam->pixelRect(), (Rect{960.f, 540.f, 960.f, 540.f}));
}

}  // namespace
}  // namespace qm::engine::anim
