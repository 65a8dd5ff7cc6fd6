#pragma once
// The asset tool's drawing surface: an RGBA image with the few shapes the sample art needs, and
// text in the tool's own 5 x 7 pixel font, so no installed font can change a byte. Every
// operation clips to the image; the same calls always give the same pixels.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/image_codec.h"

namespace qm::assets_tool {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    // Each channel moved towards `to` by t (0..1).
    Colour mix(Colour to, float t) const;
};

class PixelCanvas {
  public:
    PixelCanvas(int width, int height, Colour fill = {});

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    Colour at(int x, int y) const;
    void set(int x, int y, Colour c);

    void fillRect(int x, int y, int w, int h, Colour c);
    // A frame `thickness` pixels wide along the inside of the rect.
    void strokeRect(int x, int y, int w, int h, int thickness, Colour c);
    // Top to bottom from `top` to `bottom`.
    void verticalGradient(int x, int y, int w, int h, Colour top, Colour bottom);
    // A painted ground over the rect: a soft light of `light` above its middle falling off to
    // `dark` at the edges (a vignette), under a grain and a coarser mottle seeded by `seed`.
    void paintGround(int x, int y, int w, int h, Colour light, Colour dark, std::uint32_t seed);
    // Every pixel's alpha times `opacity` (0..1), for shadows and faint marks.
    void fade(float opacity);
    void fillCircle(int cx, int cy, int radius, Colour c);
    void fillDiamond(int cx, int cy, int radius, Colour c);
    struct Point {
        float x = 0.f, y = 0.f;
    };
    // The pixels whose centres lie inside the polygon (even-odd rule, any number of corners).
    void fillPolygon(std::span<const Point> corners, Colour c);
    // `from` laid over this with its top left at (x, y): its opaque pixels replace, its
    // translucent ones blend, its clear ones leave what is there.
    void draw(int x, int y, const PixelCanvas& from);

    // Text in the pixel font, each font pixel `scale` x `scale`; returns the width drawn.
    // Letters are shown in upper case; a character the font lacks is a hollow box.
    int drawText(int x, int y, std::string_view text, int scale, Colour c);
    static int textWidth(std::string_view text, int scale);
    static constexpr int kGlyphHeight = 7;

    const platform::DecodedImage& image() const { return image_; }

  private:
    platform::DecodedImage image_;
};

}  // namespace qm::assets_tool
