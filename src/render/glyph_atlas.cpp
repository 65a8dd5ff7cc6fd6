#include "render/glyph_atlas.h"

#include <algorithm>

namespace qm::render {
namespace {

constexpr int kPad = 1;  // between glyphs

std::uint64_t key(FaceGlyph g, int size) {
    return (static_cast<std::uint64_t>(g.face & 0xff) << 56) |
           (static_cast<std::uint64_t>(size & 0xffff) << 40) | g.index;
}

}  // namespace

PixelSource GlyphAtlas::page(int index) const {
    const Page& p = pages_[static_cast<std::size_t>(index)];
    return {p.coverage.data(), kPageSize, kPageSize, kPageSize, true};
}

bool GlyphAtlas::place(int width, int height, AtlasGlyph& out) {
    if (width + kPad > kPageSize || height + kPad > kPageSize)
        return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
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
        page.coverage.assign(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
        pages_.push_back(std::move(page));
    }
    return false;
}

const AtlasGlyph& GlyphAtlas::glyph(FaceGlyph g, int pixelSize) {
    const auto [it, fresh] = glyphs_.try_emplace(key(g, pixelSize));
    if (!fresh)
        return it->second;
    AtlasGlyph& out = it->second;
    GlyphBitmap bitmap;
    ++rasterised_;
    if (!fonts_->rasterize(g, pixelSize, bitmap) || bitmap.width == 0 || bitmap.height == 0 ||
        !place(bitmap.width, bitmap.height, out)) {
        out.page = -1;
        return out;
    }
    out.width = bitmap.width;
    out.height = bitmap.height;
    out.left = bitmap.left;
    out.top = bitmap.top;
    std::vector<std::uint8_t>& page = pages_[static_cast<std::size_t>(out.page)].coverage;
    for (int y = 0; y < out.height; ++y)
        std::copy_n(bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width, out.width,
                    page.begin() + static_cast<std::ptrdiff_t>(out.y + y) * kPageSize + out.x);
    return out;
}

}  // namespace qm::render
