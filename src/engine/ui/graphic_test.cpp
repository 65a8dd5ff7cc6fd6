// Meshes of images, labels and mesh effects, and when they are rebuilt.
#include <gtest/gtest.h>

#include "engine/ui/color.h"
#include "engine/ui/gradient.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_world.h"

namespace qm::engine {
namespace {

using testing::UiWorld;

// Adds up half the cross product of two edges for each index triple. The absolute value makes
// winding irrelevant, and overlapping triangles count twice, so a mesh that covers a spot twice
// shows up as too large an area.
float area(const Mesh& m) {
    float total = 0.f;
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position,
                      c = v[idx[i + 2]].position;
        total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.f;
    }
    return total;
}

TEST(ImageMesh, TypesBuildTheirShapes) {
    struct Case {
        const char* name;
        Image::Type type;
        Image::FillMethod method = Image::FillMethod::Horizontal;
        float fill = 1.f;
        bool fillCenter = true;
        std::size_t quads;  // for axis-aligned meshes; 0 to check the area only
        float area;
    };
    // A 200 x 100 image of a sprite with a 10-pixel border all round.
    const Case cases[] = {
        {.name = "simple", .type = Image::Type::Simple, .quads = 1, .area = 20000},
        {.name = "sliced", .type = Image::Type::Sliced, .quads = 9, .area = 20000},
        {.name = "sliced without centre",
         .type = Image::Type::Sliced,
         .fillCenter = false,
         .quads = 8,
         .area = 20000 - 180 * 80},
        {.name = "filled halfway along",
         .type = Image::Type::Filled,
         .fill = 0.5f,
         .quads = 1,
         .area = 10000},
        {.name = "filled to nothing",
         .type = Image::Type::Filled,
         .fill = 0.f,
         .quads = 0,
         .area = 0},
        {.name = "a quarter round",
         .type = Image::Type::Filled,
         .method = Image::FillMethod::Radial360,
         .fill = 0.25f,
         .quads = 0,
         .area = 5000},
        {.name = "half round",
         .type = Image::Type::Filled,
         .method = Image::FillMethod::Radial360,
         .fill = 0.5f,
         .quads = 0,
         .area = 10000},
        {.name = "radial 90 halfway",
         .type = Image::Type::Filled,
         .method = Image::FillMethod::Radial90,
         .fill = 0.5f,
         .quads = 0,
         .area = 5000},
        {.name = "radial 180 full",
         .type = Image::Type::Filled,
         .method = Image::FillMethod::Radial180,
         .fill = 1.f,
         .quads = 0,
         .area = 20000},
    };
    // The radial areas follow from the 200 x 100 shape. A quarter round from the bottom sweeps
    // clockwise over the lower left 100 x 50, which is 5000. Radial 90 halfway turns 45 degrees
    // from the left edge about the bottom-left corner and leaves through the top at x = 100,
    // giving a triangle of 100 * 100 / 2 = 5000, not half the rectangle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        Image* image = w.box("Image", {500, 500}, {200, 100});
        image->setSprite(Sprite::create("frame", 64, 64, {10, 10, 10, 10}));
        image->setType(c.type);
        image->setFillMethod(c.method);
        image->setFillAmount(c.fill);
        image->setFillCenter(c.fillCenter);
        w.engine.step(0.25);
        // A case with no area still gets the count check, which then demands an empty mesh. The
        // radial cases with an area skip it, since a fan isn't made of quads.
        if (c.quads > 0 || c.area == 0.f) {
            EXPECT_EQ(image->mesh().vertexCount(), 4 * c.quads);
        }
        // The tolerance absorbs the rounding of the sines and cosines behind the fan's points.
        EXPECT_NEAR(area(image->mesh()), c.area, 0.5f);
    }
}

TEST(ImageMesh, NativeSizeAndPreservedAspect) {
    UiWorld w;
    Image* image = w.box("Image", {500, 500}, {10, 10});
    image->setSprite(Sprite::create("card", 300, 150, {}, 50.f));
    image->setNativeSize();
    // 100 / 50 gives 2 units per pixel, so 300 x 150 pixels become 600 x 300.
    EXPECT_EQ(image->rectTransform().sizeDelta(), (Vector2{600, 300}))
        << "50 pixels per unit at 100 reference";
    image->rectTransform().setSizeDelta({200, 200});
    image->setPreserveAspect(true);
    w.engine.step(0.25);
    // The 2:1 sprite in a 200 x 200 square keeps the width and takes half the height. The 100
    // units left over are split by the pivot: -100 + 100 * 0.5 = -50.
    const Rect b = image->mesh().bounds();
    EXPECT_FLOAT_EQ(b.width, 200.f);
    EXPECT_FLOAT_EQ(b.height, 100.f);
    EXPECT_FLOAT_EQ(b.y, -50.f) << "centred by the pivot";
    // The preferred size comes from the sprite, so resizing the rectangle to 200 didn't change it.
    EXPECT_FLOAT_EQ(image->preferredWidth(), 600.f);
}

TEST(RawImageMesh, DrawsTheTextureThroughItsUvRectangle) {
    UiWorld w;
    GameObject* go = UiFactory::object("Photo", w.canvas, {10, 10});
    auto* raw = go->addComponent<RawImage>();
    raw->setTexture(std::make_shared<Texture>(Texture{"photo", 256, 128}));
    // The right half of the texture: 256 * 0.5 by 128 * 1 makes the native size 128 x 128.
    raw->setUvRect({0.5f, 0.f, 0.5f, 1.f});
    raw->setNativeSize();
    EXPECT_EQ(go->rectTransform()->sizeDelta(), (Vector2{128, 128})) << "half the texture's width";
    w.engine.step(0.25);
    ASSERT_EQ(raw->mesh().vertexCount(), 4u);
    // Vertex 0 carries the low corner of the uv rectangle and vertex 2 the opposite one, 0.5 + 0.5
    // = 1 across.
    EXPECT_EQ(raw->mesh().vertices()[0].uv, (Vector2{0.5f, 0.f}));
    EXPECT_EQ(raw->mesh().vertices()[2].uv, (Vector2{1.f, 1.f}));
}

TEST(Material, HoldsNamedColoursAndFloats) {
    UiWorld w;
    Image* image = w.box("Glow", {100, 100}, {10, 10});
    auto material = std::make_shared<Material>("Glow");
    material->setColor("_GlowColor", {1.f, 0.5f, 0.f, 1.f});
    material->setFloat("_Strength", 2.5f);
    image->setMaterial(material);
    EXPECT_EQ(image->material()->name(), "Glow");
    EXPECT_EQ(image->material()->getColor("_GlowColor"), (Color{1.f, 0.5f, 0.f, 1.f}));
    EXPECT_FLOAT_EQ(image->material()->getFloat("_Strength"), 2.5f);
    // A name that was never set reads as 0 or white, and hasFloat is what tells it from a stored
    // 0.
    EXPECT_FALSE(image->material()->hasFloat("_Other"));
    EXPECT_FLOAT_EQ(image->material()->getFloat("_Other"), 0.f);
    EXPECT_EQ(image->material()->getColor("_Other"), Color::white());
    EXPECT_TRUE(image->isVerticesDirty()) << "a new material rebuilds the mesh";
}

TEST(TextMesh, OneQuadPerVisibleGlyphInItsTagColour) {
    UiWorld w;
    Text* t = UiFactory::text("Label", w.canvas, "a <color=#00FF00>b</color>\nc", 20, {200, 100});
    t->setColor(Color::white());
    w.engine.step(0.25);
    const Mesh& m = t->mesh();
    // Three glyphs of four vertices each; the space, the tags and the line break add none.
    // Vertices 4 to 7 are therefore the b and 8 to 11 the c.
    ASSERT_EQ(m.vertexCount(), 12u);
    EXPECT_EQ(m.vertices()[4].color, (Color32{0, 255, 0, 255}));
    // The second line sits 20 lower, at the left edge.
    EXPECT_FLOAT_EQ(m.vertices()[8].position.x, -100.f);
    EXPECT_FLOAT_EQ(m.vertices()[9].position.y, 50.f - 20.f);
    EXPECT_EQ(t->lineCount(), 2u);
}

// A mesh effect of the kind that recolours by position (the vertex-gradient hook).
struct Recolour : MeshEffect {
    Gradient vertical;
    void modifyMesh(Mesh& mesh) override {
        std::vector<UIVertex> stream;
        mesh.getTriangleStream(stream);
        // Heights are scaled so that the bottom of the mesh reads the gradient at 0 and the top at
        // 1. This needs a mesh with some height, as the division is by b.height.
        const Rect b = mesh.bounds();
        for (UIVertex& v : stream)
            v.color = Color32::from(vertical.evaluate((v.position.y - b.y) / b.height));
        mesh.setTriangleStream(stream);
    }
};

TEST(MeshEffects, ChangeTheMeshWhenItIsRebuilt) {
    UiWorld w;
    Image* image = w.box("Image", {500, 500}, {100, 100});
    w.engine.step(0.25);
    auto* shadow = image->gameObject().addComponent<Shadow>();
    w.engine.step(0.25);
    // The quad unpacks to two triangles, 6 vertices, and the shadow adds another 6.
    ASSERT_EQ(image->mesh().vertexCount(), 12u) << "a copy under the quad, as a triangle stream";
    // Copies lead the stream, so vertex 0 belongs to the shadow: black at half alpha over an
    // opaque vertex, moved from -50 to -49 by the default distance of 1.
    EXPECT_EQ(image->mesh().vertices()[0].color, (Color32{0, 0, 0, 128}));
    EXPECT_FLOAT_EQ(image->mesh().vertices()[0].position.x, -49.f);
    // With the shadow off only the outline acts, on a freshly filled quad: four copies and the
    // quad itself make 5 * 6 vertices.
    shadow->setEnabled(false);
    image->gameObject().addComponent<Outline>();
    w.engine.step(0.25);
    EXPECT_EQ(image->mesh().vertexCount(), 5u * 6u);

    UiWorld g;
    Image* plain = g.box("Image", {500, 500}, {100, 100});
    auto* recolour = plain->gameObject().addComponent<Recolour>();
    recolour->vertical.setKeys({{.color = (Color{0.f, 0.f, 0.f, 1.f}), .time = 0.f},
                                {.color = Color::white(), .time = 1.f}},
                               {});
    g.engine.step(0.25);
    // The quad has vertices only at its bottom and top edges, so the gradient is read at its two
    // keys and no blended value appears.
    for (const UIVertex& v : plain->mesh().vertices())
        EXPECT_EQ(v.color.r, v.position.y > 0.f ? 255 : 0);
}

TEST(Colors, ContrastRatioRunsFromOneToTwentyOneInEitherOrder) {
    const Color white{1.f, 1.f, 1.f, 1.f}, black{0.f, 0.f, 0.f, 1.f}, grey{0.5f, 0.5f, 0.5f, 1.f};
    struct Case {
        Color a, b;
        double ratio;
    };
    const Case cases[] = {
        {black, white, 21.0}, {white, black, 21.0}, {grey, grey, 1.0},
        {grey, white, 3.98},  {withAlpha(black, 0.f), white, 21.0},
        {{0.f, 1.f, 0.f, 1.f}, {1.f, 0.f, 0.f, 1.f}, 2.91},  // green weighs most
    };
    // Black against white is 1.05 / 0.05 = 21, and swapping the two changes nothing. The fully
    // transparent black scores the same, so alpha plays no part in the ratio.
    for (const auto& c : cases)
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01) << colorHex(c.a) << " " << colorHex(c.b);
}

TEST(Gradient, BlendsBetweenKeysAndHoldsOutside) {
    Gradient grad;
    // The colour keys are given latest first, so the results below hold only if setKeys sorts
    // them.
    grad.setKeys({{.color = {1, 0, 0, 1}, .time = 0.75f}, {.color = {0, 0, 1, 1}, .time = 0.25f}},
                 {{.alpha = 1.f, .time = 0.f}, {.alpha = 0.f, .time = 1.f}});
    EXPECT_EQ(grad.evaluate(0.f), (Color{0, 0, 1, 1}));
    // 0.5 lies midway between the colour keys at 0.25 and 0.75 and midway along the alpha keys, so
    // each channel that changes is at one half.
    EXPECT_EQ(grad.evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(grad.evaluate(2.f), (Color{1, 0, 0, 0}));
    grad.mode = Gradient::Mode::Fixed;
    // Fixed mode holds the blue key from 0.25 until the red one at 0.75, so there is no red yet.
    EXPECT_EQ(grad.evaluate(0.5f).r, 0.f);
    EXPECT_EQ(Gradient().evaluate(0.3f), Color::white());
}

TEST(MeshRebuilds, OnlyWhatChangedIsRebuilt) {
    UiWorld w;
    Image* a = w.box("A", {300, 300}, {100, 100});
    Text* t = UiFactory::text("T", w.canvas, "hello", 20);
    w.engine.step(0.25);
    // Taken after the first step, which builds both new graphics, so the later checks count only
    // rebuilds caused by the changes made here.
    const std::uint64_t before = w.engine.canvases().meshRebuilds();
    w.engine.step(0.25);
    w.engine.step(0.25);
    EXPECT_EQ(w.engine.canvases().meshRebuilds(), before) << "an unchanged screen rebuilds no mesh";
    t->setText("hello");
    a->setColor(a->color());
    w.engine.step(0.25);
    EXPECT_EQ(w.engine.canvases().meshRebuilds(), before)
        << "setting the same value changes nothing";
    t->setText("world");
    w.engine.step(0.25);
    // Just one more: the image beside the label is left alone.
    EXPECT_EQ(w.engine.canvases().meshRebuilds(), before + 1);
    a->rectTransform().setSizeDelta({120, 100});
    w.engine.step(0.25);
    EXPECT_EQ(w.engine.canvases().meshRebuilds(), before + 2) << "a new size rebuilds";
    a->rectTransform().setAnchoredPosition({10, 10});
    // A duration of 0 sets the tint inside the call, which does not mark the mesh dirty.
    a->crossFadeAlpha(0.5f, 0.f, true);
    w.engine.step(0.25);
    EXPECT_EQ(w.engine.canvases().meshRebuilds(), before + 2) << "moving and tinting do not";
}

}  // namespace
}  // namespace qm::engine
