#pragma once
// Rasterised glyphs on one SDL renderer: each glyph of a face at a pixel size is rasterised
// once, packed into a page texture (white, coverage in alpha, rows of shelves) and drawn from
// there with the text's colour; a frame that shows only known glyphs rasterises none.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/free_type_fonts.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qm::render {

struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (a blank, or a glyph that failed)
    int x = 0, y = 0, width = 0, height = 0;  // in the page
    int left = 0, top = 0;                    // from the pen on the baseline, top upwards
};

class GlyphAtlas {
  public:
    static constexpr int kPageSize = 1024;

    GlyphAtlas(SDL_Renderer* renderer, const FreeTypeFonts& fonts)
        : renderer_(renderer), fonts_(&fonts) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const AtlasGlyph& glyph(FaceGlyph glyph, int pixelSize);
    SDL_Texture* page(int index) const { return pages_[static_cast<std::size_t>(index)].texture; }

    std::uint64_t rasterised() const { return rasterised_; }
    std::size_t pageCount() const { return pages_.size(); }

  private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfY = 0, shelfHeight = 0, penX = 0;
    };
    bool place(int width, int height, AtlasGlyph& out);

    SDL_Renderer* renderer_;
    const FreeTypeFonts* fonts_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::vector<std::uint32_t> scratch_;
    std::uint64_t rasterised_ = 0;
    bool pageFailed_ = false;
};

}  // namespace qm::render
