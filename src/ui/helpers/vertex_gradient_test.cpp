// Vertex colours from two gradients, blended in bytes.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "ui/helpers/vertex_gradient.h"
#include "ui/testing/widget_fixture.h"

namespace qm {
namespace {

using engine::Color;
using engine::Color32;
using engine::Gradient;
using engine::UIVertex;

// A two-key gradient from a at 0 to b at 1, so a vertex on the edge of the bounds gets exactly one
// of the two colours.
Gradient flat(Color a, Color b) {
    Gradient g;
    g.setKeys({{.color = a, .time = 0.f}, {.color = b, .time = 1.f}}, {});
    return g;
}

class VertexGradientTest : public testing::WidgetTest {
  protected:
    // Makes a new image with its own effect for each call, so no settings carry over from one
    // table case to the next.
    VertexGradient* effect() {
        engine::Image* image = engine::UiFactory::image("Image", world.canvas);
        image->rectTransform().setSizeDelta({100.f, 50.f});
        auto* e = image->gameObject().addComponent<VertexGradient>();
        // Horizontal: black to red; vertical: black to blue.
        e->HorizontalGradient = flat({0.f, 0.f, 0.f, 1.f}, {1.f, 0.f, 0.f, 1.f});
        e->VerticalGradient = flat({0.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f});
        return e;
    }
    // Corners in the order bottom left, top left, top right, bottom right; the tests index them by
    // that order. The grey has alpha 9, while the gradients' colours are opaque, so an untouched
    // vertex can't be mistaken for a recoloured one.
    static std::vector<UIVertex> quad(float w, float h) {
        const Color32 grey{9, 9, 9, 9};
        return {{{0.f, 0.f, 0.f}, grey, {}}, {{0.f, h, 0.f}, grey, {}},
                {{w, h, 0.f}, grey, {}}, {{w, 0.f, 0.f}, grey, {}}};
    }
};

// Checks the blend at three corners, where each gradient is at one of its ends and the expected
// bytes follow from the weight alone.
TEST_F(VertexGradientTest, ColoursBlendFromHorizontalToVertical) {
    struct Case {
        const char* name;
        float influence;
        bool invert;
        Color32 topRight;  // horizontal red, vertical blue
        Color32 bottomRight;
    };
    // At weight 0.5 red falls from 255 to 127.5 and blue rises from 0 to 127.5; both are cut to
    // 127. Swapping the ends gives the same bytes, hence the equal rows for the inverted case.
    const Case cases[] = {
        {.name = "weight 0: the horizontal one", .influence = 0.f, .invert = false,
         .topRight = {255, 0, 0, 255}, .bottomRight = {255, 0, 0, 255}},
        {.name = "weight 1: the vertical one", .influence = 1.f, .invert = false,
         .topRight = {0, 0, 255, 255}, .bottomRight = {0, 0, 0, 255}},
        {.name = "weight 1 inverted: the horizontal one", .influence = 1.f, .invert = true,
         .topRight = {255, 0, 0, 255}, .bottomRight = {255, 0, 0, 255}},
        // 255 x 0.25 = 63.75, cut to 63 in bytes; blue 255 x 0.75 = 191.25.
        {.name = "weight 0.75", .influence = 0.75f, .invert = false,
         .topRight = {63, 0, 191, 255}, .bottomRight = {63, 0, 0, 255}},
        {.name = "weight 0.5", .influence = 0.5f, .invert = false,
         .topRight = {127, 0, 127, 255}, .bottomRight = {127, 0, 0, 255}},
        {.name = "weight 0.5 inverted changes nothing", .influence = 0.5f, .invert = true,
         .topRight = {127, 0, 127, 255}, .bottomRight = {127, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VertexGradient* e = effect();
        e->Influence = c.influence;
        e->InvertGradients = c.invert;
        // Placed away from the origin: the positions count relative to the bounds.
        std::vector<UIVertex> v = quad(10.f, 4.f);
        // x now runs from -30 to -20 and y from 7 to 11. Less the minimum and divided by 10 and 4,
        // the corners still come out at 0 and 1.
        for (auto& vertex : v)
            vertex.position = vertex.position + engine::Vector3{-30.f, 7.f, 0.f};
        e->modifyVertices(v);
        // Top right is at 1 on both axes: red against blue.
        EXPECT_EQ(v[2].color, c.topRight);
        // Bottom right is at 1 across but 0 in height, so red is blended with black and blue stays
        // 0.
        EXPECT_EQ(v[3].color, c.bottomRight);
        // Bottom left is black in both gradients, so neither the weight nor the inversion can
        // change it.
        EXPECT_EQ(v[0].color, (Color32{0, 0, 0, 255}));
        engine::Object::destroy(&e->gameObject());
        frame();
    }
}

// Runs each early return of modifyVertices and expects the grey of quad() to survive.
TEST_F(VertexGradientTest, WhatLeavesTheColoursAlone) {
    struct Case {
        const char* name;
        float width, height;
        bool dropVertical, disable;
    };
    // Each case breaks one condition and keeps the others good, so a pass can't come from a
    // different check.
    const Case cases[] = {
        {.name = "a line of zero height", .width = 10.f, .height = 0.f, .dropVertical = false,
         .disable = false},
        {.name = "zero width", .width = 0.f, .height = 5.f, .dropVertical = false,
         .disable = false},
        {.name = "a missing gradient", .width = 10.f, .height = 5.f, .dropVertical = true,
         .disable = false},
        {.name = "an inactive effect", .width = 10.f, .height = 5.f, .dropVertical = false,
         .disable = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VertexGradient* e = effect();
        if (c.dropVertical)
            e->VerticalGradient.reset();
        if (c.disable)
            e->setEnabled(false);
        std::vector<UIVertex> v = quad(c.width, c.height);
        e->modifyVertices(v);
        for (const auto& vertex : v)
            EXPECT_EQ(vertex.color, (Color32{9, 9, 9, 9}));
        // An empty list must return before front() is read. In the first three cases the effect is
        // active, so the emptiness check itself is what returns.
        std::vector<UIVertex> none;
        e->modifyVertices(none);
        EXPECT_TRUE(none.empty());
        engine::Object::destroy(&e->gameObject());
        frame();
    }
}

// Goes through the engine's own mesh building instead of calling modifyVertices directly.
TEST_F(VertexGradientTest, TheGraphicsMeshIsRecolouredAndAnimationRebuildsIt) {
    VertexGradient* e = effect();
    // Weight 0 leaves the horizontal colour alone, so vertices on the right edge are pure red at
    // any height.
    e->Influence = 0.f;
    frame();
    auto* image = e->gameObject().getComponent<engine::Image>();
    const auto& vertices = image->mesh().vertices();
    ASSERT_FALSE(vertices.empty());
    bool red = false;
    for (const auto& v : vertices)
        red = red || v.color == Color32{255, 0, 0, 255};
    EXPECT_TRUE(red) << "the right edge takes the horizontal gradient's end";
    // The baseline for an idle frame: the count must stay equal while EnableAnimation is false.
    const auto builds = image->meshBuildCount();
    frame();
    EXPECT_EQ(image->meshBuildCount(), builds) << "without animation nothing is rebuilt";

    // The effect is switched off and on again because onEnable is where the flag starts the task;
    // setting it on an enabled effect would not start one.
    e->setEnabled(false);
    e->EnableAnimation = true;
    e->setEnabled(true);
    // Two frames let the animation get going before the count is taken.
    frame();
    frame();
    const auto animated = image->meshBuildCount();
    frame();
    EXPECT_GT(image->meshBuildCount(), animated) << "rebuilt every frame";
    // The running task sees the cleared flag at its next check. One frame is allowed for that, and
    // the count must then hold over two more.
    e->EnableAnimation = false;
    frame();
    const auto stopped = image->meshBuildCount();
    frame();
    frame();
    EXPECT_EQ(image->meshBuildCount(), stopped);
}

}  // namespace
}  // namespace qm
