#pragma once
// Rasterised glyphs: each glyph of a face at a pixel size is rasterised once and packed into a
// page of coverage bytes (rows of shelves), from which it is copied in the text's colour; a
// frame that shows only known glyphs rasterises none.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/free_type_fonts.h"
#include "render/pixel_target.h"

namespace qm::render {

struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (a blank, or a glyph that failed)
    int x = 0, y = 0, width = 0, height = 0;  // in the page
    int left = 0, top = 0;                    // from the pen on the baseline, top upwards
};

class GlyphAtlas {
  public:
    static constexpr int kPageSize = 1024;

    explicit GlyphAtlas(const FreeTypeFonts& fonts) : fonts_(&fonts) {}

    const AtlasGlyph& glyph(FaceGlyph glyph, int pixelSize);
    PixelSource page(int index) const;

    std::uint64_t rasterised() const { return rasterised_; }
    std::size_t pageCount() const { return pages_.size(); }

  private:
    struct Page {
        std::vector<std::uint8_t> coverage;
        int shelfY = 0, shelfHeight = 0, penX = 0;
    };
    bool place(int width, int height, AtlasGlyph& out);

    const FreeTypeFonts* fonts_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::uint64_t rasterised_ = 0;
};

}  // namespace qm::render
