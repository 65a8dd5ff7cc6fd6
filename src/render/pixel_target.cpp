/*
 * Draws rectangles and image copies straight into a surface's bytes with integer arithmetic. span
 * turns float edges into a clipped range of pixels, and both fill and copy ask it once per axis
 * before touching memory, so their loops write without bounds tests. fill weighs its colour once
 * and blends row by row; copy works out a table of source offsets for the target's columns, then
 * walks the rows and mixes through blend. Alpha weighting goes through mul255, or through the same
 * sums in SSE2 lanes, so the two paths agree byte for byte.
 */
#include "render/pixel_target.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qm::render {
namespace {

// x * y / 255, rounded.
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t y) {
    // Adding t >> 8 before the last shift makes up for dividing by 256 instead of 255. For 255 *
    // 128, t is 32768, and (32768 + 128) >> 8 gives 128.
    const std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

inline void blend(std::uint8_t* d, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    if (a == 0)
        return;
    if (a == 255) {
        d[0] = static_cast<std::uint8_t>(r);
        d[1] = static_cast<std::uint8_t>(g);
        d[2] = static_cast<std::uint8_t>(b);
        d[3] = 255;
        return;
    }
    // a and k add up to 255 and each product is at most its weight, so a sum can't pass 255 and
    // the casts lose nothing.
    const std::uint32_t k = 255 - a;
    d[0] = static_cast<std::uint8_t>(mul255(r, a) + mul255(d[0], k));
    d[1] = static_cast<std::uint8_t>(mul255(g, a) + mul255(d[1], k));
    d[2] = static_cast<std::uint8_t>(mul255(b, a) + mul255(d[2], k));
    d[3] = static_cast<std::uint8_t>(a + mul255(d[3], k));
}

}  // namespace

void PixelTarget::setClip(PixelRect c) {
    const int x0 = std::max(0, c.x), y0 = std::max(0, c.y);
    // The right edge comes from the unclamped x, so cutting off the left side shortens the
    // rectangle: x = -3 with width 5 leaves pixels 0 and 1. A negative size, or a rectangle
    // outside the surface, ends up empty, which span then rejects.
    const int x1 = std::min(width_, c.x + std::max(0, c.width)), y1 = std::min(height_, c.y + std::max(0, c.height));
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool PixelTarget::span(float a0, float a1, int lo, int hi, int& first, int& end) const {
    // Written as !(a1 > a0) so that a NaN edge fails as well as an empty or reversed range.
    if (!(a1 > a0) || !std::isfinite(a0) || !std::isfinite(a1))
        return false;
    // Pixels whose centre p + 0.5 lies in [a0, a1).
    const double f = std::ceil(static_cast<double>(a0) - 0.5), e = std::ceil(static_cast<double>(a1) - 0.5);
    // Clamping happens in double because converting an out-of-range value to int is undefined.
    // Edges 0.5 and 2.5 give pixels 0 and 1; a neighbour starting at 2.5 begins at 2, so touching
    // rectangles neither overlap nor leave a gap.
    first = static_cast<int>(std::clamp(f, static_cast<double>(lo), static_cast<double>(hi)));
    end = static_cast<int>(std::clamp(e, static_cast<double>(lo), static_cast<double>(hi)));
    return end > first;
}

void PixelTarget::fill(float x0, float y0, float x1, float y1, engine::Color32 c) {
    int px0, px1, py0, py1;
    if (!pixels_ || c.a == 0 || !span(x0, x1, clip_.x, clip_.x + clip_.width, px0, px1) ||
        !span(y0, y1, clip_.y, clip_.y + clip_.height, py0, py1))
        return;
    const std::size_t rowBytes = static_cast<std::size_t>(px1 - px0) * 4;
    std::uint8_t* first = pixels_ + static_cast<std::ptrdiff_t>(py0) * stride_ + px0 * 4;
    if (c.a == 255) {
        // One row written, the others copied from it.
        const std::uint8_t bytes[4] = {c.r, c.g, c.b, 255};
        for (std::size_t x = 0; x < rowBytes; x += 4)
            std::memcpy(first + x, bytes, 4);
        for (int y = py0 + 1; y < py1; ++y)
            std::memcpy(pixels_ + static_cast<std::ptrdiff_t>(y) * stride_ + px0 * 4, first, rowBytes);
        return;
    }
    // The colour's share is the same for the whole rectangle, so it is weighted once here and the
    // loops work out just the background's share.
    const std::uint32_t k = 255u - c.a;
    const std::uint32_t r = mul255(c.r, c.a), g = mul255(c.g, c.a), b = mul255(c.b, c.a);
#if defined(__SSE2__)
    // The same sums as below on eight channels at once: every partial result of mul255 stays
    // below 2^16, and each channel's sum below 256, so 16-bit lanes give the same bytes.
    const __m128i zero = _mm_setzero_si128();
    const __m128i scale = _mm_set1_epi16(static_cast<short>(k));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i add = _mm_setr_epi16(static_cast<short>(r), static_cast<short>(g),
                                       static_cast<short>(b), static_cast<short>(c.a),
                                       static_cast<short>(r), static_cast<short>(g),
                                       static_cast<short>(b), static_cast<short>(c.a));
    const auto blendLanes = [&](__m128i v) {
        // Lanes can hold values above 32767, so the right shifts must be logical; an arithmetic
        // shift would drag the sign bit in.
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, scale), half);
        return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8), add);
    };
#endif
    for (int y = py0; y < py1; ++y) {
        std::uint8_t* d = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_ + px0 * 4;
        int x = px0;
#if defined(__SSE2__)
        // Loads and stores are unaligned because a row may start at any pixel. x and d carry on
        // into the loop below, which finishes the last pixels (up to three), or does the whole row
        // without SSE2.
        for (; x + 4 <= px1; x += 4, d += 16) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
            const __m128i lo = blendLanes(_mm_unpacklo_epi8(p, zero));
            const __m128i hi = blendLanes(_mm_unpackhi_epi8(p, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < px1; ++x, d += 4) {
            d[0] = static_cast<std::uint8_t>(r + mul255(d[0], k));
            d[1] = static_cast<std::uint8_t>(g + mul255(d[1], k));
            d[2] = static_cast<std::uint8_t>(b + mul255(d[2], k));
            d[3] = static_cast<std::uint8_t>(c.a + mul255(d[3], k));
        }
    }
}

void PixelTarget::copy(const PixelSource& s, PixelRect from, float x0, float y0, float x1, float y1,
                       engine::Color32 tint, bool flipX, bool flipY, bool transpose) {
    int px0, px1, py0, py1;
    if (!pixels_ || !s.pixels || tint.a == 0 || from.width <= 0 || from.height <= 0 || from.x < 0 ||
        from.y < 0 || from.x + from.width > s.width || from.y + from.height > s.height ||
        !span(x0, x1, clip_.x, clip_.x + clip_.width, px0, px1) ||
        !span(y0, y1, clip_.y, clip_.y + clip_.height, py0, py1))
        return;
    // Source texels along the target's columns and rows: the source's columns and rows, or its
    // rows and columns when transposed. Each is sampled at the target pixel's centre.
    const std::ptrdiff_t texel = s.coverage ? 1 : 4;
    const int alongX = transpose ? from.height : from.width, alongY = transpose ? from.width : from.height;
    // Flips name the source's axes. When transposed, source rows run along the target's x, so
    // flipY is the one that mirrors x.
    const bool mirrorX = transpose ? flipY : flipX, mirrorY = transpose ? flipX : flipY;
    const auto offset = [&](bool sourceRow, int i) -> std::ptrdiff_t {
        return sourceRow ? static_cast<std::ptrdiff_t>(from.y + i) * s.stride : (from.x + i) * texel;
    };
    const double sx = alongX / static_cast<double>(x1 - x0), sy = alongY / static_cast<double>(y1 - y0);
    columns_.resize(static_cast<std::size_t>(px1 - px0));
    for (int x = px0; x < px1; ++x) {
        // Three texels over six pixels give sx = 0.5, so pixel 0 reads texel 0 (0.25) and pixel 5
        // reads texel 2 (2.75). The clamp catches rounding that would step past either end.
        int u = std::clamp(static_cast<int>((x + 0.5 - x0) * sx), 0, alongX - 1);
        columns_[static_cast<std::size_t>(x - px0)] = offset(transpose, mirrorX ? alongX - 1 - u : u);
    }
    const bool plainTint = tint.r == 255 && tint.g == 255 && tint.b == 255;
    for (int y = py0; y < py1; ++y) {
        int v = std::clamp(static_cast<int>((y + 0.5 - y0) * sy), 0, alongY - 1);
        if (mirrorY)
            v = alongY - 1 - v;
        // One of the two offsets counts rows and the other columns; their sum addresses the texel,
        // transposed or not.
        const std::uint8_t* row = s.pixels + offset(!transpose, v);
        std::uint8_t* d = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_ + px0 * 4;
        const std::ptrdiff_t* column = columns_.data();
        const int n = px1 - px0;
        // A coverage byte holds no colour: it scales the tint's alpha, and the tint gives the
        // colour.
        if (s.coverage) {
            for (int i = 0; i < n; ++i, d += 4)
                blend(d, tint.r, tint.g, tint.b, mul255(row[column[i]], tint.a));
        } else if (plainTint && tint.a == 255) {
            for (int i = 0; i < n; ++i, d += 4) {
                const std::uint8_t* t = row + column[i];
                blend(d, t[0], t[1], t[2], t[3]);
            }
        } else {
            for (int i = 0; i < n; ++i, d += 4) {
                const std::uint8_t* t = row + column[i];
                const std::uint32_t a = mul255(t[3], tint.a);
                if (plainTint)
                    blend(d, t[0], t[1], t[2], a);
                else
                    blend(d, mul255(t[0], tint.r), mul255(t[1], tint.g), mul255(t[2], tint.b), a);
            }
        }
    }
}

}  // namespace qm::render
