#pragma once
// Direct drawing into an RGBA surface (R, G, B, A bytes, rows top first), for what UI screens
// are made of: axis-aligned rectangles, plain or copied from an image with nearest sampling,
// tinted and alpha-blended. It covers a pixel when the rectangle holds the pixel's centre and
// samples the image at that centre, blending as dst = src * a + dst * (1 - a) rounded, so a
// sprite drawn at its size keeps its pixels and half white over red is (255, 128, 128).
// Everything is clipped to the clip rectangle and to the surface.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ui/color.h"

namespace qm::render {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// An image to copy from: RGBA rows top first, or coverage bytes (alpha only) when `coverage`.
struct PixelSource {
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;  // bytes per row
    bool coverage = false;
};

class PixelTarget {
  public:
    PixelTarget() = default;
    PixelTarget(std::uint8_t* pixels, int width, int height, int stride)
        : pixels_(pixels), width_(width), height_(height), stride_(stride) {
        clearClip();
    }

    void setClip(PixelRect clip);
    void clearClip() { clip_ = {0, 0, width_, height_}; }

    // The rectangle [x0, x1) x [y0, y1) in pixels from the top left.
    void fill(float x0, float y0, float x1, float y1, engine::Color32 color);
    // Copies `from` of the source onto the rectangle, stretched, each texel times `tint`;
    // flips mirror the source rectangle. Transposed, the source's rows run along the target's
    // x and its columns along y (a quarter turn, with the flips that make it one).
    void copy(const PixelSource& source, PixelRect from, float x0, float y0, float x1, float y1,
              engine::Color32 tint, bool flipX = false, bool flipY = false, bool transpose = false);

  private:
    bool span(float a0, float a1, int lo, int hi, int& first, int& end) const;

    std::uint8_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, stride_ = 0;
    PixelRect clip_;
    std::vector<std::ptrdiff_t> columns_;  // byte offsets of each target column's texel
};

}  // namespace qm::render
