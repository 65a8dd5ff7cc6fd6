/*
 * Turns glyph requests into places on SDL textures. A lookup that misses the map rasterises the
 * glyph, finds room on the newest page, converts coverage to white pixels with alpha and uploads
 * them. Results without a drawing are stored as well, with page -1, so blanks and failures aren't
 * tried again.
 */
#include "render/glyph_atlas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log_console.h"

namespace qm::render {
namespace {

constexpr int kPad = 1;  // between glyphs, so sampling never bleeds into a neighbour

// Face, size and index sit in separate bit ranges: face 4 at size 20 puts 4 at bit 56 and 20 at
// bit 40, above the 32 bits of the index.
std::uint64_t key(FaceGlyph g, int size) {
    return (static_cast<std::uint64_t>(g.face & 0xff) << 56) |
           (static_cast<std::uint64_t>(size & 0xffff) << 40) | g.index;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : pages_)
        if (p.texture)
            SDL_DestroyTexture(p.texture);
}

bool GlyphAtlas::place(int width, int height, AtlasGlyph& out) {
    // Without this check an oversized glyph would add a fresh page and still not fit.
    if (width + kPad > kPageSize || height + kPad > kPageSize)
        return false;
    // The first pass tries the newest page; if that is full or absent, a page is added and the
    // second pass fills it. Earlier pages aren't searched again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            // A full shelf is closed by moving down by its tallest glyph, padding included.
            if (p.penX + width + kPad > kPageSize) {
                p.shelfY += p.shelfHeight;
                p.shelfHeight = 0;
                p.penX = 0;
            }
            if (p.shelfY + height + kPad <= kPageSize) {
                out.page = static_cast<int>(pages_.size()) - 1;
                out.x = p.penX;
                out.y = p.shelfY;
                p.penX += width + kPad;
                p.shelfHeight = std::max(p.shelfHeight, height + kPad);
                return true;
            }
        }
        Page page;
        page.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         kPageSize, kPageSize);
        if (!page.texture) {
            // Logged once per atlas, or a failing renderer would write an error for glyph after
            // glyph.
            if (!pageFailed_)
                engine::writeLog(engine::LogSeverity::Error,
                                 std::string("render: can't make a glyph page: ") + SDL_GetError());
            pageFailed_ = true;
            return false;
        }
        // New texture contents are undefined in SDL, so the page starts out fully transparent.
        std::vector<std::uint32_t> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0u);
        SDL_UpdateTexture(page.texture, nullptr, clear.data(), kPageSize * 4);
        SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeNearest);
        pages_.push_back(page);
    }
    return false;
}

const AtlasGlyph& GlyphAtlas::glyph(FaceGlyph g, int pixelSize) {
    const auto [it, fresh] = glyphs_.try_emplace(key(g, pixelSize));
    if (!fresh)
        return it->second;
    // References to unordered_map values survive rehashing, so callers may keep this one while
    // other glyphs are added.
    AtlasGlyph& out = it->second;
    GlyphBitmap bitmap;
    ++rasterised_;
    if (!fonts_->rasterize(g, pixelSize, bitmap) || bitmap.width == 0 || bitmap.height == 0)
        return out;
    if (!place(bitmap.width, bitmap.height, out)) {
        out.page = -1;
        return out;
    }
    out.width = bitmap.width;
    out.height = bitmap.height;
    out.left = bitmap.left;
    out.top = bitmap.top;
    scratch_.resize(bitmap.coverage.size());
    // RGBA32 is R, G, B, A in memory: white with the coverage as alpha.
    for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) {
        const std::uint8_t a = bitmap.coverage[i];
        std::uint8_t* px = reinterpret_cast<std::uint8_t*>(&scratch_[i]);
        px[0] = px[1] = px[2] = 255;
        px[3] = a;
    }
    const SDL_Rect rect{out.x, out.y, out.width, out.height};
    SDL_UpdateTexture(pages_[static_cast<std::size_t>(out.page)].texture, &rect, scratch_.data(),
                      out.width * 4);
    return out;
}

}  // namespace qm::render
