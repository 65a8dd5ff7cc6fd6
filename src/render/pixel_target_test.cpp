/*
 * Checks PixelTarget's byte results on small in-memory surfaces: that block and single-pixel
 * blends agree, that an opaque fill stays within its clip, and that copies mirror and transpose as
 * asked. Each test builds a packed RGBA array, draws into it through a PixelTarget that points at
 * it, and reads the bytes back. The copy test takes its cases from a table whose expected grids
 * also set the target's size.
 */
#include "render/pixel_target.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace qm::render {
namespace {

// A row of seven pixels is filled in a block of four and three single pixels; every pixel of a
// uniform row must come out the same, and within 1 of the exact blend.
TEST(PixelTarget, TranslucentFillsBlendEveryPixelOfARowAlikeAndWithinOneOfTheExactBlend) {
    constexpr int kWidth = 7;
    const std::array<std::array<std::uint8_t, 4>, 5> backgrounds{
        {{0, 0, 0, 0}, {255, 255, 255, 255}, {1, 127, 128, 254}, {200, 30, 90, 255}, {77, 0, 255, 3}}};
    const std::array<engine::Color32, 3> colours{
        {{255, 255, 255, 0}, {0, 128, 77, 0}, {13, 250, 1, 0}}};
    int mismatches = 0;
    for (const auto& background : backgrounds)
        for (engine::Color32 colour : colours)
            for (int alpha = 1; alpha < 256; ++alpha) {
                // fill returns at once for alpha 0, so the sweep starts at 1; 255 takes the opaque
                // path, which copies bytes instead of blending.
                colour.a = static_cast<std::uint8_t>(alpha);
                std::array<std::uint8_t, kWidth * 4> row{};
                for (int x = 0; x < kWidth; ++x)
                    for (int k = 0; k < 4; ++k)
                        row[static_cast<std::size_t>(x * 4 + k)] = background[static_cast<std::size_t>(k)];
                PixelTarget target(row.data(), kWidth, 1, kWidth * 4);
                target.fill(0.f, 0.f, static_cast<float>(kWidth), 1.f, colour);
                // The source's alpha counts as 255 so that one formula fits all four channels:
                // alpha blends to alpha + background * (255 - alpha) / 255, as in blend.
                const std::uint8_t source[4] = {colour.r, colour.g, colour.b, 255};
                for (int x = 0; x < kWidth; ++x)
                    for (int k = 0; k < 4; ++k) {
                        const int got = row[static_cast<std::size_t>(x * 4 + k)];
                        // The reference is pixel 0 of the same row. With SSE2 it is written in the
                        // block of four, while pixels 4 to 6 come from the single-pixel loop.
                        if (got != row[static_cast<std::size_t>(k)])
                            ++mismatches;
                        const double exact =
                            (source[k] * alpha + background[static_cast<std::size_t>(k)] * (255.0 - alpha)) / 255.0;
                        // Two products are rounded separately, each off by at most a half, so
                        // their sum may differ from the exact value by up to 1.
                        if (std::abs(got - exact) > 1.0)
                            ++mismatches;
                    }
            }
    EXPECT_EQ(mismatches, 0);
}

TEST(PixelTarget, AnOpaqueFillCoversItsClippedRectangleAndNothingElse) {
    constexpr int kWidth = 9, kHeight = 5;
    std::array<std::uint8_t, kWidth * kHeight * 4> pixels{};
    PixelTarget target(pixels.data(), kWidth, kHeight, kWidth * 4);
    // The clip spans columns 1 to 6 and rows 0 to 3; the fill starts at row 1 and runs past the
    // right and bottom edges. What must change is columns 1 to 6 in rows 1 to 3.
    target.setClip({1, 0, 6, 4});
    target.fill(0.f, 1.f, 20.f, 9.f, {10, 20, 30, 255});
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x >= 1 && x < 7 && y >= 1 && y < 4;
            const std::uint8_t* p = pixels.data() + (y * kWidth + x) * 4;
            EXPECT_EQ(p[0], inside ? 10 : 0) << x << "," << y;
            EXPECT_EQ(p[3], inside ? 255 : 0) << x << "," << y;
        }
}

// A 3 x 2 source whose texel (column, row) has red 10 * column + row, copied one to one.
TEST(PixelTarget, CopiesMirrorAndTransposeTheSourceRect) {
    struct Case {
        const char* name;
        bool flipX = false, flipY = false, transpose = false;
        std::vector<std::vector<int>> reds;  // target rows, top first
    };
    // Transposed, target pixel (x, y) reads source column y and row x, so red is 10 * y + x and
    // the grid is 2 wide and 3 high. With flipX the columns are mirrored as well: the top row
    // reads column 2, giving 20 and 21.
    const Case cases[] = {
        {.name = "as it is", .reds = {{0, 10, 20}, {1, 11, 21}}},
        {.name = "mirrored in x", .flipX = true, .reds = {{20, 10, 0}, {21, 11, 1}}},
        {.name = "mirrored in y", .flipY = true, .reds = {{1, 11, 21}, {0, 10, 20}}},
        {.name = "transposed: rows along x", .transpose = true, .reds = {{0, 1}, {10, 11}, {20, 21}}},
        {.name = "transposed, columns mirrored", .flipX = true, .transpose = true,
         .reds = {{20, 21}, {10, 11}, {0, 1}}},
        {.name = "transposed, rows mirrored", .flipY = true, .transpose = true,
         .reds = {{1, 0}, {11, 10}, {21, 20}}},
    };
    std::array<std::uint8_t, 3 * 2 * 4> texels{};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            std::uint8_t* t = texels.data() + (row * 3 + column) * 4;
            t[0] = static_cast<std::uint8_t>(10 * column + row);
            t[3] = 255;
        }
    const PixelSource source{texels.data(), 3, 2, 3 * 4, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target has the expected grid's size, so the scale is 1 on both axes and each pixel
        // samples its own texel.
        const int w = static_cast<int>(c.reds[0].size()), h = static_cast<int>(c.reds.size());
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4), 0);
        PixelTarget target(pixels.data(), w, h, w * 4);
        // An opaque white tint over texels of alpha 255 stores them unchanged, so the reds can be
        // compared exactly.
        target.copy(source, {0, 0, 3, 2}, 0.f, 0.f, static_cast<float>(w), static_cast<float>(h),
                    {255, 255, 255, 255}, c.flipX, c.flipY, c.transpose);
        std::vector<std::vector<int>> reds(static_cast<std::size_t>(h), std::vector<int>(static_cast<std::size_t>(w)));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reds[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = pixels[static_cast<std::size_t>((y * w + x) * 4)];
        EXPECT_EQ(reds, c.reds);
    }
}

}  // namespace
}  // namespace qm::render
