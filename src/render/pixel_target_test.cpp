#include "render/pixel_target.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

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
                colour.a = static_cast<std::uint8_t>(alpha);
                std::array<std::uint8_t, kWidth * 4> row{};
                for (int x = 0; x < kWidth; ++x)
                    for (int k = 0; k < 4; ++k)
                        row[static_cast<std::size_t>(x * 4 + k)] = background[static_cast<std::size_t>(k)];
                PixelTarget target(row.data(), kWidth, 1, kWidth * 4);
                target.fill(0.f, 0.f, static_cast<float>(kWidth), 1.f, colour);
                const std::uint8_t source[4] = {colour.r, colour.g, colour.b, 255};
                for (int x = 0; x < kWidth; ++x)
                    for (int k = 0; k < 4; ++k) {
                        const int got = row[static_cast<std::size_t>(x * 4 + k)];
                        if (got != row[static_cast<std::size_t>(k)])
                            ++mismatches;
                        const double exact =
                            (source[k] * alpha + background[static_cast<std::size_t>(k)] * (255.0 - alpha)) / 255.0;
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

}  // namespace
}  // namespace qm::render
