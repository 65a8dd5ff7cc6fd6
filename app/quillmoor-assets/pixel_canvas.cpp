/*
 * Paints into one RGBA byte buffer, row by row from the top left. The shapes, the gradients and
 * the text all end in set, directly or through fillRect, and set drops pixels outside the image,
 * so a caller may pass shapes that hang over an edge. They overwrite what is there, alpha
 * included; only draw blends, reading the pixel underneath through at. fade works on the alpha
 * bytes in place. The painted ground takes its noise from a hash of position and seed, so no state
 * is carried between calls.
 */
#include "pixel_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace qm::assets_tool {
namespace {

struct Glyph {
    char c;
    std::array<std::uint8_t, 7> rows;  // bit 4 is the leftmost pixel
};

// Drawn for this tool; one row per line, five pixels wide.
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}, {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'/', {0x01, 0x02, 0x02, 0x04, 0x08, 0x08, 0x10}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'%', {0x19, 0x19, 0x02, 0x04, 0x08, 0x13, 0x13}},
};
constexpr std::array<std::uint8_t, 7> kBox{0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F};

// The table holds capitals only, so lower case is folded before the search. The match is per byte:
// each byte of a multi-byte character gets a box of its own. The reference points at constant
// tables and stays valid.
const std::array<std::uint8_t, 7>& glyph(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    for (const auto& g : kGlyphs)
        if (g.c == c)
            return g.rows;
    return kBox;
}

constexpr int kAdvance = 6;  // five pixels and a gap

}  // namespace

Colour Colour::mix(Colour to, float t) const {
    // Keeps the result between the two channel values, so the narrowing cast below cannot wrap.
    t = std::clamp(t, 0.f, 1.f);
    // The bytes are promoted to int, so b - a may be negative: 200 towards 0 at t = 0.5 gives 200
    // - 100 = 100.
    auto m = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    return {m(r, to.r), m(g, to.g), m(b, to.b), m(a, to.a)};
}

PixelCanvas::PixelCanvas(int width, int height, Colour fill) {
    // A zero or negative size becomes 1, so the buffer holds at least one pixel.
    image_.width = std::max(1, width);
    image_.height = std::max(1, height);
    image_.rgba.resize(static_cast<std::size_t>(image_.width) * image_.height * 4);
    fillRect(0, 0, image_.width, image_.height, fill);
}

Colour PixelCanvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height)
        return {0, 0, 0, 0};
    // Four bytes a pixel, in rows: (3, 3) in an image 4 wide starts at byte (3 * 4 + 3) * 4 = 60.
    // The cast comes first so that the product is worked out in size_t.
    const std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(y) * image_.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PixelCanvas::set(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height)
        return;
    std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(y) * image_.width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void PixelCanvas::fillRect(int x, int y, int w, int h, Colour c) {
    // The loops are cut to the image first, so a huge rect costs no more than the image; a zero or
    // negative size paints nothing.
    for (int j = std::max(0, y); j < std::min(image_.height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(image_.width, x + w); ++i)
            set(i, j, c);
}

// The four bands overlap at the corners, which does no harm as fillRect overwrites even with a
// translucent colour.
void PixelCanvas::strokeRect(int x, int y, int w, int h, int thickness, Colour c) {
    fillRect(x, y, w, thickness, c);
    fillRect(x, y + h - thickness, w, thickness, c);
    fillRect(x, y, thickness, h, c);
    fillRect(x + w - thickness, y, thickness, h, c);
}

// Dividing by h - 1 makes the last row exactly `bottom`: five rows use t = 0, 0.25, 0.5, 0.75 and
// 1. A single row takes `top`, which also avoids dividing by zero.
void PixelCanvas::verticalGradient(int x, int y, int w, int h, Colour top, Colour bottom) {
    for (int j = 0; j < h; ++j)
        fillRect(x, y + j, w, 1, top.mix(bottom, h > 1 ? static_cast<float>(j) / (h - 1) : 0.f));
}

namespace {

// A value in 0..1 for a cell of the grid and a seed, the same on every run.
float grain(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so the hash is the same on every platform. Changing
    // a constant or a shift changes every painted ground.
    std::uint32_t h = seed * 0x9e3779b9u ^ (x * 0x85ebca6bu) ^ (y * 0xc2b2ae35u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The low 16 bits over 65535 give a range that includes both 0 and 1.
    return static_cast<float>(h & 0xffffu) / 65535.f;
}

// Grain of 8-pixel cells, smoothly blended between the cells' corners.
float mottle(int x, int y, std::uint32_t seed) {
    constexpr int kCell = 8;
    // Needs x and y of 0 or more, as integer division rounds towards zero; paintGround passes
    // offsets inside its rect. For example x = 20 is cell 2 with fx = 0.5.
    const int cx = x / kCell, cy = y / kCell;
    const float fx = static_cast<float>(x % kCell) / kCell, fy = static_cast<float>(y % kCell) / kCell;
    // The shifted seed keeps the mottle from repeating the values of the per-pixel grain, which
    // uses the plain seed.
    const auto at = [seed](int i, int j) { return grain(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), seed + 7u); };
    // Smoothstep has no slope at 0 and 1, so neighbouring cells meet without a visible crease;
    // 0.25 becomes 0.15625.
    const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
    const float top = at(cx, cy) + (at(cx + 1, cy) - at(cx, cy)) * sx;
    const float bottom = at(cx, cy + 1) + (at(cx + 1, cy + 1) - at(cx, cy + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace

void PixelCanvas::paintGround(int x, int y, int w, int h, Colour light, Colour dark, std::uint32_t seed) {
    if (w <= 0 || h <= 0)
        return;
    // The light sits a little above the middle, at 42% of the height. It is measured on the whole
    // rect, so clipping does not move it.
    const float cx = x + w * 0.5f, cy = y + h * 0.42f;
    for (int j = std::max(0, y); j < std::min(image_.height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(image_.width, x + w); ++i) {
            const float dx = (i + 0.5f - cx) / (w * 0.5f), dy = (j + 0.5f - cy) / (h * 0.5f);
            // Level with the light, the side edge is at distance 1, so d = 0.8 and t is 0.12 +
            // 0.64 * 0.95 = 0.728 before the texture. The corners reach the limit of 1.
            const float d = std::min(1.f, std::sqrt(dx * dx + dy * dy) / 1.25f);
            // The mottle shifts t by up to 0.11 either way and the grain by up to 0.04. The mottle
            // follows the rect, while the grain is fixed to image coordinates.
            const float texture = (mottle(i - x, j - y, seed) - 0.5f) * 0.22f +
                                  (grain(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), seed) - 0.5f) * 0.08f;
            const float t = std::clamp(0.12f + d * d * 0.95f + texture, 0.f, 1.f);
            Colour c = light.mix(dark, t);
            // The ground is opaque even when `light` or `dark` is not.
            c.a = 255;
            set(i, j, c);
        }
}

void PixelCanvas::fade(float opacity) {
    opacity = std::clamp(opacity, 0.f, 1.f);
    // Starts at the first alpha byte and steps a pixel at a time, leaving the colours alone. An
    // opacity of 0.5 turns 255 into 128.
    for (std::size_t i = 3; i < image_.rgba.size(); i += 4)
        image_.rgba[i] = static_cast<std::uint8_t>(std::lround(image_.rgba[i] * opacity));
}

// The shape is 2 * radius + 1 pixels across: radius 0 is the centre pixel alone, and a negative
// radius paints nothing.
void PixelCanvas::fillCircle(int cx, int cy, int radius, Colour c) {
    for (int j = -radius; j <= radius; ++j)
        for (int i = -radius; i <= radius; ++i)
            if (i * i + j * j <= radius * radius)
                set(cx + i, cy + j, c);
}

// Like fillCircle, but measured by the sum of the horizontal and vertical distances, which gives
// the slanted sides.
void PixelCanvas::fillDiamond(int cx, int cy, int radius, Colour c) {
    for (int j = -radius; j <= radius; ++j)
        for (int i = -radius; i <= radius; ++i)
            if (std::abs(i) + std::abs(j) <= radius)
                set(cx + i, cy + j, c);
}

void PixelCanvas::fillPolygon(std::span<const Point> corners, Colour c) {
    if (corners.size() < 3)
        return;
    std::vector<float> crossings;
    for (int y = 0; y < image_.height; ++y) {
        // Each row is sampled along its pixel centres.
        const float cy = static_cast<float>(y) + 0.5f;
        crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // The modulo joins the last corner to the first, so callers do not repeat the first
            // one. A level edge fails the test below, which also keeps its division from having a
            // zero divisor.
            const Point a = corners[i], b = corners[(i + 1) % corners.size()];
            // Half-open in y, so a corner on the row is counted once.
            if ((a.y <= cy) != (b.y <= cy))
                crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        // The inside lies between the first and second crossing, the third and fourth, and so on,
        // whatever order the edges came in.
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Picks the first pixel whose centre is at or right of the crossing, with x1 left out:
            // crossings 1 and 4 fill pixels 1 to 3. A centre exactly on a crossing counts at the
            // left end but not at the right, so shapes sharing an edge neither overlap nor leave a
            // gap.
            const int x0 = static_cast<int>(std::ceil(crossings[i] - 0.5f));
            const int x1 = static_cast<int>(std::ceil(crossings[i + 1] - 0.5f));
            fillRect(x0, y, x1 - x0, 1, c);
        }
    }
}

void PixelCanvas::draw(int x, int y, const PixelCanvas& from) {
    for (int j = 0; j < from.height(); ++j)
        for (int i = 0; i < from.width(); ++i) {
            const Colour top = from.at(i, j);
            if (top.a == 0)
                continue;
            // Outside the image this reads as clear, and the set that follows is dropped.
            const Colour under = at(x + i, y + j);
            // Over a clear pixel the colour is copied whole; blending would pull it towards the
            // hidden colour of that pixel.
            if (under.a == 0 || top.a == 255) {
                set(x + i, y + j, top);
                continue;
            }
            const float t = static_cast<float>(top.a) / 255.f;
            Colour out = under.mix(top, t);
            // The top's alpha plus what it lets through from below: 128 over 255 gives 255, and
            // 128 over 128 gives 128 + 63 = 191.
            out.a = static_cast<std::uint8_t>(std::min(255, top.a + under.a * (255 - top.a) / 255));
            set(x + i, y + j, out);
        }
}

int PixelCanvas::drawText(int x, int y, std::string_view text, int scale, Colour c) {
    scale = std::max(1, scale);
    int pen = x;
    for (char ch : text) {
        const auto& rows = glyph(ch);
        // 0x10 is the leftmost column and moves right to 0x01. Clear bits are skipped, so the
        // background shows through.
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < 5; ++col)
                if (rows[row] & (0x10 >> col))
                    fillRect(pen + col * scale, y + row * scale, scale, scale, c);
        pen += kAdvance * scale;
    }
    // This counts the gap after the last character, which textWidth leaves out: "AB" at scale 1
    // returns 12 here and 11 there.
    return pen - x;
}

int PixelCanvas::textWidth(std::string_view text, int scale) {
    const int n = static_cast<int>(text.size());
    // One font pixel, the last gap, comes off before scaling: "AB" at scale 3 is (2 * 6 - 1) * 3 =
    // 33.
    return n == 0 ? 0 : (n * kAdvance - 1) * std::max(1, scale);
}

}  // namespace qm::assets_tool
